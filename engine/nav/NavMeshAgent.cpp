/*
 * Steps an object over the navigation mesh and caches its polygon, so an undisturbed agent needs
 * no search. Move and Shove share one path: Bind turns the object's position into a polygon and
 * mesh point, NavWorld slides that point, and Place writes it to the transform. The cache holds
 * for one bake version only; a rebake or a failed slide sends the next Bind to the search. _poly
 * and _meshPosition may be used only after Bind has succeeded.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/nav/CrowdSeparation.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/data/Schema.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/FrameProfile.h"

namespace engine {

namespace {

// Searches grow until something is found: a shove off the mesh lands near it; a
// teleport by other code can land anywhere in the level.
constexpr float kSearchGrowth[] = {1.0f, 8.0f, 64.0f};

}  // namespace

bool NavMeshAgent::Bind(const NavWorld& nav, const glm::vec3& here) {
    const glm::vec3 feet = here - glm::vec3(0.0f, _baseOffset, 0.0f);
    if (_placed && _bakeVersion == nav.bakeVersion() && nav.IsValid(_poly)) {
        // Exact comparison is intended: Place stored the position as the transform reports it, so
        // any difference means other code moved the object.
        if (here == _written) return true;
        // Nudged, but still over the same polygon: the nearest mesh point is straight
        // below, and the surface move puts it on the ground.
        if (nav.IsOverPoly(_poly, feet, _height)) {
            _meshPosition = feet;
            return true;
        }
    }
    // Cleared before the search, so if every box comes up empty the old polygon is not reused.
    _placed = false;
    // The default radius 0.5 gives a reach of 1 and horizontal extents of 1, 8 and 64; the 0.5
    // minimum keeps a zero radius from searching a box with no width.
    const float reach = std::max(_radius * 2.0f, 0.5f);
    for (float growth : kSearchGrowth) {
        const glm::vec3 extents(reach * growth, std::max(_height, nav.settings().agentHeight) * growth, reach * growth);
        NavWorld::PolyId poly = 0;
        glm::vec3 nearest;
        if (nav.FindNearest(feet, extents, poly, nearest)) {
            _poly = poly;
            _meshPosition = nearest;
            _bakeVersion = nav.bakeVersion();
            _placed = true;
            return true;
        }
    }
    return false;
}

void NavMeshAgent::Place(const glm::vec3& meshPosition) {
    _meshPosition = meshPosition;
    Transform& self = transform();
    self.SetPosition(meshPosition + glm::vec3(0.0f, _baseOffset, 0.0f));
    _written = self.position();  // read back: a child's world position goes through its parent
}

// All reasons share one remembered version, so a second reason under the same bake stays silent.
// No world counts as version 0, which still gets its warning because _reportedVersion starts at
// UINT32_MAX.
void NavMeshAgent::ReportStuck(const NavWorld* nav, const char* why) {
    const uint32_t version = nav ? nav->bakeVersion() : 0;
    if (_reportedVersion == version) return;
    _reportedVersion = version;
    Log::Warning("NavMeshAgent on '" + gameObject().name() + "' does not move: " + why);
}

bool NavMeshAgent::Move(const glm::vec3& offset) {
    if (!isActiveAndEnabled()) return false;
    FrameProfile::Scope profile(ProfileStage::Navigation);
    const NavWorld* nav = NavWorld::TryInstance();
    if (!nav || !nav->hasMesh()) {
        ReportStuck(nav, "there is no navigation mesh");
        return false;
    }
    if (!Bind(*nav, transform().position())) {
        ReportStuck(nav, "it is nowhere near the navigation mesh");
        return false;
    }
    glm::vec3 at = _meshPosition;
    if (!nav->MoveAlongSurface(_poly, at, at + glm::vec3(offset.x, 0.0f, offset.z))) {
        _placed = false;
        ReportStuck(nav, "the surface move failed");
        return false;
    }
    Place(at);
    // CrowdSeparation pushes only agents with a recent stamp. Shove leaves it alone, or a pushed
    // agent would count as walking and go on being pushed.
    _lastMoveFrame = Time::frameCount();
    return true;
}

void NavMeshAgent::Shove(const NavWorld& nav, const glm::vec3& offset) {
    if (!Bind(nav, transform().position())) return;
    glm::vec3 at = _meshPosition;
    if (!nav.MoveAlongSurface(_poly, at, at + glm::vec3(offset.x, 0.0f, offset.z))) {
        _placed = false;
        return;
    }
    Place(at);
}

void NavMeshAgent::JoinCrowd(bool join) {
    NavWorld* nav = NavWorld::TryInstance();
    if (!nav) return;
    if (join) nav->crowd().Add(*this);
    else nav->crowd().Remove(*this);
}

void NavMeshAgent::OnEnable() {
    if (_separation) JoinCrowd(true);
}

// Leaves whatever _separation says: the crowd keeps raw pointers, and Remove ignores an agent that
// is not in its list.
void NavMeshAgent::OnDisable() { JoinCrowd(false); }

void NavMeshAgent::SetSeparation(bool separate) {
    if (_separation == separate) return;
    _separation = separate;
    // An inactive agent only keeps the flag; OnEnable joins it later.
    if (isActiveAndEnabled()) JoinCrowd(separate);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    const NavWorld* nav = NavWorld::TryInstance();
    if (!nav || !nav->hasMesh()) return false;
    // Bind expects the object's origin and takes _baseOffset off again, so it is added here to
    // make `position` the feet.
    if (!Bind(*nav, position + glm::vec3(0.0f, _baseOffset, 0.0f))) return false;
    Place(_meshPosition);
    return true;
}

// Being const, it leaves the cache as it is, even when its own search finds a polygon.
bool NavMeshAgent::isOnNavMesh() const {
    const NavWorld* nav = NavWorld::TryInstance();
    if (!nav || !nav->hasMesh()) return false;
    const glm::vec3 here = transform().position();
    if (_placed && _bakeVersion == nav->bakeVersion() && here == _written && nav->IsValid(_poly)) return true;
    const glm::vec3 feet = here - glm::vec3(0.0f, _baseOffset, 0.0f);
    const float tolerance = 0.5f * _height;
    if (_placed && _bakeVersion == nav->bakeVersion() && nav->IsOverPoly(_poly, feet, tolerance)) return true;
    NavWorld::PolyId poly = 0;
    glm::vec3 nearest;
    bool over = false;
    if (!nav->FindNearest(feet, glm::vec3(_radius, tolerance, _radius), poly, nearest, &over)) return false;
    // The search box reaches _radius sideways and may find a polygon beside the feet, hence the
    // test of `over`. At height 2 the ground may be up to 1 above or below.
    return over && std::abs(nearest.y - feet.y) <= tolerance;
}

void NavMeshAgent::Describe(SchemaBuilder<NavMeshAgent> schema) {
    schema.Field("speed", &NavMeshAgent::_speed)
        .Field("radius", &NavMeshAgent::_radius)
        .Field("height", &NavMeshAgent::_height)
        .Field("baseOffset", &NavMeshAgent::_baseOffset)
        .Field("separation", &NavMeshAgent::_separation)
        .Check([](const NavMeshAgent& a, LoadContext& ctx, const std::string& p) {
            // Written as negated comparisons so that NaN, which fails every comparison, is
            // reported too.
            if (!(a._speed >= 0.0f)) ctx.Error(p + "/speed", "must be at least " + std::to_string(0.0f));
            if (!(a._radius >= 0.0f)) ctx.Error(p + "/radius", "must be at least " + std::to_string(0.0f));
            if (!(a._height > 0.0f)) ctx.Error(p + "/height", "must be above " + std::to_string(0.0f));
        });
}

}  // namespace engine
