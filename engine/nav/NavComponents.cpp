#include "engine/data/Schema.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/runtime/EngineComponents.h"

namespace engine {

namespace {

void RequireAbove(float value, float floor, const char* field, LoadContext& ctx, const std::string& p, bool orEqual) {
    if (!(orEqual ? value >= floor : value > floor))
        ctx.Error(p + "/" + field, std::string("must be ") + (orEqual ? "at least " : "above ") + std::to_string(floor));
}

void RequireNonNegative(const glm::vec3& v, const char* field, LoadContext& ctx, const std::string& p) {
    if (!(v.x >= 0.0f && v.y >= 0.0f && v.z >= 0.0f)) ctx.Error(p + "/" + field, "must not have a negative side");
}

}  // namespace

void RegisterNavComponents() {
    RegisterComponent<NavMeshSurface>("NavMeshSurface")
        .Field("size", &NavMeshSurface::_size)
        .Field("center", &NavMeshSurface::_center)
        .Field("agentRadius", &NavMeshSurface::_agentRadius)
        .Field("agentHeight", &NavMeshSurface::_agentHeight)
        .Field("cellSize", &NavMeshSurface::_cellSize)
        .Field("cellHeight", &NavMeshSurface::_cellHeight)
        .Field("maxClimb", &NavMeshSurface::_maxClimb)
        .Field("maxSlope", &NavMeshSurface::_maxSlope)
        .Check([](const NavMeshSurface& s, LoadContext& ctx, const std::string& p) {
            RequireNonNegative(s._size, "size", ctx, p);
            if (s._size.x == 0.0f || s._size.z == 0.0f) ctx.Error(p + "/size", "x and z must be above 0");
            // The bake checks the settings as a whole; report its first complaint here,
            // where the designer can still see which file it came from.
            const std::string bad = NavMeshBaker::CheckSettings(s.bakeSettings());
            if (!bad.empty()) ctx.Error(p, bad);
        });

    RegisterComponent<NavMeshObstacle>("NavMeshObstacle")
        .Field("shape", &NavMeshObstacle::_shape)
        .Field("center", &NavMeshObstacle::_center)
        .Field("size", &NavMeshObstacle::_size)
        .Field("radius", &NavMeshObstacle::_radius)
        .Field("height", &NavMeshObstacle::_height)
        .Check([](const NavMeshObstacle& o, LoadContext& ctx, const std::string& p) {
            RequireNonNegative(o._size, "size", ctx, p);
            RequireAbove(o._radius, 0.0f, "radius", ctx, p, true);
            RequireAbove(o._height, 0.0f, "height", ctx, p, true);
        });

    RegisterComponent<NavMeshAgent>("NavMeshAgent")
        .Field("speed", &NavMeshAgent::_speed)
        .Field("radius", &NavMeshAgent::_radius)
        .Field("height", &NavMeshAgent::_height)
        .Field("baseOffset", &NavMeshAgent::_baseOffset)
        .Check([](const NavMeshAgent& a, LoadContext& ctx, const std::string& p) {
            RequireAbove(a._speed, 0.0f, "speed", ctx, p, true);
            RequireAbove(a._radius, 0.0f, "radius", ctx, p, true);
            RequireAbove(a._height, 0.0f, "height", ctx, p, false);
        });
}

}  // namespace engine
