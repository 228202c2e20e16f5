# Sources of game/finish: the finish gate and line, doors, the way back to the game screen.
target_sources(hh_game PRIVATE
  finish/Door.cpp
  finish/FinishComponents.cpp
  finish/FinishGate.cpp
  finish/FinishLine.cpp
  finish/FinishLineTriggerSystem.cpp
  finish/LevelProgressController.cpp
  finish/ReturnToGameUI.cpp
  finish/TriggerVolumeCheck.cpp
)
