#include "engine/ui/UiBehaviour.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* UiBehaviour::rectTransform() const { return ExactComponent<RectTransform>(gameObject()); }

void UiBehaviour::EnsureRectTransform() {
    if (rectTransform()) return;
    // Made in code next to a Transform that may already be placed: that place stays.
    auto* rect = new RectTransform();
    rect->_adoptTransform = true;
    gameObject().AddComponent(std::unique_ptr<Component>(rect));
}

}  // namespace engine
