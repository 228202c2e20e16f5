#pragma once
#include <array>
#include <cstdint>

#include "engine/data/EnumNames.h"

/// The panels of the UI root. GamePanel and ScorePanel are the play panels; opening any
/// other one holds the zombies.
enum class UiPanelType : int32_t {
    GamePanel = 0,
    SuccessPanel = 1,
    FailPanel = 2,
    ScorePanel = 3,
    PlaceCraftPanel = 4,
    PlaceSellerPanel = 5,
    PlaceUpgradePlayerPanel = 6,
    PlaceUpgradeWeaponPanel = 7,
};

template <>
struct engine::EnumNames<UiPanelType> {
    static constexpr std::array names{"GamePanel", "SuccessPanel", "FailPanel", "ScorePanel",
                                      "PlaceCraftPanel", "PlaceSellerPanel",
                                      "PlaceUpgradePlayerPanel", "PlaceUpgradeWeaponPanel"};
};
