#pragma once

namespace Zanthe::HelperClass {

/// Angle arithmetic in degrees for the character controllers.
class ZantheHelperClass {
public:
    ZantheHelperClass() = delete;

    /// `angle` clamped to [min, max], all three first read as angles in (-180, 180], so a
    /// range of 350..10 means -10..10.
    static float ClampAngle(float angle, float min, float max);
    /// Into [0, 360]; a positive multiple of 360 stays 360, a negative one becomes 0.
    static float NormalizeAngle(float angle);
};

}  // namespace Zanthe::HelperClass
