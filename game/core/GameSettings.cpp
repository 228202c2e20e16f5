/*
 * Holds one shared settings object, created with its defaults on first use.
 */
#include "game/core/GameSettings.h"

GameSettings& GameSettings::Current() {
    static GameSettings settings;
    return settings;
}
