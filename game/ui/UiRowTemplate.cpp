/*
 * Owns a detached row object built from a template, from constructor to destructor, and searches
 * it for its button.
 */
#include "game/ui/UiRowTemplate.h"

#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/Button.h"

UiRowTemplate::UiRowTemplate(const engine::ObjectTemplate& rowTemplate)
    : _root(rowTemplate.BuildDetached()), _name(rowTemplate.name()) {}

UiRowTemplate::~UiRowTemplate() {
    if (_root) engine::GameObject::DeleteDetached(_root);
}

std::string UiRowTemplate::Name() const { return "the row template " + _name; }

engine::Button* UiRowTemplate::FirstActiveButton(const engine::GameObject& row) {
    // A switched-off object ends its whole branch, so an active Button beneath it is not found.
    if (!row.activeSelf()) return nullptr;
    if (engine::Button* button = row.GetComponent<engine::Button>()) return button;
    for (engine::Transform* child : row.transform().children())
        if (engine::Button* button = FirstActiveButton(child->gameObject())) return button;
    return nullptr;
}
