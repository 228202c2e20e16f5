#pragma once
#include "engine/camera/CameraExtension.h"
#include "engine/data/Describe.h"

/// Keeps the virtual camera on its object at a fixed world x while it follows its target
/// in y and z. The y and z values are kept for designers but not applied.
class LockCameraExtension : public engine::CameraExtension {
public:
    static void Describe(engine::SchemaBuilder<LockCameraExtension> schema);
    float m_YPosition = 10.0f;
    float m_XPosition = 0.0f;
    float m_ZPosition = 0.0f;

    /// After the Body stage only.
    void PostPipelineStage(engine::VirtualCamera& camera, Stage stage, engine::CameraState& state, float dt) override;
};
