#version 330 core

in vec2 texCoord;

// Seconds since the game started: drives the swell.
uniform float time;
// Centre of the view and the world units it spans, so the sea stays put under a moving camera.
uniform vec2 cameraPosition;
uniform vec2 worldSize = vec2(32.0, 18.0);
// The pixels the sea is drawn into.
uniform vec2 viewSize = vec2(1280.0, 720.0);
// Crests per world unit along each wave train.
uniform float frequency = 0.15;
// How fast the wave trains travel; the engine never sets it.
uniform float speedMultiple = 1.0;
// Number of wave trains summed, each finer and faster than the one before; the engine never sets it.
uniform int layers = 4;
uniform vec4 peakColor = vec4(0.0, 0.5, 1.0, 1.0);
uniform vec4 troughColor = vec4(0.0, 0.3, 0.5, 1.0);

out vec4 fragColor;

// Four trains already read as open water, and a loop of at most four is unrolled: one that may run to eight
// cost a software rasteriser, where the sea is the largest part of the frame, a third more of the sea's time.
const int MaxLayers = 4;
// Each wave train runs its own way, so the crests cross instead of lining up.
const vec2 Directions[MaxLayers] = vec2[](vec2(0.940, 0.342), vec2(-0.500, 0.866), vec2(0.276, -0.961),
                                          vec2(-0.966, -0.259));
// Wave lengths shrink by uneven steps so the trains never repeat as a tiled pattern.
const float Scales[MaxLayers] = float[](1.0, 1.73, 2.61, 3.97);

// A sine drawn as two parabolic arcs per period: on water the eye cannot tell them apart, and a software
// rasteriser evaluates it in a handful of operations instead of a long polynomial.
float arcSine(float angle)
{
  float t = fract(angle * 0.15915494 + 0.5) * 2.0 - 1.0;
  return 4.0 * t * (1.0 - abs(t));
}

void main()
{
  // A window counts its rows from the other end than a texture does, so the interpolated coordinate rounds
  // differently in each; taken back to the pixel's centre it is the same, and so is the sea.
  vec2 centre = (floor(texCoord * viewSize) + vec2(0.5)) / viewSize;
  vec2 world = cameraPosition + (centre - vec2(0.5)) * worldSize;
  // A slow, broad swell bends the wave fronts so they read as water rather than a grid.
  float swell = frequency * 6.2831853 * 0.37;
  world += vec2(arcSine(world.y * swell + time * 0.4 * speedMultiple),
                arcSine(world.x * swell - time * 0.3 * speedMultiple + 1.5707963)) /
           (frequency * 6.2831853);

  float height = 0.0;
  float weight = 0.0;
  float amplitude = 1.0;
  for (int layer = 0; layer < MaxLayers; ++layer)
  {
    if (layer >= layers)
      break;
    float phase = dot(world, Directions[layer]) * frequency * Scales[layer] * 6.2831853;
    float travel = time * speedMultiple * (0.8 + 0.35 * float(layer));
    // A sharpened sine: narrow crests over broad troughs, like wind waves.
    float wave = 0.5 + 0.5 * arcSine(phase - travel);
    height += amplitude * wave * sqrt(wave);
    weight += amplitude;
    amplitude *= 0.55;
  }
  height = weight > 0.0 ? height / weight : 0.5;

  vec4 color = mix(troughColor, peakColor, height);
  // A faint glint on the highest crests.
  color.rgb += vec3(0.12) * smoothstep(0.82, 0.97, height);
  fragColor = vec4(color.rgb, 1.0);
}
