# Sources of engine/scene.
target_sources(hh_engine_scene PRIVATE
  scene/Object.cpp
  scene/Event.cpp
  scene/NamedFunctions.cpp
  scene/Component.cpp
  scene/ComponentType.cpp
  scene/Transform.cpp
  scene/GameObject.cpp
  scene/SceneManager.cpp
)
