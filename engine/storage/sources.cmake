# Sources of engine/storage.
target_sources(hh_engine_storage PRIVATE
  storage/KeyValueStore.cpp
  storage/WalCheckpointer.cpp
)
