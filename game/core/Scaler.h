#pragma once
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"

/// Pulses its object's size for as long as it exists: a uniform scale to `_scaleFactor`
/// over `_duration` seconds and back again, for ever.
class Scaler : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<Scaler> schema);
    void Awake() override;

private:
    float _scaleFactor = 1.2f;
    float _duration = 0.5f;
};
