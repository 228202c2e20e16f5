# Sources of engine/nav.
target_sources(hh_engine PRIVATE
  nav/NavWorld.cpp
  nav/NavComponents.cpp
)
