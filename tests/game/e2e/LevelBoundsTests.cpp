#include <cmath>
#include <string>

#include "GameFixture.h"
#include "engine/input/TouchInput.h"
#include "game/core/LevelReferences.h"
#include "game/player/Player.h"

using namespace engine;

class LevelBounds : public GameFixture {};

// Pushing the stick hard for a long time, in any direction, ends against a wall, never off
// the ground: a seam at a corner once let the character slip out and fall for ever.
TEST_F(LevelBounds, APushInAnyOfSixteenDirectionsStaysOnTheGround) {
    // Each level's walkable ground round the origin, at height 0 (tools/make_levels.py);
    // the character's centre may press half its width into a wall.
    struct Ground {
        const char* level;
        float halfWidth, halfDepth;
    };
    for (const Ground& ground : {Ground{"scenes/level1.json", 18.0f, 28.0f}, Ground{"scenes/level2.json", 15.0f, 42.0f},
                                 Ground{"scenes/level3.json", 28.0f, 28.0f}}) {
        const char* level = ground.level;
        const float kHalfWidth = ground.halfWidth + 0.5f, kHalfDepth = ground.halfDepth + 0.5f;
        for (int direction = 0; direction < 16; ++direction) {
            SCOPED_TRACE(std::string(level) + ", direction " + std::to_string(direction) + " of 16");
            Boot(level);
            world->RunFrames(2);
            // Zombies would end the push early by eating the character: this is about the ground.
            if (GameObject* zombies = FindGameObject("Zombies")) zombies->SetActive(false);
            const float angle = static_cast<float>(direction) * 6.2831853f / 16.0f;
            const glm::vec2 centre{270, 300};
            world->touch().InjectDown(0, centre);
            world->RunFrames(1);
            world->touch().InjectMove(0, centre + 250.0f * glm::vec2(std::cos(angle), std::sin(angle)));
            for (int second = 0; second < 20; ++second) {
                world->RunFrames(60);
                const glm::vec3 p = LevelReferences::Instance()->Player()->transform().position();
                ASSERT_TRUE(std::abs(p.x) <= kHalfWidth && std::abs(p.z) <= kHalfDepth && p.y > -0.5f)
                    << "off the ground after " << second + 1 << " s at (" << p.x << ", " << p.y << ", " << p.z << ")";
            }
        }
    }
}
