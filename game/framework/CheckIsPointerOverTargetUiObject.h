#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

/// Asks the UI whether the pointer is over a selected element of a given tag.
class CheckIsPointerOverTargetUiObject : public engine::Component {
public:
    static std::string_view UiTargetTag() { return _uiTargetTag; }

    /// The primary pointer is over UI, something is selected, and that object has `tag`.
    static bool IsPointerOverTargetUiObject(std::string_view tag);

private:
    static constexpr std::string_view _uiTargetTag = "";
};
