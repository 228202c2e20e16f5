#include "engine/ui/UiCallBinding.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiObjectPath.h"

namespace engine {

void InvokeBindings(const std::vector<UiCallBinding>& bindings, const Component& source, const char* listName,
                    const CallArgument* value) {
    // A copy: a call may change the control's bindings or destroy the control.
    const std::vector<UiCallBinding> calls = bindings;
    const std::string sourcePath = UiObjectPath(source.gameObject());
    for (size_t i = 0; i < calls.size(); ++i) {
        const UiCallBinding& b = calls[i];
        const std::string where = "'" + sourcePath + "' " + listName + "/" + std::to_string(i);
        GameObject* target = b.target.Get();
        if (!target) {
            Log::Error(where + ": its target object no longer exists (calling \"" + b.function + "\")");
            continue;
        }
        const CallArgument& argument = b.argument.kind == CallArgument::Kind::None && value ? *value : b.argument;
        if (!target->functions().Call(b.function, argument))
            Log::Error(where + ": '" + UiObjectPath(*target) + "' has no function \"" + b.function + "\"");
    }
}

}  // namespace engine
