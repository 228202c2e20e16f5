#pragma once
#include <string>
#include <vector>

#include "engine/data/Describe.h"
#include "engine/scene/NamedFunctions.h"
#include "engine/scene/Ref.h"

namespace engine {

class Component;
class GameObject;

/// A call that data binds to a control: a target object, the name of a function that a
/// component of it registered, and at most one argument.
struct UiCallBinding {
    static void Describe(SchemaBuilder<UiCallBinding> schema);
    Ref<GameObject> target;
    std::string function;
    CallArgument argument;
};

/// Calls each binding in order. `value` stands in for a binding without an argument of
/// its own (a slider passes its new value). Faults are logged with `source` and
/// `listName` ("onClick") so the designer finds the binding.
void InvokeBindings(const std::vector<UiCallBinding>& bindings, const Component& source, const char* listName,
                    const CallArgument* value = nullptr);

}  // namespace engine
