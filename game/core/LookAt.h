#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
}

/// A billboard: after every frame's updates it faces the way the main camera faces, so
/// a label or a sprite reads straight on the screen.
class LookAt : public engine::Component {
public:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Camera> _mainCamera;
};
