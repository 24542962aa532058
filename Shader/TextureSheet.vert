#version 330 core

layout(location = 0) in vec3 position;
layout(location = 1) in vec2 in_texCoord;

uniform mat4 transformation;
// (columns, rows) of the sheet and (column, row) of the cell shown; row 0 is the image's top row.
uniform uvec2 totalFrames;
uniform uvec2 currentFrame;

uniform sampler2D texture;

out vec2 texCoord;
// The cell's corners in texture space taken in by half a texel: filtering at a cell's edge would blend in
// the neighbouring cell (a seam between tiles), so the fragment shader keeps its samples within these.
flat out vec2 cellLow;
flat out vec2 cellHigh;

void main()
{
  gl_Position = transformation * vec4(position, 1.0);
  vec2 cells = vec2(max(totalFrames, uvec2(1u)));
  // Images are stored top row first, so the top edge of the quad (v = 1) reads the top of the cell.
  vec2 inCell = vec2(in_texCoord.x, 1.0 - in_texCoord.y);
  texCoord = (vec2(currentFrame) + inCell) / cells;
  vec2 halfTexel = 0.5 / vec2(textureSize(texture, 0));
  cellLow = vec2(currentFrame) / cells + halfTexel;
  cellHigh = (vec2(currentFrame) + 1.0) / cells - halfTexel;
}
