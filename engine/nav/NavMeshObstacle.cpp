/*
 * Turns an obstacle component into the world-space volume that a bake carves out: a convex
 * footprint in x and z with a height range. A cylinder becomes an upright sixteen-sided prism,
 * while a box has its eight corners transformed, flattened onto the ground plane and reduced to
 * their outline by the hull. Both paths wind the footprint the same way, turning from +x toward
 * +z. Describe ties the fields to their data names and reports bad values on load.
 */
#include "engine/nav/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/data/Schema.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Twice the signed area of the triangle o, a, b: positive when the path turns from +x toward +y.
// For (0,0), (1,0), (0,1) it is 1.
float Cross(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Monotone chain: a rotated box seen from above is a convex polygon of 4 to 6 corners.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points) {
    // The chain needs the points ordered by x, with ties ordered by the second coordinate.
    std::sort(points.begin(), points.end(), [](const glm::vec2& a, const glm::vec2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    if (points.size() < 3) return points;
    std::vector<glm::vec2> hull(points.size() * 2);
    size_t k = 0;
    // Builds one side of the outline from left to right. Popping on zero as well drops repeated
    // and collinear points: an unrotated box gives each footprint corner twice, and its 8 points
    // end as 4.
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // Comes back from right to left for the other side; `lower` keeps the pops from eating into
    // the finished first side.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // The way back ends on the starting point, so the last entry repeats the first and is cut.
    hull.resize(k - 1);
    return hull;
}

}  // namespace

// `out` is reset first and may be partly filled when the result is false.
bool NavMeshObstacle::WorldVolume(NavObstacleVolume& out) const {
    const glm::mat4& toWorld = transform().localToWorldMatrix();
    out = {};
    if (_shape == NavObstacleShape::Cylinder) {
        // Cylinders stay upright: a tipped-over barrel is rare enough to ignore.
        const glm::vec3 scale = glm::abs(transform().lossyScale());
        // The larger horizontal scale wins, so the circle covers the stretched shape: radius 0.5
        // with scales 2 and 3 gives 1.5.
        const float r = _radius * std::max(scale.x, scale.z);
        const float h = _height * scale.y;
        // Written as negated comparisons so that NaN is refused too.
        if (!(r > 0.0f) || !(h > 0.0f)) return false;
        const glm::vec3 c = glm::vec3(toWorld * glm::vec4(_center, 1.0f));
        // Sixteen sides keep the cut within 2% of the radius.
        constexpr int kSides = 16;
        // Pushes the corners out so that the sides touch the circle instead of cutting into it:
        // for r = 1 the corners lie at about 1.0196.
        const float outer = r / std::cos(3.14159265f / kSides);
        for (int i = 0; i < kSides; ++i) {
            const float a = 2.0f * 3.14159265f * static_cast<float>(i) / kSides;
            out.footprintXZ.push_back({c.x + outer * std::cos(a), c.z + outer * std::sin(a)});
        }
        out.minY = c.y - h * 0.5f;
        out.maxY = c.y + h * 0.5f;
        return true;
    }
    if (!(_size.x > 0.0f) || !(_size.y > 0.0f) || !(_size.z > 0.0f)) return false;
    std::vector<glm::vec2> corners;
    out.minY = INFINITY;
    out.maxY = -INFINITY;
    // Bits 0, 1 and 2 of `i` choose the side in x, y and z: 5 is +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 local = _center + 0.5f * _size * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const glm::vec3 w = glm::vec3(toWorld * glm::vec4(local, 1.0f));
        corners.push_back({w.x, w.z});
        out.minY = std::min(out.minY, w.y);
        out.maxY = std::max(out.maxY, w.y);
    }
    out.footprintXZ = ConvexHull(std::move(corners));
    // Catches what the size test cannot see, such as a zero scale that flattens the box or
    // collapses its footprint to a line.
    return out.footprintXZ.size() >= 3 && out.maxY > out.minY;
}

void NavMeshObstacle::Describe(SchemaBuilder<NavMeshObstacle> schema) {
    schema.Field("shape", &NavMeshObstacle::_shape)
        .Field("center", &NavMeshObstacle::_center)
        .Field("size", &NavMeshObstacle::_size)
        .Field("radius", &NavMeshObstacle::_radius)
        .Field("height", &NavMeshObstacle::_height)
        .Check([](const NavMeshObstacle& o, LoadContext& ctx, const std::string& p) {
            // Zero passes here and is left to WorldVolume, which reports no volume for it.
            if (!(o._size.x >= 0.0f && o._size.y >= 0.0f && o._size.z >= 0.0f)) ctx.Error(p + "/size", "must not have a negative side");
            if (!(o._radius >= 0.0f)) ctx.Error(p + "/radius", "must be at least " + std::to_string(0.0f));
            if (!(o._height >= 0.0f)) ctx.Error(p + "/height", "must be at least " + std::to_string(0.0f));
        });
}

}  // namespace engine
