# Sources of game/feedback.
target_sources(hh_game PRIVATE
  feedback/DamageNumbers.cpp
  feedback/FeedbackComponents.cpp
  feedback/Palette.cpp
  feedback/PaletteTint.cpp
  feedback/ScreenShake.cpp
  feedback/UiLevelStats.cpp
  feedback/UiOffscreenMarkers.cpp
  feedback/UiZombiesLeft.cpp
)
