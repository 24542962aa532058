#version 330 core

layout(location = 0) in vec3 position;
layout(location = 1) in vec2 in_texCoord;

uniform mat4 transformation;
// (columns, rows) of the sheet and (column, row) of the cell shown; row 0 is the image's top row.
uniform uvec2 totalFrames;
uniform uvec2 currentFrame;

out vec2 texCoord;
// The cell's corners in texture space, for the fragment shader to keep its samples inside the cell.
flat out vec2 cellLow;
flat out vec2 cellHigh;

void main()
{
  gl_Position = transformation * vec4(position, 1.0);
  vec2 cells = vec2(max(totalFrames, uvec2(1u)));
  // Images are stored top row first, so the top edge of the quad (v = 1) reads the top of the cell.
  vec2 inCell = vec2(in_texCoord.x, 1.0 - in_texCoord.y);
  texCoord = (vec2(currentFrame) + inCell) / cells;
  cellLow = vec2(currentFrame) / cells;
  cellHigh = (vec2(currentFrame) + 1.0) / cells;
}
