#pragma once
#include "engine/scene/Component.h"

/// Keeps the weapon-upgrade screen current: every time its object is shown it rebuilds
/// the screen's rows and refreshes them. Placed on that screen's panel.
class EnableHelper : public engine::Component {
public:
    void OnEnable() override;
};
