#pragma once
#include <array>

#include <glm/glm.hpp>

#include "engine/data/Describe.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/scene/Component.h"

namespace engine {

enum class NavObstacleShape { Box, Cylinder };
template <class E>
struct EnumNames;
template <>
struct EnumNames<NavObstacleShape> {
    static constexpr std::array names{"Box", "Cylinder"};
};

/// A static volume cut out of the navmesh when the scene bakes, in the object's space:
/// a box of `size`, or an upright cylinder of `radius` and `height`, around `center`.
/// Moving it afterwards changes nothing until the next bake.
class NavMeshObstacle final : public Component {
public:
    static void Describe(SchemaBuilder<NavMeshObstacle> schema);
    /// The engine reads one per object; data may not add a second.
    static constexpr bool kOnePerObject = true;
    NavMeshObstacle() = default;

    NavObstacleShape shape() const { return _shape; }
    void SetShape(NavObstacleShape shape) { _shape = shape; }
    glm::vec3 center() const { return _center; }
    void SetCenter(const glm::vec3& center) { _center = center; }
    glm::vec3 size() const { return _size; }
    void SetSize(const glm::vec3& size) { _size = size; }
    float radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    float height() const { return _height; }
    void SetHeight(float height) { _height = height; }

    /// Its world volume; false when it is flat or empty and blocks nothing.
    bool WorldVolume(NavObstacleVolume& out) const;

private:
    NavObstacleShape _shape = NavObstacleShape::Box;
    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
    float _radius = 0.5f;
    float _height = 2.0f;
};

}  // namespace engine
