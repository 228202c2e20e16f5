/*
 * Keeps the layer names and a symmetric touch matrix with one 32-bit row per layer, where a set
 * bit means the pair touches.
 */
#include "engine/physics/PhysicsLayers.h"

namespace engine {

PhysicsLayers::PhysicsLayers() {
    _rows.fill(0xFFFFFFFFu);
    _names[0] = "Default";
}

void PhysicsLayers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) return;
    _names[layer] = std::move(name);
}

const std::string& PhysicsLayers::Name(int layer) const {
    static const std::string kNone;
    return layer >= 0 && layer < kCount ? _names[layer] : kNone;
}

int PhysicsLayers::Find(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (_names[i] == name) return i;
    return -1;
}

void PhysicsLayers::SetIgnore(int a, int b, bool ignore) {
    // Leaving early when nothing would change keeps the version still.
    if (a < 0 || a >= kCount || b < 0 || b >= kCount || Ignores(a, b) == ignore) return;
    // The matrix is symmetric: both rows change.
    if (ignore) {
        // Ignoring layers 2 and 5 clears bit 5 in row 2 and bit 2 in row 5.
        _rows[a] &= ~(1u << b);
        _rows[b] &= ~(1u << a);
    } else {
        _rows[a] |= 1u << b;
        _rows[b] |= 1u << a;
    }
    ++_matrixVersion;
}

void PhysicsLayers::ClearIgnores() {
    for (uint32_t& row : _rows)
        if (row != 0xFFFFFFFFu) {
            row = 0xFFFFFFFFu;
            // Rises once per restored row, so one call can add several.
            ++_matrixVersion;
        }
}

bool PhysicsLayers::Ignores(int a, int b) const {
    if (a < 0 || a >= kCount || b < 0 || b >= kCount) return false;
    return (_rows[a] & (1u << b)) == 0;
}

}  // namespace engine
