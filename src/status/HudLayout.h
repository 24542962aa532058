#pragma once

// Where the HUD's frames and gauge bars sit, in the units of the HUD space (camera height 30, centred on
// the origin; the third value is the depth). The frames are pictures cropped to the panels they surround,
// so each is placed beside its own gauges rather than stretched over the window.
namespace HudLayout
{
struct Position
{
  float x;
  float y;
  float z;
};

constexpr float CameraHeight = 30.0f;

constexpr const char* EnergyPanel = "hud";
constexpr const char* WeaponPanel = "hudWeapons";
constexpr const char* ShieldBar = "shieldBar";
constexpr const char* HealthBar = "healthBar";

constexpr Position EnergyPanelPosition{-19.05f, -12.4f, -2.0f};
constexpr Position WeaponPanelPosition{21.1f, -9.25f, -2.0f};
constexpr Position ShieldBarPosition{-2.8f, -12.5f, 2.0f};
constexpr Position HealthBarPosition{-2.8f, -13.85f, 1.0f};
}
