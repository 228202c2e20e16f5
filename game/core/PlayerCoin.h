#pragma once
#include "engine/scene/Component.h"

/// Marks the character as the one who earns the money; it carries nothing.
class PlayerCoin : public engine::Component {};
