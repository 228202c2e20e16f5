/*
 * Turns the player's trigger contacts into screen changes. Entering opens the configured panel and
 * then refreshes the place screens; leaving opens the game panel and then the score panel. The
 * inside flag is set before the UI is looked up, so it stays right without a UI manager.
 */
#include "game/places/PlaceCollision.h"

#include <string>

#include "engine/data/Schema.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/places/Place.h"
#include "game/places/PlaceScreens.h"
#include "game/player/Player.h"
#include "game/ui/UiManagerSystem.h"

using Zanthe::UiSystem::UiManagerSystem;

void PlaceCollision::Awake() { _place = GetComponentInParent<::Place>(); }

void PlaceCollision::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().GetComponent<Player>()) return;
    _isPlayerInside = true;
    UiManagerSystem* ui = UiManagerSystem::TryInstance();
    if (!ui) return;
    ui->OpenUiPanel(_targetUiPanelType, false);
    PlaceScreens::RefreshAll(*ui);
}

void PlaceCollision::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().GetComponent<Player>()) return;
    _isPlayerInside = false;
    UiManagerSystem* ui = UiManagerSystem::TryInstance();
    if (!ui) return;
    ui->OpenUiPanel(UiPanelType::GamePanel, true);
    ui->OpenUiPanel(UiPanelType::ScorePanel, false);
}

void PlaceCollision::Describe(engine::SchemaBuilder<PlaceCollision> schema) {
    schema.Field("_targetUiPanelType", &PlaceCollision::_targetUiPanelType)
        .Check([](const PlaceCollision& zone, engine::LoadContext& ctx, const std::string& p) {
            const PlaceCollision* at = &zone;
            // Deferred because a collider listed after this component may not have been read yet.
            ctx.DeferCheck([at, p](engine::LoadContext& c) {
                bool trigger = false;
                // One trigger among the object's colliders is enough, so a solid collider may sit
                // beside it.
                for (engine::Collider* collider : at->gameObject().GetComponents<engine::Collider>())
                    trigger |= collider->isTrigger();
                if (!trigger) c.Error(p, "a place's zone needs a trigger collider on its own object: nothing else tells it the character came in");
            });
        });
}
