#include "engine/ui/UiTypeCache.h"

#include <array>
#include <cstddef>
#include <typeinfo>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

namespace {

uint8_t Compute(const Component& c) {
    const std::type_info& type = typeid(c);
    uint8_t traits = 0;
    if (type == typeid(RectTransform)) traits |= UiTypeCache::kRectTransform;
    if (type == typeid(Canvas)) traits |= UiTypeCache::kCanvas;
    if (type == typeid(Button) || type == typeid(Slider)) traits |= UiTypeCache::kNavigable;
    if (dynamic_cast<const UiBehaviour*>(&c)) traits |= UiTypeCache::kBehaviour;
    if (dynamic_cast<const Selectable*>(&c)) traits |= UiTypeCache::kSelectable;
    return traits;
}

struct Slot {
    const std::type_info* type = nullptr;
    uint8_t traits = 0;
};

// Open addressing on the type_info's address. Two type_info objects of one type (a type
// met through two shared libraries) only take two slots with the same answer.
constexpr size_t kSlots = 512;
constexpr size_t kProbes = 8;
thread_local std::array<Slot, kSlots> table{};

}  // namespace

uint8_t UiTypeCache::TraitsOf(const Component& component) {
    const std::type_info* type = &typeid(component);
    size_t i = (reinterpret_cast<uintptr_t>(type) >> 4) & (kSlots - 1);
    for (size_t probe = 0; probe < kProbes; ++probe, i = (i + 1) & (kSlots - 1)) {
        Slot& slot = table[i];
        if (slot.type == type) return slot.traits;
        if (!slot.type) {
            slot.type = type;
            slot.traits = Compute(component);
            return slot.traits;
        }
    }
    return Compute(component);  // a crowded neighbourhood: answered without keeping it
}

}  // namespace engine
