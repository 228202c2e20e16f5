#pragma once
#include "engine/data/Describe.h"

namespace Zanthe::ScoreSystem {

/// The score module's designer settings. Nothing in play reads ScorePerAction yet: it is
/// there for levels that award score per action.
class ScoreSettings {
public:
    static void Describe(engine::SchemaBuilder<ScoreSettings> schema);
    int ScorePerAction = 0;
};

}  // namespace Zanthe::ScoreSystem
