#version 330 core

// Every program that draws the screen quad fixes these two locations.
layout(location = 0) in vec2 in_position;
layout(location = 1) in vec2 in_texCoord;

out vec2 texCoord;

void main()
{
  gl_Position = vec4(in_position, 0.0, 1.0);
  // Frame-buffer textures keep row 0 at the bottom, as the screen quad's v does.
  texCoord = in_texCoord;
}
