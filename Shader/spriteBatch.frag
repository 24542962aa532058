#version 330 core

in vec2 texCoord;
flat in vec2 cellLow;
flat in vec2 cellHigh;
flat in vec4 color;
flat in int additive;

uniform sampler2D texture;

out vec4 fragColor;

// The picture programs' colour, step for step, so a batched picture shows the same pixels.
void main()
{
  vec2 inside = clamp(texCoord, cellLow, cellHigh);
  vec4 texel = texture2D(texture, inside) * color;
  if (additive == 1)
  {
    float brightness = max(max(texel.r, texel.g), texel.b);
    vec3 hue = brightness > 0.0 ? texel.rgb / brightness : vec3(0.0);
    texel = vec4(hue, texel.a * brightness);
  }
  fragColor = texel;
}
