/*
 * Supplies a bake with walkable geometry and with the agent settings. AppendTriangles places the
 * box or flat rectangle in the world and appends its faces to arrays shared by several surfaces,
 * each face with four vertices of its own and two triangles. A box gives 24 vertices and 12
 * triangles, a rectangle 4 and 2. Faces are not filtered by slope here; what matters is that each
 * is wound so its normal points outward, since the walkable side is read from that. The settings
 * are held as separate fields so that Describe can bind them one by one.
 */
#include "engine/nav/NavMeshSurface.h"

#include <array>
#include <cmath>

#include "engine/data/Schema.h"
#include "engine/scene/Transform.h"

namespace engine {

// A new setting must be copied both here and in SetBakeSettings; left out here, it would reach the
// bake as the struct's default.
NavBakeSettings NavMeshSurface::bakeSettings() const {
    NavBakeSettings s;
    s.agentRadius = _agentRadius;
    s.agentHeight = _agentHeight;
    s.cellSize = _cellSize;
    s.cellHeight = _cellHeight;
    s.maxClimb = _maxClimb;
    s.maxSlopeDegrees = _maxSlope;
    return s;
}

// Copies without checking, and has no effect on a mesh that is already baked.
void NavMeshSurface::SetBakeSettings(const NavBakeSettings& s) {
    _agentRadius = s.agentRadius;
    _agentHeight = s.agentHeight;
    _cellSize = s.cellSize;
    _cellHeight = s.cellHeight;
    _maxClimb = s.maxClimb;
    _maxSlope = s.maxSlopeDegrees;
}

bool NavMeshSurface::AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& triangles,
                                     std::string& why) const {
    const glm::mat4& toWorld = transform().localToWorldMatrix();
    const glm::vec3 half = _size * 0.5f;
    // Maps box coordinates from -1 to 1 to the world: with size (10, 0, 10) and no offset, (1, 0,
    // 1) is the local point (5, 0, 5) before the transform.
    auto corner = [&](float sx, float sy, float sz) {
        return glm::vec3(toWorld * glm::vec4(_center + glm::vec3(sx * half.x, sy * half.y, sz * half.z), 1.0f));
    };
    const glm::vec3 worldX = corner(1, 0, 0) - corner(-1, 0, 0);
    const glm::vec3 worldZ = corner(0, 0, 1) - corner(0, 0, -1);
    constexpr float kFlat = 1e-4f;
    // Measured after the transform, so a zero scale is caught as well as a zero size. Nothing has
    // been appended yet at this point.
    if (glm::length(worldX) < kFlat || glm::length(worldZ) < kFlat) {
        why = "its world size is zero across the ground (size and scale in x and z must be above 0)";
        return false;
    }
    const glm::vec3 middle = corner(0, 0, 0);
    // A box needs height both locally and in the world; with a y scale of 0 the surface is treated
    // as a rectangle.
    const bool box = std::abs(_size.y) > kFlat && glm::length(corner(0, 1, 0) - corner(0, -1, 0)) > kFlat;

    // Each face as four corners; the winding is fixed up below from the face's outward
    // direction, so mirrored scales and any rotation come out right.
    struct Face {
        std::array<glm::vec3, 4> c;
        glm::vec3 outward;
    };
    std::vector<Face> faces;
    // `axis` is a unit axis of the box and `side` says how far along it the face lies: 1 or -1 for
    // a box, 0 for the rectangle through the centre.
    auto addFace = [&](glm::vec3 axis, float side) {
        // The two other axes span the face.
        glm::vec3 u = axis.x != 0 ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        glm::vec3 v = axis.z != 0 ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
        if (axis.y != 0) v = glm::vec3(0, 0, 1);
        Face f;
        const glm::vec3 a = axis * side;
        // The corners run around the edge of the face, so the diagonal from 0 to 2 splits it into
        // two proper triangles.
        f.c[0] = corner(a.x - u.x - v.x, a.y - u.y - v.y, a.z - u.z - v.z);
        f.c[1] = corner(a.x + u.x - v.x, a.y + u.y - v.y, a.z + u.z - v.z);
        f.c[2] = corner(a.x + u.x + v.x, a.y + u.y + v.y, a.z + u.z + v.z);
        f.c[3] = corner(a.x - u.x + v.x, a.y - u.y + v.y, a.z - u.z + v.z);
        // A box face points away from the box's middle. A rectangle has no inside, so world up
        // stands in for it, however the object is turned.
        f.outward = box ? corner(a.x, a.y, a.z) - middle : glm::vec3(0, 1, 0);
        faces.push_back(f);
    };
    if (box) {
        for (float side : {1.0f, -1.0f}) {
            addFace({1, 0, 0}, side);
            addFace({0, 1, 0}, side);
            addFace({0, 0, 1}, side);
        }
    } else {
        addFace({0, 1, 0}, 0.0f);  // a rectangle is walked on from above only
    }

    for (const Face& f : faces) {
        // Taken before the insert, so the indices below count from this face's first vertex even
        // when other surfaces came before.
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), f.c.begin(), f.c.end());
        // Recast takes a triangle's walkable side from (b - a) x (c - a).
        const bool flip = glm::dot(glm::cross(f.c[1] - f.c[0], f.c[2] - f.c[0]), f.outward) < 0.0f;
        // Swapping two indices in each triangle reverses its normal. An untransformed 10 by 10
        // rectangle has the edges (10, 0, 0) and (10, 0, 10), whose cross product is (0, -100, 0);
        // that points down, so it is flipped.
        const std::array<int, 6> order = flip ? std::array<int, 6>{0, 2, 1, 0, 3, 2} : std::array<int, 6>{0, 1, 2, 0, 2, 3};
        for (int i : order) triangles.push_back(base + i);
    }
    return true;
}

void NavMeshSurface::Describe(SchemaBuilder<NavMeshSurface> schema) {
    schema.Field("size", &NavMeshSurface::_size)
        .Field("center", &NavMeshSurface::_center)
        .Field("agentRadius", &NavMeshSurface::_agentRadius)
        .Field("agentHeight", &NavMeshSurface::_agentHeight)
        .Field("cellSize", &NavMeshSurface::_cellSize)
        .Field("cellHeight", &NavMeshSurface::_cellHeight)
        .Field("maxClimb", &NavMeshSurface::_maxClimb)
        .Field("maxSlope", &NavMeshSurface::_maxSlope)
        .Check([](const NavMeshSurface& s, LoadContext& ctx, const std::string& p) {
            if (!(s._size.x >= 0.0f && s._size.y >= 0.0f && s._size.z >= 0.0f)) ctx.Error(p + "/size", "must not have a negative side");
            // Only x and z must be positive; a y of 0 is the normal flat rectangle.
            if (s._size.x == 0.0f || s._size.z == 0.0f) ctx.Error(p + "/size", "x and z must be above 0");
            // The bake checks the settings as a whole; report its first complaint here,
            // where the designer can still see which file it came from.
            const std::string bad = NavMeshBaker::CheckSettings(s.bakeSettings());
            if (!bad.empty()) ctx.Error(p, bad);
        });
}

}  // namespace engine
