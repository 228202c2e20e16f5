#pragma once
#include "engine/scene/Component.h"

namespace engine {

class LayoutGroup;
class RectTransform;
class UiDrawContext;

/// Base of the UI's components: what the canvas pass asks of each element.
class UiBehaviour : public Component {
public:
    /// Appends this component's quads, in screen pixels, while the draw list is built.
    virtual void PopulateDrawList(UiDrawContext& /*draw*/) {}
    /// Whether touches that land on this element's rect stop here.
    virtual bool IsRaycastTarget() const { return false; }
    /// After this element and its children were laid out in a canvas pass.
    virtual void OnLayoutDone() {}
    /// This component as the layout group that places its element's children, if it is
    /// one: the pass asks every element, and a cast each time was a large part of it.
    virtual LayoutGroup* AsLayoutGroup() { return nullptr; }

    /// The element's rect; every UI component brings one (it is added when missing).
    RectTransform* rectTransform() const;

protected:
    /// Adds a RectTransform next to the Transform when the object has none yet.
    void EnsureRectTransform();
};

}  // namespace engine
