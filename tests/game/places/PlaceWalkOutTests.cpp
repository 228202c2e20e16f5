#include <glm/gtx/norm.hpp>

#include "engine/input/TouchInput.h"
#include "game/places/PlaceCraft.h"
#include "game/ui/UiFeedbackSequence.h"
#include "places/ShippedPlaces.h"

namespace {

using P = UiPanelType;

/// The character steered by one finger on the joystick, as a player walks.
class WalkOut : public ShippedPlaces {
protected:
    /// Walks toward `target` (world x, z) until within `near` metres; false if it got nowhere in time.
    bool WalkTo(glm::vec3 target, float near = 0.4f, float seconds = 6.0f) {
        const glm::vec2 down{270.0f, 300.0f};
        world->touch().InjectDown(0, down);
        bool arrived = false;
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !arrived; ++frame) {
            const glm::vec3 p = player->transform().position();
            const glm::vec2 to{target.x - p.x, target.z - p.z};
            arrived = glm::length(to) < near;
            // Screen x follows world x and screen y world z; 75 px is a full push.
            world->touch().InjectMove(0, down + (arrived ? glm::vec2(0.0f) : glm::normalize(to) * 75.0f));
            world->RunFrames(1);
        }
        world->touch().InjectUp(0);
        world->RunFrames(1);
        return arrived;
    }
};

TEST_F(WalkOut, AfterAPurchaseOnAPlaceScreenTheCharacterStillWalksOutOfThePlace) {
    BootLevel();
    PlaceCollision* craft = PlaceOf<PlaceCraft>()->PlaceCollision();
    ASSERT_TRUE(WalkTo(craft->transform().position()));
    ASSERT_TRUE(craft->IsPlayerInside());
    ASSERT_EQ(LevelManager::CurrentLevelState, LevelState::LevelStarted);
    EXPECT_EQ(OpenPanels(), (std::vector{P::GamePanel, P::ScorePanel, P::PlaceCraftPanel}));

    // What an equip on the inventory screen plays: the screen gives way for a second, then comes back alone.
    UiFeedbackSequence{P::PlaceCraftPanel, true, false}.Play();
    Seconds(1.1f);
    ASSERT_EQ(OpenPanels(), (std::vector{P::PlaceCraftPanel}));
    EXPECT_TRUE(ui->JoystickUiGO->activeInHierarchy()) << "the joystick is no part of the closed game panel";

    const glm::vec3 pad = craft->transform().position();
    ASSERT_TRUE(WalkTo(pad + glm::vec3(4.0f, 0.0f, 2.0f))) << "the character could not walk";
    EXPECT_FALSE(craft->IsPlayerInside());
    EXPECT_EQ(OpenPanels(), (std::vector{P::GamePanel, P::ScorePanel}));
}

}  // namespace
