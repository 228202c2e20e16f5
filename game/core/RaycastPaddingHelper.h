#pragma once
#include "engine/ui/UiBehaviour.h"

/// A UI element that adds nothing of its own; layouts use it as a placeholder.
class RaycastPaddingHelper : public engine::UiBehaviour {};
