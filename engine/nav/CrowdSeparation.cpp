#include "engine/nav/CrowdSeparation.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Each step undoes this share of every overlap: a crowd gives a little, so the ones
// behind press the front row into the character and its contacts keep breaking and
// biting anew (tuned with the autoplay bot against the old all-physics push).
constexpr float kStiffness = 0.35f;

int64_t CellKey(int cx, int cz) { return (static_cast<int64_t>(cx) << 32) ^ static_cast<uint32_t>(cz); }

uint32_t CellHash(int64_t key) {
    uint64_t h = static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull;
    return static_cast<uint32_t>(h >> 32);
}

int CellOf(float v, float cellSize) { return static_cast<int>(std::floor(v / cellSize)); }

}  // namespace

void CrowdSeparation::Add(NavMeshAgent& agent) {
    if (agent._crowdIndex >= 0 && agent._crowdIndex < agentCount() && _agents[agent._crowdIndex] == &agent) return;
    agent._crowdIndex = agentCount();
    _agents.push_back(&agent);
}

void CrowdSeparation::Remove(NavMeshAgent& agent) {
    const int index = agent._crowdIndex;
    if (index < 0 || index >= agentCount() || _agents[index] != &agent) return;
    // Swap with the last: removal is constant time, and the order stays the same run to run.
    _agents[index] = _agents.back();
    _agents[index]->_crowdIndex = index;
    _agents.pop_back();
    agent._crowdIndex = -1;
}

void CrowdSeparation::BuildGrid(float cellSize) {
    const int n = static_cast<int>(_positions.size());
    _cells.resize(n);
    int minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    for (int i = 0; i < n; ++i) {
        const glm::ivec2 cell(CellOf(_positions[i].x, cellSize), CellOf(_positions[i].z, cellSize));
        _cells[i] = cell;
        if (i == 0) {
            minX = maxX = cell.x;
            minZ = maxZ = cell.y;
        }
        minX = std::min(minX, cell.x);
        maxX = std::max(maxX, cell.x);
        minZ = std::min(minZ, cell.y);
        maxZ = std::max(maxZ, cell.y);
    }
    _next.assign(n, -1);
    // A crowd that fills its square gets a plain array of cells, found by arithmetic; one
    // strewn far apart (a few agents at each end of a level) would need a huge array, so
    // it keeps to the table of the cells it occupies.
    const int64_t width = static_cast<int64_t>(maxX) - minX + 1;
    const int64_t depth = static_cast<int64_t>(maxZ) - minZ + 1;
    _dense = width * depth <= std::max<int64_t>(4 * static_cast<int64_t>(n), 1024);
    if (_dense) {
        _originX = minX;
        _originZ = minZ;
        _width = static_cast<int>(width);
        _depth = static_cast<int>(depth);
        _cellHeads.assign(static_cast<size_t>(width * depth), -1);
        for (int i = 0; i < n; ++i) {
            const int slot = (_cells[i].x - minX) + (_cells[i].y - minZ) * _width;
            _next[i] = _cellHeads[slot];
            _cellHeads[slot] = i;
        }
        return;
    }
    uint32_t tableSize = 16;
    while (tableSize < static_cast<uint32_t>(n) * 2) tableSize <<= 1;
    _cellMask = tableSize - 1;
    _cellKeys.assign(tableSize, 0);
    _cellHeads.assign(tableSize, -1);
    for (int i = 0; i < n; ++i) {
        const int64_t key = CellKey(_cells[i].x, _cells[i].y);
        uint32_t slot = CellHash(key) & _cellMask;
        while (_cellHeads[slot] >= 0 && _cellKeys[slot] != key) slot = (slot + 1) & _cellMask;
        _cellKeys[slot] = key;
        _next[i] = _cellHeads[slot];
        _cellHeads[slot] = i;
    }
}

template <typename Visit>
void CrowdSeparation::ForNeighbours(int self, Visit&& visit) const {
    const int cx = _cells[self].x;
    const int cz = _cells[self].y;
    // Both layouts visit the cells in one order and each cell's agents last added first,
    // so the pushes sum up alike whichever a crowd gets.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dz = -1; dz <= 1; ++dz) {
            int head = -1;
            if (_dense) {
                const int x = cx + dx - _originX;
                const int z = cz + dz - _originZ;
                if (x < 0 || x >= _width || z < 0 || z >= _depth) continue;  // beyond the crowd's edge
                head = _cellHeads[x + z * _width];
            } else {
                const int64_t key = CellKey(cx + dx, cz + dz);
                uint32_t slot = CellHash(key) & _cellMask;
                while (_cellHeads[slot] >= 0 && _cellKeys[slot] != key) slot = (slot + 1) & _cellMask;
                head = _cellHeads[slot];
            }
            for (int j = head; j >= 0; j = _next[j])
                if (j > self) visit(j);  // each pair once
        }
}

void CrowdSeparation::Step(const NavWorld& nav) {
    if (_agents.size() < 2 || !nav.hasMesh()) return;
    // Moves come in Update, after this frame's fixed steps: the last frame's count.
    const int64_t recent = Time::frameCount() - 1;
    _present.clear();
    _positions.clear();
    _radii.clear();
    _halfHeights.clear();
    _movers.clear();
    float widest = 0.0f;
    const size_t count = _agents.size();
    for (size_t i = 0; i < count; ++i) {
        // A crowd's agents and transforms lie all over the heap: ask for the ones a few
        // places ahead while this one is read.
        if (i + 8 < count) __builtin_prefetch(_agents[i + 8]);
        if (i + 4 < count) __builtin_prefetch(&_agents[i + 4]->transform());
        NavMeshAgent* agent = _agents[i];
        if (agent->IsMarkedForDestroy()) continue;
        _present.push_back(agent);
        _positions.push_back(agent->transform().position());
        _radii.push_back(agent->_radius);
        _halfHeights.push_back(agent->_height * 0.5f);
        _movers.push_back(agent->_lastMoveFrame >= recent ? 1 : 0);
        widest = std::max(widest, agent->_radius);
    }
    const int n = static_cast<int>(_present.size());
    if (n < 2 || !(widest > 0.0f)) return;
    BuildGrid(2.0f * widest);
    _pushes.assign(n, glm::vec3(0.0f));

    for (int i = 0; i < n; ++i) {
        ForNeighbours(i, [&](int j) {
            if (!_movers[i] && !_movers[j]) return;
            const glm::vec3 d = _positions[j] - _positions[i];
            if (std::abs(d.y) >= _halfHeights[i] + _halfHeights[j]) return;  // one above the other
            const float reach = _radii[i] + _radii[j];
            const float distanceSq = d.x * d.x + d.z * d.z;
            if (distanceSq >= reach * reach) return;
            const float distance = std::sqrt(distanceSq);
            glm::vec3 away;
            if (distance > 1e-4f) {
                away = glm::vec3(d.x, 0.0f, d.z) / distance;
            } else {
                // Two agents on one spot: part them along a direction fixed by the pair,
                // so a run repeats.
                const float angle = static_cast<float>(i * 7 + j * 13) * 2.3999632f;
                away = glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
            }
            const float overlap = (reach - distance) * kStiffness;
            // A held agent does not give way; a walking one takes the whole push then.
            const float shareI = _movers[j] ? (_movers[i] ? 0.5f : 0.0f) : 1.0f;
            const float shareJ = 1.0f - shareI;
            _pushes[i] -= away * (overlap * shareI);
            _pushes[j] += away * (overlap * shareJ);
        });
    }

    for (int i = 0; i < n; ++i) {
        if (i + 4 < n) {
            // A shove reads the agent and writes all of its transform but the matrix.
            const char* t = reinterpret_cast<const char*>(&_present[i + 4]->transform());
            __builtin_prefetch(_present[i + 4]);
            __builtin_prefetch(t);
            __builtin_prefetch(t + 64);
            __builtin_prefetch(t + 128);
        }
        if (!_movers[i]) continue;
        glm::vec3 push = _pushes[i];
        const float length = glm::length(push);
        if (!(length > 1e-6f)) continue;
        // A packed crowd sums many pushes; no step shoves an agent further than its size.
        if (length > _radii[i]) push *= _radii[i] / length;
        _present[i]->Shove(nav, push);
    }
}

}  // namespace engine
