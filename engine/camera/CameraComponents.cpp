/*
 * Ties each camera type to the name string it is registered under; the string is separate from the
 * C++ name, so renaming a class need not change it.
 */
#include "engine/camera/CameraComponents.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraConfiner.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraOcclusionFade.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/data/Schema.h"
#include "engine/scene/Transform.h"

namespace engine {

void RegisterCameraComponents() {
    RegisterComponent<CameraBrain>("CameraBrain");
    RegisterComponent<VirtualCamera>("VirtualCamera");
    RegisterComponent<CameraNoise>("CameraNoise");
    // CameraExtension itself is abstract and cannot be registered; each concrete extension needs
    // its own line.
    RegisterComponent<CameraConfiner>("CameraConfiner");
    RegisterComponent<CameraOcclusionFade>("CameraOcclusionFade");
    RegisterRecord<StateCameraInstruction>("StateCameraInstruction");
    RegisterComponent<StateDrivenCamera>("StateDrivenCamera");
}

}  // namespace engine
