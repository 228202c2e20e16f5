/*
 * Answers the events of the attack clips by function name. Awake looks up the player, registers
 * one callback per row of a static table, then compares the clips with the designer fields. A
 * melee event goes through SetWindow, which sets the IsActive flag of a hit object; a ranged one
 * goes through Launch, which takes projectiles from a pool and sends them ahead of the character.
 * The callback plays the event's attack sound afterwards. A missing part is logged through
 * WeaponFaultLog and skipped. The table, the list in ReportUnsetParts and the schema share the
 * field names as plain strings, so a rename has to reach all three.
 */
#include "game/weapons/PlayerAnimatorFunctionManager.h"

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/data/Schema.h"
#include "engine/physics/LayerMaskField.h"
#include "engine/scene/GameObject.h"
#include "game/audio/GameSound.h"
#include "game/core/LevelReferences.h"
#include "game/player/Player.h"
#include "game/player/PlayerRange.h"
#include "game/weapons/PoolManager.h"
#include "game/weapons/WeaponFaultLog.h"
#include "game/weapons/hits/BatteryHit.h"
#include "game/weapons/hits/BatteryOilHit.h"
#include "game/weapons/hits/BowArrow.h"
#include "game/weapons/hits/BowBatteryArrow.h"
#include "game/weapons/hits/BowMinigunArrow.h"
#include "game/weapons/hits/BowOilArrow.h"
#include "game/weapons/hits/BowShovelArrow.h"
#include "game/weapons/hits/BowWheelChairArrow.h"
#include "game/weapons/hits/MinigunBatteryBullet.h"
#include "game/weapons/hits/MinigunBullet.h"
#include "game/weapons/hits/MinigunOilBullet.h"
#include "game/weapons/hits/MinigunShovelBullet.h"
#include "game/weapons/hits/MinigunWheelchairBullet.h"
#include "game/weapons/hits/OilHit.h"
#include "game/weapons/hits/SawBatteryHit.h"
#include "game/weapons/hits/SawBowArrow.h"
#include "game/weapons/hits/SawHit.h"
#include "game/weapons/hits/SawOilHit.h"
#include "game/weapons/hits/SawShovelHit.h"
#include "game/weapons/hits/ShovelBatteryHit.h"
#include "game/weapons/hits/ShovelHit.h"
#include "game/weapons/hits/ShovelOilHit.h"

using Self = PlayerAnimatorFunctionManager;

namespace {

/// One function the animations may call, and the designer fields it needs.
struct EventFunction {
    // Used three ways: as the name the callback is registered under, as the key for the attack
    // sound, and for matching the function named in a clip's event. It has to equal the text in
    // the clip exactly.
    const char* name;
    // Called through this pointer on the component that registered the row, so the one static
    // table can serve several characters.
    void (Self::*call)();
    // Field names spelled as in the list inside ReportUnsetParts. A name that is not in that list
    // counts as set there, so a misspelling would switch the check off for this row. An empty list
    // means the function needs no designer field.
    std::vector<const char*> parts;
};

// Built once on the first call and shared by Awake and ReportUnsetParts, so what is registered and
// what is checked cannot drift apart. A new event function needs a row here; without one it is
// neither registered nor checked.
const std::vector<EventFunction>& EventFunctions() {
    static const std::vector<EventFunction> functions = {
        {"SawFunction1", &Self::SawFunction1, {"_sawHit"}},
        {"SawFunction2", &Self::SawFunction2, {"_sawHit"}},
        {"ShovelFunction1", &Self::ShovelFunction1, {"_shovelHit"}},
        {"ShovelFunction2", &Self::ShovelFunction2, {"_shovelHit"}},
        {"OilFunction1", &Self::OilFunction1, {"_oilHit"}},
        {"OilFunction2", &Self::OilFunction2, {"_oilHit"}},
        {"BatteryFunction1", &Self::BatteryFunction1, {"_batteryHit"}},
        {"BatteryFunction2", &Self::BatteryFunction2, {"_batteryHit"}},
        {"SawShovelFunction1", &Self::SawShovelFunction1, {"_sawShovelHit"}},
        {"SawShovelFunction2", &Self::SawShovelFunction2, {"_sawShovelHit"}},
        {"SawOilFunction1", &Self::SawOilFunction1, {"_sawOilHit"}},
        {"SawOilFunction2", &Self::SawOilFunction2, {"_sawOilHit"}},
        {"SawBatteryFunction1", &Self::SawBatteryFunction1, {"_sawBatteryHit"}},
        {"SawBatteryFunction2", &Self::SawBatteryFunction2, {"_sawBatteryHit"}},
        {"ShovelOilFunction1", &Self::ShovelOilFunction1, {"_shovelOilHit"}},
        {"ShovelOilFunction2", &Self::ShovelOilFunction2, {"_shovelOilHit"}},
        {"ShovelBatteryFunction1", &Self::ShovelBatteryFunction1, {"_shovelBatteryHit"}},
        {"ShovelBatteryFunction2", &Self::ShovelBatteryFunction2, {"_shovelBatteryHit"}},
        {"BatteryOilFunction1", &Self::BatteryOilFunction1, {"_batteryOilHit"}},
        {"BatteryOilFunction2", &Self::BatteryOilFunction2, {"_batteryOilHit"}},
        {"BowFunction", &Self::BowFunction, {"_arrowStartPosTransform"}},
        {"MinigunFunction", &Self::MinigunFunction, {"_minigunStartPosTransform"}},
        {"SawBowFunction", &Self::SawBowFunction, {"_arrowSawBowStartPosTransform"}},
        {"SawMinigunFunction", &Self::SawMinigunFunction, {"_minigunStartPosTransform"}},
        {"BowMinigunFunction", &Self::BowMinigunFunction, {"_arrowBowMinigunStartPosTransform"}},
        {"BowShovelFunction", &Self::BowShovelFunction, {"_arrowBowShovelStartPosTransform"}},
        {"BowWheelChairFunction", &Self::BowWheelChairFunction,
         {"_arrowBowWheelChair1StartPosTransform", "_arrowBowWheelChair2StartPosTransform"}},
        {"BowOilFunction", &Self::BowOilFunction, {"_arrowBowOilStartPosTransform"}},
        {"BowBatteryFunction", &Self::BowBatteryFunction, {"_arrowBowBatteryStartPosTransform"}},
        {"MinigunShovelFunction", &Self::MinigunShovelFunction, {"_minigunShovelStartPos1", "_minigunShovelStartPos2"}},
        {"MinigunWheelChairFunction", &Self::MinigunWheelChairFunction,
         {"_minigunWheelChairStartPos1", "_minigunWheelChairStartPos2", "_minigunWheelChairStartPos3"}},
        {"MinigunOilFunction", &Self::MinigunOilFunction, {"_minigunOilStartPos"}},
        {"MinigunBatteryFunction", &Self::MinigunBatteryFunction, {"_minigunBatteryStartPos"}},
        {"WheelChairFunction", &Self::WheelChairFunction, {}},
        {"SawWheelChairFunction", &Self::SawWheelChairFunction, {}},
        {"ShovelWheelChairFunction", &Self::ShovelWheelChairFunction, {}},
        {"WheelChairOilFunction", &Self::WheelChairOilFunction, {}},
        {"WheelChairBatteryFunction", &Self::WheelChairBatteryFunction, {}},
    };
    // The table is a function-local static, so the returned reference stays valid after the call
    // and the loops can use it without copying the rows.
    return functions;
}

}  // namespace

// Awake overwrites this with the player found among the parents, so a player set before Awake does
// not last. Launch turns to this reference when LevelReferences offers no player.
void Self::SetPlayer(::Player* player) { _player = player; }

// Each callback holds its own copy of the method pointer and of the sound, which is looked up once
// here and not again at every swing. The callback captures this component, and the component is
// also handed to Register as the owner of the entry.
void Self::Awake() {
    _player = GetComponentInParent<::Player>();
    for (const EventFunction& f : EventFunctions())
        gameObject().functions().Register(*this, f.name, [this, call = f.call, sound = GameSound::AttackSound(f.name)](
                                                             const engine::CallArgument&) {
            (this->*call)();
            // Runs after the method and does not depend on its result: SetWindow and Launch return
            // normally when a part is missing, so the sound is still requested for a shot that
            // launched nothing.
            GameSound::Play(sound);
        });
    // Runs at start-up so that an unset field shows in the log before the first attack needs it.
    ReportUnsetParts();
}

// Walks from the clips to the fields, not the other way round: a field is reported when some clip
// of this animator calls a function that needs it. An empty field that no clip leads to stays
// quiet, so a character lacking some weapons does not fill the log.
void Self::ReportUnsetParts() {
    const engine::Animator* animator = GetComponent<engine::Animator>();
    // The Animator is looked for on this very object, and the check below reads its clips, so
    // there is nothing to compare without it. The functions registered by Awake stay registered.
    if (!animator) {
        WeaponFaultLog::ReportOnce(gameObject(), "no Animator on this object: no attack event reaches these functions");
        return;
    }
    // The designer fields by name, as the data names them.
    const std::vector<std::pair<const char*, bool>> parts = {
        {"_shovelHit", bool(_shovelHit)},
        {"_arrowStartPosTransform", bool(_arrowStartPosTransform)},
        {"_sawHit", bool(_sawHit)},
        {"_minigunStartPosTransform", bool(_minigunStartPosTransform)},
        {"_oilHit", bool(_oilHit)},
        {"_batteryHit", bool(_batteryHit)},
        {"_arrowSawBowStartPosTransform", bool(_arrowSawBowStartPosTransform)},
        {"_sawShovelHit", bool(_sawShovelHit)},
        {"_sawOilHit", bool(_sawOilHit)},
        {"_sawBatteryHit", bool(_sawBatteryHit)},
        {"_arrowBowMinigunStartPosTransform", bool(_arrowBowMinigunStartPosTransform)},
        {"_arrowBowShovelStartPosTransform", bool(_arrowBowShovelStartPosTransform)},
        {"_arrowBowWheelChair1StartPosTransform", bool(_arrowBowWheelChair1StartPosTransform)},
        {"_arrowBowWheelChair2StartPosTransform", bool(_arrowBowWheelChair2StartPosTransform)},
        {"_arrowBowOilStartPosTransform", bool(_arrowBowOilStartPosTransform)},
        {"_arrowBowBatteryStartPosTransform", bool(_arrowBowBatteryStartPosTransform)},
        {"_minigunShovelStartPos1", bool(_minigunShovelStartPos1)},
        {"_minigunShovelStartPos2", bool(_minigunShovelStartPos2)},
        {"_minigunWheelChairStartPos1", bool(_minigunWheelChairStartPos1)},
        {"_minigunWheelChairStartPos2", bool(_minigunWheelChairStartPos2)},
        {"_minigunWheelChairStartPos3", bool(_minigunWheelChairStartPos3)},
        {"_minigunOilStartPos", bool(_minigunOilStartPos)},
        {"_minigunBatteryStartPos", bool(_minigunBatteryStartPos)},
        {"_shovelOilHit", bool(_shovelOilHit)},
        {"_shovelBatteryHit", bool(_shovelBatteryHit)},
        {"_batteryOilHit", bool(_batteryOilHit)},
    };
    // Compares text, not addresses, because the string_view on the left takes part in the
    // comparison. The list is short and read at start-up, so a linear search is enough.
    auto isSet = [&](std::string_view field) {
        for (const auto& [name, set] : parts)
            if (field == name) return set;
        // An unknown name counts as set, which keeps a false alarm out of the log but also means
        // that a new designer field must be added to the list above to be checked.
        return true;
    };
    // One message per missing field and clip. For example, a clip that calls MinigunShovelFunction
    // while _minigunShovelStartPos2 alone is empty yields one line naming that field, and the
    // other muzzle still fires. An event naming a function outside the table matches no row and is
    // passed over.
    for (const engine::AnimationClip& clip : animator->controller().clips())
        for (const engine::AnimationEvent& event : clip.events)
            for (const EventFunction& f : EventFunctions())
                if (event.function == f.name)
                    for (const char* part : f.parts)
                        if (!isSet(part))
                            WeaponFaultLog::ReportOnce(gameObject(), "clip " + clip.name + " calls " + f.name + ", but " + part +
                                                                         " is not set: the event will do nothing");
}

// Writes the flag and nothing else; there is no timer here, so how long a window lasts is set by
// the distance between the two events in the clip. Opening an open window or closing a closed one
// changes nothing. The template body can live in this source file because its uses are here as
// well.
template <class Hit>
void Self::SetWindow(const engine::Ref<Hit>& hit, std::string_view field, bool open) {
    // The reference is resolved at every call, not kept from Awake, so a hit object assigned or
    // lost later is noticed at the next event.
    if (Hit* h = hit.Get()) {
        h->IsActive = open;
        return;
    }
    WeaponFaultLog::ReportOnce(gameObject(), std::string(field) + " is not set: its hit window cannot open");
}

// Sends one projectile from each start point that is set. Projectile is deduced from the method
// pointer passed as send, so it is the class that declares that method, and copies from the pool
// of this kind must carry that component. The failures differ in reach: no character or no pool
// ends the whole call, while an empty start point or a copy without the component costs just that
// one shot.
template <class Projectile>
void Self::Launch(std::string_view function, Pools::Types kind, std::initializer_list<StartPoint> starts,
                  void (Projectile::*send)(const glm::vec3&)) {
    // The level's player comes first and the one found by Awake is the fallback, which lets a
    // model outside a running level still launch.
    LevelReferences* references = LevelReferences::TryInstance();
    ::Player* character = references && references->Player() ? references->Player() : _player.Get();
    PoolManager* pools = PoolManager::Instance();
    if (!character || !pools) {
        WeaponFaultLog::ReportOnce(gameObject(), std::string(function) + ": no character or no pools to launch with");
        return;
    }
    glm::vec3 forward(0.0f);
    bool forwardRead = false;
    for (StartPoint start : starts) {
        // A start point is a pointer to a member of this class, so it is applied to this object
        // first and the resulting reference resolved after that. Checking it before Spawn means no
        // copy is taken from the pool for a shot that has nowhere to start.
        engine::Transform* from = (this->*start).Get();
        if (!from) {
            WeaponFaultLog::ReportOnce(gameObject(), std::string(function) + ": a start point is not set; nothing leaves it");
            continue;
        }
        // A dry pool makes another copy; only a kind with no pool at all gives nothing.
        engine::GameObject* copy = pools->Spawn(kind, std::nullopt, std::nullopt, nullptr);
        if (!copy) {
            WeaponFaultLog::ReportOnce(gameObject(), std::string(function) + ": no pool of kind " + Pools::GetTypeStr(kind));
            // Every remaining start point would ask for the same kind, so the loop ends here
            // instead of trying again.
            return;
        }
        engine::Transform& shot = copy->transform();
        // The position has to be set before LookAt and before the target is worked out, since both
        // start from the position of the shot. Until then the copy is wherever the pool left it.
        shot.SetPosition(from->position());
        // Read once per call and reused, so the projectiles of a volley fly parallel even if the
        // character turns while they are being sent out.
        if (!forwardRead) {
            forward = character->transform().forward();
            forwardRead = true;
        }
        // LookAt takes a point in the world, not a direction, hence the sum.
        shot.LookAt(shot.position() + forward);
        // The range object's scale says how far the equipped weapon reaches; read afresh per shot.
        ::PlayerRange* range = character->PlayerRange();
        // Without a range object the reach is 1, so the shot still gets a target. With a forward
        // of length 1, that target lies 10 units ahead of the start point; a range scale of 1.5 in
        // x puts it 10 * 1.5 = 15 units ahead. Only x is read, so the other axes of the scale have
        // no effect on the distance.
        const float reach = range ? range->transform().localScale().x : 1.0f;
        Projectile* projectile = copy->GetComponent<Projectile>();
        if (!projectile) {
            WeaponFaultLog::ReportOnce(*copy, "a copy of pool " + Pools::GetTypeStr(kind) + " without the projectile " +
                                                  std::string(function) + " sends");
            // The copy has already been taken out of the pool and nothing will send it, so it is
            // handed back here; otherwise it would stay in the scene at the muzzle.
            pools->Despawn(kind, copy);
            continue;
        }
        (projectile->*send)(shot.position() + forward * 10.0f * reach);
    }
}

// The field name is passed as text beside the reference because SetWindow sees just the reference
// and needs something to put in its log line. The two must name the same field in all these pairs.
void Self::SawFunction1() { SetWindow(_sawHit, "_sawHit", true); }
void Self::SawFunction2() { SetWindow(_sawHit, "_sawHit", false); }
void Self::ShovelFunction1() { SetWindow(_shovelHit, "_shovelHit", true); }
void Self::ShovelFunction2() { SetWindow(_shovelHit, "_shovelHit", false); }
void Self::OilFunction1() { SetWindow(_oilHit, "_oilHit", true); }
void Self::OilFunction2() { SetWindow(_oilHit, "_oilHit", false); }
void Self::BatteryFunction1() { SetWindow(_batteryHit, "_batteryHit", true); }
void Self::BatteryFunction2() { SetWindow(_batteryHit, "_batteryHit", false); }
void Self::SawShovelFunction1() { SetWindow(_sawShovelHit, "_sawShovelHit", true); }
void Self::SawShovelFunction2() { SetWindow(_sawShovelHit, "_sawShovelHit", false); }
void Self::SawOilFunction1() { SetWindow(_sawOilHit, "_sawOilHit", true); }
void Self::SawOilFunction2() { SetWindow(_sawOilHit, "_sawOilHit", false); }
void Self::SawBatteryFunction1() { SetWindow(_sawBatteryHit, "_sawBatteryHit", true); }
void Self::SawBatteryFunction2() { SetWindow(_sawBatteryHit, "_sawBatteryHit", false); }
void Self::ShovelOilFunction1() { SetWindow(_shovelOilHit, "_shovelOilHit", true); }
void Self::ShovelOilFunction2() { SetWindow(_shovelOilHit, "_shovelOilHit", false); }
void Self::ShovelBatteryFunction1() { SetWindow(_shovelBatteryHit, "_shovelBatteryHit", true); }
void Self::ShovelBatteryFunction2() { SetWindow(_shovelBatteryHit, "_shovelBatteryHit", false); }
void Self::BatteryOilFunction1() { SetWindow(_batteryOilHit, "_batteryOilHit", true); }
void Self::BatteryOilFunction2() { SetWindow(_batteryOilHit, "_batteryOilHit", false); }

// The string is the name used in log lines; the start point, the pool kind and the send method
// have to belong to the same weapon. A mismatch of pool and method compiles, and shows up at run
// time as a copy without the expected component.
void Self::BowFunction() { Launch("BowFunction", Pools::Types::ArrowBow, {&Self::_arrowStartPosTransform}, &BowArrow::SendArrow); }
void Self::MinigunFunction() {
    Launch("MinigunFunction", Pools::Types::MinigunBullet, {&Self::_minigunStartPosTransform}, &MinigunBullet::Send);
}
void Self::SawBowFunction() {
    Launch("SawBowFunction", Pools::Types::ArrowSawBow, {&Self::_arrowSawBowStartPosTransform}, &SawBowArrow::SendArrow);
}
// The saw-minigun fires its own bullets with the saw-bow arrow's behaviour, from the minigun's muzzle.
void Self::SawMinigunFunction() {
    // Copies in this bullet pool therefore need the component that declares SawBowArrow's
    // SendArrow, not a minigun bullet's.
    Launch("SawMinigunFunction", Pools::Types::MinigunSawBullet, {&Self::_minigunStartPosTransform}, &SawBowArrow::SendArrow);
}
void Self::BowMinigunFunction() {
    Launch("BowMinigunFunction", Pools::Types::ArrowMingunBow, {&Self::_arrowBowMinigunStartPosTransform},
           &BowMinigunArrow::SendArrow);
}
void Self::BowShovelFunction() {
    Launch("BowShovelFunction", Pools::Types::ArrowShovelBow, {&Self::_arrowBowShovelStartPosTransform}, &BowShovelArrow::SendArrow);
}
void Self::BowWheelChairFunction() {
    // Two start points give two arrows per event, each with its own copy and its own target. They
    // share one facing, so the gap between the two start points is kept between the targets as
    // well.
    Launch("BowWheelChairFunction", Pools::Types::ArrowWheelChairBow,
           {&Self::_arrowBowWheelChair1StartPosTransform, &Self::_arrowBowWheelChair2StartPosTransform},
           &BowWheelChairArrow::SendArrow);
}
void Self::BowOilFunction() {
    Launch("BowOilFunction", Pools::Types::ArrowOilBow, {&Self::_arrowBowOilStartPosTransform}, &BowOilArrow::SendArrow);
}
void Self::BowBatteryFunction() {
    Launch("BowBatteryFunction", Pools::Types::ArrowBatteryBow, {&Self::_arrowBowBatteryStartPosTransform},
           &BowBatteryArrow::SendArrow);
}
void Self::MinigunShovelFunction() {
    // Either muzzle works without the other: if the first is not set, the second still fires.
    Launch("MinigunShovelFunction", Pools::Types::MinigunShovelBullet, {&Self::_minigunShovelStartPos1, &Self::_minigunShovelStartPos2},
           &MinigunShovelBullet::Send);
}
void Self::MinigunWheelChairFunction() {
    // Three start points, so one event takes three bullets from the pool. With a reach of 1, each
    // is aimed 10 units ahead of its own muzzle, not at a common point.
    Launch("MinigunWheelChairFunction", Pools::Types::MinigunWheelChairBullet,
           {&Self::_minigunWheelChairStartPos1, &Self::_minigunWheelChairStartPos2, &Self::_minigunWheelChairStartPos3},
           &MinigunWheelchairBullet::Send);
}
void Self::MinigunOilFunction() {
    Launch("MinigunOilFunction", Pools::Types::MinigunOilBullet, {&Self::_minigunOilStartPos}, &MinigunOilBullet::Send);
}
void Self::MinigunBatteryFunction() {
    Launch("MinigunBatteryFunction", Pools::Types::MinigunBatteryBullet, {&Self::_minigunBatteryStartPos}, &MinigunBatteryBullet::Send);
}

// Binds the names in the designer data to the members. _player is left out because Awake and
// SetPlayer fill it at run time. A new hit or start point needs an entry here, one in the list of
// ReportUnsetParts and its name in the row of the function that uses it.
void Self::Describe(engine::SchemaBuilder<Self> schema) {
    schema.Field("_zombieLayerMask", &Self::_zombieLayerMask)
        .Field("_shovelHit", &Self::_shovelHit)
        .Field("_arrowStartPosTransform", &Self::_arrowStartPosTransform)
        .Field("_sawHit", &Self::_sawHit)
        .Field("_minigunStartPosTransform", &Self::_minigunStartPosTransform)
        .Field("_oilHit", &Self::_oilHit)
        .Field("_batteryHit", &Self::_batteryHit)
        .Field("_arrowSawBowStartPosTransform", &Self::_arrowSawBowStartPosTransform)
        .Field("_sawShovelHit", &Self::_sawShovelHit)
        .Field("_sawOilHit", &Self::_sawOilHit)
        .Field("_sawBatteryHit", &Self::_sawBatteryHit)
        .Field("_arrowBowMinigunStartPosTransform", &Self::_arrowBowMinigunStartPosTransform)
        .Field("_arrowBowShovelStartPosTransform", &Self::_arrowBowShovelStartPosTransform)
        .Field("_arrowBowWheelChair1StartPosTransform", &Self::_arrowBowWheelChair1StartPosTransform)
        .Field("_arrowBowWheelChair2StartPosTransform", &Self::_arrowBowWheelChair2StartPosTransform)
        .Field("_arrowBowOilStartPosTransform", &Self::_arrowBowOilStartPosTransform)
        .Field("_arrowBowBatteryStartPosTransform", &Self::_arrowBowBatteryStartPosTransform)
        .Field("_minigunShovelStartPos1", &Self::_minigunShovelStartPos1)
        .Field("_minigunShovelStartPos2", &Self::_minigunShovelStartPos2)
        .Field("_minigunWheelChairStartPos1", &Self::_minigunWheelChairStartPos1)
        .Field("_minigunWheelChairStartPos2", &Self::_minigunWheelChairStartPos2)
        .Field("_minigunWheelChairStartPos3", &Self::_minigunWheelChairStartPos3)
        .Field("_minigunOilStartPos", &Self::_minigunOilStartPos)
        .Field("_minigunBatteryStartPos", &Self::_minigunBatteryStartPos)
        .Field("_shovelOilHit", &Self::_shovelOilHit)
        .Field("_shovelBatteryHit", &Self::_shovelBatteryHit)
        .Field("_batteryOilHit", &Self::_batteryOilHit);
}
