#pragma once
// What a class header needs to declare its designer fields beside the class:
//   static void Describe(engine::SchemaBuilder<MyComponent> schema);
// The definition lives in the class's .cpp, which includes engine/data/Schema.h.

namespace engine {
template <class T>
class SchemaBuilder;
}  // namespace engine
