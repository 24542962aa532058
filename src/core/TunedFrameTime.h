#pragma once

// The frame time the game's feel was tuned at: 60 frames a second. What was first given per frame (a share
// of the boat's drift, a flame's burn, a hit's push, the pad pointer's step) is given per this time instead,
// so that the game plays the same at any frame rate.
constexpr float TunedFrameTime = 1.0f / 60.0f;

// Frame times that add up to a whole span, such as ten of 1/60 s to a sixth of a second, miss it by a rounding
// error either way; a clock that waits for the span counts it as reached within this much (a tenth of a
// millisecond, where a hundred and forty-four frames' errors come to about a hundredth of one).
constexpr float FrameSumRounding = 1e-4f;
