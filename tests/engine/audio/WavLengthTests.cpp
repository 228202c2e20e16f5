/*
 * Checks that a sound's length read from its WAV header equals, to the last bit, the length that
 * follows from a full SDL decode. The first test builds small files byte by byte, writes them to a
 * temporary folder and puts each through both routes; where the header cannot settle the matter,
 * the reader must return an empty optional. The second test holds the sounds in the source data
 * folder to the same equality, and there an empty answer is a failure.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <SDL.h>

#include "engine/audio/WavLength.h"

namespace fs = std::filesystem;
using engine::WavLength;

namespace {

// Low byte first, as RIFF stores numbers: 0x1234 becomes 34 12. Put32 keeps the same order by
// writing its low half first.
void Put16(std::string& out, uint16_t v) { out += char(v & 0xff), out += char(v >> 8); }
void Put32(std::string& out, uint32_t v) { Put16(out, uint16_t(v & 0xffff)), Put16(out, uint16_t(v >> 16)); }

struct Shape {
    const char* name;
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    uint32_t dataBytes = 22050;
    bool extensible = false;
    std::string before = "";      // a chunk written between "fmt " and "data"
    uint32_t writtenBytes = ~0u;  // less than dataBytes: a file cut short
    bool expectHeaderAnswer = true;
};

// The "fmt " and RIFF sizes are measured from the strings built here, but the data size is
// s.dataBytes even when fewer bytes follow. That mismatch is what makes a file "cut short".
std::string Wav(const Shape& s) {
    const uint16_t block = uint16_t(s.channels * (s.bits / 8));
    std::string fmt;
    Put16(fmt, s.extensible ? 0xFFFE : s.format), Put16(fmt, s.channels), Put32(fmt, s.rate);
    Put32(fmt, s.rate * block), Put16(fmt, block), Put16(fmt, s.bits);
    if (s.extensible) {
        // 22 counts the bytes that follow it in this chunk: 2 + 4 + 2 + 14.
        Put16(fmt, 22), Put16(fmt, s.bits), Put32(fmt, s.channels == 2 ? 3 : 4);
        Put16(fmt, s.format);
        fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    std::string body = "WAVEfmt ";
    Put32(body, uint32_t(fmt.size()));
    body += fmt + s.before + "data";
    Put32(body, s.dataBytes);
    const uint32_t written = s.writtenBytes < s.dataBytes ? s.writtenBytes : s.dataBytes;
    for (uint32_t i = 0; i < written; ++i) body += char((i * 37) & 0x7f);
    std::string file = "RIFF";
    Put32(file, uint32_t(body.size()));
    return file + body;
}

/// What the game read before: SDL decodes the file and the length follows from its output.
double DecodedSeconds(const fs::path& path) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &bytes)) return 0.0;
    SDL_FreeWAV(buffer);
    // For 22050 bytes of 16-bit mono at 22050 Hz this gives 22050 / (22050 * 1 * 2) = 0.5 s. Both
    // the byte count and the sample width are SDL's output, so a widened format is measured at its
    // new width.
    return bytes / (double(spec.freq) * spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8));
}

}  // namespace

// Where the header answers, it must be exactly the decoder's length (the voice limits, and
// so every seeded run, count with it); where it cannot be sure, it leaves the file to SDL.
TEST(WavLength, TheHeaderGivesTheDecodersLengthOrLeavesTheFileToIt) {
    // The size field says 5, but a pad byte follows the odd payload, so the next chunk starts 6
    // bytes on. The explicit length 4 keeps the zero bytes of the literal.
    const std::string list = std::string("LIST") + std::string("\x05\x00\x00\x00", 4) + "INFOx" + std::string(1, '\0');
    const std::string fact = std::string("fact") + std::string("\x04\x00\x00\x00\x10\x00\x00\x00", 8);
    const Shape shapes[] = {
        {"16-bit mono, as the game ships"},
        {"16-bit stereo, a partial last frame", 1, 2, 44100, 16, 44103},
        {"8-bit", 1, 1, 11025, 8, 5000},
        {"32-bit integer", 1, 2, 48000, 32, 96000},
        {"32-bit float", 3, 1, 44100, 32, 17640},
        {"extensible 16-bit", 1, 2, 44100, 16, 8820, true},
        {"a LIST chunk of odd size before the data", 1, 1, 22050, 16, 4410, false, list},
        {"no samples", 1, 1, 22050, 16, 0},
        {"a fact chunk", 1, 1, 22050, 16, 4410, false, fact, ~0u, false},
        {"24-bit, which SDL widens", 1, 1, 22050, 24, 6615, false, "", ~0u, false},
        {"cut short", 1, 1, 22050, 16, 44100, false, "", 1000, false},
        {"mu-law", 7, 1, 8000, 8, 8000, false, "", ~0u, false},
    };
    const fs::path dir = fs::temp_directory_path() / ("hh-wavlength-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    int index = 0;
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const fs::path path = dir / (std::to_string(index++) + ".wav");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before either reader opens the file.
        std::ofstream(path, std::ios::binary) << Wav(shape);
        const std::optional<double> read = WavLength::Read(path.string());
        EXPECT_EQ(read.has_value(), shape.expectHeaderAnswer);
        if (read) {
            EXPECT_EQ(*read, DecodedSeconds(path));
        }
    }
    for (const char* notWav : {"", "RIFF", "RIFF\x10\x00\x00\x00WAVE", "not a sound at all, just text"}) {
        const fs::path path = dir / "bad.wav";
        std::ofstream(path, std::ios::binary) << notWav;
        EXPECT_FALSE(WavLength::Read(path.string())) << '"' << notWav << '"';
    }
    EXPECT_FALSE(WavLength::Read((dir / "missing.wav").string()));
    // The checks above are all EXPECT, so a failed one still gets here and the folder is removed.
    fs::remove_all(dir);
}

// Every sound the game ships is one the header answers for, so a headless start decodes none.
TEST(WavLength, EveryShippedSoundIsReadFromItsHeader) {
    int sounds = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(HORDEHAUL_SOURCE_DATA_DIR) / "sounds")) {
        if (entry.path().extension() != ".wav") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++sounds;
        const std::optional<double> read = WavLength::Read(entry.path().string());
        // The next line dereferences the optional, so an empty one has to end the test here.
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, DecodedSeconds(entry.path()));
    }
    EXPECT_GT(sounds, 0);
}
