#pragma once
#include <optional>
#include <string>

namespace engine {

/// The playing time of a WAV file from its header alone, without decoding the samples or
/// loading SDL: a headless run needs only the lengths, for the voice limits. Answers only
/// for plain 8/16/32-bit integer and 32-bit float samples whose data lies whole in the file,
/// the cases where the header says exactly what SDL's decoder would give; anything else is
/// nullopt and the caller asks the decoder.
class WavLength {
public:
    static std::optional<double> Read(const std::string& path);
};

}  // namespace engine
