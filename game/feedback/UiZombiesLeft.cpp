/*
 * Recounts the level's zombies on enabling and every LateUpdate, and touches the text component
 * only when the number differs from _shown.
 */
#include "game/feedback/UiZombiesLeft.h"

#include <string>

#include "engine/data/Schema.h"
#include "engine/ui/Text.h"
#include "game/core/LevelReferences.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieContorller.h"

int UiZombiesLeft::ZombiesLeft() {
    LevelReferences* level = LevelReferences::TryInstance();
    ZombieContorller* zombies = level ? level->ZombieContorller() : nullptr;
    if (!zombies) return -1;
    int alive = 0;
    // Empty refs and zombies already marked for destroy are not counted: four refs, one empty and
    // one marked, give 2.
    for (const auto& ref : zombies->Zombies()) alive += ref.Get() && !ref->IsMarkedForDestroy() ? 1 : 0;
    return alive;
}

void UiZombiesLeft::OnEnable() {
    // -2 is neither a count nor the -1 of a missing level, so the Refresh below always gets past
    // its equality test.
    _shown = -2;
    Refresh();
}

void UiZombiesLeft::LateUpdate() { Refresh(); }

void UiZombiesLeft::Refresh() {
    const int left = ZombiesLeft();
    if (left == _shown) return;
    _shown = left;
    if (engine::Text* text = _text.Get()) text->SetText(left < 0 ? "" : "ZOMBIES LEFT " + std::to_string(left));
}

void UiZombiesLeft::Describe(engine::SchemaBuilder<UiZombiesLeft> schema) {
    schema.Field("_text", &UiZombiesLeft::_text);
}
