#pragma once
#include <memory>
#include <string>

#include "engine/data/Describe.h"
#include "game/core/Singleton.h"

struct SoundSettings;

/// Kept with the other managers of the start scene: hands the sound list to the audio
/// system, plays the level's start, every button's press and the music that fits what is
/// on screen, and keeps the volumes in step with the player's settings.
class GameSoundManager : public Singleton<GameSoundManager> {
public:
    static void Describe(engine::SchemaBuilder<GameSoundManager> schema);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// After every Update: a panel opened or closed this frame picks the music of the next.
    void LateUpdate() override;

    /// The loop that fits now: the screens' while the game is paused or a screen other than
    /// the play panels is open, else the play loop. A path under the data folder.
    std::string WantedMusic() const;

private:
    void ApplyVolumes();
    /// The full path of a file the list names, or empty when it names none.
    static std::string FullPath(const std::string& file);

    std::shared_ptr<const SoundSettings> _soundSettings;
    // Resolved once: the music is chosen every frame.
    std::string _playMusicPath;
    std::string _screensMusicPath;
    float _appliedMusic = -1.0f;
    float _appliedEffects = -1.0f;
    bool _appliedMuted = false;
};
