#pragma once
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/ui/UiPanelType.h"

class Place;

/// A place's zone: the character walking in opens the place's screen over the game and
/// brings every screen up to date; walking out leaves the game panel and the money counter.
class PlaceCollision : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<PlaceCollision> schema);

    /// The owning place: the first Place on this object or above it.
    ::Place* Place() const { return _place.Get(); }
    bool IsPlayerInside() const { return _isPlayerInside; }
    void SetIsPlayerInside(bool value) { _isPlayerInside = value; }

    void Awake() override;
    /// After the physics step. Only the character's own body counts, not its range or other children.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    UiPanelType _targetUiPanelType = UiPanelType::PlaceCraftPanel;

private:
    engine::Ref<::Place> _place;
    bool _isPlayerInside = false;
};
