#pragma once
#include <array>

#include "engine/data/EnumNames.h"

/// Everything a player hears, one value per moment; the sound list in data maps each to a file.
enum class SoundEvent {
    SawSwing,
    BowShot,
    MinigunShot,
    ShovelSwing,
    WheelChairSwing,
    OilSwing,
    BatterySwing,
    Hit,
    ZombieBite,
    ZombieDeath,
    BrainPickUp,
    StackFull,
    CoinLanded,
    Sale,
    Purchase,
    Merge,
    Equip,
    LevelStart,
    Win,
    Loss,
    ButtonPress,
    None,  // plays nothing: a call site with no sound of its own
};

template <>
struct engine::EnumNames<SoundEvent> {
    static constexpr std::array names{"SawSwing",  "BowShot",     "MinigunShot", "ShovelSwing", "WheelChairSwing", "OilSwing",
                                      "BatterySwing", "Hit",      "ZombieBite",  "ZombieDeath", "BrainPickUp",   "StackFull",
                                      "CoinLanded", "Sale",       "Purchase",    "Merge",       "Equip",         "LevelStart",
                                      "Win",        "Loss",       "ButtonPress", "None"};
};

inline constexpr int kSoundEventCount = static_cast<int>(SoundEvent::None);
