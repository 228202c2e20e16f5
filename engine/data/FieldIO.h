#pragma once
// How a designer field of one type is read, declared without the JSON library. Schema.h
// holds the readers of the common types; a type of a higher folder declares its own reader
// beside the type (a specialisation whose Read is defined in a .cpp).
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class LoadContext;

template <class T, class Enable = void>
struct FieldIO;

}  // namespace engine
