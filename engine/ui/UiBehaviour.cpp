#include "engine/ui/UiBehaviour.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* UiBehaviour::rectTransform() const { return GetComponent<RectTransform>(); }

void UiBehaviour::EnsureRectTransform() {
    if (GetComponent<RectTransform>()) return;
    // Made in code next to a Transform that may already be placed: that place stays.
    auto* rect = new RectTransform();
    rect->_adoptTransform = true;
    gameObject().AddComponent(std::unique_ptr<Component>(rect));
}

}  // namespace engine
