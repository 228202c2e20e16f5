#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/data/Describe.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Component.h"

namespace engine {

/// Keeps an object on the navigation mesh as game code moves it. The game steers
/// (no path following here): Move slides it along the surface from where it stands.
/// Between moves anything may move the object freely; the next Move puts it back on
/// the mesh first.
class NavMeshAgent final : public Component {
public:
    static void Describe(SchemaBuilder<NavMeshAgent> schema);
    /// The engine reads one per object; data may not add a second.
    static constexpr bool kOnePerObject = true;
    NavMeshAgent() = default;

    /// Moves by the horizontal part of `offset` along the surface, sliding along edges
    /// and obstacles, then stands on the ground (plus baseOffset) and writes the
    /// transform. An object found off the mesh starts from the mesh's nearest point.
    /// False (and a warning, once per bake) when there is no mesh or none nearby.
    bool Move(const glm::vec3& offset);
    /// Puts the object on the mesh point nearest `position`. False if none is near.
    bool Warp(const glm::vec3& position);
    /// Whether the object stands over the mesh, within half its height of the ground.
    bool isOnNavMesh() const;

    float speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    float radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    float height() const { return _height; }
    void SetHeight(float height) { _height = height; }
    /// How far the object's origin sits above the surface it stands on.
    float baseOffset() const { return _baseOffset; }
    void SetBaseOffset(float offset) { _baseOffset = offset; }
    /// Whether walking agents push each other apart by their radii (the crowd's push,
    /// run by the navigation layer in each fixed step before physics).
    bool separation() const { return _separation; }
    void SetSeparation(bool separate);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CrowdSeparation;

    /// The crowd's push: slides along the surface like Move, but is not a walk of its own.
    void Shove(const NavWorld& nav, const glm::vec3& offset);
    void JoinCrowd(bool join);

    /// Finds the agent's polygon and mesh point for the object's current feet position.
    bool Bind(const NavWorld& nav, const glm::vec3& here);
    void Place(const glm::vec3& meshPosition);
    void ReportStuck(const NavWorld* nav, const char* why);

    float _speed = 3.5f;
    float _radius = 0.5f;
    float _height = 2.0f;
    float _baseOffset = 0.0f;
    bool _separation = false;
    int _crowdIndex = -1;
    int64_t _lastMoveFrame = -2;

    // Where the last Move left the agent, so an undisturbed agent skips the search.
    NavWorld::PolyId _poly = 0;
    uint32_t _bakeVersion = 0;
    glm::vec3 _meshPosition{0.0f};
    glm::vec3 _written{0.0f};
    bool _placed = false;
    uint32_t _reportedVersion = UINT32_MAX;
};

}  // namespace engine
