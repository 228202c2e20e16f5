/*
 * Checks the markers that point at heal zones and places outside the view, by moving the targets
 * around the character and reading the marker list after a frame. The fixture finds the marker
 * component under the UI and one heal zone to move; each test calls SetUpLevel first, because the
 * pointers are null until then. Markers are looked up by their target, and both the recorded state
 * and the UI object behind it are compared. The last test opens another level and expects the list
 * to follow.
 */
#include "FeedbackLevel.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/core/SaveManager.h"
#include "game/feedback/UiOffscreenMarkers.h"
#include "game/player/HealPlayer.h"
#include "game/places/Place.h"
#include "game/player/Player.h"

using namespace engine;

namespace {

class OffscreenMarkers : public FeedbackLevel {
protected:
    void SetUpLevel() {
        BootToLevel();
        markers = ui->gameObject().GetComponentInChildren<UiOffscreenMarkers>();
        ASSERT_NE(markers, nullptr);
        const auto heals = FindObjectsOfType<HealPlayer>();
        ASSERT_FALSE(heals.empty());
        heal = &heals.front()->transform();
        world->RunFrames(2);
    }
    // Searches the list by target and gives null when no entry has it. The result points into the
    // component's list, so the tests fetch it again after running frames.
    const UiOffscreenMarkers::Marker* MarkerOf(const Transform* target) const {
        for (const auto& m : markers->Markers())
            if (m.target.Get() == target) return &m;
        return nullptr;
    }

    UiOffscreenMarkers* markers = nullptr;
    Transform* heal = nullptr;
};

}  // namespace

TEST_F(OffscreenMarkers, AHealZoneOutOfViewGetsAMarkerOnTheEdgeTowardItAndNoneInView) {
    SetUpLevel();
    const glm::vec3 centre = LevelReferences::Instance()->Player()->transform().position();
    // Comes to 35, so on the 540 x 960 screen the right edge is expected at x = 505 and the top
    // edge at y = 925.
    const float inset = 70.0f * 0.5f;  // canvas units at the reference size's half scale
    struct Case {
        glm::vec3 offset;
        int direction;
        glm::vec2 edge;  // -1: free on that axis
    };
    // Directions count eighths of a turn from the right, counterclockwise: +x is 0, +z is 2 (top),
    // -x is 4 and -z is 6 (bottom). The four cases cover the straight ones, and the number also
    // picks the sprite file.
    for (Case c : {Case{{40, 0, 0}, 0, {540 - inset, -1}}, Case{{0, 0, 80}, 2, {-1, 960 - inset}},
                   Case{{-40, 0, 0}, 4, {inset, -1}}, Case{{0, 0, -40}, 6, {-1, inset}}}) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset.x << "," << c.offset.z);
        heal->SetPosition(centre + c.offset);
        world->RunFrames(1);
        const auto* marker = MarkerOf(heal);
        ASSERT_NE(marker, nullptr);
        EXPECT_TRUE(marker->shown);
        EXPECT_TRUE(marker->object->activeInHierarchy());
        EXPECT_EQ(marker->direction, c.direction);
        if (c.edge.x >= 0) {
            EXPECT_NEAR(marker->pixels.x, c.edge.x, 1.0f);
        }
        if (c.edge.y >= 0) {
            EXPECT_NEAR(marker->pixels.y, c.edge.y, 1.0f);
        }
        EXPECT_EQ(marker->object->GetComponent<Image>()->sprite(), "sprites/ui/marker_" + std::to_string(c.direction) + ".png");
    }
    heal->SetPosition(centre + glm::vec3(2, 0, 2));
    world->RunFrames(1);
    // The entry must outlive the move into view: it stays in the list and only its object is
    // switched off.
    ASSERT_NE(MarkerOf(heal), nullptr);
    EXPECT_FALSE(MarkerOf(heal)->shown) << "in view: the zone speaks for itself";
    EXPECT_FALSE(MarkerOf(heal)->object->activeSelf());
}

TEST_F(OffscreenMarkers, PlacesGetMarkersOfTheirOwnKind) {
    SetUpLevel();
    const auto places = FindObjectsOfType<Place>();
    ASSERT_FALSE(places.empty()) << "the shipped levels have places";
    for (Place* place : places) {
        SCOPED_TRACE(place->gameObject().name());
        // Puts the place 90 units ahead of the character, out of view, so that its marker has to
        // show wherever the level had set it.
        place->transform().SetPosition(LevelReferences::Instance()->Player()->transform().position() + glm::vec3(0, 0, 90));
        world->RunFrames(1);
        const auto* marker = MarkerOf(&place->transform());
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->kind, UiOffscreenMarkers::Kind::Place);
        EXPECT_TRUE(marker->shown);
        EXPECT_EQ(marker->object->GetComponentInChildren<Text>()->text(), "$");
        EXPECT_NE(marker->object->GetComponent<Image>()->color(), MarkerOf(heal)->object->GetComponent<Image>()->color())
            << "told apart from a heal zone's at a glance";
    }
}

TEST_F(OffscreenMarkers, MarkersFollowTheLevelThatIsOpen) {
    SetUpLevel();
    const size_t level1 = FindObjectsOfType<HealPlayer>().size() + FindObjectsOfType<Place>().size();
    SaveManager::Instance()->SaveState.LevelCounter = 2;
    LevelManager::Instance()->OpenTargetLevelScene(2);
    world->RunFrames(3);  // well inside the periodic refresh: the switch itself is seen
    const size_t level2 = FindObjectsOfType<HealPlayer>().size() + FindObjectsOfType<Place>().size();
    // With equal counts, markers left over from the first level could pass the final comparison,
    // so the two levels have to differ.
    ASSERT_NE(level1, level2) << "the levels differ in heal zones and places";
    size_t targeted = 0;
    for (const auto& m : markers->Markers()) {
        // A target reference tests false when it holds no object, so spare entries are not
        // counted; they must be hidden instead.
        targeted += m.target ? 1 : 0;
        if (!m.target) {
            EXPECT_FALSE(m.object->activeSelf()) << "a marker without a target hides";
        }
    }
    EXPECT_EQ(targeted, level2);
}
