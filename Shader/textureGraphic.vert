#version 330 core

// The texture and sheet programs share the textured quad's vertex array, so they fix the same locations.
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 in_texCoord;

uniform mat4 transformation;
uniform sampler2D texture;

out vec2 texCoord;
// A whole picture is one cell, taken in by half a texel: its samples stay inside it, as a sheet's stay
// inside theirs, so the far edge of a picture does not bleed into this one.
flat out vec2 cellLow;
flat out vec2 cellHigh;

void main()
{
  gl_Position = transformation * vec4(position, 1.0);
  // Images are stored top row first (t = 0) while the quad carries v = 1 along its top edge.
  texCoord = vec2(in_texCoord.x, 1.0 - in_texCoord.y);
  vec2 halfTexel = 0.5 / vec2(textureSize(texture, 0));
  cellLow = vec2(0.0) + halfTexel;
  cellHigh = vec2(1.0) - halfTexel;
}
