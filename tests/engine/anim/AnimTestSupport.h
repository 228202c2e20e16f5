#pragma once
// Shared fixtures of the animation tests: controllers from JSON text and a component
// that records the animation events it receives.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/data/LoadContext.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace animtest {

inline std::shared_ptr<engine::AnimatorController> Controller(const std::string& json) {
    engine::LoadContext ctx("test.json", nullptr);
    auto controller = engine::AnimatorController::ParseText(json, ctx);
    for (const auto& e : ctx.errors()) ADD_FAILURE() << e;
    return controller;
}

/// Answers the named functions and logs "name@frame" (plus the argument, if any).
class EventRecorder : public engine::Component {
public:
    std::vector<std::string> names;
    std::vector<std::string> log;

    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& l : log)
            if (l.substr(0, l.find('@')) == name) ++n;
        return n;
    }

    void Awake() override {
        for (const auto& name : names)
            gameObject().functions().Register(*this, name, [this, name](const engine::CallArgument& a) {
                std::string line = name + "@" + std::to_string(engine::Time::frameCount());
                if (a.kind == engine::CallArgument::Kind::Number) line.append(":").append(std::to_string(static_cast<int>(a.number)));
                if (a.kind == engine::CallArgument::Kind::String) line += ":" + a.text;
                log.push_back(line);
            });
    }
};

/// An object with an animator running `controller`, children "Body" and "Body/Arm",
/// and a recorder for `functions`.
struct Rig {
    engine::GameObject* object = nullptr;
    engine::Animator* animator = nullptr;
    EventRecorder* recorder = nullptr;
    engine::Transform* arm = nullptr;

    Rig(std::shared_ptr<engine::AnimatorController> controller, std::vector<std::string> functions = {}) {
        object = engine::GameObject::Create("Rig");
        auto* body = engine::GameObject::Create("Body");
        body->transform().SetParent(&object->transform(), false);
        auto* armObject = engine::GameObject::Create("Arm");
        armObject->transform().SetParent(&body->transform(), false);
        arm = &armObject->transform();
        recorder = new EventRecorder;
        recorder->names = std::move(functions);
        object->AddComponent(std::unique_ptr<engine::Component>(recorder));
        animator = object->AddComponent<engine::Animator>();
        animator->SetController(std::move(controller));
    }
};

}  // namespace animtest
