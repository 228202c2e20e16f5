#include "engine/tween/TweenManager.h"

#include <cassert>

namespace engine {

TweenManager::TweenManager() { _instance = this; }
TweenManager::~TweenManager() { _instance = nullptr; }
TweenManager& TweenManager::Instance() {
    assert(_instance);
    return *_instance;
}
void TweenManager::Update(float, float) {}

}  // namespace engine
