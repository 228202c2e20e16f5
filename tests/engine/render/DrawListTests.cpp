/*
 * Builds small scenes and checks what BuildDrawList puts in a DrawList: opaque and see-through
 * batches per mesh, shadow casters, particles and the counters. The fixture supplies a World and a
 * camera, Shape adds a renderer, and Build gathers the scene into a new list. Since the list is
 * new each time, anything remembered between two builds lives outside it, and several tests build
 * twice or more to check exactly that. Objects must be created after the World, which the
 * fixture's member provides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

// Makes a new material on each call, so two shapes never share one, even with equal colours.
std::shared_ptr<const Material> Colour(glm::vec4 rgba) {
    auto m = std::make_shared<Material>();
    m->color = rgba;
    return m;
}

/// A camera at z = -10 looking down +Z at the origin; shapes are added by each test.
class DrawListScene : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* eye = GameObject::Create("Camera");
        eye->transform().SetPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
    }

    // The default colour is opaque white. An alpha below 1, such as 0.5, sends the shape to the
    // transparent batches instead.
    MeshRenderer* Shape(const char* name, PrimitiveMesh mesh, glm::vec3 position, glm::vec4 rgba = glm::vec4(1)) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetMesh(mesh);
        r->SetMaterials({Colour(rgba)});
        return r;
    }

    DrawList Build() {
        DrawList list;
        // 540 by 960 gives 0.5625, a view taller than it is wide, so shapes leave the picture
        // sooner sideways than upwards.
        BuildDrawList(list, 540.0f / 960.0f);
        return list;
    }

    World world;
    Camera* camera = nullptr;
};

// Allows a distance of 0.0001, for positions that went through rotation and scale and may carry
// rounding.
void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_LT(glm::length(a - b), 1e-4f) << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

// Sums over all meshes, so a copy that lands in the wrong batch still shows up in the count.
int Total(const std::array<std::vector<MeshInstance>, kPrimitiveMeshCount>& batches) {
    int n = 0;
    for (const auto& b : batches) n += static_cast<int>(b.size());
    return n;
}

TEST_F(DrawListScene, CopiesOfAShapeShareOneBatchWhateverTheirMaterial) {
    Shape("Red", PrimitiveMesh::Cube, {-1, 0, 0}, {1, 0, 0, 1});
    Shape("Green", PrimitiveMesh::Cube, {0, 0, 0}, {0, 1, 0, 1});
    Shape("Blue", PrimitiveMesh::Cube, {1, 0, 0}, {0, 0, 1, 1});
    Shape("Ball", PrimitiveMesh::Sphere, {0, 1, 0});
    const DrawList list = Build();

    ASSERT_TRUE(list.hasCamera);
    // Batches are indexed by the numeric value of the mesh kind.
    const auto& cubes = list.opaque[static_cast<int>(PrimitiveMesh::Cube)];
    ASSERT_EQ(cubes.size(), 3u);
    EXPECT_EQ(list.opaque[static_cast<int>(PrimitiveMesh::Sphere)].size(), 1u);
    EXPECT_EQ(Total(list.opaque), 4);
    // Each copy carries its own pose and colour.
    for (const MeshInstance& i : cubes) {
        // Column 3 of a glm matrix holds the translation. Its x tells the copies apart, so the
        // test does not depend on their order in the batch: -1 is red, 0 green and 1 blue.
        const float x = i.model[3].x;
        const glm::vec4 expected = x < -0.5f ? glm::vec4(1, 0, 0, 1) : x > 0.5f ? glm::vec4(0, 0, 1, 1) : glm::vec4(0, 1, 0, 1);
        EXPECT_EQ(i.color, expected) << "at x = " << x;
    }
}

TEST_F(DrawListScene, OnlyEnabledRenderersOnActiveObjectsInViewAreGathered) {
    Shape("Seen", PrimitiveMesh::Cube, {0, 0, 0});
    Shape("Disabled", PrimitiveMesh::Cube, {0, 0, 0})->SetEnabled(false);
    Shape("Inactive", PrimitiveMesh::Cube, {0, 0, 0})->gameObject().SetActive(false);
    Shape("Behind", PrimitiveMesh::Cube, {0, 0, -20});
    Shape("FarLeft", PrimitiveMesh::Cube, {-100, 0, 0});
    Shape("PastFarPlane", PrimitiveMesh::Cube, {0, 0, 2000});
    // A big shape whose centre is off screen still reaches into view.
    Shape("Wide", PrimitiveMesh::Plane, {0, -1, -15})->transform().SetLocalScale(glm::vec3(10.0f));
    const DrawList list = Build();

    // Disabled and Inactive are not even counted as gathered. Of the other five, Behind, FarLeft
    // and PastFarPlane are culled, which leaves Seen and Wide to be drawn.
    EXPECT_EQ(list.renderersGathered, 5);
    EXPECT_EQ(list.renderersCulled, 3);
    EXPECT_EQ(Total(list.opaque), 2);
    EXPECT_EQ(list.opaque[static_cast<int>(PrimitiveMesh::Plane)].size(), 1u);
}

TEST_F(DrawListScene, ShadowCastersReachBeyondTheViewButNotPastTheShadowDistance) {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50, 30, 0});
    Light* light = sun->AddComponent<Light>();
    light->SetShadowDistance(30.0f);
    Shape("InView", PrimitiveMesh::Cube, {0, 0, 0});
    // At z = -12 it is behind the camera at -10 and so not drawn, but its shadow could still fall
    // into view.
    Shape("JustBehindTheCamera", PrimitiveMesh::Cube, {0, 0, -12});
    Shape("NoShadow", PrimitiveMesh::Cube, {1, 0, 0})->SetCastShadows(false);
    Shape("FarAway", PrimitiveMesh::Cube, {0, 0, 400});
    const DrawList list = Build();

    ASSERT_TRUE(list.hasLight);
    ASSERT_TRUE(list.shadows);
    EXPECT_EQ(Total(list.opaque), 3);  // FarAway is in view, just not in the shadow map
    const auto& casters = list.casters[static_cast<int>(PrimitiveMesh::Cube)];
    // Sorted because the order of casters does not matter here. NoShadow also stands at z = 0, so
    // if it slipped in, a second 0 would break the comparison.
    std::vector<float> casterZ;
    for (const MeshInstance& i : casters) casterZ.push_back(i.model[3].z);
    std::sort(casterZ.begin(), casterZ.end());
    EXPECT_EQ(casterZ, (std::vector<float>{-12.0f, 0.0f}));
    // The dot product of two unit vectors is 1 only when they point the same way.
    EXPECT_NEAR(glm::dot(list.lightDirection, sun->transform().forward()), 1.0f, 1e-5f);

    // Every caster in view lands inside the shadow map.
    const glm::vec4 clip = list.shadowViewProjection * glm::vec4(0, 0, 0, 1);
    // The tested point is InView's centre. After dividing by w, its three coordinates must lie
    // between -1 and 1 to be inside the map.
    for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(clip[axis] / clip.w), 1.0f);

    // Turning shadows off on the light must empty the caster batches in the next build.
    light->SetShadows(false);
    EXPECT_EQ(Total(Build().casters), 0);
}

TEST_F(DrawListScene, SeeThroughCopiesAreSeparateAndSortedFarToNear) {
    // Created in the order near, far, middle, so a list left in creation order would fail. From
    // the camera at z = -10 the distances are 8, 15 and 11, which sorts them to z = 5, 1, -2.
    Shape("Near", PrimitiveMesh::Sphere, {0, 0, -2}, {1, 1, 1, 0.5f});
    Shape("Far", PrimitiveMesh::Sphere, {0, 0, 5}, {1, 1, 1, 0.5f});
    Shape("Middle", PrimitiveMesh::Sphere, {0, 0, 1}, {1, 1, 1, 0.5f});
    Shape("Solid", PrimitiveMesh::Sphere, {2, 0, 0});
    const DrawList list = Build();

    const auto& clear = list.transparent[static_cast<int>(PrimitiveMesh::Sphere)];
    ASSERT_EQ(clear.size(), 3u);
    EXPECT_EQ(clear[0].model[3].z, 5.0f);
    EXPECT_EQ(clear[1].model[3].z, 1.0f);
    EXPECT_EQ(clear[2].model[3].z, -2.0f);
    EXPECT_EQ(list.opaque[static_cast<int>(PrimitiveMesh::Sphere)].size(), 1u);
}

TEST_F(DrawListScene, AMissingMaterialDrawsMagentaAndSaysWhichObjectOnce) {
    LogCapture log;
    MeshRenderer* bare = Shape("Bare", PrimitiveMesh::Cube, {0, 0, 0});
    // An empty material list and an empty slot in a longer list are two separate ways to have
    // nothing to draw with; both must fall back to magenta.
    bare->SetMaterials({});
    MeshRenderer* flash = Shape("Zombie", PrimitiveMesh::Capsule, {1, 0, 0}, {0, 1, 0, 1});
    // The list becomes green, empty, white.
    flash->SetMaterial(2, Colour({1, 1, 1, 1}));  // grows the list: slot 1 stays empty
    flash->SetDrawnSlot(1);
    // Built twice on purpose: a warning given on each build would be counted twice below.
    Build();
    const DrawList list = Build();

    EXPECT_EQ(list.opaque[static_cast<int>(PrimitiveMesh::Cube)].at(0).color, glm::vec4(1, 0, 1, 1));
    EXPECT_EQ(list.opaque[static_cast<int>(PrimitiveMesh::Capsule)].at(0).color, glm::vec4(1, 0, 1, 1));
    EXPECT_EQ(log.Count("'Bare'"), 1);
    EXPECT_EQ(log.Count("'Zombie': no material in slot 1"), 1);

    // Filling the empty slot must show in the very next build, without touching the drawn slot or
    // the length of the list.
    flash->SetMaterial(1, Colour({1, 0, 0, 1}));  // the hit flash swaps one slot
    EXPECT_EQ(Build().opaque[static_cast<int>(PrimitiveMesh::Capsule)].at(0).color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(flash->materials().size(), 3u);
}

TEST_F(DrawListScene, AShapeIsCulledAndDrawnWhereItsOwnPoseTakesIt) {
    // Both objects stand far out of view; one draws its shape back at the origin.
    MeshRenderer* away = Shape("Away", PrimitiveMesh::Sphere, {100, 0, 0});
    MeshRenderer* brought = Shape("Brought", PrimitiveMesh::Sphere, {100, 0, 0});
    // The shape's own pose is applied on top of the object's, so 100 - 100 puts it at the origin.
    // Culling by the object's position alone would wrongly drop it.
    brought->SetMeshPose({-100, 0, 0}, glm::quat(1, 0, 0, 0), {2, 2, 2});
    const DrawList list = Build();
    const auto& spheres = list.opaque[static_cast<int>(PrimitiveMesh::Sphere)];
    ASSERT_EQ(spheres.size(), 1u);
    EXPECT_EQ(glm::vec3(spheres[0].model[3]), glm::vec3(0, 0, 0));
    // The length of column 0 is the scale along X, which shows that the pose's scale of 2 arrived
    // too.
    EXPECT_EQ(glm::length(glm::vec3(spheres[0].model[0])), 2.0f);
    EXPECT_EQ(glm::vec3(away->localToWorldMatrix()[3]), glm::vec3(100, 0, 0));
}

// Gathering keeps each renderer's world matrix and bounds from frame to frame; whatever
// changes after a first gathering must show in the next one.
TEST_F(DrawListScene, ARendererThatChangesAfterBeingGatheredIsDrawnAsItIsNow) {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50, 30, 0});
    sun->AddComponent<Light>()->SetShadowDistance(30.0f);
    struct Case {
        const char* name;
        // Runs after a first build has seen the renderer far away, so whatever it changes has to
        // replace data already kept.
        std::function<void(Transform& parent, MeshRenderer& r)> change;
        PrimitiveMesh mesh;       // the batch it should be drawn in
        glm::vec3 drawnAt;        // where it should be drawn
        bool casts = true;
    };
    // The renderer starts under a parent far out of view (and out of the shadow map).
    const Case cases[] = {
        {"its parent moves into view", [](Transform& p, MeshRenderer&) { p.SetPosition({0, 0, 0}); },
         PrimitiveMesh::Sphere, {0, 1, 0}},
        {"it moves into view itself", [](Transform&, MeshRenderer& r) { r.transform().SetPosition({1, 0, 2}); },
         PrimitiveMesh::Sphere, {1, 0, 2}},
        {"its parent turns it into view",
         [](Transform& p, MeshRenderer& r) {
             // The child ends at 100 * 0.02 = 2 along Z. Its position is read halfway, so a world
             // pose worked out at that moment must be dropped when the parent turns and shrinks
             // afterwards.
             p.SetPosition({0, 0, 0});
             r.transform().SetLocalPosition({0, 0, 100});
             (void)r.transform().position();
             p.SetLocalEulerAngles({0, 90, 0});  // +Z now points at +X: still out of view
             p.SetLocalEulerAngles({0, 0, 0});
             p.SetLocalScale(glm::vec3(0.02f));
         },
         PrimitiveMesh::Sphere, {0, 0, 2}},
        {"its shape's own pose brings it into view",
         [](Transform&, MeshRenderer& r) { r.SetMeshPose({-100, 0, 0}, glm::quat(1, 0, 0, 0), glm::vec3(1)); },
         PrimitiveMesh::Sphere, {0, 1, 0}},
        {"it changes shape once in view",
         [](Transform& p, MeshRenderer& r) {
             p.SetPosition({0, 0, 0});
             r.SetMesh(PrimitiveMesh::Cube);
         },
         PrimitiveMesh::Cube, {0, 1, 0}},
        {"it stops casting shadows once in view",
         [](Transform& p, MeshRenderer& r) {
             p.SetPosition({0, 0, 0});
             r.SetCastShadows(false);
         },
         PrimitiveMesh::Sphere, {0, 1, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = GameObject::Create("Parent");
        parent->transform().SetPosition({100, 0, 0});
        MeshRenderer* r = Shape("Part", PrimitiveMesh::Sphere, {0, 0, 0}, {0, 1, 0, 1});
        // The local position is set again after parenting, so the part stands 1 above its parent,
        // at {100, 1, 0}.
        r->transform().SetParent(&parent->transform(), false);
        r->transform().SetLocalPosition({0, 1, 0});
        // Besides checking the starting point, this is the first gathering, the one that stores
        // the old pose. Without it the case would prove nothing about stale data.
        ASSERT_EQ(Build().instanceCount(), 0);

        c.change(parent->transform(), *r);
        const DrawList list = Build();
        // Exactly this renderer must be worked out again, and the build on the next line must
        // reuse the result.
        EXPECT_EQ(list.renderersRebuilt, 1);
        EXPECT_EQ(Build().renderersRebuilt, 0) << "nothing moved since";
        const auto& drawn = list.opaque[static_cast<int>(c.mesh)];
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(Total(list.opaque), 1);
        ExpectNear(glm::vec3(drawn[0].model[3]), c.drawnAt);
        // Compared exactly, unlike the position above, as both matrices should come from the same
        // calculation.
        EXPECT_EQ(drawn[0].model, r->localToWorldMatrix()) << "drawn where the renderer says it is";
        EXPECT_EQ(Total(list.casters), c.casts ? 1 : 0);

        // Moves to 300, not back to 100, because the case with its own mesh pose shifts the shape
        // by -100 and would be in view again from there. The local position is reset since some
        // cases changed it.
        parent->transform().SetPosition({300, 0, 0});
        r->transform().SetLocalPosition({0, 1, 0});
        EXPECT_EQ(Build().instanceCount(), 0) << "and gone once it moves away again";
        Destroy(parent);
        // The frame lets the destroyed objects go before the next case counts its own.
        world.RunFrames(1);
    }
}

// Turning renderers off and on reshuffles what gathering keeps of them; each one still
// draws with its own pose and colour.
TEST_F(DrawListScene, RenderersTurnedOffAndOnKeepTheirOwnPoseAndColour) {
    // Four cubes at x = -1.5, -0.5, 0.5 and 1.5, with red at 0, 0.25, 0.5 and 0.75, so both pose
    // and colour identify a cube.
    std::vector<MeshRenderer*> shapes;
    for (int i = 0; i < 4; ++i)
        shapes.push_back(Shape("Shape", PrimitiveMesh::Cube, {i - 1.5f, 0, 0}, {0.25f * i, 0, 0, 1}));
    // Gathers all four first, so that the removals below disturb data already kept.
    Build();
    shapes[0]->SetEnabled(false);
    shapes[2]->gameObject().SetActive(false);
    // A build while two are off makes their removal take effect before one of them returns.
    Build();
    shapes[0]->SetEnabled(true);
    // Moved while coming back, so reusing its earlier pose would show.
    shapes[0]->transform().SetPosition({0, 2, 0});
    const DrawList list = Build();
    const auto& cubes = list.opaque[static_cast<int>(PrimitiveMesh::Cube)];
    ASSERT_EQ(cubes.size(), 3u);
    for (const MeshInstance& cube : cubes) {
        // Finds the owner by its exact matrix; no two shapes share a position, so at most one
        // matches. The colour must then belong to that same owner, which catches a pose paired
        // with another shape's material.
        const auto it = std::find_if(shapes.begin(), shapes.end(),
                                     [&](MeshRenderer* s) { return s->localToWorldMatrix() == cube.model; });
        ASSERT_NE(it, shapes.end()) << "drawn at " << cube.model[3].x << "," << cube.model[3].y;
        EXPECT_NE(*it, shapes[2]);
        EXPECT_EQ(cube.color, (*it)->drawnMaterial().color);
    }
}

TEST_F(DrawListScene, NothingIsGatheredWithoutACamera) {
    Shape("Box", PrimitiveMesh::Cube, {0, 0, 0});
    // The box is in plain view, so only the missing camera can explain an empty list.
    camera->SetEnabled(false);
    const DrawList list = Build();
    EXPECT_FALSE(list.hasCamera);
    EXPECT_EQ(list.instanceCount(), 0);
}

TEST_F(DrawListScene, ParticlesAreGatheredInWorldSpace) {
    struct Case {
        ParticleSimulationSpace space;
        glm::vec3 offset;  // what the system's pose adds to a particle's own position
    };
    // A local particle is stored relative to its system, so the system's position {2, 1, 0} is
    // added. A world particle already holds its final position and must not be moved again.
    for (const Case& c : {Case{ParticleSimulationSpace::Local, {2, 1, 0}}, Case{ParticleSimulationSpace::World, {0, 0, 0}}}) {
        GameObject* go = GameObject::Create("Sparks");
        go->transform().SetPosition({2, 1, 0});
        auto* system = go->AddComponent<ParticleSystem>();
        system->SetSimulationSpace(c.space);
        // With no rate and no speed, and with earlier particles cleared, Emit leaves exactly four
        // that stay still. No frame runs before the build, so the positions can be compared
        // exactly.
        system->SetRateOverTime(0.0f);
        system->SetStartSpeed(0.0f);
        system->SetStartColor({1, 0.5f, 0, 1});
        system->Stop();
        system->Clear();
        system->Emit(4);
        const DrawList list = Build();
        ASSERT_EQ(list.particles.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(list.particles[i].position, system->particles()[i].position + c.offset);
            EXPECT_EQ(list.particles[i].color, glm::vec4(1, 0.5f, 0, 1));
        }
        // Removes the system before the next case, whose count of four would otherwise include
        // these particles.
        Destroy(go);
        world.RunFrames(1);
    }
}

}  // namespace
