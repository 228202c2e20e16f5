// The renderer's CPU side (gathering the draw list) on a crowded level, and whole frames
// on the software GL device to show that draw calls do not grow with the crowd.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/window/Window.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

// Level calls this once per colour, and the parts then share the resulting material rather than
// each holding a copy.
std::shared_ptr<const Material> Colour(glm::vec4 rgba) {
    auto m = std::make_shared<Material>();
    m->color = rgba;
    return m;
}

/// Zombies of three parts (body with three material slots, head, arms), brains and
/// particle systems spread over a level seen from the game's high camera.
struct Level {
    // The root objects only; moving a root carries its body, head and arms along, since they are
    // its children.
    std::vector<GameObject*> zombies;

    explicit Level(int zombieCount, int brainCount = 300, int particleSystems = 200) {
        GameObject* eye = GameObject::Create("Camera");
        eye->transform().SetPosition({0, 18, -22});
        eye->transform().LookAt({0, 0, 6});
        eye->AddComponent<Camera>();
        GameObject* sun = GameObject::Create("Sun");
        sun->transform().SetEulerAngles({50, -30, 0});
        sun->AddComponent<Light>();

        const auto skin = Colour({0.4f, 0.7f, 0.3f, 1}), cloth = Colour({0.3f, 0.3f, 0.6f, 1}),
                   dark = Colour({0.2f, 0.2f, 0.2f, 1}), brain = Colour({0.9f, 0.5f, 0.6f, 1});
        // Adds one child with its own mesh, placed in the parent's local space. The slot is a
        // zero-based index into the materials, so the body's slot 1 of dark, cloth and skin draws
        // cloth.
        auto part = [](GameObject* parent, const char* name, PrimitiveMesh mesh, glm::vec3 at, glm::vec3 scale,
                       std::vector<MeshRenderer::MaterialRef> materials, int slot) {
            GameObject* go = GameObject::Create(name);
            go->transform().SetParent(&parent->transform(), false);
            go->transform().SetLocalPosition(at);
            go->transform().SetLocalScale(scale);
            auto* r = go->AddComponent<MeshRenderer>();
            r->SetMesh(mesh);
            r->SetMaterials(std::move(materials));
            r->SetDrawnSlot(slot);
        };
        for (int i = 0; i < zombieCount; ++i) {
            GameObject* z = GameObject::Create("Zombie");
            // Rows of 40, centred near x = 0 and running away from the camera: zombie 95 is in
            // column 15, row 2, at x = -5, z = 2.4. A larger count adds depth, not width, reaching
            // z = 74.4 for 2,500.
            z->transform().SetPosition({(i % 40) * 1.0f - 20.0f, 0, (i / 40) * 1.2f});
            part(z, "Body", PrimitiveMesh::Capsule, {0, 1, 0}, {0.6f, 0.5f, 0.6f}, {dark, cloth, skin}, 1);
            part(z, "Head", PrimitiveMesh::Sphere, {0, 1.7f, 0}, glm::vec3(0.45f), {skin}, 0);
            part(z, "Arms", PrimitiveMesh::Cube, {0, 1.2f, 0.3f}, {0.9f, 0.15f, 0.5f}, {skin}, 0);
            zombies.push_back(z);
        }
        for (int i = 0; i < brainCount; ++i) {
            GameObject* b = GameObject::Create("Brain");
            // Ten rows of 30 between the camera and the horde, from z = -3 to -7.5, so they do not
            // mix with the zombies' rows.
            b->transform().SetPosition({(i % 30) * 1.3f - 19.0f, 0.2f, -3.0f - (i / 30) * 0.5f});
            b->transform().SetLocalScale(glm::vec3(0.3f));
            auto* r = b->AddComponent<MeshRenderer>();
            r->SetMesh(PrimitiveMesh::Sphere);
            r->SetMaterials({brain});
        }
        for (int i = 0; i < particleSystems; ++i) {
            GameObject* p = GameObject::Create("Blood");
            p->transform().SetPosition({(i % 20) * 2.0f - 20.0f, 1.0f, (i / 20) * 3.0f});
            auto* system = p->AddComponent<ParticleSystem>();
            // With no continuous emission and the system stopped, the particles come from the
            // single burst of 12 below, 2,400 over the default 200 systems.
            system->SetRateOverTime(0.0f);
            // Alternates the two simulation spaces, so that gathering goes through both kinds.
            system->SetSimulationSpace(i % 2 ? ParticleSimulationSpace::World : ParticleSimulationSpace::Local);
            system->Stop();
            system->Emit(12);
        }
    }
};

// Reads whatever list was gathered last, so the counters describe a single frame and not a sum
// over the iterations.
void CountersFrom(benchmark::State& state, const DrawList& list) {
    state.counters["instances"] = static_cast<double>(list.instanceCount());
    state.counters["particles"] = static_cast<double>(list.particles.size());
    state.counters["culled"] = static_cast<double>(list.renderersCulled);
    state.counters["rebuilt"] = static_cast<double>(list.renderersRebuilt);
}

void BM_BuildDrawList(benchmark::State& state) {
    World world;
    Level level(static_cast<int>(state.range(0)));
    // Kept outside the loop, so each iteration refills the same list as a running game would, and
    // does not start from an empty one.
    DrawList list;
    for (auto _ : state) {
        // The ratio is that of the 540 x 960 portrait window which BM_DrawFrame opens, so both
        // benchmarks look at the level through the same shape of view.
        BuildDrawList(list, 540.0f / 960.0f, Renderer::kShadowMapSize);
        // Makes the result count as used, so the compiler cannot drop the work that produced it.
        benchmark::DoNotOptimize(list.opaque[0].data());
    }
    CountersFrom(state, list);
}
BENCHMARK(BM_BuildDrawList)->Arg(100)->Arg(1000)->Arg(2500)->Unit(benchmark::kMicrosecond);

// Every zombie walked this frame, so every part's world matrix is built again while
// gathering (a standing crowd keeps them from frame to frame).
void BM_BuildDrawListAllMoving(benchmark::State& state) {
    World world;
    Level level(static_cast<int>(state.range(0)));
    DrawList list;
    float step = 0.05f;
    for (auto _ : state) {
        step = -step;  // back and forth, so the crowd stays where the camera sees it
        // Moving the crowd is set-up for the frame, so it is kept off the clock; only the
        // gathering that follows is timed.
        state.PauseTiming();
        for (GameObject* z : level.zombies) z->transform().SetLocalPosition(z->transform().localPosition() + glm::vec3(0, 0, step));
        state.ResumeTiming();
        BuildDrawList(list, 540.0f / 960.0f, Renderer::kShadowMapSize);
        benchmark::DoNotOptimize(list.opaque[0].data());
    }
    CountersFrom(state, list);
}
BENCHMARK(BM_BuildDrawListAllMoving)->Arg(1000)->Arg(2500)->Unit(benchmark::kMicrosecond);

// A whole frame on Mesa's software device (offscreen, no display needed).
void BM_DrawFrame(benchmark::State& state) {
    // The last argument of 0 keeps a value already set in the environment, so a caller can choose
    // another driver. All three have to be set before the window opens, because SDL and Mesa read
    // them while creating the video device and the context.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 0);
    setenv("MESA_GLSL_VERSION_OVERRIDE", "330", 0);
    World world;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(540, 960, error);
    // On a machine without usable GL the benchmark reports the reason and ends before the timed
    // loop, leaving the other benchmarks to run.
    if (!window) {
        state.SkipWithError(("no GL: " + error).c_str());
        return;
    }
    Application::SetVSyncCount(0);  // measure drawing, not the display
    // Created after the window, whose GL context it draws with.
    auto renderer = std::make_unique<Renderer>();
    Level level(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        renderer->Draw(window->drawableWidth(), window->drawableHeight());
        window->Present();
    }
    // Compare this figure between the 100 and 1,000 zombie runs: it should stay about level while
    // the instance count grows.
    state.counters["drawCalls"] = renderer->lastDrawCalls();
    CountersFrom(state, renderer->lastDrawList());
    // Released while the window and its context are still alive, and only after the counters above
    // have read its last draw list.
    renderer.reset();
}
// A small fixed count, since a software-rendered frame is slow and the draw call figure does not
// need many samples.
BENCHMARK(BM_DrawFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
