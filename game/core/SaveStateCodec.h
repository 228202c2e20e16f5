#pragma once
#include <string>

#include "game/core/SaveState.h"

/// The on-disk form of the saved record: one JSON document. Decoding is strict: a
/// value of the wrong shape is refused with a message naming the field, never half-read.
class SaveStateCodec {
public:
    static std::string Encode(const SaveState& state);
    static bool Decode(const std::string& text, SaveState& out, std::string& error);
};
