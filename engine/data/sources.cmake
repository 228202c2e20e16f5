# Sources of engine/data.
target_sources(hh_engine_data PRIVATE
  data/ComponentRegistry.cpp
  data/LoadContext.cpp
  data/DataLibrary.cpp
  data/JsonReader.cpp
  data/Schema.cpp
  data/TypeSchema.cpp
)
