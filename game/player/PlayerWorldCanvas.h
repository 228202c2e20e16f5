#pragma once
#include "engine/data/Describe.h"
#include "engine/scene/Ref.h"
#include "game/framework/WorldCanvasSystem.h"

namespace engine {
class Image;
}

/// The health bar over the character.
class PlayerWorldCanvas : public Zanthe::AbstractSystem::WorldCanvasSystem {
public:
    static void Describe(engine::SchemaBuilder<PlayerWorldCanvas> schema);
    PlayerWorldCanvas() = default;

    engine::Image* FillImage() const { return _fillImage.Get(); }
    /// Clamped to 0..1: the shown fraction of full health.
    void SetFillImageAmount(float targetValue);

    void Start() override;

private:
    engine::Ref<engine::Image> _fillImage;
};
