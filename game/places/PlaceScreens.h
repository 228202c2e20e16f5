#pragma once

namespace Zanthe::UiSystem {
class UiManagerSystem;
}

/// The place screens as a zone sees them on entry: every one is brought up to date,
/// whichever place it is, so a screen opened later never shows a stale inventory.
class PlaceScreens {
public:
    /// Inventory, sell, weapon upgrades (create, then update the rows), craft; in that
    /// order. A screen missing from the UI root is skipped.
    static void RefreshAll(Zanthe::UiSystem::UiManagerSystem& ui);
};
