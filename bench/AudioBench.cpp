#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "game/audio/GameSound.h"

namespace {

/// The shipped sound list's files, one sound per event, named as the game names them.
std::vector<engine::SoundDefinition> ShippedBank() {
    static const char* kFiles[] = {"saw_swing",   "bow_shot",   "minigun_shot", "shovel_swing", "wheelchair_swing",
                                   "oil_swing",   "battery_swing", "hit",       "zombie_bite",  "zombie_death",
                                   "brain_pick_up", "stack_full", "coin_landed", "sale",        "purchase",
                                   "merge",       "equip",      "level_start",  "win",          "loss",
                                   "button_press"};
    std::vector<engine::SoundDefinition> bank;
    for (int i = 0; i < kSoundEventCount; ++i)
        bank.push_back({engine::EnumNames<SoundEvent>::names[i], std::string(HORDEHAUL_SOURCE_DATA_DIR) + "/sounds/" + kFiles[i] + ".wav",
                        4, 0.05f, 1.0f});
    return bank;
}

// One frame of a horde dying at once: 200 requests spread over the events, then the frame's
// end starting what the voice limits and intervals allow, into a real mixer (SDL's dummy
// device, so the mixing thread runs as it would on a speaker). The game frame pays this.
void BM_Audio200RequestsInOneFrame(benchmark::State& state) {
    const bool device = state.range(0) != 0;
    if (device) ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::AudioSystem audio;
    if (device && !audio.OpenDevice()) {
        state.SkipWithError("no dummy audio device");
        return;
    }
    audio.SetSounds(ShippedBank());
    GameSound::Bind(audio);
    double now = 0.0;
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i) GameSound::Play(static_cast<SoundEvent>(i % kSoundEventCount));
        audio.Flush(now);
        now += 1.0 / 60.0;
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_Audio200RequestsInOneFrame)->Arg(0)->Arg(1)->ArgName("device")->Unit(benchmark::kMicrosecond);

}  // namespace
