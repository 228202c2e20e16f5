/*
 * Turns the character's touch into an inventory entry, an equipped weapon or both, then destroys
 * the pickup. Awake clones one of the two designer records into Weapon, and OnTriggerEnter does
 * nothing without that clone. The inventory is settled before anything is equipped, so a touch
 * that finds no room changes nothing.
 */
#include "game/player/CollectableWeapon.h"

#include "engine/data/Schema.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/DataFault.h"
#include "game/core/SaveManager.h"
#include "game/player/Player.h"
#include "game/weapons/PlayerAttackSystem.h"

void CollectableWeapon::Awake() {
    Weapon = _isSolo ? _weaponSolo.Clone() : _weaponCraft.Clone();
}

void CollectableWeapon::OnTriggerEnter(engine::Collider& other) {
    ::Player* player = other.gameObject().GetComponent<::Player>();
    if (!player || !Weapon) return;
    SaveManager* save = SaveManager::TryInstance();
    if (!save || !save->SaveState.Inventory) {
        DataFault::LogOnce(gameObject(), "CollectableWeapon: no saved inventory to put the weapon in");
        return;
    }
    auto& slots = save->SaveState.Inventory->InventorySlots;
    bool owned = false;
    // All slots are searched before a free one is taken, since the same weapon may sit behind an
    // empty slot. An owned weapon needs no room: it is not stored again, but the pickup is still
    // used up.
    for (const auto& slot : slots)
        if (slot && slot->Weapon && slot->Weapon->SameWeaponAs(*Weapon)) owned = true;
    if (!owned) {
        InventorySlot* free = nullptr;
        for (const auto& slot : slots)
            if (slot && !slot->IsSlotFull) {
                free = slot.get();
                break;
            }
        if (!free) return;  // a full inventory leaves the pickup lying
        // A copy of its own, so the inventory entry outlives this pickup and stays apart from
        // what the attack system holds.
        free->Weapon = Weapon->Clone();
        free->IsSlotFull = true;
        save->Save();
    }
    if (PlayerAttackSystem* attack = player->PlayerAttackSystem()) {
        // Only a solo weapon in hand is replaced. With a crafted one, or none, the hand stays as
        // it is.
        if (attack->ActiveWeapon() && attack->ActiveWeapon()->IsSolo()) attack->SetActiveWeapon(Weapon);
    } else {
        DataFault::LogOnce(player->gameObject(), "CollectableWeapon: the character has no PlayerAttackSystem to equip with");
    }
    // Switched off ahead of the destruction, so the pickup cannot be collected twice if the object
    // lingers for a moment.
    if (engine::Collider* own = GetComponent<engine::Collider>()) own->SetEnabled(false);
    if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    engine::Destroy(&gameObject());
}

void CollectableWeapon::Describe(engine::SchemaBuilder<CollectableWeapon> schema) {
    schema.Field("_isSolo", &CollectableWeapon::_isSolo)
        .Field("_weaponSolo", &CollectableWeapon::_weaponSolo)
        .Field("_weaponCraft", &CollectableWeapon::_weaponCraft);
}
