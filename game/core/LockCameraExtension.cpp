/*
 * Overwrites the camera's x with m_XPosition once the Body stage has run, and leaves y and z as
 * they came; the other two fields are loaded from data but not read here.
 */
#include "game/core/LockCameraExtension.h"

#include "engine/data/Schema.h"

void LockCameraExtension::PostPipelineStage(engine::VirtualCamera& /*camera*/, Stage stage, engine::CameraState& state,
                                            float /*dt*/) {
    if (stage == Stage::Body) state.position.x = m_XPosition;
}

void LockCameraExtension::Describe(engine::SchemaBuilder<LockCameraExtension> schema) {
    schema.Field("m_YPosition", &LockCameraExtension::m_YPosition)
        .Field("m_XPosition", &LockCameraExtension::m_XPosition)
        .Field("m_ZPosition", &LockCameraExtension::m_ZPosition);
}
