target_sources(game_tests PRIVATE
  game/finish/FinishTests.cpp
)
