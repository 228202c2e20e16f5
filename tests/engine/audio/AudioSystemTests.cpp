/*
 * Checks sound playback with no device, with SDL's disk driver and with a driver that does not
 * exist. Play only queues a request; Flush, given the current time, decides which requests start,
 * and StartCount tells how many did. The tones are WAV files written by the helpers into a
 * temporary folder. SDL takes its driver and output file from environment variables, so they are
 * set before OpenDevice. Checks that depend on the state of the whole process run in a child.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/platform/Log.h"

namespace fs = std::filesystem;
using engine::AudioSystem;

namespace {

/// A folder of this test's own, so suites running at once never share files.
fs::path TempDir(const std::string& name) {
    // Clearing first matters because process ids are reused, so a folder from an earlier run may
    // still be there.
    const fs::path dir = fs::temp_directory_path() / ("hh-audio-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// WAV numbers are stored low byte first whatever the host's order: 0x1234 is written as 34 12.
void Put16(std::ofstream& out, uint16_t v) { out.put(char(v & 0xff)).put(char(v >> 8)); }
void Put32(std::ofstream& out, uint32_t v) { Put16(out, uint16_t(v & 0xffff)), Put16(out, uint16_t(v >> 16)); }

/// A loud 16-bit mono tone of `seconds`.
void WriteTone(const fs::path& path, double seconds) {
    // Half a second makes 11025 frames, which at two bytes each are 22050 bytes of data.
    const uint32_t rate = 22050, frames = uint32_t(rate * seconds);
    std::ofstream out(path, std::ios::binary);
    // The RIFF size counts everything after itself: 4 bytes for "WAVE", 24 for the format chunk, 8
    // for the data header, 36 together, and then the samples.
    out.write("RIFF", 4), Put32(out, 36 + frames * 2), out.write("WAVEfmt ", 8);
    // The format chunk in the order the standard fixes: its size of 16, PCM, one channel, frames
    // per second, bytes per second, bytes per frame, bits per sample.
    Put32(out, 16), Put16(out, 1), Put16(out, 1), Put32(out, rate), Put32(out, rate * 2), Put16(out, 2), Put16(out, 16);
    out.write("data", 4), Put32(out, frames * 2);
    // The peak of 20000 lies within the 16-bit range, so nothing clips.
    for (uint32_t i = 0; i < frames; ++i) Put16(out, uint16_t(int16_t(20000 * std::sin(i * 0.1))));
}

/// Peak sample of SDL's disk driver output (16-bit samples).
int PeakOf(const fs::path& raw) {
    std::ifstream in(raw, std::ios::binary);
    // A file that is missing or empty also gives 0, so a peak of 0 alone does not prove that the
    // device ran.
    int peak = 0;
    int16_t s;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

// Linux lists the files mapped into the process here, shared libraries included, so this tells
// whether the mixer is loaded at that moment.
bool MixerMapped() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("libSDL2_mixer") != std::string::npos) return true;
    return false;
}

}  // namespace

// The mixer and its codec libraries are loaded with the first device, so a run that never
// opens one (headless) never maps them. In a child: another test may have opened a device.
TEST(AudioSystem, TheMixerIsLoadedWithTheFirstDeviceAndNotBefore) {
    // In this style the child runs the test program afresh instead of continuing a fork, which
    // would inherit libraries already loaded by earlier tests. The lines before EXPECT_EXIT run in
    // the child too, so it writes its own tone under its own process id.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path dir = TempDir("lazy");
    WriteTone(dir / "tone.wav", 0.2);
    // The child reports on stderr, which the parent matches. It plays once before a device exists
    // and once after, so `started: 2` shows that both count. The environment changes stay in the
    // child.
    EXPECT_EXIT(
        {
            const bool before = MixerMapped();
            AudioSystem audio;
            audio.SetSounds({{"tone", (dir / "tone.wav").string(), 4, 0.0f, 1.0f}});
            audio.Play("tone");
            audio.Flush(0.0);
            const bool silentRun = MixerMapped();
            ::setenv("SDL_AUDIODRIVER", "disk", 1);
            ::setenv("SDL_DISKAUDIOFILE", (dir / "out.raw").c_str(), 1);
            const bool opened = audio.OpenDevice();
            audio.Play("tone");
            audio.Flush(1.0);
            std::fprintf(stderr, "mapped before: %d, without a device: %d, opened: %d, mapped: %d, started: %d\n",
                         before, silentRun, opened, MixerMapped(), audio.StartCount("tone"));
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "mapped before: 0, without a device: 0, opened: 1, mapped: 1, started: 2");
    fs::remove_all(dir);
}

// SDL's disk driver writes the mixed output to a file: what a player would hear, sample for sample.
TEST(AudioSystem, DiskDeviceHearsAPlayedSoundAndSilenceWhenMutedOrIdle) {
    struct Case {
        const char* name;
        bool play;
        bool muted;
        float effects;
        bool expectSound;
    };
    // Mute and zero volume must silence the output without stopping the sound from being counted
    // as started.
    const Case cases[] = {
        {"played", true, false, 1.0f, true},
        {"muted", true, true, 1.0f, false},
        {"effects volume 0", true, false, 0.0f, false},
        {"nothing played", false, false, 1.0f, false},
    };
    const fs::path dir = TempDir("disk");
    WriteTone(dir / "tone.wav", 0.3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own output file, so its peak cannot come from the case before.
        const fs::path raw = dir / (std::string(c.name) + ".raw");
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
        {
            // The inner block destroys the audio system before the file is read.
            AudioSystem audio;
            ASSERT_TRUE(audio.OpenDevice());
            audio.SetSounds({{"tone", (dir / "tone.wav").string(), 4, 0.0f, 1.0f}});
            audio.SetVolumes(1.0f, c.effects, c.muted);
            if (c.play) audio.Play("tone");
            audio.Flush(0.0);
            EXPECT_EQ(audio.StartCount("tone"), c.play ? 1 : 0) << "muting silences; the sound still counts as played";
            // Longer than the 0.3 s tone, to give the device time to write it out.
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
        }
        // Checked before the peak, as an empty file would pass for silence.
        EXPECT_GT(fs::file_size(raw), 0u) << "the device wrote nothing";
        if (c.expectSound) {
            EXPECT_GT(PeakOf(raw), 1000);
        } else {
            EXPECT_EQ(PeakOf(raw), 0);
        }
    }
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");
    fs::remove_all(dir);
}

TEST(AudioSystem, WithoutADeviceRequestsAreLimitedAndCountedAlike) {
    const fs::path dir = TempDir("nodevice");
    WriteTone(dir / "tone.wav", 0.5);
    AudioSystem audio;
    EXPECT_FALSE(audio.deviceOpen());
    audio.SetSounds({{"tone", (dir / "tone.wav").string(), 2, 0.0f, 1.0f}});
    // The requests only pile up here; no limit is applied before Flush.
    for (int i = 0; i < 200; ++i) audio.Play("tone");
    EXPECT_EQ(audio.pendingCount(), 200u);
    audio.Flush(1.0);
    EXPECT_EQ(audio.pendingCount(), 0u);
    EXPECT_EQ(audio.StartCount("tone"), 2) << "the voice limit holds without a device too (lengths read from the file)";
    audio.Play("tone");
    // The two voices began at 1.0 and last 0.5 s, so at 1.4 both places are still taken and the
    // request is refused.
    audio.Flush(1.4);
    EXPECT_EQ(audio.StartCount("tone"), 2) << "both voices still sound";
    audio.Play("tone");
    // Both voices ended at 1.5. The count goes to 3, not 4, although two places are free: the
    // request refused at 1.4 was dropped, not kept for later.
    audio.Flush(1.6);
    EXPECT_EQ(audio.StartCount("tone"), 3);
    fs::remove_all(dir);
}

TEST(AudioSystem, MissingFilesAndUnknownNamesAreSaidOnceAndTheRestPlays) {
    const fs::path dir = TempDir("missing");
    WriteTone(dir / "tone.wav", 0.1);
    const std::string missing = (dir / "gone.wav").string();
    engine::LogCapture log;
    AudioSystem audio;
    const std::vector<engine::SoundDefinition> bank = {{"gone", missing, 4, 0.0f, 1.0f},
                                                       {"tone", (dir / "tone.wav").string(), 4, 0.0f, 1.0f}};
    audio.SetSounds(bank);
    audio.SetSounds(bank);  // a second load of the same list says nothing new
    audio.PlayMusic((dir / "no-music.wav").string());
    // The rounds are a second apart and the tone lasts 0.1 s, so it can start in all three, while
    // a message for each bad name would be repeated if it were not remembered.
    for (int frame = 0; frame < 3; ++frame) {
        audio.Play("gone");
        audio.Play("tone");
        audio.Play("typo");
        audio.Flush(frame * 1.0);
    }
    EXPECT_EQ(log.Count(missing), 1);
    EXPECT_EQ(log.Count("no-music.wav"), 1);
    EXPECT_EQ(log.Count("\"typo\""), 1);
    EXPECT_EQ(audio.StartCount("tone"), 3);
    fs::remove_all(dir);
}

// "Said once" holds for the whole process, so the check runs in a child of its own: an
// earlier test of this program may already have found no device.
TEST(AudioSystem, NoDeviceIsSaidOnceAndPlayGoesOnSilently) {
    // The child is a new run of the program, so the message cannot have been used up by an earlier
    // test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
            engine::LogCapture log;
            bool silent = true;
            for (int run = 0; run < 2; ++run) {
                // A new object for each run shows that the message is remembered beyond one
                // AudioSystem: two runs with two tries each are four refusals and one message.
                AudioSystem audio;
                // `silent` stands last so that a failed first run does not skip the tries of the
                // second.
                silent = !audio.OpenDevice() && !audio.OpenDevice() && silent;
                audio.Play("anything");
                audio.Flush(0.0);
                audio.PlayMusic("");
            }
            const int said = log.Count("no sound device");
            std::fprintf(stderr, "device refused: %d, said: %d\n", silent ? 1 : 0, said);
            std::_Exit(silent && said == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "device refused: 1, said: 1")
        << "said once, however often a device is tried";
}
