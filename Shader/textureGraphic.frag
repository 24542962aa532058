#version 330 core

in vec2 texCoord;
flat in vec2 cellLow;
flat in vec2 cellHigh;

uniform sampler2D texture;
uniform vec4 in_color;
// 1: the picture glows. Black parts add nothing and bright parts light up what lies beneath,
// which is what additive blending looks like, reached here under the engine's normal alpha blending.
uniform int additive;

out vec4 fragColor;

void main()
{
  vec2 inside = clamp(texCoord, cellLow, cellHigh);
  vec4 texel = texture2D(texture, inside) * in_color;
  if (additive == 1)
  {
    float brightness = max(max(texel.r, texel.g), texel.b);
    vec3 hue = brightness > 0.0 ? texel.rgb / brightness : vec3(0.0);
    texel = vec4(hue, texel.a * brightness);
  }
  fragColor = texel;
}
