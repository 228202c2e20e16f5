#include "engine/data/Schema.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/EngineComponents.h"

namespace engine {

namespace {

void CheckPositive(float value, const char* field, LoadContext& ctx, const std::string& pointer) {
    if (!(value > 0.0f)) ctx.Error(pointer + "/" + field, "must be greater than 0, got " + std::to_string(value));
}

}  // namespace

void RegisterPhysicsComponents() {
    // Every collider shares these.
    auto collider = []<class T>(SchemaBuilder<T> builder) {
        return builder.Field("isTrigger", &Collider::_isTrigger).Field("center", &Collider::_center);
    };
    RegisterComponent<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::_mass)
        .Field("isKinematic", &Rigidbody::_isKinematic)
        .Field("useGravity", &Rigidbody::_useGravity)
        .Field("drag", &Rigidbody::_drag)
        .Field("angularDrag", &Rigidbody::_angularDrag)
        .Field("constraints", &Rigidbody::_constraints)
        .Custom("freezeRotation",
                [](Rigidbody& rb, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
                    bool freeze = false;
                    if (!FieldIO<bool>::Read(j, freeze, ctx, p)) return false;
                    rb._constraints = freeze ? (rb._constraints | kFreezeRotation) : (rb._constraints & ~kFreezeRotation);
                    return true;
                })
        .Check([](const Rigidbody& rb, LoadContext& ctx, const std::string& p) {
            if (rb._mass < 0.0f) ctx.Error(p + "/mass", "must not be negative, got " + std::to_string(rb._mass));
            if (rb._drag < 0.0f) ctx.Error(p + "/drag", "must not be negative");
            if (rb._angularDrag < 0.0f) ctx.Error(p + "/angularDrag", "must not be negative");
            if (rb._constraints & ~kFreezeAll)
                ctx.Error(p + "/constraints", "unknown bits (freeze position x/y/z = 2/4/8, rotation x/y/z = 16/32/64)");
        });

    collider(RegisterComponent<BoxCollider>("BoxCollider"))
        .Field("size", &BoxCollider::_size)
        .Check([](const BoxCollider& c, LoadContext& ctx, const std::string& p) {
            if (!(c._size.x > 0.0f && c._size.y > 0.0f && c._size.z > 0.0f))
                ctx.Error(p + "/size", "every side must be greater than 0");
        });
    collider(RegisterComponent<SphereCollider>("SphereCollider"))
        .Field("radius", &SphereCollider::_radius)
        .Check([](const SphereCollider& c, LoadContext& ctx, const std::string& p) { CheckPositive(c._radius, "radius", ctx, p); });
    collider(RegisterComponent<CapsuleCollider>("CapsuleCollider"))
        .Field("radius", &CapsuleCollider::_radius)
        .Field("height", &CapsuleCollider::_height)
        .Field("direction", &CapsuleCollider::_direction)
        .Check([](const CapsuleCollider& c, LoadContext& ctx, const std::string& p) {
            CheckPositive(c._radius, "radius", ctx, p);
            CheckPositive(c._height, "height", ctx, p);
            if (c._direction < 0 || c._direction > 2)
                ctx.Error(p + "/direction", "expected the axis 0 (X), 1 (Y) or 2 (Z), got " + std::to_string(c._direction));
        });
}

}  // namespace engine
