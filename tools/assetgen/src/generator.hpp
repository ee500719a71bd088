// The generators of the asset tool. Each writes its files into the program
// folder given as `out` and returns a short report line per file.
#pragma once

#include "image.hpp"
#include "tiles.hpp"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace assetgen
{

using Options = std::map<std::string, std::string>;

int opt_int(const Options& o, const std::string& key, int fallback);
float opt_float(const Options& o, const std::string& key, float fallback);
std::string opt_str(const Options& o, const std::string& key, const std::string& fallback);
Rgba opt_color(const Options& o, const std::string& key, Rgba fallback);

struct Context
{
    TileLibrary& tiles;
    std::string data_dir; // tools/assetgen/data
    std::string out_dir;  // the program folder
    std::string work_dir; // build scratch: resolved cell lists, previews
    bool previews = false;
};

// A procedural picture drawn into `dst` (already sized to the cell).
using Drawer = std::function<void(Image& dst, int index, const Options& opts, Context& ctx)>;
const std::map<std::string, Drawer>& drawers();
// The drawings of everyday things (draw_things.cpp), added to the table.
void add_thing_drawers(std::map<std::string, Drawer>& to);

// Chip sheets described by a data file of tools/assetgen/data.
void generate_sheet(Context& ctx, const std::string& data_file);
// Interface sheets, assets with their own files, backgrounds.
void generate_assets(Context& ctx, const std::string& data_file);
// Effect and animation sheets.
void generate_effects(Context& ctx);
// Character part sheets (pcc_*.bmp).
void generate_parts(Context& ctx);
// Portraits (face1.bmp).
void generate_portraits(Context& ctx);
// Sound effects and music.
void generate_sounds(Context& ctx, const std::string& data_file);
void generate_music(Context& ctx, const std::string& data_file);

// Helpers shared by the generators.
void write_bmp(Context& ctx, const Image& img, const std::string& rel, Rgba key = rgb(0, 0, 0));
// Fits a sprite into a w x h box at scale `scale` (capped so it fits),
// aligned to the centre or the bottom.
Image fit_sprite(const Image& spr, int w, int h, float scale, bool bottom, int margin = 1);
std::vector<std::string> read_lines(const std::string& path);
// A line of a data file split at its first '#': the text before it and the
// comment after it, without the blanks around the comment.
struct DataLine
{
    std::string text;
    std::string comment;
};
DataLine split_comment(const std::string& raw);
// The words of a data line's text, split at blanks.
std::vector<std::string> words_of(const std::string& text);

} // namespace assetgen
