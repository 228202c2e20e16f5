/*
 * Reads the calls that data attaches to a control and runs them when the control fires. Loading
 * fills target, function and argument, and rejects function names that no registered component
 * offers. Running looks each function up by name on its target object, so a missing target or
 * function is logged and the remaining calls still run.
 */
#include "engine/ui/UiCallBinding.h"

#include <nlohmann/json.hpp>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/Schema.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiObjectPath.h"

namespace engine {

void InvokeBindings(const std::vector<UiCallBinding>& bindings, const Component& source, const char* listName,
                    const CallArgument* value) {
    // A copy: a call may change the control's bindings or destroy the control.
    const std::vector<UiCallBinding> calls = bindings;
    // Taken before the first call, because a call may destroy the source and later messages still
    // need its path.
    const std::string sourcePath = UiObjectPath(source.gameObject());
    for (size_t i = 0; i < calls.size(); ++i) {
        const UiCallBinding& b = calls[i];
        const std::string where = "'" + sourcePath + "' " + listName + "/" + std::to_string(i);
        GameObject* target = b.target.Get();
        if (!target) {
            Log::Error(where + ": its target object no longer exists (calling \"" + b.function + "\")");
            continue;
        }
        // The binding's own argument wins. A slider moved to 0.7 passes 0.7 only to bindings that
        // have none.
        const CallArgument& argument = b.argument.kind == CallArgument::Kind::None && value ? *value : b.argument;
        if (!target->functions().Call(b.function, argument))
            Log::Error(where + ": '" + UiObjectPath(*target) + "' has no function \"" + b.function + "\"");
    }
}

namespace {

/// A binding's one argument: a number, a string, a boolean (as 1 or 0) or {"object": path}.
bool ReadArgument(UiCallBinding& b, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
    CallArgument& a = b.argument;
    // Null leaves this empty argument, which lets the control's value through when the binding is
    // invoked.
    a = {};
    if (j.is_null()) return true;
    if (j.is_boolean() || j.is_number()) {
        a.kind = CallArgument::Kind::Number;
        a.number = j.is_boolean() ? (j.get<bool>() ? 1.0f : 0.0f) : j.get<float>();
        return true;
    }
    if (j.is_string()) {
        a.kind = CallArgument::Kind::String;
        a.text = j.get<std::string>();
        return true;
    }
    if (j.is_object() && j.size() == 1 && j.contains("object") && j["object"].is_string()) {
        a.kind = CallArgument::Kind::Object;
        // The kind is set now, the pointer only when the deferred reference is resolved. The
        // lambda holds a reference into the binding, so the binding must not move in memory before
        // then.
        ctx.DeferRef(p + "/object", j["object"].get<std::string>(), [&a](GameObject& target, LoadContext&, const std::string&) {
            a.object = &target;
            return true;
        });
        return true;
    }
    return ctx.TypeError(p, "a number, a string, a boolean or {\"object\": \"<path>\"}", j);
}

}  // namespace

void UiCallBinding::Describe(SchemaBuilder<UiCallBinding> schema) {
    schema.Field("target", &UiCallBinding::target)
        .Field("function", &UiCallBinding::function)
        .Custom("argument", ReadArgument)
        .Check([](const UiCallBinding& b, LoadContext& ctx, const std::string& p) {
            if (b.function.empty()) ctx.Error(p + "/function", "names no function");
            // A misspelt name would otherwise only show as a log line when the control is used.
            else if (!ComponentRegistry::Instance().AnyComponentOffers(b.function))
                ctx.Error(p + "/function", "no component offers a function named \"" + b.function + "\"");
        });
}

}  // namespace engine
