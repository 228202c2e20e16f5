#pragma once
#include <string>

#include "engine/scene/GameObject.h"

namespace engine {
class Button;
class ObjectTemplate;
}  // namespace engine

/// A detached copy of a screen's row template, built while the screen's data is read, so
/// the data check sees the row as the screen will copy it. Freed with the probe.
class UiRowTemplate {
public:
    explicit UiRowTemplate(const engine::ObjectTemplate& rowTemplate);
    ~UiRowTemplate();
    UiRowTemplate(const UiRowTemplate&) = delete;
    UiRowTemplate& operator=(const UiRowTemplate&) = delete;

    template <class T>
    bool Has() const {
        return _root && _root->GetComponent<T>();
    }
    engine::Button* FirstActiveButton() const { return _root ? FirstActiveButton(*_root) : nullptr; }
    /// "the row template <name>", for faults.
    std::string Name() const;

    /// The first Button on `row` or below it, depth first, whose objects from `row` down are
    /// all switched on: the one a row finds when it wakes, found the same way before it has.
    static engine::Button* FirstActiveButton(const engine::GameObject& row);

private:
    engine::GameObject* _root = nullptr;
    std::string _name;
};
