#include "game/zombies/ZombieRenderer.h"

#include "engine/data/Schema.h"
#include "engine/render/MeshRenderer.h"

void ZombieRenderer::Awake() {}
void ZombieRenderer::SetMaterial(MaterialRef /*target*/) {}
void ZombieRenderer::DelayMaterial(float /*delay*/) {}

void ZombieRenderer::Describe(engine::SchemaBuilder<ZombieRenderer> schema) { schema.Field("_renderer", &ZombieRenderer::_renderer); }
