# Sources of engine/storage.
target_sources(hh_engine PRIVATE)
