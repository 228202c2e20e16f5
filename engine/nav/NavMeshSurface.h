#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/Describe.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/scene/Component.h"

namespace engine {

/// Walkable ground: a box (or, with size.y = 0, a flat rectangle) centred on `center`
/// in the object's space. The upward faces that are flat enough become the navmesh
/// when the scene loads. The first surface found carries the bake settings.
class NavMeshSurface final : public Component {
public:
    static void Describe(SchemaBuilder<NavMeshSurface> schema);
    NavMeshSurface() = default;

    glm::vec3 size() const { return _size; }
    void SetSize(const glm::vec3& size) { _size = size; }
    glm::vec3 center() const { return _center; }
    void SetCenter(const glm::vec3& center) { _center = center; }

    NavBakeSettings bakeSettings() const;
    void SetBakeSettings(const NavBakeSettings& settings);

    /// Adds its faces in world space. False (adding nothing) when its world size is flat
    /// in x or z, with the reason in `why`.
    bool AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& triangles, std::string& why) const;

private:
    glm::vec3 _size{10.0f, 0.0f, 10.0f};
    glm::vec3 _center{0.0f};
    float _agentRadius = 0.5f;
    float _agentHeight = 2.0f;
    float _cellSize = 0.2f;
    float _cellHeight = 0.05f;
    float _maxClimb = 0.4f;
    float _maxSlope = 45.0f;
};

}  // namespace engine
