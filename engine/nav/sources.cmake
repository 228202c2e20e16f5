# Sources of engine/nav.
target_sources(hh_engine_nav PRIVATE
  nav/CrowdSeparation.cpp
  nav/NavComponents.cpp
  nav/NavMeshAgent.cpp
  nav/NavMeshBaker.cpp
  nav/NavMeshCache.cpp
  nav/NavMeshObstacle.cpp
  nav/NavMeshSurface.cpp
  nav/NavWorld.cpp
)
