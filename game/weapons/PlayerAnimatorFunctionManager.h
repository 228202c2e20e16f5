#pragma once
#include <initializer_list>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/data/Describe.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/weapons/Pools.h"

namespace engine {
class Transform;
}

class Player;
class ContactHit;
class ShovelHit;
class SawHit;
class OilHit;
class BatteryHit;
class SawShovelHit;
class SawOilHit;
class SawBatteryHit;
class ShovelOilHit;
class ShovelBatteryHit;
class BatteryOilHit;

/// What the attack animations' events call on the character's model, by name: melee
/// weapons open and close their hit windows, ranged ones launch projectiles from the pools
/// straight along the character's facing, as far ahead as the attack range reaches.
class PlayerAnimatorFunctionManager : public engine::Component {
public:
    ::Player* Player() const { return _player.Get(); }
    void SetPlayer(::Player* player);

    /// Registers every event function on this object; says once which events name a part
    /// that is not set.
    void Awake() override;

    // Hit windows: the first of each pair opens, the second closes.
    void SawFunction1();
    void SawFunction2();
    void ShovelFunction1();
    void ShovelFunction2();
    void OilFunction1();
    void OilFunction2();
    void BatteryFunction1();
    void BatteryFunction2();
    void SawShovelFunction1();
    void SawShovelFunction2();
    void SawOilFunction1();
    void SawOilFunction2();
    void SawBatteryFunction1();
    void SawBatteryFunction2();
    void ShovelOilFunction1();
    void ShovelOilFunction2();
    void ShovelBatteryFunction1();
    void ShovelBatteryFunction2();
    void BatteryOilFunction1();
    void BatteryOilFunction2();

    // Launches, one projectile per start point.
    void BowFunction();
    void MinigunFunction();
    void SawBowFunction();
    void SawMinigunFunction();
    void BowMinigunFunction();
    void BowShovelFunction();
    void BowWheelChairFunction();
    void BowOilFunction();
    void BowBatteryFunction();
    void MinigunShovelFunction();
    void MinigunWheelChairFunction();
    void MinigunOilFunction();
    void MinigunBatteryFunction();

    // The wheelchair weapons strike by contact; their animations' events change nothing.
    void WheelChairFunction() {}
    void SawWheelChairFunction() {}
    void ShovelWheelChairFunction() {}
    void WheelChairOilFunction() {}
    void WheelChairBatteryFunction() {}

    static void Describe(engine::SchemaBuilder<PlayerAnimatorFunctionManager> schema);

private:
    using StartPoint = engine::Ref<engine::Transform> PlayerAnimatorFunctionManager::*;

    template <class Hit>
    void SetWindow(const engine::Ref<Hit>& hit, std::string_view field, bool open);
    template <class Projectile>
    void Launch(std::string_view function, Pools::Types kind, std::initializer_list<StartPoint> starts,
                void (Projectile::*send)(const glm::vec3&));
    void ReportUnsetParts();

    engine::Ref<::Player> _player;
    engine::LayerMask _zombieLayerMask;
    engine::Ref<ShovelHit> _shovelHit;
    engine::Ref<engine::Transform> _arrowStartPosTransform;
    engine::Ref<SawHit> _sawHit;
    engine::Ref<engine::Transform> _minigunStartPosTransform;
    engine::Ref<OilHit> _oilHit;
    engine::Ref<BatteryHit> _batteryHit;
    engine::Ref<engine::Transform> _arrowSawBowStartPosTransform;
    engine::Ref<SawShovelHit> _sawShovelHit;
    engine::Ref<SawOilHit> _sawOilHit;
    engine::Ref<SawBatteryHit> _sawBatteryHit;
    engine::Ref<engine::Transform> _arrowBowMinigunStartPosTransform;
    engine::Ref<engine::Transform> _arrowBowShovelStartPosTransform;
    engine::Ref<engine::Transform> _arrowBowWheelChair1StartPosTransform;
    engine::Ref<engine::Transform> _arrowBowWheelChair2StartPosTransform;
    engine::Ref<engine::Transform> _arrowBowOilStartPosTransform;
    engine::Ref<engine::Transform> _arrowBowBatteryStartPosTransform;
    engine::Ref<engine::Transform> _minigunShovelStartPos1;
    engine::Ref<engine::Transform> _minigunShovelStartPos2;
    engine::Ref<engine::Transform> _minigunWheelChairStartPos1;
    engine::Ref<engine::Transform> _minigunWheelChairStartPos2;
    engine::Ref<engine::Transform> _minigunWheelChairStartPos3;
    engine::Ref<engine::Transform> _minigunOilStartPos;
    engine::Ref<engine::Transform> _minigunBatteryStartPos;
    engine::Ref<ShovelOilHit> _shovelOilHit;
    engine::Ref<ShovelBatteryHit> _shovelBatteryHit;
    engine::Ref<BatteryOilHit> _batteryOilHit;
};
