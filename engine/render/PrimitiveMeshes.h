#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

/// The built-in shapes, in the sizes of the level editor's own: cube of side 1, sphere of
/// diameter 1, capsule and cylinder of height 2 and diameter 1, plane of 10 x 10 (facing +Y),
/// cone of height 1 and base diameter 1. Every shape is centred on its origin.
enum class PrimitiveMesh : uint8_t { Cube, Sphere, Capsule, Cylinder, Plane, Cone };
inline constexpr int kPrimitiveMeshCount = 6;

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

/// Triangles are clockwise seen from outside, the front-face order of a left-handed world.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    /// Every vertex lies within this distance of the origin.
    float boundsRadius = 0.0f;
};

class PrimitiveMeshes {
public:
    /// Built on first use and shared; needs no GL context.
    static const MeshData& Get(PrimitiveMesh mesh);
    static const char* Name(PrimitiveMesh mesh);
    /// False for a name that is not one of the shapes.
    static bool Parse(std::string_view name, PrimitiveMesh& out);
    /// "Cube, Sphere, ..." for error messages.
    static std::string_view NameList();
};

}  // namespace engine
