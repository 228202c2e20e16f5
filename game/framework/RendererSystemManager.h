#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class MeshRenderer;
}

namespace Zanthe::AbstractSystem {

/// Base that shows or hides a set of renderers together; the subclass picks them.
class RendererSystemManager : public engine::Component {
public:
    const std::vector<engine::Ref<engine::MeshRenderer>>& Renderers() const { return _renderers; }

    /// Runs OnRendererListAssign.
    void Awake() override;
    /// Fills _renderers.
    virtual void OnRendererListAssign() = 0;
    /// Enables or disables every renderer of the list, in order.
    virtual void SetRenderersActiveness(bool value);

protected:
    std::vector<engine::Ref<engine::MeshRenderer>> _renderers;
};

}  // namespace Zanthe::AbstractSystem
