#pragma once
#include <cstdint>
#include <random>
#include <string>

/// Seeded mutations of a text: the same seed gives the same cases, so a failure found in a
/// long run replays from its seed alone.
class Mutator {
public:
    explicit Mutator(uint32_t seed) : _rng(seed) {}

    /// One to four edits of `text`: bytes flipped, inserted, dropped or repeated, numbers
    /// swapped for ones at the edges of their types, tokens that break shapes, cuts.
    std::string Mutate(std::string text);

    uint32_t Below(uint32_t n) { return n == 0 ? 0 : std::uniform_int_distribution<uint32_t>(0, n - 1)(_rng); }

private:
    void EditOnce(std::string& text);
    std::mt19937 _rng;
};
