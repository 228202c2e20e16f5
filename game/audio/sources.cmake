# Sources of game/audio.
target_sources(hh_game PRIVATE
  audio/AudioComponents.cpp
  audio/GameSound.cpp
  audio/GameSoundManager.cpp
  audio/SoundSettings.cpp
)
