# Sources of engine/runtime.
target_sources(hh_engine_runtime PRIVATE
  runtime/World.cpp
)
