#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Brain;

/// One place of the character's brain stack; empty while it holds no brain.
class PlayerStackSlot : public engine::Component {
public:
    engine::Ref<::Brain> Brain;

    bool IsEmpty() const { return !Brain; }
};
