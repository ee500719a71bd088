#pragma once

// The map view: the cells of the current map around the player, drawn
// into buffer 0 by `cell_draw` after the view pass (screen_update.hpp) has
// placed the view and marked which cells are in sight, with the darkness
// pieces of the cells out of sight, the minimap in the HUD corner and the
// weather particles outdoors. It reads the map records (game/map/), the
// characters (cdata) and the picture tables (game/draw.hpp); it presents
// nothing.

#include <functional>
#include <vector>

#include "app/position.hpp"
#include "media/hsp_copy.hpp"

namespace quarn
{

class Character;
struct AssetData;

/// Paints every cell of the view pass: floor, blood, map effects, feats,
/// items, characters, lights, wall shading, clouds on the world map and
/// the darkness of the cells out of view.
void cell_draw();

/// The sheets of the darkness pieces, each looked up when a batch first
/// takes a piece of it.
class ShadowSheets
{
public:
    const AssetData& edges();
    const AssetData& deco();
    const AssetData& pieces();

private:
    const AssetData* _edges = nullptr;
    const AssetData* _deco = nullptr;
    const AssetData* _pieces = nullptr;
};
/// The copies of the darkness of one view cell from its visibility value (0
/// draws nothing, 1000 and above a cell out of view) at screen (x, y), added
/// to `copies`: the darkness of the whole view is drawn as one batch of them.
void add_shadow_copies(ShadowSheets& sheets, int value, int x, int y, std::vector<snail::hsp::Copy>& copies);

/// The pieces the darkness of a cell is drawn with, for checking them against the
/// sheets they come from.
namespace shadow_pieces
{
/// One piece of the "shadow" grid: where in the cell (dx, dy) and which
/// grid cells, (column, row), `columns` wide and `rows` high.
struct Piece
{
    int dx, dy;
    int column, row, columns, rows;
};
/// Patterns are numbered below this.
constexpr int pattern_count = 38;
/// The pieces a pattern draws, in order; none for an unknown pattern.
const std::vector<Piece>& pattern(int number);
/// A cell in view, by its value 0 to 255: a "shadow_deco" cell (column,
/// second) when the column is 0 or more, else the pattern `second`; a
/// non-zero `extra` adds that pattern.
struct Deco
{
    int column, second, extra;
};
Deco deco(int value);
/// The frame of "shadow_edges" for a cell out of view (1000 to 1255).
int edge_piece(int value);
} // namespace shadow_pieces

/// Builds the current map's minimap picture in the interface sheet.
void ui_initialize_minimap();
/// Copies the dots of every known cell to the screen's minimap.
void update_minimap();
/// One cell's minimap dot.
void draw_minimap_dot(int x, int y);
/// Moves the player's mark on the minimap (and, in wizard mode, marks the
/// stairs).
void draw_minimap_position();

/// The particles of weather 1 etherwind, 2 snow, 3 rain, 4 hard rain.
void render_weather_effect(int weather);

} // namespace quarn



namespace quarn::map_view_seams
{

/// What the map view reads of a character, from its record.
struct CharaLook
{
    int hp = 0;
    int max_hp = 0;
    /// 0 down, 1 left, 2 right, 3 up: the row of an own sprite.
    int direction = 0;
    int turns = 0;
    int furious = 0;
    int emotion_icon = 0;
    int wet = 0;
    bool is_player_or_ally = false;
    /// 10 the player's team, -3 the enemies' (in the pet arena).
    int relationship = 0;
};

CharaLook chara_look(const Character& ch);

} // namespace quarn::map_view_seams
