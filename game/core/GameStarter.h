#pragma once
#include "engine/scene/Component.h"

/// In the start scene: opens the level the saved record points at.
class GameStarter : public engine::Component {
public:
    void Start() override;
};
