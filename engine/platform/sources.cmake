# Sources of engine/platform.
target_sources(hh_engine_platform PRIVATE
  platform/Log.cpp
  platform/Haptics.cpp
  platform/Analytics.cpp
)
# Not part of the platform library: only the shipped desktop executable links it (see the file).
set(HH_SDL_ON_DEMAND_SOURCE ${CMAKE_CURRENT_LIST_DIR}/SdlOnDemand.cpp)
