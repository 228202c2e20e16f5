/*
 * Registers the sound types by name, with the SoundEntry record ahead of the SoundSettings asset
 * that holds a list of them.
 */
#include "game/audio/AudioComponents.h"

#include "engine/data/Schema.h"
#include "game/audio/GameSoundManager.h"
#include "game/audio/SoundSettings.h"

using namespace engine;

void RegisterAudioComponents() {
    RegisterRecord<SoundEntry>("SoundEntry");
    RegisterAsset<SoundSettings>("SoundSettings");
    RegisterComponent<GameSoundManager>("GameSoundManager");
}
