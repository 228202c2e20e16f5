#include "game/framework/ZantheHelperClass.h"

#include <cmath>

namespace Zanthe::HelperClass {

namespace {

/// Into [0, 360] like subtracting 360 while above 360, then adding 360 while below 0,
/// but in one step: a loop never ends for huge or infinite angles.
float Wrap360(float angle) {
    if (angle > 360.0f) {
        angle = std::fmod(angle, 360.0f);
        if (angle <= 0.0f) angle += 360.0f;  // whole turns land on 360, as the subtraction would
    }
    if (angle < 0.0f) {
        angle = std::fmod(angle, 360.0f);
        if (angle < 0.0f) angle += 360.0f;
        angle += 0.0f;  // -0 from a whole negative turn reads as 0
    }
    return angle;
}

float ToSigned(float angle) {
    angle = Wrap360(angle);
    return angle > 180.0f ? angle - 360.0f : angle;
}

}  // namespace

float ZantheHelperClass::ClampAngle(float angle, float min, float max) {
    angle = ToSigned(angle);
    min = ToSigned(min);
    max = ToSigned(max);
    // Min first, then max, so bounds that wrapped out of order still give one of them.
    if (angle < min) return min;
    if (angle > max) return max;
    return angle;
}

float ZantheHelperClass::NormalizeAngle(float angle) { return Wrap360(angle); }

}  // namespace Zanthe::HelperClass
