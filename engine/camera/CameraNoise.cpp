#include "engine/camera/CameraNoise.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/data/Schema.h"

namespace engine {

namespace {

// Three sines per channel at frequencies with no common period, so the sum never
// visibly repeats; different phases per channel keep the axes from moving together.
// Each channel's weights sum to 1, so its value stays within -1..1.
constexpr float kMultipliers[3] = {1.0f, 2.17f, 3.71f};
constexpr float kWeights[3] = {0.55f, 0.3f, 0.15f};
constexpr float kPhases[6][3] = {
    {0.0f, 1.3f, 4.1f}, {2.2f, 0.7f, 5.3f}, {4.4f, 3.1f, 0.2f},
    {1.1f, 5.9f, 2.6f}, {3.3f, 2.4f, 4.8f}, {5.5f, 4.2f, 1.7f},
};
constexpr double kTwoPi = 6.283185307179586;

float Channel(int channel, double cycles) {
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i)
        sum += kWeights[i] * static_cast<float>(std::sin(kTwoPi * cycles * kMultipliers[i] + kPhases[channel][i]));
    return sum;
}

}  // namespace

void CameraNoise::Apply(CameraState& state, float dt) {
    _phaseCycles += static_cast<double>(dt) * _frequency * _frequencyGain;
    if (_amplitudeGain == 0.0f) return;
    glm::vec3 offset{Channel(0, _phaseCycles), Channel(1, _phaseCycles), Channel(2, _phaseCycles)};
    glm::vec3 tilt{Channel(3, _phaseCycles), Channel(4, _phaseCycles), Channel(5, _phaseCycles)};
    offset *= _positionAmplitude * _amplitudeGain;
    tilt *= _rotationAmplitude * _amplitudeGain;
    state.position += state.rotation * offset;
    state.rotation = state.rotation * glm::quat(glm::radians(tilt));
}

void CameraNoise::Describe(SchemaBuilder<CameraNoise> schema) {
    schema.Field("amplitudeGain", &CameraNoise::_amplitudeGain)
        .Field("frequencyGain", &CameraNoise::_frequencyGain)
        .Field("positionAmplitude", &CameraNoise::_positionAmplitude)
        .Field("rotationAmplitude", &CameraNoise::_rotationAmplitude)
        .Field("frequency", &CameraNoise::_frequency)
        .Check([](const CameraNoise& n, LoadContext& ctx, const std::string& p) {
            if (n._frequency < 0.0f) ctx.Error(p + "/frequency", "must not be negative");
        });
}

}  // namespace engine
