/*
 * Hands the work to the event system; without one, empties the list so nothing stale is drawn.
 */
#include "engine/ui/UiDrawListBuilder.h"

#include "engine/ui/EventSystem.h"

namespace engine {

void BuildUiDrawList(UiDrawList& out) {
    if (EventSystem* events = EventSystem::TryInstance()) {
        events->BuildDrawList(out);
        return;
    }
    out.items.clear();
    out.textures.clear();
}

}  // namespace engine
