#pragma once
#include <cstdint>

namespace engine {

class Component;

/// What the UI's passes ask of a component's type (is it a UI component, a selectable,
/// a rect?), answered once per type and then looked up by the type's identity. Every
/// pass asks of every component of every element, and a failed cast or type comparison
/// compares type names letter by letter.
class UiTypeCache {
public:
    enum Trait : uint8_t {
        kRectTransform = 1 << 1,  // exactly RectTransform
        kCanvas = 1 << 2,         // exactly Canvas
        kBehaviour = 1 << 3,      // a UiBehaviour or derived from one
        kSelectable = 1 << 4,     // a Selectable or derived from one
        kNavigable = 1 << 5,      // exactly Button or Slider: what keys and pads reach
    };
    /// The traits of `component`'s own (most derived) type.
    static uint8_t TraitsOf(const Component& component);
};

}  // namespace engine
