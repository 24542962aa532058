#version 330 core

// One corner of a picture's quad: the textured quad's corner and texture coordinate, then what the picture
// programs take as uniforms: its matrix (locations 2 to 5), tint, and sheet grid and cell.
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 in_texCoord;
layout(location = 2) in mat4 transformation;
layout(location = 6) in vec4 in_color;
layout(location = 7) in uvec2 totalFrames;
layout(location = 8) in uvec2 currentFrame;

uniform sampler2D texture;

out vec2 texCoord;
// The cell's edges taken in by half a texel, where sampling stops so no neighbouring cell bleeds in.
flat out vec2 cellLow;
flat out vec2 cellHigh;
flat out vec4 color;

void main()
{
  gl_Position = transformation * vec4(position, 1.0);
  // A whole picture is a sheet of one cell: (0 + t) / 1 is t, so it samples where the picture program does.
  vec2 cells = vec2(max(totalFrames, uvec2(1u)));
  vec2 inCell = vec2(in_texCoord.x, 1.0 - in_texCoord.y);
  texCoord = (vec2(currentFrame) + inCell) / cells;
  vec2 halfTexel = 0.5 / vec2(textureSize(texture, 0));
  cellLow = vec2(currentFrame) / cells + halfTexel;
  cellHigh = (vec2(currentFrame) + 1.0) / cells - halfTexel;
  color = in_color;
}
