# Sources of engine/platform.
target_sources(hh_engine_platform PRIVATE
  platform/Log.cpp
  platform/Haptics.cpp
  platform/Analytics.cpp
)
