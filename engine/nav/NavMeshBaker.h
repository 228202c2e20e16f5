#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

/// How the walkable surface is voxelised and shrunk for the agents that use it.
struct NavBakeSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    /// Horizontal voxel size: finer follows edges closer but bakes slower.
    float cellSize = 0.2f;
    /// Vertical voxel size; ground heights on the mesh are good to about this much.
    float cellHeight = 0.05f;
    float maxClimb = 0.4f;
    float maxSlopeDegrees = 45.0f;
};

/// A volume that no agent may stand in: a convex footprint on the ground plane, from
/// minY to maxY.
struct NavObstacleVolume {
    std::vector<glm::vec2> footprintXZ;  // convex, counter-clockwise seen from above
    float minY = 0.0f;
    float maxY = 0.0f;
};

/// Everything a bake reads, gathered from the scene so the bake itself knows no objects.
struct NavBakeInput {
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;  // three indices each, counter-clockwise seen from the walkable side
    std::vector<NavObstacleVolume> obstacles;
    NavBakeSettings settings;
};

/// The tile a bake produced, allocated the way Detour frees it.
struct NavTileData {
    struct Free {
        void operator()(unsigned char* data) const;
    };
    std::unique_ptr<unsigned char, Free> bytes;
    int size = 0;
    int polygonCount = 0;
};

/// Rasterises walkable triangles with Recast, carves obstacles, shrinks by the agent
/// radius and builds one Detour tile. On failure `failedStep` names the stage and
/// `error` says why.
class NavMeshBaker {
public:
    static bool Bake(const NavBakeInput& input, NavTileData& out, std::string& failedStep, std::string& error);
    /// Empty when the settings can be baked; otherwise the first field that cannot.
    static std::string CheckSettings(const NavBakeSettings& settings);
};

}  // namespace engine
