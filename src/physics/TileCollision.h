#pragma once

class Collider;
class TileMap;

// Tests a collider's outline against the solid tiles of one tile map. At the outline point deepest inside a
// solid tile the collider is pushed out horizontally or vertically (dynamic bodies only, their velocity
// on that axis negated), a contact with the map's "Tile" object is recorded and true returned.
bool CollideWithTiles(Collider& collider, const TileMap& map);
