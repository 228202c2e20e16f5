#pragma once

namespace engine {

// Each folder registers its designer components, assets and records with the
// ComponentRegistry. The world calls all of them once per process.
void RegisterPhysicsComponents();
void RegisterNavComponents();
void RegisterAnimComponents();
void RegisterInputComponents();
void RegisterUiComponents();
void RegisterRenderComponents();
void RegisterCameraComponents();
void RegisterEngineComponents();

}  // namespace engine
