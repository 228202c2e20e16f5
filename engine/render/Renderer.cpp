#include "engine/render/Renderer.h"

namespace engine {

Renderer::Renderer() { _instance = this; }
Renderer::~Renderer() { _instance = nullptr; }
void Renderer::Draw(int, int) {}

}  // namespace engine
