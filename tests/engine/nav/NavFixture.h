/*
 * Shared base for the navigation tests: it owns a world and offers short builders for grounds,
 * boxes and agents. Tests place the pieces first and then call Bake, since the mesh reflects the
 * level as it was at that call; after a change to the level they bake again.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneManager.h"

namespace navtest {

using engine::GameObject;
using engine::NavMeshAgent;
using engine::NavMeshObstacle;
using engine::NavMeshSurface;

/// A headless world with builders for the pieces of a walkable level.
class NavFixture : public ::testing::Test {
protected:
    engine::World world;

    NavMeshSurface* AddGround(glm::vec3 size, glm::vec3 position = {}, glm::vec3 eulerDegrees = {}) {
        GameObject* go = GameObject::Create("Ground");
        go->transform().SetPosition(position);
        go->transform().SetEulerAngles(eulerDegrees);
        auto* s = go->AddComponent<NavMeshSurface>();
        s->SetSize(size);
        return s;
    }
    // The position is the box's centre, so a box 2 high stands on ground at y = 0 when placed at y
    // = 1.
    NavMeshObstacle* AddBox(glm::vec3 size, glm::vec3 position, float yawDegrees = 0.0f) {
        GameObject* go = GameObject::Create("Crate");
        go->transform().SetPosition(position);
        go->transform().SetEulerAngles({0, yawDegrees, 0});
        auto* o = go->AddComponent<NavMeshObstacle>();
        o->SetSize(size);
        return o;
    }
    // The default name matters: the failure test looks for 'Zombie' in the logged warning.
    NavMeshAgent* AddAgent(glm::vec3 position, std::string name = "Zombie") {
        GameObject* go = GameObject::Create(std::move(name));
        go->transform().SetPosition(position);
        return go->AddComponent<NavMeshAgent>();
    }
    void Bake() { world.nav().OnSceneLoaded(world.scenes().activeScene()); }

    /// Walks like the game does: one small step per frame along a fixed direction.
    static void Walk(NavMeshAgent* agent, glm::vec3 direction, int frames, float speed = 6.0f) {
        // At the default speed a step is 6 / 60 = 0.1, so 300 frames cover 30 m. The direction may
        // have any length but zero, and no world frames run in between.
        for (int i = 0; i < frames; ++i) agent->Move(glm::normalize(direction) * speed / 60.0f);
    }
    static glm::vec3 At(NavMeshAgent* agent) { return agent->transform().position(); }
};

}  // namespace navtest
