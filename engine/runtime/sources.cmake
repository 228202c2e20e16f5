# Sources of engine/runtime.
target_sources(hh_engine PRIVATE
  runtime/World.cpp
)
