#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {

class Collider;
class PhysicsScene;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
};

/// The Bullet world of the loaded scenes. One lives per world.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    static PhysicsWorld* TryInstance() { return _instance; }
    /// The live world's Bullet scene, or null when there is no world (components outliving it).
    static PhysicsScene* TryScene() { return _instance ? _instance->_scene.get() : nullptr; }

    /// Frame step 2, after FixedUpdate: syncs moved colliders in, steps, writes bodies
    /// back, then raises trigger and collision callbacks.
    void Step(float fixedSeconds);

    /// Reads build.json's "physics" section: {"layers": [names by index], "ignore":
    /// [[layer, layer], ...], "gravity": [x, y, z]}. False, with every fault as
    /// "`where`/field: what is wrong" lines in `error`, and nothing applied.
    bool Configure(const nlohmann::json& section, std::string& error,
                   const std::string& where = "build.json: /physics");

    // ---- layers ----
    const PhysicsLayers& layers() const { return _layers; }
    void SetLayerName(int layer, std::string name) { _layers.SetName(layer, std::move(name)); }
    /// Objects on layers a and b stop (or start again) touching and reporting each other.
    void IgnoreLayerCollision(int a, int b, bool ignore = true) { _layers.SetIgnore(a, b, ignore); }
    bool GetIgnoreLayerCollision(int a, int b) const { return _layers.Ignores(a, b); }

    void SetGravity(const glm::vec3& gravity);
    glm::vec3 gravity() const;

    // ---- queries ----
    // They see colliders as the last step (or SyncTransforms) placed them, plus every
    // collider enabled since; a compound body's parts count as the body's layer.

    /// Enabled colliders of active objects that touch the sphere, each once, in
    /// instance id order.
    std::vector<Collider*> OverlapSphere(const glm::vec3& centre, float radius,
                                         uint32_t layerMask = LayerMask::kEverything, bool hitTriggers = true);
    /// The nearest collider hit along the ray.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance = 1e6f,
                 uint32_t layerMask = LayerMask::kEverything, bool hitTriggers = true);
    /// Moves everything to its transform now instead of at the next step.
    void SyncTransforms();

    /// The Bullet side, for the physics folder's own components.
    PhysicsScene& scene() { return *_scene; }
    int bodyCount() const;
    /// Collider pairs in contact after the last step.
    int contactPairCount() const;

private:
    static inline PhysicsWorld* _instance = nullptr;
    PhysicsLayers _layers;
    std::unique_ptr<PhysicsScene> _scene;
};

}  // namespace engine
