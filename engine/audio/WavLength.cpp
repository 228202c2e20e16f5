#include "engine/audio/WavLength.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t U16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t U32(const unsigned char* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }

}  // namespace

std::optional<double> WavLength::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const uint64_t fileBytes = static_cast<uint64_t>(in.tellg());
    in.seekg(0);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return std::nullopt;
    if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) return std::nullopt;

    uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t rate = 0;
    uint64_t at = riff.size();
    // Chunks in file order; a "data" before any "fmt " is left to the decoder.
    while (at + 8 <= fileBytes) {
        std::array<unsigned char, 8> head{};
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
        const uint32_t size = U32(head.data() + 4);
        const uint64_t body = at + 8;
        if (std::memcmp(head.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 40> fmt{};
            if (size < 16 || body + size > fileBytes) return std::nullopt;
            const uint32_t want = size < fmt.size() ? size : static_cast<uint32_t>(fmt.size());
            if (!in.read(reinterpret_cast<char*>(fmt.data()), want)) return std::nullopt;
            format = U16(fmt.data());
            channels = U16(fmt.data() + 2);
            rate = U32(fmt.data() + 4);
            blockAlign = U16(fmt.data() + 12);
            bits = U16(fmt.data() + 14);
            if (format == kFormatExtensible) {
                // The sub-format GUID starts with the plain format tag.
                if (want < 40) return std::nullopt;
                format = U16(fmt.data() + 24);
            }
        } else if (std::memcmp(head.data(), "fact", 4) == 0) {
            return std::nullopt;  // a frame count of its own, which the decoder may honour
        } else if (std::memcmp(head.data(), "data", 4) == 0) {
            if (channels == 0 || rate == 0) return std::nullopt;
            const bool integer = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 32);
            const bool real = format == kFormatFloat && bits == 32;
            if (!integer && !real) return std::nullopt;
            const uint32_t bytesPerSample = bits / 8u;
            if (blockAlign != channels * bytesPerSample) return std::nullopt;
            if (body + size > fileBytes) return std::nullopt;  // cut short: the decoder's own rules apply
            // Whole sample frames only, as the decoder keeps; the same sum it would make.
            const uint64_t bytes = uint64_t(size / blockAlign) * blockAlign;
            const double bytesPerSecond = double(rate) * channels * bytesPerSample;
            return bytes / bytesPerSecond;
        }
        at = body + size + (size & 1u);  // chunks are padded to an even size
    }
    return std::nullopt;
}

}  // namespace engine
