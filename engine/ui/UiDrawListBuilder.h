#pragma once
#include "engine/render/UiDrawList.h"

namespace engine {

/// Fills `out` with every enabled canvas of the loaded scenes, in drawing order:
/// world-space labels first (below the rest), then screen-space canvases by sorting
/// order and hierarchy order; within a canvas each element before its children, and
/// siblings in order. Lays the canvases out first.
void BuildUiDrawList(UiDrawList& out);

}  // namespace engine
