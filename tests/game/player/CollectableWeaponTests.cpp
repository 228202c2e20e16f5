/*
 * Lets the character touch a weapon lying in the level and checks three results: whether the
 * weapon enters the inventory, whether it becomes the active one, and whether the pickup is used
 * up. Each row gets a fresh world with one pickup at x = 6, then prepares the slots and the active
 * weapon before the character is moved onto it. That order matters, as the pickup acts on the
 * state it finds at the touch.
 */
#include "CombatLevel.h"
#include "game/player/CollectableWeapon.h"
#include "game/weapons/Weapon.h"

namespace combattest {
namespace {

using CollectableWeaponTest = CombatLevel;

json Pickup(const json& weaponFields) {
    json pickup = {{"type", "CollectableWeapon"}};
    // Merges the row's weapon fields into the component next to its type; a field of the same name
    // would replace the one already there.
    pickup.update(weaponFields);
    return {{"name", "Pickup"},
            {"position", {6, 0.5, 0}},
            {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {1, 1, 1}}}, pickup}}};
}

TEST_F(CollectableWeaponTest, APickupJoinsTheInventoryAndIsEquippedOnlyOverABaseWeapon) {
    const json sawBow = {{"_isSolo", false}, {"_weaponCraft", {{"_weaponCraftType", "SawBow"}}}};
    const json bow = {{"_isSolo", true}, {"_weaponSolo", {{"_weaponType", "Bow"}}}};
    struct Case {
        const char* what;
        json pickup;
        std::shared_ptr<Weapon> active;
        bool inventoryFull;
        bool bowOwned;
        int entriesAfter;  // inventory entries of the picked weapon
        bool equipped;
        bool consumed;
    };
    const Case cases[] = {
        {"craft over a base weapon", sawBow, std::make_shared<WeaponSolo>(WeaponType::Shovel), false, false, 1, true, true},
        {"base weapon over a craft", bow, std::make_shared<WeaponCraft>(WeaponCraftType::BowOil), false, false, 1, false, true},
        {"no room, not owned", bow, std::make_shared<WeaponSolo>(WeaponType::Shovel), true, false, 0, false, false},
        {"no room, owned already", bow, std::make_shared<WeaponSolo>(WeaponType::Shovel), true, true, 1, true, true},
    };
    for (const Case& c : cases) {
        // The inventory lives in the save record, so without a new world a weapon picked up in one
        // row would still be owned in the next.
        Restart();
        BuildLevel({}, {.extra = json::array({Pickup(c.pickup)})});
        auto& slots = SaveManager::Instance()->SaveState.Inventory->InventorySlots;
        ASSERT_GE(slots.size(), 3u);
        if (c.inventoryFull) {
            const WeaponCraftType fillers[] = {WeaponCraftType::SawMinigun, WeaponCraftType::SawShovel, WeaponCraftType::SawOil,
                                               WeaponCraftType::SawBattery, WeaponCraftType::MingiunShovel,
                                               WeaponCraftType::MinigunOil, WeaponCraftType::MinigunBattery};
            // Slot 0 keeps the weapon the record starts with. The fillers repeat by index, so slot
            // 1 gets SawShovel and slot 7 SawMinigun; none is the Bow, so none counts as an entry
            // of it.
            for (size_t i = 1; i < slots.size(); ++i) {
                slots[i]->Weapon = std::make_shared<WeaponCraft>(fillers[i % std::size(fillers)]);
                slots[i]->IsSlotFull = true;
            }
            // Replaces the filler in slot 1, whose full flag is already set, so the inventory
            // stays full while the Bow is owned.
            if (c.bowOwned) slots[1]->Weapon = std::make_shared<WeaponSolo>(WeaponType::Bow);
        }
        attack->SetActiveWeapon(c.active);
        // A Ref turns empty when its object is destroyed, which is how the last check sees that
        // the pickup was consumed; a plain pointer would dangle.
        engine::Ref<GameObject> pickup = engine::FindGameObject("Pickup");
        ASSERT_TRUE(pickup);
        // The shared pointer keeps the weapon for the comparisons below, even when the pickup is
        // gone by then.
        const std::shared_ptr<Weapon> picked = pickup->GetComponent<CollectableWeapon>()->Weapon;
        player->transform().SetPosition({6, 0, 0});
        Seconds(0.1f);

        int entries = 0;
        for (const auto& slot : slots)
            if (slot->IsSlotFull && slot->Weapon && slot->Weapon->SameWeaponAs(*picked)) ++entries;
        EXPECT_EQ(entries, c.entriesAfter) << c.what;
        EXPECT_EQ(attack->ActiveWeapon()->SameWeaponAs(*picked), c.equipped) << c.what;
        EXPECT_EQ(!pickup, c.consumed) << c.what;
    }
}

}  // namespace
}  // namespace combattest
