target_sources(engine_tests PRIVATE
  engine/storage/KeyValueStoreTests.cpp
)
# The tests reach into the file with plain SQLite to damage it or plant a failing trigger.
target_link_libraries(engine_tests PRIVATE SQLite::SQLite3)
