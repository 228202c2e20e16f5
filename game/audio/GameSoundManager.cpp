/*
 * Connects the game's events, screens and settings to the audio system. Awake turns the sound list
 * into definitions, hands them over and lets GameSound look up their ids, after which effects can
 * be played by event. OnEnable ties two game events to sounds, and LateUpdate passes on changed
 * volumes and asks for the fitting music loop. The resolved paths and the last applied volumes are
 * kept between frames so that neither is worked out again.
 */
#include "game/audio/GameSoundManager.h"

#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/Schema.h"
#include "engine/ui/Button.h"
#include "game/audio/GameSound.h"
#include "game/audio/SoundSettings.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/core/LevelManager.h"
#include "game/ui/UiManagerSystem.h"
#include "game/ui/UiPanel.h"

using Zanthe::UiSystem::UiManagerSystem;

std::string GameSoundManager::FullPath(const std::string& file) {
    engine::DataLibrary* data = engine::DataLibrary::TryInstance();
    if (file.empty() || !data) return {};
    std::string error;
    // The error text is dropped here; the sound list's own check resolves the same names and
    // reports it.
    return data->FullPath(file, error);
}

void GameSoundManager::Awake() {
    // An object that is not accepted as the instance stops here and leaves the sound list alone.
    if (!RegisterAsInstance()) return;
    engine::AudioSystem* audio = engine::AudioSystem::TryInstance();
    if (!audio || !_soundSettings) return;
    std::vector<engine::SoundDefinition> sounds;
    for (const SoundEntry& entry : _soundSettings->Sounds) {
        if (entry.Event == SoundEvent::None) continue;
        // The enum's name serves as the sound's name, and GameSound::Bind searches for that same
        // name.
        sounds.push_back({engine::EnumNames<SoundEvent>::names[static_cast<size_t>(entry.Event)], FullPath(entry.File),
                          entry.VoiceLimit, entry.MinIntervalSeconds, entry.Volume});
    }
    audio->SetSounds(sounds);
    // Must follow SetSounds, because Bind looks up the ids of the sounds just handed over.
    GameSound::Bind(*audio);
    _playMusicPath = FullPath(_soundSettings->PlayMusic);
    _screensMusicPath = FullPath(_soundSettings->ScreensMusic);
    ApplyVolumes();
}

void GameSoundManager::OnEnable() {
    // The object itself is the key of the subscription, which is how OnDisable removes it without
    // keeping the lambda.
    LevelManager::OnLevelStarted.Subscribe(this, [] { GameSound::Play(SoundEvent::LevelStart); });
    engine::Button::onAnyPress.Subscribe(this, [] { GameSound::Play(SoundEvent::ButtonPress); });
}

void GameSoundManager::OnDisable() {
    LevelManager::OnLevelStarted.Unsubscribe(this);
    engine::Button::onAnyPress.Unsubscribe(this);
}

std::string GameSoundManager::WantedMusic() const {
    if (!_soundSettings) return {};
    // Pause alone is enough for the screens' loop. Otherwise one active panel besides GamePanel
    // and ScorePanel decides it, whatever else is open.
    bool screen = GameManager::CurrentGameState == GameState::GamePause;
    if (const UiManagerSystem* ui = UiManagerSystem::TryInstance())
        for (const auto& panel : ui->UiPanels())
            if (const UiPanel* p = panel.Get(); p && p->gameObject().activeSelf() && p->UiPanelType() != UiPanelType::GamePanel &&
                                                p->UiPanelType() != UiPanelType::ScorePanel)
                screen = true;
    return screen ? _soundSettings->ScreensMusic : _soundSettings->PlayMusic;
}

void GameSoundManager::LateUpdate() {
    ApplyVolumes();
    if (!_soundSettings) return;
    // WantedMusic returns a path as the list writes it, so it is compared with the list to pick
    // the resolved one. If both loops name the same file, either branch gives the same path.
    if (engine::AudioSystem* audio = engine::AudioSystem::TryInstance())
        audio->PlayMusic(WantedMusic() == _soundSettings->ScreensMusic ? _screensMusicPath : _playMusicPath);
}

void GameSoundManager::ApplyVolumes() {
    // The settings screen changes the live settings; they are heard from the next frame on.
    const GameSettings& settings = GameSettings::Current();
    // Exact comparison works for these floats because the applied values are plain copies. They
    // start at -1, outside the 0 to 1 range, so the first call gets past this test.
    if (settings.MusicVolume == _appliedMusic && settings.EffectsVolume == _appliedEffects && settings.Muted == _appliedMuted)
        return;
    _appliedMusic = settings.MusicVolume;
    _appliedEffects = settings.EffectsVolume;
    _appliedMuted = settings.Muted;
    if (engine::AudioSystem* audio = engine::AudioSystem::TryInstance())
        audio->SetVolumes(settings.MusicVolume, settings.EffectsVolume, settings.Muted);
}

void GameSoundManager::Describe(engine::SchemaBuilder<GameSoundManager> schema) {
    using engine::LoadContext;
    // Adds the fields of the base class before this class's own.
    Singleton::Describe(schema.As<Singleton>());
    schema.Field("_soundSettings", &GameSoundManager::_soundSettings)
        .Check([](const GameSoundManager& m, LoadContext& ctx, const std::string& p) {
            if (!m._soundSettings) ctx.Error(p + "/_soundSettings", "missing: name the sound list (settings/SoundSettings.json)");
        });
}
