#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/VoiceLimiter.h"

namespace engine {

struct MixerLibrary;

/// One sound of the bank: a file played by name, with its own limits.
struct SoundDefinition {
    std::string name;
    std::string path;
    int voiceLimit = 4;
    float minIntervalSeconds = 0.05f;
    float volume = 1.0f;  // 0..1, on top of the effects volume
};

/// Sound effects by name and one looping music track, over SDL2_mixer. Mixing runs on
/// SDL's audio thread; the game frame only queues requests, and the frame's end starts
/// the ones the limits allow. Without a device (headless runs, a server without sound)
/// every request is still counted and limited the same way, so play is identical and
/// tests can read what would have sounded. Main thread only.
class AudioSystem {
public:
    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    static AudioSystem* TryInstance() { return _instance; }

    /// Loads the mixer library and opens SDL's audio through it; headless runs never call it.
    /// False when there is no device or no mixer, said once per process; the game then plays
    /// silently.
    bool OpenDevice();
    bool deviceOpen() const { return _deviceOpen; }

    /// Replaces the bank. A missing or unreadable file is logged once with its path and that
    /// sound stays silent; the others play.
    void SetSounds(const std::vector<SoundDefinition>& sounds);
    /// The sound's id, or -1.
    int FindSound(std::string_view name) const;
    /// Queues one playing; costs a lookup and a push. An unknown name is warned about once.
    void Play(std::string_view name);
    void Play(int sound);
    /// End of frame: starts the queued sounds the voice limit and interval allow.
    void Flush(double nowSeconds);

    /// Loops `path` (from its start unless it is already the one playing); empty stops.
    void PlayMusic(const std::string& path);
    const std::string& currentMusic() const { return _musicPath; }

    /// Volumes 0..1; muted silences both without losing them.
    void SetVolumes(float music, float effects, bool muted);
    float musicVolume() const { return _musicVolume; }
    float effectsVolume() const { return _effectsVolume; }
    bool muted() const { return _muted; }

    /// Playings of the named sound that passed the limits (sounded, when there is a device).
    int StartCount(std::string_view name) const;
    /// Every sound that has started at least once, with its count, in bank order.
    std::vector<std::pair<std::string, int>> StartCounts() const;
    /// Requests queued since the last Flush.
    size_t pendingCount() const { return _pending.size(); }
    void ClearCounts();

private:
    struct Sound {
        SoundDefinition definition;
        double lengthSeconds = 0.0;
        void* chunk = nullptr;  // Mix_Chunk, when the device is open
        int started = 0;
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    void LoadSound(Sound& sound);
    void FreeSounds();
    void FreeMusic();
    void ApplyVolumes();
    /// Logged once per path for the life of the process: a file stays missing.
    void ReportUnreadable(const std::string& what, const std::string& path, const std::string& reason);

    static inline AudioSystem* _instance = nullptr;
    [[maybe_unused]] const MixerLibrary* _mixer = nullptr;  // set with the device; a build without audio has none
    bool _deviceOpen = false;
    std::vector<Sound> _sounds;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> _byName;
    std::vector<int> _pending;
    VoiceLimiter _limiter;
    std::set<std::string, std::less<>> _warnedNames;
    std::string _musicPath;
    void* _music = nullptr;  // Mix_Music
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    bool _muted = false;
};

}  // namespace engine
