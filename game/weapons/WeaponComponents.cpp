/*
 * Makes the weapon folder's component types known to the engine under fixed string names. One
 * function does it in groups: the pool types, the attack system and the animator helpers, then one
 * attack weapon for each base and crafted weapon, then the hit, arrow and bullet types. No state
 * is kept here; each line hands one type and its name to the engine's registration templates. The
 * include list is long because each type must be declared before it can be a template argument.
 */
#include "game/weapons/WeaponComponents.h"

#include "engine/data/Schema.h"
#include "game/weapons/PlayerAnimatorFunctionManager.h"
#include "game/weapons/PlayerAnimatorParticleManager.h"
#include "game/weapons/PlayerAttackSystem.h"
#include "game/weapons/PoolManager.h"
#include "game/weapons/hits/SawHit.h"
#include "game/weapons/hits/ShovelHit.h"
#include "game/weapons/hits/OilHit.h"
#include "game/weapons/hits/BatteryHit.h"
#include "game/weapons/hits/SawShovelHit.h"
#include "game/weapons/hits/SawOilHit.h"
#include "game/weapons/hits/SawBatteryHit.h"
#include "game/weapons/hits/ShovelOilHit.h"
#include "game/weapons/hits/ShovelBatteryHit.h"
#include "game/weapons/hits/BatteryOilHit.h"
#include "game/weapons/hits/SawWheelChairHit.h"
#include "game/weapons/hits/ShovelWheelChairHit.h"
#include "game/weapons/hits/WheelChairHit.h"
#include "game/weapons/hits/WheelChairBatteryHit.h"
#include "game/weapons/hits/WheelChairOilHit.h"
#include "game/weapons/hits/SawBowArrow.h"
#include "game/weapons/hits/BowArrow.h"
#include "game/weapons/hits/MinigunBullet.h"
#include "game/weapons/hits/BowMinigunArrow.h"
#include "game/weapons/hits/BowShovelArrow.h"
#include "game/weapons/hits/BowWheelChairArrow.h"
#include "game/weapons/hits/BowOilArrow.h"
#include "game/weapons/hits/BowBatteryArrow.h"
#include "game/weapons/hits/MinigunShovelBullet.h"
#include "game/weapons/hits/MinigunWheelchairBullet.h"
#include "game/weapons/hits/MinigunOilBullet.h"
#include "game/weapons/hits/MinigunBatteryBullet.h"
#include "game/weapons/attack/PlayerAttackWeaponSaw.h"
#include "game/weapons/attack/PlayerAttackWeaponBow.h"
#include "game/weapons/attack/PlayerAttackWeaponMinigun.h"
#include "game/weapons/attack/PlayerAttackWeaponShovel.h"
#include "game/weapons/attack/PlayerAttackWeaponWheelchair.h"
#include "game/weapons/attack/PlayerAttackWeaponOil.h"
#include "game/weapons/attack/PlayerAttackWeaponBattery.h"
#include "game/weapons/attack/PlayerAttackWeaponSawBow.h"
#include "game/weapons/attack/PlayerAttackWeaponSawMinigun.h"
#include "game/weapons/attack/PlayerAttackWeaponSawShovel.h"
#include "game/weapons/attack/PlayerAttackWeaponSawWheelchair.h"
#include "game/weapons/attack/PlayerAttackWeaponSawOil.h"
#include "game/weapons/attack/PlayerAttackWeaponSawBattery.h"
#include "game/weapons/attack/PlayerAttackWeaponBowMinigun.h"
#include "game/weapons/attack/PlayerAttackWeaponBowShovel.h"
#include "game/weapons/attack/PlayerAttackWeaponBowWheelChair.h"
#include "game/weapons/attack/PlayerAttackWeaponBowOil.h"
#include "game/weapons/attack/PlayerAttackWeaponBowBattery.h"
#include "game/weapons/attack/PlayerAttackWeaponMinigunShovel.h"
#include "game/weapons/attack/PlayerAttackWeaponMinigunWheelchair.h"
#include "game/weapons/attack/PlayerAttackWeaponMinigunOil.h"
#include "game/weapons/attack/PlayerAttackWeaponMinigunBattery.h"
#include "game/weapons/attack/PlayerAttackWeaponShovelWheelchair.h"
#include "game/weapons/attack/PlayerAttackWeaponShovelOil.h"
#include "game/weapons/attack/PlayerAttackWeaponShovelBattery.h"
#include "game/weapons/attack/PlayerAttackWeaponWheelchairOil.h"
#include "game/weapons/attack/PlayerAttackWeaponWheelchairBattery.h"
#include "game/weapons/attack/PlayerAttackWeaponBatteryOil.h"

using namespace engine;

// The string and the template argument are separate inputs: the compiler checks that the type
// exists, not that the name matches it. A copied line with only one half changed still compiles,
// so change both together. The weapon records and settings assets are registered apart, in
// RegisterWeaponData.
void RegisterWeaponComponents() {
    RegisterComponent<Pools>("Pools");
    // ObjectPool is nested in PoolManager and goes through RegisterRecord, not RegisterComponent.
    // Its registered name drops the PoolManager qualifier, so the string alone does not tell where
    // the type lives.
    RegisterRecord<PoolManager::ObjectPool>("ObjectPool");
    RegisterComponent<PoolManager>("PoolManager");
    RegisterComponent<PlayerAttackSystem>("PlayerAttackSystem");
    RegisterComponent<PlayerAnimatorFunctionManager>("PlayerAnimatorFunctionManager");
    RegisterComponent<PlayerAnimatorParticleManager>("PlayerAnimatorParticleManager");
    // The character's weapons, one per weapon type.
    RegisterComponent<PlayerAttackWeaponSaw>("PlayerAttackWeaponSaw");
    // The seven base weapons run in the order of WeaponType, from Saw (0) to Battery (6).
    RegisterComponent<PlayerAttackWeaponBow>("PlayerAttackWeaponBow");
    RegisterComponent<PlayerAttackWeaponMinigun>("PlayerAttackWeaponMinigun");
    RegisterComponent<PlayerAttackWeaponShovel>("PlayerAttackWeaponShovel");
    // Spelled with a small c, as the class is, while WeaponType spells the same weapon WheelChair.
    // A component name built from the enum's name would not match this string.
    RegisterComponent<PlayerAttackWeaponWheelchair>("PlayerAttackWeaponWheelchair");
    RegisterComponent<PlayerAttackWeaponOil>("PlayerAttackWeaponOil");
    RegisterComponent<PlayerAttackWeaponBattery>("PlayerAttackWeaponBattery");
    // Crafted weapons start here. Seven base weapons make 7 * 6 / 2 = 21 unordered pairs, and the
    // 21 lines down to BatteryOil keep the order of WeaponCraftType. An eighth base weapon would
    // bring seven more pairs.
    RegisterComponent<PlayerAttackWeaponSawBow>("PlayerAttackWeaponSawBow");
    RegisterComponent<PlayerAttackWeaponSawMinigun>("PlayerAttackWeaponSawMinigun");
    RegisterComponent<PlayerAttackWeaponSawShovel>("PlayerAttackWeaponSawShovel");
    RegisterComponent<PlayerAttackWeaponSawWheelchair>("PlayerAttackWeaponSawWheelchair");
    RegisterComponent<PlayerAttackWeaponSawOil>("PlayerAttackWeaponSawOil");
    RegisterComponent<PlayerAttackWeaponSawBattery>("PlayerAttackWeaponSawBattery");
    RegisterComponent<PlayerAttackWeaponBowMinigun>("PlayerAttackWeaponBowMinigun");
    RegisterComponent<PlayerAttackWeaponBowShovel>("PlayerAttackWeaponBowShovel");
    // The one attack weapon here with a capital C in WheelChair; the string follows its class
    // name.
    RegisterComponent<PlayerAttackWeaponBowWheelChair>("PlayerAttackWeaponBowWheelChair");
    RegisterComponent<PlayerAttackWeaponBowOil>("PlayerAttackWeaponBowOil");
    RegisterComponent<PlayerAttackWeaponBowBattery>("PlayerAttackWeaponBowBattery");
    // The crafted type is stored as MingiunShovel, but this component name is MinigunShovel; one
    // cannot stand in for the other.
    RegisterComponent<PlayerAttackWeaponMinigunShovel>("PlayerAttackWeaponMinigunShovel");
    RegisterComponent<PlayerAttackWeaponMinigunWheelchair>("PlayerAttackWeaponMinigunWheelchair");
    RegisterComponent<PlayerAttackWeaponMinigunOil>("PlayerAttackWeaponMinigunOil");
    RegisterComponent<PlayerAttackWeaponMinigunBattery>("PlayerAttackWeaponMinigunBattery");
    RegisterComponent<PlayerAttackWeaponShovelWheelchair>("PlayerAttackWeaponShovelWheelchair");
    RegisterComponent<PlayerAttackWeaponShovelOil>("PlayerAttackWeaponShovelOil");
    RegisterComponent<PlayerAttackWeaponShovelBattery>("PlayerAttackWeaponShovelBattery");
    RegisterComponent<PlayerAttackWeaponWheelchairOil>("PlayerAttackWeaponWheelchairOil");
    RegisterComponent<PlayerAttackWeaponWheelchairBattery>("PlayerAttackWeaponWheelchairBattery");
    // The one pair that names its later base weapon first: Battery is 6 and Oil is 5 in
    // WeaponType.
    RegisterComponent<PlayerAttackWeaponBatteryOil>("PlayerAttackWeaponBatteryOil");
    // What hurts zombies: contact parts, wheelchair blasts, arrows and bullets.
    RegisterComponent<SawHit>("SawHit");
    RegisterComponent<ShovelHit>("ShovelHit");
    RegisterComponent<OilHit>("OilHit");
    RegisterComponent<BatteryHit>("BatteryHit");
    RegisterComponent<SawShovelHit>("SawShovelHit");
    RegisterComponent<SawOilHit>("SawOilHit");
    RegisterComponent<SawBatteryHit>("SawBatteryHit");
    RegisterComponent<ShovelOilHit>("ShovelOilHit");
    RegisterComponent<ShovelBatteryHit>("ShovelBatteryHit");
    RegisterComponent<BatteryOilHit>("BatteryOilHit");
    // The contact hits write WheelChair with a capital C, so SawWheelChairHit differs in spelling
    // from PlayerAttackWeaponSawWheelchair.
    RegisterComponent<SawWheelChairHit>("SawWheelChairHit");
    RegisterComponent<ShovelWheelChairHit>("ShovelWheelChairHit");
    RegisterComponent<WheelChairHit>("WheelChairHit");
    RegisterComponent<WheelChairBatteryHit>("WheelChairBatteryHit");
    RegisterComponent<WheelChairOilHit>("WheelChairOilHit");
    // Twelve arrow and bullet types run from here to the end. Unlike the attack weapons they do
    // not keep the enum order: SawBowArrow comes before the plain BowArrow.
    RegisterComponent<SawBowArrow>("SawBowArrow");
    RegisterComponent<BowArrow>("BowArrow");
    RegisterComponent<MinigunBullet>("MinigunBullet");
    RegisterComponent<BowMinigunArrow>("BowMinigunArrow");
    RegisterComponent<BowShovelArrow>("BowShovelArrow");
    RegisterComponent<BowWheelChairArrow>("BowWheelChairArrow");
    RegisterComponent<BowOilArrow>("BowOilArrow");
    RegisterComponent<BowBatteryArrow>("BowBatteryArrow");
    RegisterComponent<MinigunShovelBullet>("MinigunShovelBullet");
    // A small c again, although BowWheelChairArrow above has a capital one; copy the spelling from
    // the class, not from a neighbouring line.
    RegisterComponent<MinigunWheelchairBullet>("MinigunWheelchairBullet");
    RegisterComponent<MinigunOilBullet>("MinigunOilBullet");
    RegisterComponent<MinigunBatteryBullet>("MinigunBatteryBullet");
}
