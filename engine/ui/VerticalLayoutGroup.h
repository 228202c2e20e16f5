#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Children as rows from the top down, in sibling order.
class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

}  // namespace engine
