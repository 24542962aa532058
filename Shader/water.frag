#version 330 core

in vec2 texCoord;

// Seconds since the game started: drives the swell.
uniform float time;
// Centre of the view and the world units it spans, so the sea stays put under a moving camera.
uniform vec2 cameraPosition;
uniform vec2 worldSize = vec2(32.0, 18.0);
// Crests per world unit along each wave train.
uniform float frequency = 0.5;
// How fast the wave trains travel; the engine never sets it.
uniform float speedMultiple = 1.0;
// Number of wave trains summed, each finer and faster than the one before; the engine never sets it.
uniform int layers = 4;
uniform vec4 peakColor = vec4(0.0, 0.5, 1.0, 1.0);
uniform vec4 troughColor = vec4(0.0, 0.3, 0.5, 1.0);

out vec4 fragColor;

const int MaxLayers = 8;

void main()
{
  vec2 world = cameraPosition + (texCoord - vec2(0.5)) * worldSize;

  float height = 0.0;
  float weight = 0.0;
  float amplitude = 1.0;
  float scale = 1.0;
  float angle = 0.6;
  for (int layer = 0; layer < MaxLayers; ++layer)
  {
    if (layer >= layers)
      break;
    vec2 direction = vec2(cos(angle), sin(angle));
    float phase = dot(world, direction) * frequency * scale * 6.2831853;
    float travel = time * speedMultiple * (0.8 + 0.35 * float(layer));
    // A sharpened sine: narrow crests over broad troughs, like wind waves.
    float wave = 0.5 + 0.5 * sin(phase - travel);
    height += amplitude * pow(wave, 1.6);
    weight += amplitude;
    amplitude *= 0.55;
    scale *= 1.9;
    angle += 2.1;
  }
  height = weight > 0.0 ? height / weight : 0.5;

  vec4 color = mix(troughColor, peakColor, height);
  // A faint glint on the highest crests.
  color.rgb += vec3(0.12) * smoothstep(0.82, 0.97, height);
  fragColor = vec4(color.rgb, 1.0);
}
