#include "engine/ui/UiProjection.h"

#if __has_include("engine/render/Camera.h")
#include "engine/render/Camera.h"
#define HORDEHAUL_UI_HAS_CAMERA 1
#endif

namespace engine {

namespace {
UiProjectionFunction& Override() {
    static UiProjectionFunction projection;
    return projection;
}
}  // namespace

bool ProjectToScreen(const glm::vec3& world, glm::vec3& screen) {
    if (const UiProjectionFunction& projection = Override()) return projection(world, screen);
#ifdef HORDEHAUL_UI_HAS_CAMERA
    if (Camera* camera = Camera::main()) {
        screen = camera->WorldToScreenPoint(world);
        return true;
    }
#endif
    return false;
}

void SetUiProjectionOverride(UiProjectionFunction projection) { Override() = std::move(projection); }

}  // namespace engine
