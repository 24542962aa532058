#version 330 core

// Shares location 0 with every program that draws the default quad.
layout(location = 0) in vec3 position;

uniform mat4 transformation;

void main()
{
  gl_Position = transformation * vec4(position, 1.0);
}
