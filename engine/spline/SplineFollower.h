#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"

namespace engine {

/// What happens when a follower runs past an end of its path.
enum class SplineWrapMode {
    Clamp,     // stops at the end
    Loop,      // starts again at the beginning
    PingPong,  // turns round and runs back
};

/// Where along the path the object sits, beside the curve itself: a sideways and upward
/// shift from the curve, and a turn on top of the curve's own heading, in degrees.
struct SplineMotion {
    static void Describe(SchemaBuilder<SplineMotion> schema);
    glm::vec2 offset{0.0f};
    glm::vec3 rotationOffset{0.0f};
};

/// One point of the curve: where it is and which way it runs there (unit length).
struct SplineSample {
    glm::vec3 position{0.0f};
    glm::vec3 tangent{0.0f, 0.0f, 1.0f};
};

/// Places its object on a smooth path through world points (a Catmull-Rom curve that
/// passes through every point), by distance travelled along it, so a constant speed
/// looks constant however the points are spaced. While `follow` is set it advances by
/// `followSpeed` units a second; with follow off it is a positioner that holds its place.
/// The object faces along the path, turned further by the motion's rotation offset.
class SplineFollower : public Component {
public:
    static void Describe(SchemaBuilder<SplineFollower> schema);
    SplineFollower() = default;

    const std::vector<glm::vec3>& points() const { return _points; }
    void SetPoints(std::vector<glm::vec3> points);

    /// The length of the curve in world units; 0 with fewer than two points.
    float Length() const;
    /// Distance along the curve at each sample, from 0 at the first point to Length() at
    /// the last; rising, one entry per sample.
    const std::vector<float>& ArcLengths() const;
    /// The curve at `distance` units from its start, clamped to the curve.
    SplineSample Evaluate(float distance) const;

    /// Distance travelled from the start of the curve.
    float distance() const { return _distance; }
    void SetDistance(float distance);
    /// distance() as a fraction of the length, 0..1.
    float percent() const;
    void SetPercent(float percent);

    float followSpeed() const { return _followSpeed; }
    void SetFollowSpeed(float unitsPerSecond) { _followSpeed = unitsPerSecond; }
    bool follow() const { return _follow; }
    void SetFollow(bool follow) { _follow = follow; }
    SplineWrapMode wrapMode() const { return _wrapMode; }
    void SetWrapMode(SplineWrapMode mode) { _wrapMode = mode; }

    SplineMotion& motion() { return _motion; }
    const SplineMotion& motion() const { return _motion; }

    /// Puts the object where distance() and the motion say.
    void ApplyPosition();

    void Start() override;
    void Update() override;

private:
    void BuildTable() const;
    glm::vec3 CurvePoint(int segment, float t) const;

    std::vector<glm::vec3> _points;
    float _followSpeed = 0.0f;
    bool _follow = false;
    SplineWrapMode _wrapMode = SplineWrapMode::Clamp;
    float _distance = 0.0f;
    SplineMotion _motion;
    int _samplesPerSegment = 16;

    int _direction = 1;  // -1 while a ping-pong runs back
    mutable bool _tableValid = false;
    mutable std::vector<glm::vec3> _samples;
    mutable std::vector<float> _lengths;
};

}  // namespace engine
