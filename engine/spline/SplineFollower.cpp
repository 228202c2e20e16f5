/*
 * Moves an object along a curve by arc length instead of by the curve's own parameter. New points
 * only mark the sample table stale; the next query for a length or a position rebuilds it as two
 * parallel lists, positions and running lengths. Evaluate searches the lengths to turn a distance
 * into a point and a tangent, and ApplyPosition turns those plus the motion offsets into a world
 * pose. Update advances and wraps the distance first, then applies it. The rebuild happens inside
 * const methods, so even a read may write the cached lists.
 */
#include "engine/spline/SplineFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Schema.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

void SplineFollower::SetPoints(std::vector<glm::vec3> points) {
    _points = std::move(points);
    _tableValid = false;
}

// Needs segment + 1 to be a valid index. t = 0 gives p1 and t = 1 gives p2, so neighbouring
// segments meet exactly at the shared point.
glm::vec3 SplineFollower::CurvePoint(int segment, float t) const {
    // The ends are mirrored past the first and last point, so the curve leaves and arrives
    // heading along its end segments rather than bending back.
    const int n = static_cast<int>(_points.size());
    const glm::vec3& p1 = _points[segment];
    const glm::vec3& p2 = _points[segment + 1];
    const glm::vec3 p0 = segment > 0 ? _points[segment - 1] : 2.0f * p1 - p2;
    const glm::vec3 p3 = segment + 2 < n ? _points[segment + 2] : 2.0f * p2 - p1;
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

void SplineFollower::BuildTable() const {
    if (_tableValid) return;
    // Set before the size check, so a path with too few points counts as built, with empty lists,
    // until SetPoints clears the flag.
    _tableValid = true;
    _samples.clear();
    _lengths.clear();
    if (_points.size() < 2) return;
    const int segments = static_cast<int>(_points.size()) - 1;
    // At least one step per segment keeps the division below from being by zero.
    const int per = std::max(1, _samplesPerSegment);
    _samples.push_back(_points.front());
    _lengths.push_back(0.0f);
    for (int s = 0; s < segments; ++s)
        for (int i = 1; i <= per; ++i) {
            // Starting at i = 1 avoids storing each joint twice: 3 points at 16 steps give 1 + 2 *
            // 16 = 33 samples.
            const glm::vec3 p = CurvePoint(s, static_cast<float>(i) / static_cast<float>(per));
            _lengths.push_back(_lengths.back() + glm::length(p - _samples.back()));
            _samples.push_back(p);
        }
}

float SplineFollower::Length() const {
    BuildTable();
    return _lengths.empty() ? 0.0f : _lengths.back();
}

const std::vector<float>& SplineFollower::ArcLengths() const {
    BuildTable();
    return _lengths;
}

SplineSample SplineFollower::Evaluate(float distance) const {
    BuildTable();
    SplineSample sample;
    if (_samples.empty()) {
        // Without a curve the only point stands in, or the object's present position; the tangent
        // keeps its +Z default.
        sample.position = _points.empty() ? transform().position() : _points.front();
        return sample;
    }
    const float d = std::clamp(distance, 0.0f, _lengths.back());
    // The first sample at or past d; the point lies between it and the one before.
    size_t hi = static_cast<size_t>(std::lower_bound(_lengths.begin(), _lengths.end(), d) - _lengths.begin());
    // Distance 0 finds index 0, which has no sample before it, so the pair becomes 0 and 1.
    hi = std::clamp<size_t>(hi, 1, _samples.size() - 1);
    const size_t lo = hi - 1;
    const float span = _lengths[hi] - _lengths[lo];
    // With lengths 0, 2, 5 and d = 3, hi is 2 and t is (3 - 2) / 3. Coinciding samples have no
    // span and use t = 0.
    const float t = span > 0.0f ? (d - _lengths[lo]) / span : 0.0f;
    sample.position = glm::mix(_samples[lo], _samples[hi], t);
    const glm::vec3 along = _samples[hi] - _samples[lo];
    if (glm::dot(along, along) > 1e-12f) sample.tangent = glm::normalize(along);
    return sample;
}

void SplineFollower::SetDistance(float distance) {
    _distance = std::clamp(distance, 0.0f, Length());
}

float SplineFollower::percent() const {
    const float length = Length();
    return length > 0.0f ? _distance / length : 0.0f;
}

void SplineFollower::SetPercent(float percent) { SetDistance(std::clamp(percent, 0.0f, 1.0f) * Length()); }

void SplineFollower::ApplyPosition() {
    if (_points.size() < 2) return;
    const SplineSample sample = Evaluate(_distance);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    // For a tangent of +Z this gives +X, so a positive offset.x shifts to the right of travel.
    glm::vec3 right = glm::cross(up, sample.tangent);
    // A path running straight up has no sideways direction of its own: shift along world X.
    right = glm::dot(right, right) > 1e-8f ? glm::normalize(right) : glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 position = sample.position + right * _motion.offset.x + up * _motion.offset.y;
    const glm::vec3 lookUp = std::abs(sample.tangent.y) > 0.9999f ? glm::vec3(0.0f, 0.0f, 1.0f) : up;
    const glm::quat heading = glm::quatLookAtLH(sample.tangent, lookUp);
    // Multiplied on the right, the extra turn acts in the path's own frame rather than about the
    // world axes.
    transform().SetPositionAndRotation(position, heading * Transform::EulerToQuat(_motion.rotationOffset));
}

void SplineFollower::Start() { ApplyPosition(); }

void SplineFollower::Update() {
    if (_follow && _followSpeed != 0.0f) {
        const float length = Length();
        float d = _distance + static_cast<float>(_direction) * _followSpeed * Time::deltaTime();
        switch (_wrapMode) {
            case SplineWrapMode::Clamp: d = std::clamp(d, 0.0f, length); break;
            case SplineWrapMode::Loop:
                // Floor also wraps backward travel: at length 10, 12 becomes 2 and -1 becomes 9.
                d = length > 0.0f ? d - length * std::floor(d / length) : 0.0f;
                break;
            case SplineWrapMode::PingPong:
                if (d > length || d < 0.0f) {
                    // Reflects the overshoot so no travel is lost: at length 10, 10.5 becomes 9.5.
                    d = d > length ? 2.0f * length - d : -d;
                    _direction = -_direction;
                }
                // A step longer than the whole path can still land outside after one reflection.
                d = std::clamp(d, 0.0f, length);
                break;
        }
        _distance = d;
    }
    // Runs with follow off too, so a changed distance or motion shows at the next update.
    ApplyPosition();
}

template <>
struct EnumNames<SplineWrapMode> {
    static constexpr std::array names{"Clamp", "Loop", "PingPong"};
};

void SplineMotion::Describe(SchemaBuilder<SplineMotion> schema) {
    schema.Field("offset", &SplineMotion::offset).Field("rotationOffset", &SplineMotion::rotationOffset);
}

void SplineFollower::Describe(SchemaBuilder<SplineFollower> schema) {
    schema.Field("points", &SplineFollower::_points)
        .Field("followSpeed", &SplineFollower::_followSpeed)
        .Field("follow", &SplineFollower::_follow)
        .Field("wrapMode", &SplineFollower::_wrapMode)
        .Field("distance", &SplineFollower::_distance)
        .Field("motion", &SplineFollower::_motion)
        .Field("samplesPerSegment", &SplineFollower::_samplesPerSegment)
        .Check([](const SplineFollower& s, LoadContext& ctx, const std::string& p) {
            if (s._points.size() < 2)
                ctx.Error(p + "/points", "a spline needs at least two points, found " + std::to_string(s._points.size()));
            if (s._samplesPerSegment < 1 || s._samplesPerSegment > 1024)
                ctx.Error(p + "/samplesPerSegment", "must be between 1 and 1024");
            if (s._distance < 0.0f) ctx.Error(p + "/distance", "must not be negative");
        });
}

}  // namespace engine
