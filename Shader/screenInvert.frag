#version 330 core

in vec2 texCoord;

uniform sampler2D screen;

out vec4 fragColor;

void main()
{
  vec4 picture = texture(screen, texCoord);
  fragColor = vec4(vec3(1.0) - picture.rgb, picture.a);
}
