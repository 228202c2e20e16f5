#pragma once
#include <glm/glm.hpp>

#include "engine/data/Describe.h"
#include "engine/camera/CameraState.h"
#include "engine/scene/Component.h"

namespace engine {

/// Shake for the virtual camera on its object: smooth, repeatable noise scaled by
/// amplitudeGain (0 holds the camera still) and sped up by frequencyGain. The shake
/// is an offset of the shown state only; the camera's own pose stays steady.
class CameraNoise : public Component {
public:
    static void Describe(SchemaBuilder<CameraNoise> schema);
    CameraNoise() = default;

    float amplitudeGain() const { return _amplitudeGain; }
    void SetAmplitudeGain(float gain) { _amplitudeGain = gain; }
    float frequencyGain() const { return _frequencyGain; }
    void SetFrequencyGain(float gain) { _frequencyGain = gain; }

    /// Largest offset along the camera's own right, up and forward axes at gain 1, in world units.
    const glm::vec3& positionAmplitude() const { return _positionAmplitude; }
    void SetPositionAmplitude(const glm::vec3& units) { _positionAmplitude = units; }
    /// Largest tilt about the camera's right, up and forward axes at gain 1, in degrees.
    const glm::vec3& rotationAmplitude() const { return _rotationAmplitude; }
    void SetRotationAmplitude(const glm::vec3& degrees) { _rotationAmplitude = degrees; }
    /// Base speed of the shake in cycles per second.
    float frequency() const { return _frequency; }

    /// Advances the noise by `dt` and adds this frame's shake to `state` (the Noise stage).
    void Apply(CameraState& state, float dt);

private:
    float _amplitudeGain = 1.0f;
    float _frequencyGain = 1.0f;
    glm::vec3 _positionAmplitude{0.0f};
    glm::vec3 _rotationAmplitude{1.0f, 1.0f, 0.5f};
    float _frequency = 2.0f;
    double _phaseCycles = 0.0;  // advanced by time times frequency, so a gain change never jumps the shake
};

}  // namespace engine
