#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/nav/CrowdSeparation.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/nav/NavMeshCache.h"

namespace engine {

class Scene;

/// The navigation mesh of the loaded level. One lives per world. The mesh is baked
/// from the surfaces and obstacles of every loaded scene each time a scene loads.
class NavWorld {
public:
    /// A polygon of the current mesh; 0 is none.
    using PolyId = uint64_t;

    NavWorld();
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;
    static NavWorld* TryInstance() { return _instance; }

    /// After the scene's objects ran Awake and OnEnable, before its first frame. Bakes
    /// the active and persistent scenes' surfaces; a failure is logged naming `scene`
    /// and leaves the world without a mesh.
    void OnSceneLoaded(Scene& scene);

    /// Fixed step, after FixedUpdate and before physics: the crowd's push.
    void SeparateCrowd() { _crowd.Step(*this); }
    /// The agents that push each other apart.
    CrowdSeparation& crowd() { return _crowd; }

    bool hasMesh() const;
    /// Changes with every bake, so holders of polygon ids can tell theirs went stale.
    uint32_t bakeVersion() const { return _bakeVersion; }
    /// The settings of the current mesh (defaults when there is none).
    const NavBakeSettings& settings() const { return _settings; }
    int polygonCount() const { return _polygonCount; }
    double lastBakeMilliseconds() const { return _lastBakeMs; }
    /// Whether the last mesh came from the cache rather than a bake.
    bool lastBakeCached() const { return _lastBakeCached; }
    /// Tiles of levels baked before, by their exact input.
    NavMeshCache& cache() { return _cache; }
    /// Empty after a good bake; otherwise the logged reason.
    const std::string& lastBakeError() const { return _lastBakeError; }

    /// The nearest point of the mesh within `maxDistance` of `position`.
    bool SamplePosition(const glm::vec3& position, float maxDistance, glm::vec3& out) const;
    /// The corners of the shortest walk from `from` to `to` (both ends included). False
    /// when either end is off the mesh or `to` cannot be reached.
    bool FindPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) const;

    // ---- used by NavMeshAgent ----
    bool IsValid(PolyId poly) const;
    /// The polygon nearest `position` inside the box of `halfExtents`; `over` tells
    /// whether `position` lies above or below it rather than beside it.
    bool FindNearest(const glm::vec3& position, const glm::vec3& halfExtents, PolyId& poly, glm::vec3& nearest,
                     bool* over = nullptr) const;
    /// Whether `position` lies over or under `poly` (a valid one), within
    /// `verticalTolerance` of its corners' heights. Much cheaper than a nearest search.
    bool IsOverPoly(PolyId poly, const glm::vec3& position, float verticalTolerance) const;
    /// Slides from `position` on `poly` toward `target` along the surface, stopping at
    /// and sliding along edges; updates both and puts `position` on the ground.
    bool MoveAlongSurface(PolyId& poly, glm::vec3& position, const glm::vec3& target) const;

private:
    struct Mesh;

    void Bake(const std::string& sceneName);
    /// The tile as a mesh (taking its bytes), or null if Detour refuses it.
    static std::unique_ptr<Mesh> MakeMesh(NavTileData& tile);
    void Fail(const std::string& sceneName, const std::string& why);

    static inline NavWorld* _instance = nullptr;

    std::unique_ptr<Mesh> _mesh;
    CrowdSeparation _crowd;
    NavBakeSettings _settings;
    uint32_t _bakeVersion = 0;
    int _polygonCount = 0;
    double _lastBakeMs = 0.0;
    bool _lastBakeCached = false;
    NavMeshCache _cache;
    std::string _lastBakeError;
};

}  // namespace engine
