/*
 * Turns contacts with the door's trigger volume into one animator bool, and checks at load that
 * the door is able to swing. Awake caches the animator that both trigger callbacks write to. The
 * load check does not use that cached reference: it looks the animator up again on the object,
 * then walks the controller's parameters and slots.
 */
#include "game/finish/Door.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/data/Schema.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/finish/TriggerVolumeCheck.h"

namespace {

constexpr const char* kOpen = "open";

}  // namespace

void Door::Awake() { _animator = GetComponent<engine::Animator>(); }

void Door::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("_Player")) return;
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(kOpen, true);
}

void Door::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag("_Player")) return;
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(kOpen, false);
}

void Door::Describe(engine::SchemaBuilder<Door> schema) {
    schema.Check([](const Door& door, engine::LoadContext& ctx, const std::string& p) {
        RequireTriggerVolume(door, ctx, p, "Door");
        const Door* self = &door;
        // Deferred because it reads the object's other components and children. The path string is
        // captured by copy, since the parameter it comes from is a reference.
        ctx.DeferCheck([self, p](engine::LoadContext& c) {
            const engine::GameObject& go = self->gameObject();
            const engine::Animator* animator = go.GetComponent<engine::Animator>();
            if (!animator) {
                c.Error(p, "Door on '" + go.name() + "' has no Animator on its object to swing it");
                return;
            }
            const engine::AnimatorController& controller = animator->controller();
            const int open = controller.FindParameter(kOpen);
            // The index is tested first: a negative one means there is no such parameter and must
            // not reach parameters()[open].
            if (open < 0 || controller.parameters()[open].type != engine::AnimatorParameterType::Bool)
                c.Error(p, "Door on '" + go.name() + "': its animator has no bool parameter \"open\"");
            // The hinge: every child the door's clips swing must be there, or the door stays shut.
            bool keysAny = false;
            for (const engine::AnimationSlot& slot : controller.slots()) {
                keysAny = true;
                // An empty path names no child to look for, so it is skipped here but still counts
                // as a slot: a controller whose only slot has an empty path passes both checks.
                if (!slot.path.empty() && !go.transform().Find(slot.path))
                    c.Error(p, "Door on '" + go.name() + "' has no hinge target \"" + slot.path +
                                   "\": its animator's clips swing a child of that name");
            }
            if (!keysAny) c.Error(p, "Door on '" + go.name() + "': its animator's clips move no hinge");
        });
    });
}
