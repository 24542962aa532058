#pragma once

// The frame time the game's feel was tuned at: 60 frames a second. What was first given per frame (a share
// of the boat's drift, a flame's burn, a hit's push, the pad pointer's step) is given per this time instead,
// so that the game plays the same at any frame rate.
constexpr float TunedFrameTime = 1.0f / 60.0f;
