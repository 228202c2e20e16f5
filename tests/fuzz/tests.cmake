# The mutation fuzz driver: data files, saved records and replay files.
target_sources(game_tests PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/Mutator.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/MutationFuzzTests.cpp
  ${PROJECT_SOURCE_DIR}/app/InputScript.cpp
)
