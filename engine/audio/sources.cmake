# Sources of engine/audio.
target_sources(hh_engine_audio PRIVATE
  audio/AudioSystem.cpp
  audio/VoiceLimiter.cpp
  audio/WavLength.cpp
)
if(HORDEHAUL_AUDIO)
  target_sources(hh_engine_audio PRIVATE audio/MixerLibrary.cpp)
endif()
