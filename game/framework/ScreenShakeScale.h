#pragma once

/// How strongly the camera shakes under the player's screen-shake setting: 1 in full,
/// 0.4 reduced, 0 off. Every shake multiplies its noise gain by it.
float ScreenShakeScale();
