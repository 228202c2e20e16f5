/*
 * Builds a character with attack weapons, extra models and an animator from JSON, then equips
 * weapons and sets targets on its attack system. The results are read from two places: the active
 * flags of child objects show which models are visible, and the animator's layer weights show
 * which attack animation is open. Attacks begin suspended, so a test must call AllowAttack before
 * a target or a weapon without need of one can open a layer. Changes of target take effect when a
 * frame runs, while PreventAttack closes the layers at once.
 */
#include <memory>
#include <string>
#include <vector>

#include "WeaponFixture.h"
#include "engine/anim/Animator.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimation.h"
#include "game/weapons/PlayerAttackSystem.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/attack/PlayerAttackWeapon.h"
#include "game/zombies/Zombie.h"

namespace weapontest {
namespace {

// Two saw children (the later one must win), a bow, and the wheelchair crafts; each attack
// layer holds a state named like it.
constexpr const char* kCharacter = R"({
  "name": "Player", "tag": "_Player",
  "components": [
    {"type": "Player"}, {"type": "PlayerAnimation"}, {"type": "Animator"},
    {"type": "PlayerAttackSystem", "_playerAttackWeaponParent": "Weapons",
     "_wheelChair": "WheelChair", "_sawWheelChair": "SawWheelChair", "_bowWheelChair": "BowWheelChair",
     "_minigunWheelChair": "MinigunWheelChair", "_shovelWheelChair": "ShovelWheelChair",
     "_wheelchairOil": "WheelChairOil", "_wheelchairBattery": "WheelChairBattery"}
  ],
  "children": [
    {"name": "Weapons", "children": [
      {"name": "SawA", "components": [{"type": "PlayerAttackWeaponSaw", "WeaponSolo": {"_weaponType": "Saw"}, "_layerNo": 1,
        "damageLevelObjects": ["Weapons/SawA/L0", "Weapons/SawA/L1", "Weapons/SawA/L2"]}],
       "children": [{"name": "L0"}, {"name": "L1"}, {"name": "L2"}]},
      {"name": "SawB", "components": [{"type": "PlayerAttackWeaponSaw", "WeaponSolo": {"_weaponType": "Saw"}, "_layerNo": 1,
        "damageLevelObjects": ["Weapons/SawB/L0", "Weapons/SawB/L1", "Weapons/SawB/L2"]}],
       "children": [{"name": "L0"}, {"name": "L1"}, {"name": "L2"}]},
      {"name": "Bow", "components": [{"type": "PlayerAttackWeaponBow", "WeaponSolo": {"_weaponType": "Bow"}, "_layerNo": 2,
        "damageLevelObjects": ["Weapons/Bow/L0"]}], "children": [{"name": "L0"}]},
      {"name": "SawBow", "components": [{"type": "PlayerAttackWeaponSawBow", "WeaponCraft": {"_weaponCraftType": "SawBow"},
        "_layerNo": 2, "damageLevelObjects": ["Weapons/SawBow/L0"]}], "children": [{"name": "L0"}]},
      {"name": "SawWheelchair", "components": [{"type": "PlayerAttackWeaponSawWheelchair", "WeaponCraft": {"_weaponCraftType": "SawWheelChair"}, "_layerNo": 3}]},
      {"name": "BowWheelChair", "components": [{"type": "PlayerAttackWeaponBowWheelChair", "WeaponCraft": {"_weaponCraftType": "BowWheelChair"}, "_layerNo": 3}]},
      {"name": "MinigunWheelchair", "components": [{"type": "PlayerAttackWeaponMinigunWheelchair", "WeaponCraft": {"_weaponCraftType": "MinigunWheelChair"}, "_layerNo": 3}]},
      {"name": "ShovelWheelchair", "components": [{"type": "PlayerAttackWeaponShovelWheelchair", "WeaponCraft": {"_weaponCraftType": "ShovelWheelChair"}, "_layerNo": 3}]},
      {"name": "WheelchairOil", "components": [{"type": "PlayerAttackWeaponWheelchairOil", "WeaponCraft": {"_weaponCraftType": "WheelChairOil"}, "_layerNo": 3}]},
      {"name": "WheelchairBattery", "components": [{"type": "PlayerAttackWeaponWheelchairBattery", "WeaponCraft": {"_weaponCraftType": "WheelChairBattery"}, "_layerNo": 3}]},
      {"name": "Stray"}
    ]},
    {"name": "WheelChair"}, {"name": "SawWheelChair", "active": false}, {"name": "BowWheelChair", "active": false},
    {"name": "MinigunWheelChair", "active": false}, {"name": "ShovelWheelChair", "active": false},
    {"name": "WheelChairOil"}, {"name": "WheelChairBattery"}
  ]
})";

// The position in this list is the number used as _layerNo in the character: 1 for the saw, 2 for
// the bow and saw-bow, 3 for the wheelchair crafts. The attack layers start at weight 0, so a
// weight of 1 means that something opened the layer. Swing lasts one second, so normalized time
// equals seconds played.
constexpr const char* kLayers = R"({
  "clips": {"Swing": {"length": 1.0, "curves": []}},
  "layers": [ {"name": "Base", "states": [{"name": "Idle"}]},
              {"name": "Saw", "weight": 0, "states": [{"name": "Idle"}, {"name": "Saw", "clip": "Swing"}]},
              {"name": "Bow", "weight": 0, "states": [{"name": "Idle"}, {"name": "Bow", "clip": "Swing"}]},
              {"name": "Wheel", "weight": 0, "states": [{"name": "Idle"}, {"name": "Wheel", "clip": "Swing"}]} ] })";

// The pointers below are filled by BuildCharacter, which each test calls itself, because some
// state has to be in place before the character starts.
class AttackSystem : public WeaponFixture {
protected:
    // Null means that no weapon was saved.
    void BuildCharacter(std::shared_ptr<Weapon> saved = nullptr) {
        // Stored before the build, since the attack system reads the saved weapon when it starts.
        saveManager->SaveState.LastSelectedWeapon = std::move(saved);
        auto controller = Controller(kLayers);
        // The controller is attached in the build callback, so the animator already has its layers
        // when the first frame runs.
        root = Build(kCharacter, [&](GameObject& go) { go.GetComponent<engine::Animator>()->SetController(controller); });
        ASSERT_NE(root, nullptr);
        system = root->GetComponent<PlayerAttackSystem>();
        animator = root->GetComponent<engine::Animator>();
        // This frame lets the components start, which is when the saved weapon is equipped.
        world->RunFrames(1);
    }
    // Reads only the object's own flag, not those of its parents: a damage-level model can count
    // as shown while the weapon above it is hidden. The path is relative to the character and must
    // exist.
    bool Shown(const std::string& path) const { return root->transform().Find(path)->gameObject().activeSelf(); }
    // One weight for each layer in index order, so {1, 0, 1, 0} means the base layer and the bow
    // layer are open.
    std::vector<float> Weights() const {
        std::vector<float> w;
        for (int i = 0; i < animator->layerCount(); ++i) w.push_back(animator->GetLayerWeight(i));
        return w;
    }
    // A bare Zombie component with no body or health is enough, as the attack system here only
    // needs something to point at.
    Zombie* MakeZombie() { return GameObject::Create("Zombie")->AddComponent<Zombie>(); }

    GameObject* root = nullptr;
    PlayerAttackSystem* system = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(AttackSystem, StartEquipsTheSavedWeaponAndTheLaterChildOfATypeWins) {
    // Raised before the character is built, so that the weapon equipped at the start already shows
    // the level 2 model.
    Track(WeaponType::Saw).CurrentAttackDamageLevel = 2;
    BuildCharacter(std::make_shared<WeaponSolo>(WeaponType::Saw));
    // SawA, SawB and Bow: the list keeps both saws, although only the later one is used when a saw
    // is equipped.
    EXPECT_EQ(system->PlayerAttackWeaponsSolo.size(), 3u);
    EXPECT_EQ(system->PlayerAttackWeaponCraft.size(), 7u);
    // The child without an attack weapon is reported by its path and is counted in neither list.
    EXPECT_TRUE(log.Contains("Player/Weapons/Stray: a child of _playerAttackWeaponParent without an attack weapon"));
    EXPECT_FALSE(Shown("Weapons/SawA"));
    EXPECT_TRUE(Shown("Weapons/SawB"));
    EXPECT_FALSE(Shown("Weapons/Bow"));
    EXPECT_FALSE(Shown("Weapons/SawB/L0"));
    EXPECT_FALSE(Shown("Weapons/SawB/L1"));
    EXPECT_TRUE(Shown("Weapons/SawB/L2")) << "the model of the current damage level only";
    // Equipping at the start must leave the saved weapon in place, not clear it.
    ASSERT_TRUE(saveManager->SaveState.LastSelectedWeapon);
    EXPECT_TRUE(saveManager->SaveState.LastSelectedWeapon->SameWeaponAs(WeaponSolo(WeaponType::Saw)));

    // Nothing equipped forgets the weapon and leaves what is shown.
    system->SetActiveWeapon(nullptr);
    EXPECT_EQ(system->ActiveWeapon(), nullptr);
    // The saw's model was shown before the call and stays so, even though ActiveWeapon is now
    // null.
    EXPECT_TRUE(Shown("Weapons/SawB"));
}

TEST_F(AttackSystem, EquippingSetsExtrasAndTheRadiusKind) {
    // One row for each crafted weapon, with the extra model it brings and the radius kind it sets.
    struct Case {
        WeaponCraftType craft;
        const char* extraShown;  // null: none
        PlayerRadiusType radius;
    };
    const Case cases[] = {
        {WeaponCraftType::SawBow, nullptr, PlayerRadiusType::Normal},
        {WeaponCraftType::SawWheelChair, "SawWheelChair", PlayerRadiusType::None},
        {WeaponCraftType::BowWheelChair, "BowWheelChair", PlayerRadiusType::Normal},
        {WeaponCraftType::MinigunWheelChair, "MinigunWheelChair", PlayerRadiusType::Normal},
        {WeaponCraftType::ShovelWheelChair, "ShovelWheelChair", PlayerRadiusType::None},
        {WeaponCraftType::WheelChairOil, "WheelChairOil", PlayerRadiusType::None},
        {WeaponCraftType::WheelChairBattery, "WheelChairBattery", PlayerRadiusType::None},
    };
    // No saved weapon, so what is shown in the loop comes from the calls to SetActiveWeapon.
    BuildCharacter();
    // These three are active in the character's data, so finding one hidden proves that equipping
    // switched it off.
    const std::vector<std::string> hiddenFirst = {"WheelChair", "WheelChairOil", "WheelChairBattery"};
    for (const Case& c : cases) {
        const std::string name = WeaponCraftTypeName(c.craft);
        SCOPED_TRACE(name);
        // The rows run on one character without a reset, so each weapon also has to clear away
        // what the row before it left.
        system->SetActiveWeapon(std::make_shared<WeaponCraft>(c.craft));
        EXPECT_EQ(system->CurrentPlayerRadiusType(), c.radius);
        // An extra may be visible only if it is the row's own. For WheelChairOil that means
        // WheelChair hidden, WheelChairOil shown and WheelChairBattery hidden; a null entry
        // expects all three hidden.
        for (const std::string& extra : hiddenFirst) EXPECT_EQ(Shown(extra), c.extraShown && extra == c.extraShown) << extra;
        // Covers the extras that are not in hiddenFirst, such as SawWheelChair, which start
        // inactive and have to be switched on.
        if (c.extraShown) {
            EXPECT_TRUE(Shown(c.extraShown));
        }
    }
    // Shown by equipping but never hidden by it.
    for (const char* kept : {"SawWheelChair", "BowWheelChair", "MinigunWheelChair", "ShovelWheelChair"}) EXPECT_TRUE(Shown(kept)) << kept;
    // A crafted weapon has a single look: its damage-level models all stay hidden.
    system->SetActiveWeapon(std::make_shared<WeaponCraft>(WeaponCraftType::SawBow));
    EXPECT_TRUE(Shown("Weapons/SawBow"));
    // The model is active in the data, so it was hidden by code, unlike a solo weapon, which would
    // show the one for its level.
    EXPECT_FALSE(Shown("Weapons/SawBow/L0"));
}

TEST_F(AttackSystem, AWeaponWithoutAChildIsSaidOnceAndShowsNothing) {
    BuildCharacter();
    // The character has no child for Oil. Asking twice checks that the message is not repeated.
    for (int i = 0; i < 2; ++i) system->SetActiveWeapon(std::make_shared<WeaponSolo>(WeaponType::Oil));
    EXPECT_EQ(log.Count("no attack-weapon child for Oil"), 1);
    // The saw child is active in the data, yet it must be hidden here although no other weapon
    // takes its place.
    EXPECT_FALSE(Shown("Weapons/SawB"));
    world->RunFrames(2);  // no weapon to swing: no crash
}

TEST_F(AttackSystem, TheTargetStartsTheAnimationOnceAndItsLossClosesTheLayers) {
    BuildCharacter();
    system->SetActiveWeapon(std::make_shared<WeaponSolo>(WeaponType::Bow));
    Zombie* a = MakeZombie();
    Zombie* b = MakeZombie();

    // The target is set while attacks are still suspended, so the frames that follow must open
    // nothing.
    system->TargetZombie = a;
    world->RunFrames(2);
    EXPECT_EQ(Weights(), (std::vector<float>{1, 0, 0, 0})) << "attacks start suspended";

    // The target was set earlier and is not set again: lifting the suspension is enough to start
    // the attack on the next frame.
    system->AllowAttack();
    world->RunFrames(1);
    EXPECT_EQ(Weights(), (std::vector<float>{1, 0, 1, 0}));
    // The open layer must also have entered the weapon's state, not just gained weight.
    EXPECT_TRUE(animator->IsInState(2, "Bow"));

    // While there is a target nothing more is asked: a layer closed from outside stays closed,
    // also when the target changes to another zombie.
    root->GetComponent<PlayerAnimation>()->CloseAllAnimLayers();
    // The target goes straight from one zombie to another with no frame without a target between
    // them, so it does not count as a new start.
    system->TargetZombie = b;
    world->RunFrames(2);
    EXPECT_EQ(Weights(), (std::vector<float>{1, 0, 0, 0}));

    // A destroyed target counts as none: the layers close and the next target opens them again.
    engine::Destroy(&b->gameObject());
    // The layer is opened by hand after the target is destroyed. It was already closed, so without
    // this the zero weight below would not show that losing the target closes it.
    root->GetComponent<PlayerAnimation>()->OpenAnimLayer(2);
    world->RunFrames(2);
    EXPECT_EQ(Weights(), (std::vector<float>{1, 0, 0, 0}));
    // Frames have run without a target since the loss, so this one counts as new and starts the
    // animation again.
    system->TargetZombie = a;
    world->RunFrames(1);
    EXPECT_EQ(Weights(), (std::vector<float>{1, 0, 1, 0}));

    system->PreventAttack();
    // Checked with no frame in between: suspending closes the layers inside the call itself.
    EXPECT_EQ(Weights(), (std::vector<float>{1, 0, 0, 0}));
    world->RunFrames(2);
    EXPECT_EQ(Weights(), (std::vector<float>{1, 0, 0, 0})) << "suspended: the target starts nothing";
    // The target is still the same zombie, so PreventAttack must also have cleared the note that
    // the animation was started.
    system->AllowAttack();
    world->RunFrames(1);
    EXPECT_EQ(Weights(), (std::vector<float>{1, 0, 1, 0})) << "resumed with a target: starts on the next frame";
}

TEST_F(AttackSystem, RadiusKindNoneAsksForTheAnimationEveryFrameWithoutATarget) {
    BuildCharacter();
    system->SetActiveWeapon(std::make_shared<WeaponCraft>(WeaponCraftType::ShovelWheelChair));
    system->AllowAttack();
    world->RunFrames(1);
    // No target was ever set in this test; the wheelchair layer opens because the radius kind is
    // None.
    EXPECT_EQ(Weights(), (std::vector<float>{1, 0, 0, 1}));
    world->RunFrames(30);
    // Thirty frames are half of the one-second swing, so the time should be near 0.5. If each
    // request restarted the state, it would stay close to 0.
    const float halfway = animator->GetCurrentStateNormalizedTime(3);
    EXPECT_GT(halfway, 0.4f) << "asking every frame does not hold the swing at its start";
    // The opposite of the target-driven case, where a layer closed from outside stays closed: here
    // the next frame's request opens it again.
    root->GetComponent<PlayerAnimation>()->CloseAllAnimLayers();
    world->RunFrames(1);
    EXPECT_EQ(Weights(), (std::vector<float>{1, 0, 0, 1}));

    // The bow-wheelchair keeps the Normal kind: it waits for a target.
    system->SetActiveWeapon(std::make_shared<WeaponCraft>(WeaponCraftType::BowWheelChair));
    // The shovel-wheelchair left layer 3 open and the bow-wheelchair uses the same layer, so it is
    // closed first. Any weight seen afterwards would be a new request.
    root->GetComponent<PlayerAnimation>()->CloseAllAnimLayers();
    world->RunFrames(2);
    EXPECT_EQ(Weights(), (std::vector<float>{1, 0, 0, 0}));
}

}  // namespace
}  // namespace weapontest
