#version 330 core

in vec2 texCoord;
flat in vec2 cellLow;
flat in vec2 cellHigh;
flat in vec4 color;

uniform sampler2D texture;

out vec4 fragColor;

// The picture programs' colour, step for step, so a batched picture shows the same pixels. A glowing run
// is drawn by a program built with GLOW defined rather than by a branch: a software rasteriser works out
// both sides of a branch for every pixel, and most pictures do not glow.
void main()
{
  vec2 inside = clamp(texCoord, cellLow, cellHigh);
  vec4 texel = texture2D(texture, inside) * color;
#ifdef GLOW
  float brightness = max(max(texel.r, texel.g), texel.b);
  vec3 hue = brightness > 0.0 ? texel.rgb / brightness : vec3(0.0);
  texel = vec4(hue, texel.a * brightness);
#endif
  fragColor = texel;
}
