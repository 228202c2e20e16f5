#include "game/audio/GameSound.h"

#include "engine/audio/AudioSystem.h"

namespace {

const char* Name(SoundEvent event) { return engine::EnumNames<SoundEvent>::names[static_cast<size_t>(event)]; }

bool Valid(SoundEvent event) { return static_cast<int>(event) >= 0 && static_cast<int>(event) < kSoundEventCount; }

}  // namespace

void GameSound::Bind(engine::AudioSystem& audio) {
    _bound = &audio;
    for (int i = 0; i < kSoundEventCount; ++i) _ids[static_cast<size_t>(i)] = audio.FindSound(Name(static_cast<SoundEvent>(i)));
}

void GameSound::Play(SoundEvent event) {
    if (!Valid(event)) return;
    // Without a sound manager this run has no sound list (a test's small scene): silent.
    engine::AudioSystem* audio = engine::AudioSystem::TryInstance();
    if (audio && audio == _bound) audio->Play(_ids[static_cast<size_t>(event)]);
}

int GameSound::StartCount(SoundEvent event) {
    engine::AudioSystem* audio = engine::AudioSystem::TryInstance();
    return audio && Valid(event) ? audio->StartCount(Name(event)) : 0;
}

SoundEvent GameSound::AttackSound(std::string_view functionName) {
    // "...Function2" closes the window "...Function1" opened: one swing, one sound.
    if (functionName.ends_with("Function2")) return SoundEvent::None;
    // A crafted weapon that shoots sounds like what it shoots; one that strikes like its first part.
    if (functionName.find("Bow") != std::string_view::npos) return SoundEvent::BowShot;
    if (functionName.find("Minigun") != std::string_view::npos) return SoundEvent::MinigunShot;
    static constexpr std::pair<std::string_view, SoundEvent> kMelee[] = {
        {"Saw", SoundEvent::SawSwing},       {"Shovel", SoundEvent::ShovelSwing}, {"WheelChair", SoundEvent::WheelChairSwing},
        {"Oil", SoundEvent::OilSwing},       {"Battery", SoundEvent::BatterySwing},
    };
    for (const auto& [prefix, sound] : kMelee)
        if (functionName.starts_with(prefix)) return sound;
    return SoundEvent::None;
}
