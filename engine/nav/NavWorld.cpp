/*
 * Owns the navigation mesh of the loaded scene and answers queries against it. Bake gathers the
 * enabled surfaces and obstacles into one input, takes the tile from the cache or has it baked,
 * and installs the mesh only once both the Detour navmesh and its query object are ready. A failed
 * bake therefore leaves no mesh, and the queries then return false. Polygon ids found by
 * FindNearest are carried from call to call by MoveAlongSurface; they belong to the mesh that gave
 * them, and every Bake drops that mesh and raises the version.
 */
#include "engine/nav/NavWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

// Ids are cast to and from Detour's own reference type, which can be built 64 bits wide; a
// narrower PolyId would lose bits.
static_assert(sizeof(dtPolyRef) <= sizeof(NavWorld::PolyId));

namespace {

constexpr int kMaxQueryNodes = 2048;
// Bounds both the polygons of a path and its corner points. A route through more polygons is cut
// short by Detour and so fails FindPath's test for the end polygon.
constexpr int kMaxPathPolys = 256;
// A surface move looks only at the polygons near its segment, so long moves go in
// steps short enough to cross a handful of small polygons each.
constexpr float kMaxMoveStep = 0.5f;

// Compares exactly, so settings that differ by a rounding error count as different; Bake merely
// warns about that.
bool SameSettings(const NavBakeSettings& a, const NavBakeSettings& b) {
    return a.agentRadius == b.agentRadius && a.agentHeight == b.agentHeight && a.cellSize == b.cellSize &&
           a.cellHeight == b.cellHeight && a.maxClimb == b.maxClimb && a.maxSlopeDegrees == b.maxSlopeDegrees;
}

}  // namespace

// Owns both Detour objects, which may still be null while it is being set up.
struct NavWorld::Mesh {
    dtNavMesh* nav = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;  // the default: every polygon with a flag, all costs 1
    // By polygon of the single tile: the height of a polygon whose corners and detail
    // points all lie at one height, NaN for any other. Detour's height query on such a
    // polygon can only answer that height, and most of a level's ground is flat.
    std::vector<float> flatHeights;

    void FindFlatPolygons();
    /// Whether `p` lies inside the polygon seen from above (Detour's own test).
    bool Contains(dtPolyRef ref, const glm::vec3& p) const {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        // Looks the reference up with validation, so one that does not fit this mesh gives false
        // instead of a bad read.
        if (dtStatusFailed(nav->getTileAndPolyByRef(ref, &tile, &poly))) return false;
        float corners[DT_VERTS_PER_POLYGON * 3];
        // A polygon holds indices into the tile's vertices, while the point test wants its corners
        // packed side by side.
        for (int i = 0; i < poly->vertCount; ++i) dtVcopy(&corners[i * 3], &tile->verts[poly->verts[i] * 3]);
        return dtPointInPolygon(&p.x, corners, poly->vertCount);
    }
    bool FlatHeight(dtPolyRef ref, float& height) const {
        unsigned int salt = 0, tileIndex = 0, polyIndex = 0;
        nav->decodePolyId(ref, salt, tileIndex, polyIndex);
        // False means "ask Detour", not an error: the table is empty for meshes it does not cover,
        // and NaN marks a polygon that is not flat.
        if (tileIndex != 0 || polyIndex >= flatHeights.size() || std::isnan(flatHeights[polyIndex])) return false;
        height = flatHeights[polyIndex];
        return true;
    }

    ~Mesh() {
        // The query refers to the navmesh, so it goes first. Both calls accept null, as happens
        // when setup stopped halfway.
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(nav);
    }
};

// Fills the table once, when the mesh is made; it holds as long as the tile's vertices do not
// change.
void NavWorld::Mesh::FindFlatPolygons() {
    flatHeights.clear();
    // The cast selects Detour's public const getTile; the non-const overload is private.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(nav)->getTile(0);
    // Several tiles, or polygons without detail meshes, keep to Detour's own query.
    if (nav->getMaxTiles() != 1 || !tile || !tile->header || tile->header->detailMeshCount != tile->header->polyCount)
        return;
    flatHeights.assign(static_cast<size_t>(tile->header->polyCount), NAN);
    for (int i = 0; i < tile->header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        // Off-mesh connections are not ground and keep the NaN they were given above.
        if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount == 0) continue;
        const float height = tile->verts[poly.verts[0] * 3 + 1];
        bool flat = true;
        // Compared without tolerance, because the single stored height has to be exact: corners at
        // 0.10 and 0.15 leave the polygon to Detour.
        for (int k = 0; k < poly.vertCount; ++k) flat = flat && tile->verts[poly.verts[k] * 3 + 1] == height;
        const dtPolyDetail& detail = tile->detailMeshes[i];
        // The detail range lists only points added beyond the polygon's own corners, which is why
        // the corners are tested separately above.
        for (unsigned k = 0; k < detail.vertCount; ++k)
            flat = flat && tile->detailVerts[(detail.vertBase + k) * 3 + 1] == height;
        // Detour's interpolation adds a zero to the corner height, which turns a -0 into 0.
        if (flat) flatHeights[static_cast<size_t>(i)] = height + 0.0f;
    }
}

NavWorld::NavWorld() { _instance = this; }
NavWorld::~NavWorld() {
    // A newer NavWorld may have taken over as the instance, and destroying an older one must not
    // clear it.
    if (_instance == this) _instance = nullptr;
}

bool NavWorld::hasMesh() const { return _mesh != nullptr; }

void NavWorld::OnSceneLoaded(Scene& scene) { Bake(scene.name()); }

// Only records and logs the reason; the caller must return by itself.
void NavWorld::Fail(const std::string& sceneName, const std::string& why) {
    _lastBakeError = "navigation: scene '" + sceneName + "': " + why + "; agents will not move";
    Log::Error(_lastBakeError);
}

void NavWorld::Bake(const std::string& sceneName) {
    const auto started = std::chrono::steady_clock::now();
    // The old mesh goes and the version rises before anything can fail, so no outcome leaves the
    // previous scene's mesh in use and ids held from it can be recognised as stale.
    _mesh.reset();
    ++_bakeVersion;
    _polygonCount = 0;
    _lastBakeError.clear();
    _settings = {};
    if (!SceneManager::TryInstance()) return;

    std::vector<NavMeshSurface*> surfaces;
    for (NavMeshSurface* s : FindObjectsOfType<NavMeshSurface>())
        if (s->enabled()) surfaces.push_back(s);
    // Having no surface is normal for a scene without agents, so it stays silent then and is an
    // error only when agents need a mesh.
    if (surfaces.empty()) {
        const size_t agents = FindObjectsOfType<NavMeshAgent>().size();
        if (agents > 0)
            Fail(sceneName, "gather: no NavMeshSurface to bake, but " + std::to_string(agents) +
                                " NavMeshAgent(s) need a navigation mesh");
        return;
    }

    NavBakeInput input;
    // The first enabled surface decides for the whole mesh, so the order in which objects are
    // found matters when settings differ.
    input.settings = surfaces.front()->bakeSettings();
    for (NavMeshSurface* s : surfaces) {
        if (!SameSettings(s->bakeSettings(), input.settings))
            Log::Warning("navigation: scene '" + sceneName + "': surface '" + s->gameObject().name() +
                         "' has other bake settings than '" + surfaces.front()->gameObject().name() +
                         "'; one mesh uses the first surface's");
        std::string why;
        // A surface that cannot be used is left out and the bake goes on with the rest.
        if (!s->AppendTriangles(input.vertices, input.triangles, why))
            Log::Error("navigation: scene '" + sceneName + "': gather: surface '" + s->gameObject().name() +
                       "' is left out: " + why);
    }
    for (NavMeshObstacle* o : FindObjectsOfType<NavMeshObstacle>()) {
        if (!o->enabled()) continue;
        NavObstacleVolume volume;
        if (o->WorldVolume(volume))
            input.obstacles.push_back(std::move(volume));
        else
            Log::Warning("navigation: scene '" + sceneName + "': obstacle '" + o->gameObject().name() +
                         "' has no volume and blocks nothing");
    }

    // A level opened before with the same surfaces, obstacles and settings reuses its
    // tile; anything else bakes afresh.
    const std::string key = NavMeshCache::Key(input);
    NavTileData tile;
    bool fromCache = _cache.Find(key, tile);
    std::unique_ptr<Mesh> mesh;
    if (fromCache) {
        // Detour may refuse a cached tile even though its key and checksum matched; it is then
        // dropped and baked again like a miss.
        mesh = MakeMesh(tile);
        if (!mesh) {
            fromCache = false;
            tile = {};
        }
    }
    if (!fromCache) {
        std::string step, why;
        if (!NavMeshBaker::Bake(input, tile, step, why)) {
            Fail(sceneName, "bake failed at " + step + ": " + why);
            return;
        }
        // Must come before MakeMesh, which hands the bytes over to Detour; afterwards Store would
        // find an empty tile and keep nothing.
        _cache.Store(key, tile);
        mesh = MakeMesh(tile);
        if (!mesh) {
            Fail(sceneName, "bake failed at navmesh init: Detour refused the tile");
            return;
        }
    }
    mesh->query = dtAllocNavMeshQuery();
    if (!mesh->query || dtStatusFailed(mesh->query->init(mesh->nav, kMaxQueryNodes))) {
        Fail(sceneName, "bake failed at navmesh query: Detour could not set up queries");
        return;
    }
    _lastBakeCached = fromCache;
    // Installed only now that queries work, so a non-null _mesh implies a usable query object.
    _mesh = std::move(mesh);
    _settings = input.settings;
    _polygonCount = tile.polygonCount;
    _lastBakeMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    Log::Info("navigation: scene '" + sceneName + "': " + (fromCache ? "took " : "baked ") +
              std::to_string(_polygonCount) + (fromCache ? " polygons from the cache in " : " polygons in ") +
              std::to_string(static_cast<int>(std::lround(_lastBakeMs))) + " ms");
}

// On success the tile's memory passes to Detour, because DT_TILE_FREE_DATA makes the navmesh free
// it. On failure null is returned and `tile` still owns the bytes. Its polygon count stays
// readable either way.
std::unique_ptr<NavWorld::Mesh> NavWorld::MakeMesh(NavTileData& tile) {
    auto mesh = std::make_unique<Mesh>();
    mesh->nav = dtAllocNavMesh();
    if (!mesh->nav || dtStatusFailed(mesh->nav->init(tile.bytes.get(), tile.size, DT_TILE_FREE_DATA))) return nullptr;
    tile.bytes.release();  // the navmesh frees it now
    mesh->FindFlatPolygons();
    return mesh;
}

// Checks that the reference fits the current mesh, not that it came from it: an id kept across a
// bake can happen to fit the new one, so compare the bake version as well.
bool NavWorld::IsValid(PolyId poly) const {
    return _mesh && poly != 0 && _mesh->nav->isValidPolyRef(static_cast<dtPolyRef>(poly));
}

// Searches the box that reaches `halfExtents` to each side of the position. On failure `poly` is
// 0, while `nearest` and `over` are left as they were.
bool NavWorld::FindNearest(const glm::vec3& position, const glm::vec3& halfExtents, PolyId& poly, glm::vec3& nearest,
                           bool* over) const {
    poly = 0;
    if (!_mesh) return false;
    dtPolyRef ref = 0;
    float pt[3];
    bool isOver = false;
    // Detour reports success even when the box holds no polygon, so the zero reference has to be
    // tested too.
    if (dtStatusFailed(_mesh->query->findNearestPoly(&position.x, &halfExtents.x, &_mesh->filter, &ref, pt, &isOver)) ||
        ref == 0)
        return false;
    poly = ref;
    nearest = {pt[0], pt[1], pt[2]};
    if (over) *over = isOver;
    return true;
}

bool NavWorld::IsOverPoly(PolyId poly, const glm::vec3& position, float verticalTolerance) const {
    if (!_mesh) return false;
    const dtMeshTile* tile = nullptr;
    const dtPoly* p = nullptr;
    if (dtStatusFailed(_mesh->nav->getTileAndPolyByRef(static_cast<dtPolyRef>(poly), &tile, &p))) return false;
    float corners[DT_VERTS_PER_POLYGON * 3];
    float low = INFINITY, high = -INFINITY;
    for (int i = 0; i < p->vertCount; ++i) {
        const float* v = &tile->verts[p->verts[i] * 3];
        corners[i * 3] = v[0];
        corners[i * 3 + 1] = v[1];
        corners[i * 3 + 2] = v[2];
        low = std::min(low, v[1]);
        high = std::max(high, v[1]);
    }
    // The height is checked against the range of the corners, widened by the tolerance: corners
    // from 1.0 to 1.4 with a tolerance of 0.2 accept a y from 0.8 to 1.6.
    if (position.y < low - verticalTolerance || position.y > high + verticalTolerance) return false;
    return dtPointInPolygon(&position.x, corners, p->vertCount);
}

// Walks toward the target over the ground plane in short steps, then sets the height from the
// polygon it ended on. `poly` and `position` are written together at the very end, so a failed
// call leaves both unchanged.
bool NavWorld::MoveAlongSurface(PolyId& poly, glm::vec3& position, const glm::vec3& target) const {
    if (!_mesh || poly == 0) return false;
    const dtNavMeshQuery& q = *_mesh->query;
    dtPolyRef ref = static_cast<dtPolyRef>(poly);
    glm::vec3 at = position;
    const glm::vec3 delta(target.x - at.x, 0.0f, target.z - at.z);
    const float length = glm::length(delta);
    if (!std::isfinite(length) || length > kMaxMoveStep * 4096.0f) return false;  // a NaN or a 2 km leap is a bug upstream
    // A move of 1.2 becomes three steps of 0.4. At least one step runs even for a zero move, and
    // the height is refreshed then too.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kMaxMoveStep)));
    for (int i = 1; i <= steps; ++i) {
        const glm::vec3 goal = position + delta * (static_cast<float>(i) / static_cast<float>(steps));
        // Detour's search starts with this very test and, when the goal lies in the start
        // polygon, answers the goal itself: most steps of a walk end where they began, and
        // the search around it costs several times the test.
        if (_mesh->Contains(ref, goal)) {
            // The goal is inside the current polygon, so `ref` stays as it is.
            at = goal;
            continue;
        }
        dtPolyRef visited[16];
        int visitedCount = 0;
        float result[3];
        if (dtStatusFailed(q.moveAlongSurface(ref, &at.x, &goal.x, &_mesh->filter, result, visited, &visitedCount, 16)))
            return false;
        // Goals stay on the original line, so a mover stopped by a wall keeps sliding
        // along it toward the later ones.
        if (visitedCount > 0) ref = visited[visitedCount - 1];
        at = {result[0], result[1], result[2]};
    }
    float h = 0.0f;
    // Detour's surface move does not put its result at ground height, so y is set here: from the
    // flat table, else from the detail mesh, else from the closest point on the polygon, which
    // also serves a point just outside its edge.
    if (_mesh->FlatHeight(ref, h)) {
        at.y = h;
    } else if (dtStatusSucceed(q.getPolyHeight(ref, &at.x, &h))) {
        at.y = h;
    } else {
        float closest[3];
        bool over = false;
        if (dtStatusSucceed(q.closestPointOnPoly(ref, &at.x, closest, &over))) at.y = closest[1];
    }
    poly = ref;
    position = at;
    return true;
}

bool NavWorld::SamplePosition(const glm::vec3& position, float maxDistance, glm::vec3& out) const {
    // The negated comparison refuses a NaN distance as well as a negative one.
    if (!_mesh || !(maxDistance >= 0.0f)) return false;
    PolyId poly = 0;
    glm::vec3 nearest;
    // Keeps the search box from having no volume when the distance is 0; the distance test below
    // still applies the caller's value.
    const glm::vec3 extents(std::max(maxDistance, 1e-3f));
    if (!FindNearest(position, extents, poly, nearest)) return false;
    // The search covers a box whose corners lie farther out than its sides: with a distance of 1
    // they are about 1.73 away, so the true distance is checked.
    if (glm::distance(nearest, position) > maxDistance) return false;
    out = nearest;
    return true;
}

// Snaps both ends to the mesh, finds the polygons between them and pulls the route tight into
// corner points. `corners` is emptied first, so failure leaves it empty.
bool NavWorld::FindPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) const {
    corners.clear();
    if (!_mesh) return false;
    // Looks at least 1 unit sideways and farther for wide agents: a radius of 0.5 gives 1, a
    // radius of 0.8 gives 1.6.
    const glm::vec3 extents(std::max(1.0f, 2.0f * _settings.agentRadius), _settings.agentHeight,
                            std::max(1.0f, 2.0f * _settings.agentRadius));
    PolyId startPoly = 0, endPoly = 0;
    glm::vec3 start, end;
    if (!FindNearest(from, extents, startPoly, start) || !FindNearest(to, extents, endPoly, end)) return false;
    dtPolyRef path[kMaxPathPolys];
    int count = 0;
    const dtNavMeshQuery& q = *_mesh->query;
    // For an unreachable end Detour succeeds with a path to the nearest polygon it could reach.
    // Comparing the last polygon with the end polygon turns such a partial path into a failure.
    if (dtStatusFailed(q.findPath(static_cast<dtPolyRef>(startPoly), static_cast<dtPolyRef>(endPoly), &start.x, &end.x,
                                  &_mesh->filter, path, &count, kMaxPathPolys)) ||
        count == 0 || path[count - 1] != static_cast<dtPolyRef>(endPoly))
        return false;
    float points[kMaxPathPolys * 3];
    int pointCount = 0;
    // Flags and polygon references per corner are not needed, so null is passed for both.
    if (dtStatusFailed(q.findStraightPath(&start.x, &end.x, path, count, points, nullptr, nullptr, &pointCount,
                                          kMaxPathPolys)))
        return false;
    for (int i = 0; i < pointCount; ++i) corners.push_back({points[i * 3], points[i * 3 + 1], points[i * 3 + 2]});
    return !corners.empty();
}

}  // namespace engine
