#include "engine/render/Light.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Enable order, so "the first light" does not depend on hash or address order.
std::vector<Light*>& Lights() {
    static std::vector<Light*> lights;
    return lights;
}
void Remove(Light* light) {
    auto& all = Lights();
    all.erase(std::remove(all.begin(), all.end(), light), all.end());
}
}  // namespace

Light::~Light() { Remove(this); }

glm::vec3 Light::direction() const { return transform().forward(); }

Light* Light::main() { return Lights().empty() ? nullptr : Lights().front(); }

void Light::OnEnable() { Lights().push_back(this); }
void Light::OnDisable() { Remove(this); }

}  // namespace engine
