# Sources of engine/storage.
target_sources(hh_engine PRIVATE
  storage/KeyValueStore.cpp
  storage/WalCheckpointer.cpp
)
