target_sources(engine_tests PRIVATE
  engine/data/DataLibraryTests.cpp
)
