/*
 * Drives a booted level by injecting touches, keys and pad buttons into the world and running
 * frames after each change, so a press and its release fall into different frames. Tests boot
 * first, through Boot or BootAndStart, then act and read the result through Find, Selected and
 * Pause.
 */
#pragma once
#include <string>

#include <glm/glm.hpp>

#include "GameFixture.h"
#include "engine/input/KeyInput.h"
#include "engine/input/TouchInput.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LevelManager.h"
#include "game/pause/PauseManager.h"

/// The shipped level 1 through the start scene, with taps, keys and pad buttons as a player
/// gives them.
class PauseFixture : public GameFixture {
protected:
    /// Boots level 1 and starts it with a short drag on the joystick.
    void BootAndStart() {
        Boot();
        world->RunFrames(3);
        Tap({270, 200});
        ASSERT_EQ(LevelManager::CurrentLevelState, LevelState::LevelStarted);
    }
    void Tap(glm::vec2 pixels, int finger = 3) {
        world->touch().InjectDown(finger, pixels);
        world->RunFrames(1);
        world->touch().InjectUp(finger);
        world->RunFrames(2);
    }
    /// Taps the middle of an object's rect.
    void TapObject(engine::GameObject& object) {
        // Laid out first, so that the centre below comes from the current layout.
        world->eventSystem().UpdateLayout();
        const engine::RectTransform* rect = object.GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << object.name();
        Tap(rect->screenRect().center());
    }
    // The ASSERT needs a void function, and when it fails it leaves this helper only.
    void Key(const std::string& name) {
        ASSERT_TRUE(world->keys().InjectKey(name, true)) << name;
        world->RunFrames(1);
        world->keys().InjectKey(name, false);
        world->RunFrames(1);
    }
    void Button(const std::string& name) {
        ASSERT_TRUE(world->keys().InjectButton(name, true)) << name;
        world->RunFrames(1);
        world->keys().InjectButton(name, false);
        world->RunFrames(1);
    }
    // The path starts below UiRoot. Null comes back when the root or the path is not found.
    engine::GameObject* Find(const std::string& path) {
        engine::GameObject* root = engine::FindGameObject("UiRoot");
        if (!root) return nullptr;
        engine::Transform* t = root->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    // With nothing selected this is an empty string, so a comparison with a name fails without
    // touching a null pointer.
    std::string Selected() {
        engine::GameObject* s = world->eventSystem().currentSelectedGameObject();
        return s ? s->name() : "";
    }
    PauseManager* Pause() { return PauseManager::Current(); }
};
