#pragma once
#include "engine/scene/Component.h"

/// Takes the UI back to the game: the game panel and the money panel, every place screen
/// closed. Buttons name "ReturnToGame" on this object.
class ReturnToGameUI : public engine::Component {
public:
    /// Does nothing while the level has no character.
    void ReturnToGame();
    void Awake() override;
};
