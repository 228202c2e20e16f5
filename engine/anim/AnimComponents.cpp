#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/data/Schema.h"
#include "engine/runtime/EngineComponents.h"

namespace engine {

void RegisterAnimComponents() {
    RegisterComponent<Animator>("Animator")
        .Custom("controller",
                [](Animator& animator, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
                    if (j.is_null()) {
                        animator.SetController(nullptr);
                        return true;
                    }
                    if (!j.is_string()) return ctx.TypeError(p, "an animator controller path", j);
                    // A faulty controller fails the load of the scene that names it.
                    auto controller = AnimatorController::Load(j.get<std::string>(), ctx, p);
                    if (!controller) return false;
                    animator.SetController(std::move(controller));
                    return true;
                })
        .Field("speed", &Animator::_speed)
        .Field("keepStateOnDisable", &Animator::_keepStateOnDisable)
        .Check([](const Animator& animator, LoadContext& ctx, const std::string& p) {
            if (animator._speed < 0.0f) ctx.Error(p + "/speed", "must not be negative");
        });
}

}  // namespace engine
