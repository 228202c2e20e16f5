#pragma once
#include <string_view>

namespace engine {

/// Interpolation curves. Unset stands for the library default (OutQuad), so code that
/// passes an ease through unchanged gets the same result as code that sets none.
enum class Ease {
    Unset,
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Progress 0..1 of the curve at time fraction `t` (0..1). Every curve gives exactly 0
/// at 0 and 1 at 1; Back and Elastic overshoot in between.
float EvaluateEase(Ease ease, float t);

/// The curve's name as designers write it ("OutQuad"); false for an unknown name.
bool ParseEase(std::string_view name, Ease& out);
std::string_view EaseName(Ease ease);

}  // namespace engine
