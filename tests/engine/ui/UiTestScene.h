#pragma once
#include <gtest/gtest.h>

#include "engine/input/TouchInput.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::uitest {

/// A headless world (540 x 960) with one screen-space canvas designed at 1080 x 1920,
/// so one canvas unit is half a pixel.
class UiTest : public ::testing::Test {
protected:
    World world;
    GameObject* root = GameObject::Create("Canvas");
    Canvas* canvas = root->AddComponent<Canvas>();

    /// A child element whose pivot sits `position` canvas units from its parent's centre.
    RectTransform* AddRect(GameObject* parent, const char* name, glm::vec2 position, glm::vec2 size) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetParent(&parent->transform(), false);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return rect;
    }
    template <class T>
    T* AddElement(GameObject* parent, const char* name, glm::vec2 position, glm::vec2 size) {
        return AddRect(parent, name, position, size)->gameObject().template AddComponent<T>();
    }

    static Finger At(int index, glm::vec2 pixels) {
        Finger f;
        f.index = index;
        f.screenPosition = pixels;
        f.startScreenPosition = pixels;
        return f;
    }
    // The EventSystem's side of a touch, as the touch library hands it over.
    void Down(glm::vec2 pixels, int finger = 0) { world.eventSystem().OnPointerDown(At(finger, pixels)); }
    void Move(glm::vec2 pixels, int finger = 0) { world.eventSystem().OnPointerMove(At(finger, pixels)); }
    void Up(glm::vec2 pixels, int finger = 0) {
        Finger f = At(finger, pixels);
        f.isActive = false;
        world.eventSystem().OnPointerUp(f);
    }
    void Tap(glm::vec2 pixels, int finger = 0) {
        Down(pixels, finger);
        Up(pixels, finger);
    }
};

}  // namespace engine::uitest
