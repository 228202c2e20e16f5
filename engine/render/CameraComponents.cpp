/*
 * Registers the camera and particle components, and the record types listed beside them, under
 * string names.
 */
#include "engine/render/CameraComponents.h"

#include "engine/data/Schema.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/StateDrivenCamera.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

void RegisterCameraComponents() {
    // Each string repeats its C++ type name but is independent of it, so renaming a class does not
    // change the name it is registered under.
    RegisterComponent<Camera>("Camera");
    RegisterComponent<CameraBrain>("CameraBrain");
    RegisterComponent<VirtualCamera>("VirtualCamera");
    RegisterComponent<CameraNoise>("CameraNoise");
    RegisterRecord<StateCameraInstruction>("StateCameraInstruction");
    RegisterComponent<StateDrivenCamera>("StateDrivenCamera");
    RegisterRecord<ParticleBurst>("ParticleBurst");
    RegisterRecord<ParticleColorOverLifetime>("ParticleColorOverLifetime");
    RegisterComponent<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
