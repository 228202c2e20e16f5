#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "engine/input/TouchInput.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/LevelReferences.h"
#include "game/player/Player.h"

using namespace engine;

namespace {

std::vector<std::string> BuildList() {
    std::ifstream in(std::string(HORDEHAUL_SOURCE_DATA_DIR) + "/build.json");
    return nlohmann::json::parse(in)["scenes"];
}

class LevelBounds : public GameFixture, public ::testing::WithParamInterface<int> {};

// Pushing the stick hard for a long time, in any direction, ends against a wall, never off
// the ground: a seam at a corner once let the character slip out and fall for ever.
TEST_P(LevelBounds, APushInAnyOfSixteenDirectionsStaysOnTheGround) {
    const std::vector<std::string> scenes = BuildList();
    if (GetParam() >= static_cast<int>(scenes.size())) GTEST_SKIP() << "the build list has no level " << GetParam();
    const std::string& level = scenes[GetParam()];
    for (int direction = 0; direction < 16; ++direction) {
        SCOPED_TRACE(level + ", direction " + std::to_string(direction) + " of 16");
        Boot(level);
        world->RunFrames(2);
        // The walkable ground is what the navigation mesh is baked over; the character's
        // centre may press half its width into a wall.
        GameObject* ground = FindGameObject("Ground");
        NavMeshSurface* surface = ground ? ground->GetComponent<NavMeshSurface>() : nullptr;
        ASSERT_NE(surface, nullptr) << "a level's ground carries its walkable surface";
        const glm::vec3 centre = ground->transform().position() + surface->center();
        const glm::vec2 half = 0.5f * glm::vec2(surface->size().x, surface->size().z) + 0.5f;
        // Zombies would end the push early by eating the character: this is about the ground.
        if (GameObject* zombies = FindGameObject("Zombies")) zombies->SetActive(false);
        const float angle = static_cast<float>(direction) * 6.2831853f / 16.0f;
        const glm::vec2 touch{270, 300};
        world->touch().InjectDown(0, touch);
        world->RunFrames(1);
        world->touch().InjectMove(0, touch + 250.0f * glm::vec2(std::cos(angle), std::sin(angle)));
        // Until it has stood pressed against the wall (or into a corner) for five seconds:
        // a seam lets it through while it presses, and once it stands it is only pressing.
        glm::vec3 last = LevelReferences::Instance()->Player()->transform().position();
        for (int second = 0, pressed = 0; second < 20 && pressed < 5; ++second) {
            world->RunFrames(60);
            const glm::vec3 p = LevelReferences::Instance()->Player()->transform().position();
            ASSERT_TRUE(std::abs(p.x - centre.x) <= half.x && std::abs(p.z - centre.z) <= half.y && p.y > -0.5f)
                << "off the ground after " << second + 1 << " s at (" << p.x << ", " << p.y << ", " << p.z << ")";
            pressed = glm::length(p - last) < 0.05f ? pressed + 1 : 0;
            last = p;
        }
    }
}

// One test per entry of the build list past the start scene, so they run side by side;
// entries the list does not have are skipped.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelBounds, ::testing::Range(1, 10));

}  // namespace
