#pragma once
#include <memory>
#include <utility>

#include "game/core/SaveState.h"

namespace Zanthe::UiSystem {

/// One base weapon the craft screen offers for merging: the saved record's own slot (not
/// a copy), so a merge empties the very slot the player picked.
class InventorySlotForCraft {
public:
    InventorySlotForCraft(std::shared_ptr<::InventorySlot> slot, bool isBeingUsed)
        : InventorySlot(std::move(slot)), IsBeingUsed(isBeingUsed) {}

    std::shared_ptr<::InventorySlot> InventorySlot;
    /// True while a merge slot shows this entry; kept for the layout, nothing reads it.
    bool IsBeingUsed = false;
};

}  // namespace Zanthe::UiSystem
