#pragma once
#include <string>

namespace engine {

class GameObject;

/// "Root/Panel/Button": how messages name a UI object.
std::string UiObjectPath(const GameObject& object);

}  // namespace engine
