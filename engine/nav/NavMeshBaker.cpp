/*
 * Bakes walkable triangles and obstacle volumes into the bytes of a single Detour tile. Bake
 * checks the settings, voxelises the triangles into a heightfield, takes off blocked and too
 * narrow ground, and then goes from regions through contours to polygons with a height detail
 * mesh, which Detour packs. Each stage reads the result of the one before, so their order is
 * fixed, and intermediate results are dropped once no later stage reads them. The first failure
 * ends the bake with a step name and a reason, leaving the output empty.
 */
#include "engine/nav/NavMeshBaker.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

namespace engine {

namespace {

// Recast reports through its context; keep the last error so a failed step can say why.
class BakeContext final : public rcContext {
public:
    // Logging must stay on for doLog to be called; only the timers are turned off.
    BakeContext() : rcContext(true) { enableTimer(false); }
    std::string lastError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) lastError.assign(msg, static_cast<size_t>(len));
    }
};

// Deleters for unique_ptr, so that each early return in Bake frees the Recast objects built so
// far.
struct FreeHeightfield {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeContours {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct FreePolyMesh {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct FreeDetail {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

constexpr unsigned short kWalkableFlag = 1;
// Large enough for a few hundred metres of level at the finest sensible cell size,
// small enough that a typo in cellSize fails instead of eating the machine.
constexpr long long kMaxCells = 16ll * 1024 * 1024;

}  // namespace

// Detour allocates the tile with its own allocator, so the bytes must go back through dtFree
// rather than delete.
void NavTileData::Free::operator()(unsigned char* data) const { dtFree(data); }

// Returns an empty string when the settings are usable. The finite tests are needed because NaN
// would slip past the range comparisons and reach the float to int conversions in Bake.
std::string NavMeshBaker::CheckSettings(const NavBakeSettings& s) {
    auto finite = [](float v) { return std::isfinite(v); };
    if (!finite(s.cellSize) || s.cellSize <= 0.0f) return "cellSize must be above 0";
    if (!finite(s.cellHeight) || s.cellHeight <= 0.0f) return "cellHeight must be above 0";
    if (!finite(s.agentRadius) || s.agentRadius < 0.0f) return "agentRadius must not be negative";
    if (!finite(s.agentHeight) || s.agentHeight <= 0.0f) return "agentHeight must be above 0";
    if (!finite(s.maxClimb) || s.maxClimb < 0.0f) return "maxClimb must not be negative";
    if (!finite(s.maxSlopeDegrees) || s.maxSlopeDegrees < 0.0f || s.maxSlopeDegrees >= 90.0f)
        return "maxSlope must be at least 0 and below 90 degrees";
    // The compact heightfield stores clearance in 8 bits of cells.
    if (std::ceil(s.agentHeight / s.cellHeight) > 250.0f) return "agentHeight is more than 250 cellHeights";
    return {};
}

// `out` is emptied first and filled only after the last step succeeds. failedStep and error are
// written only on failure, so after a success they keep whatever the caller had in them.
bool NavMeshBaker::Bake(const NavBakeInput& in, NavTileData& out, std::string& failedStep, std::string& error) {
    out = {};
    const NavBakeSettings& s = in.settings;
    auto fail = [&](const char* step, std::string why) {
        failedStep = step;
        error = std::move(why);
        return false;
    };
    if (std::string bad = CheckSettings(s); !bad.empty()) return fail("settings", bad);
    if (in.triangles.empty() || in.vertices.empty()) return fail("gather", "there are no walkable triangles");

    const float* verts = &in.vertices[0].x;
    const int nv = static_cast<int>(in.vertices.size());
    const int nt = static_cast<int>(in.triangles.size() / 3);

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlopeDegrees;
    // Each rounding leans to the cautious side: more headroom, less climb, a wider margin. With
    // both cell sizes at 0.2, a height of 1.9, a climb of 0.5 and a radius of 0.5 become 10, 2 and
    // 3 cells.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    // Recast wants this in cells: 12 world units are 48 cells at cellSize 0.25.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Both areas count cells, so their real size changes with cellSize. At 0.25, isolated regions
    // under 4 square units are dropped, and those under 25 are merged into a neighbour where
    // possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Six is the most vertices per polygon that Detour accepts.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts, nv, cfg.bmin, cfg.bmax);
    // Recast rounds span tops up to the next cell; starting the grid just under a whole
    // cell below the lowest surface puts that surface (the usual flat floor) on a cell
    // boundary, so agents stand on it rather than up to a cell above it.
    cfg.bmin[1] -= cfg.ch * 0.99f;
    // Leaves headroom above the highest surface. At the bottom, with cellHeight 0.2 and the lowest
    // floor at 0, the grid starts at -0.198 and that floor rounds up to 0.002.
    cfg.bmax[1] += s.agentHeight;
    // Only the horizontal axes are tested, since a flat floor rightly has no vertical extent.
    if (!(cfg.bmax[0] - cfg.bmin[0] > 0.0f) || !(cfg.bmax[2] - cfg.bmin[2] > 0.0f))
        return fail("gather", "the walkable surface has no area");
    // Counted in double and checked before rcCalcGridSize converts to int. A 4096 x 4096 grid is
    // exactly kMaxCells and still passes; the limit per axis keeps cell coordinates within the 16
    // bits that the poly mesh stores.
    const double cellsX = std::ceil((cfg.bmax[0] - cfg.bmin[0]) / cfg.cs);
    const double cellsZ = std::ceil((cfg.bmax[2] - cfg.bmin[2]) / cfg.cs);
    if (cellsX * cellsZ > static_cast<double>(kMaxCells) || cellsX > 0xfffe || cellsZ > 0xfffe) {
        char why[160];
        std::snprintf(why, sizeof why, "%.0f x %.0f cells at cellSize %g is too many; raise cellSize", cellsX, cellsZ,
                      static_cast<double>(cfg.cs));
        return fail("grid", why);
    }
    // Spans hold their heights in a limited number of bits, and Recast would clamp anything
    // taller.
    if ((cfg.bmax[1] - cfg.bmin[1]) / cfg.ch >= static_cast<float>(RC_SPAN_MAX_HEIGHT))
        return fail("grid", "the level is too tall for its cellHeight; raise cellHeight");
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    BakeContext ctx;
    auto recastFail = [&](const char* step) {
        // A failed allocation logs nothing, so there may be no message to pass on.
        return fail(step, ctx.lastError.empty() ? std::string("Recast reported a failure") : ctx.lastError);
    };

    std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return recastFail("heightfield");

    // Triangles start as unwalkable and only those within the slope limit are marked. Steep ones
    // are still rasterized, so they block the space they fill.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, in.triangles.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nv, in.triangles.data(), areas.data(), nt, *solid, cfg.walkableClimb))
        return recastFail("rasterize");

    // This filter must come first: it makes low steps such as kerbs walkable and would otherwise
    // undo what the ledge filter removes.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, FreeCompact> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return recastFail("compact heightfield");
    solid.reset();

    // Obstacles go in before the erosion so agents keep their radius from them too.
    std::vector<float> poly;
    // Recast takes the footprint as a convex outline; fewer than three points enclose nothing.
    // With agentHeight 2, a volume from 1.5 to 3 blocks floors between -0.5 and 3.
    for (const NavObstacleVolume& o : in.obstacles) {
        if (o.footprintXZ.size() < 3) continue;
        poly.clear();
        for (const glm::vec2& p : o.footprintXZ) poly.insert(poly.end(), {p.x, o.minY, p.y});
        // Floors the agent would stand on with its head inside the volume count as blocked.
        rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(o.footprintXZ.size()), o.minY - s.agentHeight, o.maxY,
                             RC_NULL_AREA, *chf);
    }

    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return recastFail("erode");
    // rcBuildRegions grows its regions from this distance field, so it has to be built first.
    if (!rcBuildDistanceField(&ctx, *chf)) return recastFail("distance field");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return recastFail("regions");

    std::unique_ptr<rcContourSet, FreeContours> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return recastFail("contours");
    std::unique_ptr<rcPolyMesh, FreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return recastFail("poly mesh");
    if (pmesh->npolys == 0)
        return fail("poly mesh", "nothing walkable is left once obstacles and the agent radius are taken off");
    // Detour refuses this many vertices as well; testing here lets the error name the remedy.
    if (pmesh->nverts >= 0xffff) return fail("poly mesh", "too many vertices for one tile; raise cellSize");

    // Samples surface heights from the compact heightfield, which is why that is released only
    // afterwards.
    std::unique_ptr<rcPolyMeshDetail, FreeDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return recastFail("detail mesh");
    chf.reset();
    cset.reset();

    // Detour's default filter rejects polygons without flags.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_NULL_AREA ? 0 : kWalkableFlag;

    // The params only point into pmesh and dmesh, so both must outlive dtCreateNavMeshData. The
    // agent sizes are in world units here, unlike the cell counts in cfg.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    std::memcpy(params.bmin, pmesh->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, pmesh->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return fail("navmesh data", "Detour could not build the tile");
    // From here `out` owns the tile and frees it through its deleter.
    out.bytes.reset(data);
    out.size = size;
    out.polygonCount = pmesh->npolys;
    return true;
}

}  // namespace engine
