// Calls the find templates with Component.h as its only engine include. The marker type
// lives only here, so no other file can instantiate the finds for it: if the header ever
// stops bringing their definitions, the test program no longer links.
#include <memory>

#include "engine/scene/Component.h"

namespace {

class OnlyHere : public engine::Component {};

}  // namespace

std::unique_ptr<engine::Component> MakeOnlyHereComponent() { return std::make_unique<OnlyHere>(); }

bool FindsOnlyHereFrom(const engine::Component& from) {
    return from.GetComponent<OnlyHere>() != nullptr && from.GetComponentInChildren<OnlyHere>() != nullptr &&
           from.GetComponentInParent<OnlyHere>() != nullptr && from.GetComponentsInChildren<OnlyHere>().size() == 1;
}
