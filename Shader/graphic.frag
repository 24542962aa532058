#version 330 core

uniform vec4 in_color;

out vec4 fragColor;

void main()
{
  fragColor = in_color;
}
