#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class NavMeshAgent;
class NavWorld;

/// The crowd's push: agents that take part keep their radii apart on the walkable
/// surface. A neighbour grid finds the close pairs, so the cost grows with the crowd,
/// not with its square, and physics never sees agent against agent.
class CrowdSeparation {
public:
    /// An agent takes part from its OnEnable to its OnDisable.
    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);
    int agentCount() const { return static_cast<int>(_agents.size()); }

    /// One push, in the fixed step before physics. Only agents that walked since the
    /// last fixed step are pushed (others are held by some other code: a knock-back, a
    /// sinking death), but every taking part agent takes up room.
    void Step(const NavWorld& nav);

private:
    void BuildGrid(float cellSize);
    template <typename Visit>
    void ForNeighbours(int self, Visit&& visit) const;

    std::vector<NavMeshAgent*> _agents;

    // Per step, by agent index; kept between steps so a step allocates nothing.
    std::vector<NavMeshAgent*> _present;
    std::vector<glm::vec3> _positions;
    std::vector<float> _radii;
    std::vector<float> _halfHeights;
    std::vector<uint8_t> _movers;
    std::vector<glm::vec3> _pushes;
    // The grid: each agent's cell, and per cell the head of a chain through _next. The
    // cells are a dense array over the crowd's square (_dense) or an open-addressed table.
    std::vector<glm::ivec2> _cells;
    std::vector<int64_t> _cellKeys;
    std::vector<int> _cellHeads;
    std::vector<int> _next;
    uint32_t _cellMask = 0;
    bool _dense = false;
    int _originX = 0;
    int _originZ = 0;
    int _width = 0;
    int _depth = 0;
};

}  // namespace engine
