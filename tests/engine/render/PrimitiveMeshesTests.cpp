/*
 * Checks the built-in meshes by geometry instead of by stored vertex lists. The closed shapes are
 * measured against a table of bounds and volumes, and the plane by its area and facing. The signed
 * sums used here depend on triangle winding, so they catch holes and flipped faces that bounds
 * would miss. The last test covers the mapping between shapes and their names.
 */
#include <gtest/gtest.h>

#include "engine/render/PrimitiveMeshes.h"

using namespace engine;

namespace {

struct ShapeCase {
    PrimitiveMesh mesh;
    glm::vec3 min;
    glm::vec3 max;
    float volume;  // of the smooth shape; the tessellated one is a little smaller
};

// The capsule is a cylinder of radius 0.5 and height 1 plus two half spheres: 0.785 + 0.524 =
// 1.309. The cylinder is 2 high, hence the factor 2, and the cone is a third of its enclosing
// cylinder.
const ShapeCase kShapes[] = {
    {PrimitiveMesh::Cube, glm::vec3(-0.5f), glm::vec3(0.5f), 1.0f},
    {PrimitiveMesh::Sphere, glm::vec3(-0.5f), glm::vec3(0.5f), 3.14159f / 6.0f},
    {PrimitiveMesh::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, 3.14159f * 0.25f + 3.14159f / 6.0f},
    {PrimitiveMesh::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, 3.14159f * 0.25f * 2.0f},
    {PrimitiveMesh::Cone, glm::vec3(-0.5f), glm::vec3(0.5f), 3.14159f * 0.25f / 3.0f},
};

}  // namespace

TEST(PrimitiveMeshes, ClosedShapesHaveTheEditorsSizesAndFaceOutward) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(PrimitiveMeshes::Name(c.mesh));
        const MeshData& mesh = PrimitiveMeshes::Get(c.mesh);
        // Starts inside out, so the first vertex replaces both corners.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : mesh.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            // Every shape is convex around its origin, so a normal never points inwards.
            EXPECT_GT(glm::dot(v.normal, v.position), 0.0f) << "normal points inwards";
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(lo[axis], c.min[axis], 1e-4f);
            EXPECT_NEAR(hi[axis], c.max[axis], 1e-4f);
        }
        // The signed volume of a closed surface: missing faces or a flipped winding show here.
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        float volume = 0.0f;
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const glm::vec3& a = mesh.vertices[mesh.indices[i]].position;
            const glm::vec3& b = mesh.vertices[mesh.indices[i + 1]].position;
            const glm::vec3& d = mesh.vertices[mesh.indices[i + 2]].position;
            // Each triangle spans a tetrahedron with the origin, whose signed volume is this
            // triple product over six. Over a closed surface they add up to the enclosed volume,
            // and a triangle wound the wrong way subtracts its share.
            volume += glm::dot(a, glm::cross(b, d)) / 6.0f;
        }
        // Six percent leaves room for flat facets inside a round shape.
        EXPECT_NEAR(volume, c.volume, c.volume * 0.06f);
    }
}

TEST(PrimitiveMeshes, PlaneIsTenByTenFacingUp) {
    const MeshData& plane = PrimitiveMeshes::Get(PrimitiveMesh::Plane);
    float area = 0.0f;
    for (size_t i = 0; i < plane.indices.size(); i += 3) {
        const glm::vec3& a = plane.vertices[plane.indices[i]].position;
        // Left unnormalised: its direction shows the winding and its length is twice the
        // triangle's area.
        const glm::vec3 n = glm::cross(plane.vertices[plane.indices[i + 1]].position - a,
                                       plane.vertices[plane.indices[i + 2]].position - a);
        EXPECT_GT(n.y, 0.0f) << "front face must look up";
        area += glm::length(n) * 0.5f;
    }
    EXPECT_NEAR(area, 100.0f, 1e-3f);
    for (const MeshVertex& v : plane.vertices) {
        EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
        // Every vertex lies at 5 or -5 on both axes, so the plane has vertices at its corners and
        // none inside.
        EXPECT_NEAR(std::abs(v.position.x), 5.0f, 1e-5f);
        EXPECT_NEAR(std::abs(v.position.z), 5.0f, 1e-5f);
    }
}

TEST(PrimitiveMeshes, NamesRoundTripAndUnknownNamesAreRejected) {
    for (int i = 0; i < kPrimitiveMeshCount; ++i) {
        PrimitiveMesh parsed = PrimitiveMesh::Cube;
        const auto mesh = static_cast<PrimitiveMesh>(i);
        EXPECT_TRUE(PrimitiveMeshes::Parse(PrimitiveMeshes::Name(mesh), parsed));
        EXPECT_EQ(parsed, mesh);
    }
    PrimitiveMesh untouched = PrimitiveMesh::Cone;
    // Matching is exact in case and spacing, and a failed parse must leave the output as it was.
    for (const char* bad : {"cube", "Box", "", "Cube "}) EXPECT_FALSE(PrimitiveMeshes::Parse(bad, untouched)) << bad;
    EXPECT_EQ(untouched, PrimitiveMesh::Cone);
}
