#include "engine/anim/AnimatorSystem.h"

namespace engine {

AnimatorSystem::AnimatorSystem() { _instance = this; }
AnimatorSystem::~AnimatorSystem() { _instance = nullptr; }
void AnimatorSystem::Update(float) {}

}  // namespace engine
