#pragma once
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}

/// "ZOMBIES LEFT n" on the game screen: the level's living zombies, written only when the
/// count changes. Empty in a scene without a zombie controller.
class UiZombiesLeft : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<UiZombiesLeft> schema);
    /// Zombies still in the level's list (a dying zombie leaves it at once); -1 without a level.
    static int ZombiesLeft();

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Refresh();

    engine::Ref<engine::Text> _text;
    int _shown = -2;
};
