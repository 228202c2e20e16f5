#pragma once
#include <array>
#include <string_view>

#include "game/audio/SoundEvent.h"

namespace engine {
class AudioSystem;
}

/// The one call every part of the game makes to be heard: `GameSound::Play(SoundEvent::Hit)`.
/// Only queues: the sounds of a frame start together at its end, within their limits.
class GameSound {
public:
    /// Safe anywhere on the main thread, with or without a sound list or a device.
    static void Play(SoundEvent event);
    /// The swing or shot an attack animation's event stands for ("SawFunction1" a saw swing,
    /// "SawBowFunction" a bow shot); None for the event that closes a hit window.
    static SoundEvent AttackSound(std::string_view functionName);
    /// Remembers the audio system's id of each event's sound; called when the list is loaded.
    static void Bind(engine::AudioSystem& audio);
    /// Playings of the event's sound that passed its limits this run.
    static int StartCount(SoundEvent event);

private:
    static inline engine::AudioSystem* _bound = nullptr;
    static inline std::array<int, kSoundEventCount> _ids{};
};
