#include "engine/render/PrimitiveMeshes.h"

#include <cmath>

namespace engine {

namespace {

constexpr std::array<const char*, kPrimitiveMeshCount> kNames{"Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Cone"};
constexpr int kSegments = 16;  // around the Y axis; software GL is vertex bound, so keep these low
constexpr int kRings = 10;     // pole to pole on a sphere
constexpr float kPi = 3.14159265358979f;

/// One point of a shape's outline in the XY half-plane (x = radius), spun about Y.
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;  // (outward, up)
};
/// Consecutive points of a strip are joined by a band of quads; separate strips are
/// not, so a hard edge is two strips that share a position with different normals.
using Strip = std::vector<ProfilePoint>;

void AddLathe(MeshData& mesh, const std::vector<Strip>& strips) {
    for (const Strip& strip : strips) {
        const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
        for (const ProfilePoint& p : strip) {
            const glm::vec2 n = glm::normalize(p.normal);
            for (int s = 0; s <= kSegments; ++s) {  // the seam is duplicated so each ring closes
                const float a = 2.0f * kPi * static_cast<float>(s) / kSegments;
                const float c = std::cos(a), si = std::sin(a);
                mesh.vertices.push_back({{p.radius * c, p.y, p.radius * si}, glm::normalize(glm::vec3(n.x * c, n.y, n.x * si))});
            }
        }
        const uint32_t ring = kSegments + 1;
        for (uint32_t r = 0; r + 1 < strip.size(); ++r)
            for (uint32_t s = 0; s < kSegments; ++s) {
                const uint32_t a = base + r * ring + s, b = a + 1, c = a + ring, d = c + 1;
                mesh.indices.insert(mesh.indices.end(), {a, b, d, a, d, c});
            }
    }
}

void AddQuad(MeshData& mesh, glm::vec3 centre, glm::vec3 u, glm::vec3 v) {
    const glm::vec3 n = glm::normalize(glm::cross(u, v));
    const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({centre - u - v, n});
    mesh.vertices.push_back({centre + u - v, n});
    mesh.vertices.push_back({centre + u + v, n});
    mesh.vertices.push_back({centre - u + v, n});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

/// Puts every triangle in front-face order and drops the slivers that collapse at poles
/// and apexes, so generators need not care about either.
void Finish(MeshData& mesh) {
    std::vector<uint32_t> kept;
    kept.reserve(mesh.indices.size());
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        const glm::vec3& pa = mesh.vertices[a].position;
        const glm::vec3 cross = glm::cross(mesh.vertices[b].position - pa, mesh.vertices[c].position - pa);
        if (glm::dot(cross, cross) < 1e-12f) continue;
        const glm::vec3 n = mesh.vertices[a].normal + mesh.vertices[b].normal + mesh.vertices[c].normal;
        // The right-hand cross product points out of the front face: clockwise when a
        // left-handed viewer looks at it from outside.
        if (glm::dot(cross, n) < 0.0f) std::swap(b, c);
        kept.insert(kept.end(), {a, b, c});
    }
    mesh.indices = std::move(kept);
    for (const MeshVertex& v : mesh.vertices) mesh.boundsRadius = std::max(mesh.boundsRadius, glm::length(v.position));
}

Strip Hemisphere(float centreY, float fromAngle, float toAngle, int rings) {
    Strip strip;
    for (int i = 0; i <= rings; ++i) {
        const float phi = fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / rings;
        strip.push_back({0.5f * std::cos(phi), centreY + 0.5f * std::sin(phi), {std::cos(phi), std::sin(phi)}});
    }
    return strip;
}

MeshData Build(PrimitiveMesh kind) {
    MeshData mesh;
    switch (kind) {
        case PrimitiveMesh::Cube:
            for (int axis = 0; axis < 3; ++axis)
                for (float sign : {-1.0f, 1.0f}) {
                    glm::vec3 n(0.0f), u(0.0f), v(0.0f);
                    n[axis] = sign;
                    u[(axis + 1) % 3] = 0.5f;
                    v[(axis + 2) % 3] = 0.5f;
                    if (sign < 0.0f) u = -u;  // keeps cross(u, v) pointing outward
                    AddQuad(mesh, n * 0.5f, u, v);
                }
            break;
        case PrimitiveMesh::Sphere:
            AddLathe(mesh, {Hemisphere(0.0f, -kPi / 2, kPi / 2, kRings)});
            break;
        case PrimitiveMesh::Capsule: {
            Strip strip = Hemisphere(-0.5f, -kPi / 2, 0.0f, kRings / 2);
            Strip top = Hemisphere(0.5f, 0.0f, kPi / 2, kRings / 2);
            strip.insert(strip.end(), top.begin(), top.end());  // the shaft joins the two equators
            AddLathe(mesh, {strip});
            break;
        }
        case PrimitiveMesh::Cylinder:
            AddLathe(mesh, {{{0.5f, -1.0f, {1, 0}}, {0.5f, 1.0f, {1, 0}}},
                            {{0.5f, 1.0f, {0, 1}}, {0.0f, 1.0f, {0, 1}}},
                            {{0.0f, -1.0f, {0, -1}}, {0.5f, -1.0f, {0, -1}}}});
            break;
        case PrimitiveMesh::Plane:
            AddQuad(mesh, glm::vec3(0.0f), {0.0f, 0.0f, 5.0f}, {5.0f, 0.0f, 0.0f});
            break;
        case PrimitiveMesh::Cone: {
            const glm::vec2 side(1.0f, 0.5f);  // perpendicular to the slope from (0.5, -0.5) to the apex (0, 0.5)
            AddLathe(mesh, {{{0.5f, -0.5f, side}, {0.0f, 0.5f, side}},
                            {{0.0f, -0.5f, {0, -1}}, {0.5f, -0.5f, {0, -1}}}});
            break;
        }
    }
    Finish(mesh);
    return mesh;
}

}  // namespace

const MeshData& PrimitiveMeshes::Get(PrimitiveMesh mesh) {
    static const std::array<MeshData, kPrimitiveMeshCount> all = [] {
        std::array<MeshData, kPrimitiveMeshCount> built;
        for (int i = 0; i < kPrimitiveMeshCount; ++i) built[i] = Build(static_cast<PrimitiveMesh>(i));
        return built;
    }();
    return all[static_cast<int>(mesh)];
}

const char* PrimitiveMeshes::Name(PrimitiveMesh mesh) { return kNames[static_cast<int>(mesh)]; }

bool PrimitiveMeshes::Parse(std::string_view name, PrimitiveMesh& out) {
    for (int i = 0; i < kPrimitiveMeshCount; ++i)
        if (name == kNames[i]) {
            out = static_cast<PrimitiveMesh>(i);
            return true;
        }
    return false;
}

std::string_view PrimitiveMeshes::NameList() { return "Cube, Sphere, Capsule, Cylinder, Plane, Cone"; }

}  // namespace engine
