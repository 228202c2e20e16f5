#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Children as columns from the left, in sibling order.
class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

}  // namespace engine
