#include "engine/camera/CameraComponents.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/data/Schema.h"

namespace engine {

void RegisterCameraComponents() {
    RegisterComponent<CameraBrain>("CameraBrain");
    RegisterComponent<VirtualCamera>("VirtualCamera");
    RegisterComponent<CameraNoise>("CameraNoise");
    RegisterRecord<StateCameraInstruction>("StateCameraInstruction");
    RegisterComponent<StateDrivenCamera>("StateDrivenCamera");
}

}  // namespace engine
