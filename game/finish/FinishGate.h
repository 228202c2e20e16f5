#pragma once
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"

/// The end of a level: the character walking into its trigger volume wins the level
/// (success haptic, success panel). Only a started level can be won, so a second
/// contact after the finish does nothing.
class FinishGate : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<FinishGate> schema);

    /// After the physics step, once per new contact. Reacts only to the character (a Player on the collider's object).
    void OnTriggerEnter(engine::Collider& other) override;
};
