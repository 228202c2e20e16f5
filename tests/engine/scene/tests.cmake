target_sources(engine_tests PRIVATE
  engine/scene/LifecycleTests.cpp
  engine/scene/TransformTests.cpp
  engine/scene/ScenePhaseTests.cpp
  engine/scene/TypeLookupTests.cpp
  engine/scene/ComponentOnlyCaller.cpp
)
