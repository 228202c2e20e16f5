#pragma once
#include <glm/glm.hpp>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace FinishLineSystem {
class FinishLine;
}

/// Holds where a level's progress towards its finish line would be measured from. Nothing
/// fills the values yet (they stay 0): the progress bar counts kills instead.
class LevelProgressController : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<LevelProgressController> schema);
    float InitDistance() const { return _initDistance; }
    glm::vec3 InitPlayerPos() const { return _initPlayerPos; }
    float LevelProgress() const { return _levelProgress; }

private:
    engine::Ref<FinishLineSystem::FinishLine> _finishLine;
    float _initDistance = 0.0f;
    glm::vec3 _initPlayerPos{0.0f};
    float _levelProgress = 0.0f;
};
