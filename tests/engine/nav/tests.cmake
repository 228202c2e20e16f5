target_sources(engine_tests PRIVATE
  engine/nav/CrowdSeparationTests.cpp
  engine/nav/NavMeshAgentTests.cpp
  engine/nav/NavMeshCacheTests.cpp
  engine/nav/NavBakeTests.cpp
)
