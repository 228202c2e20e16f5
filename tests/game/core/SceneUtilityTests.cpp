/*
 * Boots the game and tries out small scene components: what survives a scene change, a pulsing
 * scaler, a ghost that follows a target, a label turned the camera's way and a particle switch.
 * Objects come either from a JSON description through Build or straight from GameObject::Create.
 * The tests advance the world with RunFrames and then read the objects' state.
 */
#include <string>

#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/LoadContext.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "game/core/GhostObject.h"
#include "game/core/LevelManager.h"
#include "game/core/LookAt.h"
#include "game/core/ParticleManager.h"
#include "game/weapons/PoolManager.h"

using namespace engine;

namespace {

class SceneUtilities : public GameFixture {
protected:
    // On a bad description the first load error becomes the test failure and null comes back, so a
    // caller that uses the result must check it. The root joins the scenes only when it was built.
    GameObject* Build(const std::string& description) {
        LoadContext ctx("utility.json", world->data());
        GameObject* root = world->data()->BuildObjectTree(nlohmann::json::parse(description), ctx, "", true);
        EXPECT_TRUE(root) << (ctx.errors().empty() ? "" : ctx.errors().front());
        if (root) world->scenes().AddRoot(root);
        return root;
    }
};

TEST_F(SceneUtilities, OnlyAFlaggedObjectOutlivesTheSceneAndThePoolsAreKeptSo) {
    Boot();
    world->RunFrames(2);
    Build(R"({"name": "Kept", "components": [{"type": "Undestroyable", "_isUndestroyable": true}]})");
    Build(R"({"name": "Dropped", "components": [{"type": "Undestroyable", "_isUndestroyable": false}]})");
    // Both objects carry the same component and differ only in the flag, so the reload has to tell
    // them apart by its value.
    LevelManager::Instance()->OpenTheSameLevel();
    world->RunFrames(2);
    EXPECT_NE(FindGameObject("Kept"), nullptr);
    EXPECT_EQ(FindGameObject("Dropped"), nullptr) << "replaced with the scene like any other";
    ASSERT_NE(FindGameObject("PoolManager"), nullptr) << "the start scene's pools survive every level";
    EXPECT_EQ(PoolManager::Instance(), FindGameObject("PoolManager")->GetComponent<PoolManager>());
}

TEST_F(SceneUtilities, TheScalerPulsesBetweenItsSizeAndTheFactorForEver) {
    Boot();
    world->RunFrames(1);
    GameObject* pulse = Build(R"({"name": "Pulse", "scale": [1, 1, 1],
        "components": [{"type": "Scaler", "_scaleFactor": 2, "_duration": 0.5}]})");
    ASSERT_NE(pulse, nullptr);
    // Frames add up across calls. At 60 frames a second, 30 frames are one leg of 0.5 s: grown at
    // 30, back at 60, and 270 more end at 330, which is 11 legs, an odd number, so grown again.
    auto scaleAfter = [&](int frames) {
        world->RunFrames(frames);
        return pulse->transform().localScale();
    };
    const glm::vec3 grown = scaleAfter(30);  // 0.5 s
    EXPECT_NEAR(grown.x, 2.0f, 0.02f);
    EXPECT_EQ(grown.x, grown.y) << "uniform";
    EXPECT_EQ(grown.x, grown.z);
    EXPECT_NEAR(scaleAfter(30).x, 1.0f, 0.02f) << "back in the same time";
    EXPECT_NEAR(scaleAfter(30 * 9).x, 2.0f, 0.02f) << "and again, five pulses later";
}

TEST_F(SceneUtilities, GhostsFollowTheirTargetAndBillboardsFaceTheCamerasWay) {
    Boot();
    world->RunFrames(1);
    GameObject* target = GameObject::Create("Target");
    auto* ghost = GameObject::Create("Ghost")->AddComponent<GhostObject>();
    ghost->SetTarget(&target->transform());
    // 45 against the target's 90 would make a copied rotation visible.
    ghost->transform().SetEulerAngles({0, 45, 0});
    auto* label = GameObject::Create("Label")->AddComponent<LookAt>();
    for (const glm::vec3& p : {glm::vec3(1, 2, 3), glm::vec3(-7, 0, 12), glm::vec3(0, 5, -4)}) {
        target->transform().SetPositionAndRotation(p, Transform::EulerToQuat({0, 90, 0}));
        world->RunFrames(1);
        EXPECT_EQ(ghost->transform().position(), p);
    }
    EXPECT_NEAR(ghost->transform().eulerAngles().y, 45.0f, 1e-3f) << "rotation is not followed";
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 facing = label->transform().forward();
    const glm::vec3 cameraForward = camera->transform().forward();
    // Two unit vectors have a dot product of 1 only when they point the same way, so the label
    // must be parallel to the camera's view, not turned towards the camera's position.
    EXPECT_NEAR(glm::dot(facing, cameraForward), 1.0f, 1e-4f);
}

TEST_F(SceneUtilities, TheParticleManagerPlaysAndStopsTheSystemDataNames) {
    Boot();
    world->RunFrames(1);
    GameObject* effect = GameObject::Create("Sparks");
    auto* system = effect->AddComponent<ParticleSystem>();
    // Keeps the system from starting by itself, so isEmitting below reflects the PlayParticle
    // call.
    system->SetPlayOnAwake(false);
    GameObject* managerObject = GameObject::Create("Particles");
    managerObject->AddComponent<ParticleManager>();
    world->RunFrames(1);
    CallArgument sparks;
    sparks.kind = CallArgument::Kind::Object;
    sparks.object = effect;
    ASSERT_TRUE(managerObject->functions().Call("PlayParticle", sparks));
    EXPECT_TRUE(system->isEmitting());
    managerObject->functions().Call("StopParticle", sparks);
    EXPECT_FALSE(system->isEmitting());
    managerObject->functions().Call("PlayParticle");  // naming nothing: nothing happens
}

}  // namespace
