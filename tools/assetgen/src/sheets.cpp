// Chip sheets: item.bmp, character.bmp and the map atlases. The data file
// names, for every cell (the chip number), where its picture comes from.
#include "generator.hpp"
#include "pictures.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace assetgen
{

// The fallback covers a missing key alone; text that is present but not a number makes std::stoi
// throw. A bare flag word is stored by parse() as "1", so it reads here as 1.
int opt_int(const Options& o, const std::string& key, int fallback)
{
    auto it = o.find(key);
    return it == o.end() ? fallback : std::stoi(it->second);
}

float opt_float(const Options& o, const std::string& key, float fallback)
{
    auto it = o.find(key);
    return it == o.end() ? fallback : std::stof(it->second);
}

std::string opt_str(const Options& o, const std::string& key, const std::string& fallback)
{
    auto it = o.find(key);
    return it == o.end() ? fallback : it->second;
}

// Reads "r,g,b" or "r,g,b,a"; "10,20,30" gives an opaque colour because the alpha starts at 255
// and sscanf leaves it alone.
Rgba opt_color(const Options& o, const std::string& key, Rgba fallback)
{
    auto it = o.find(key);
    if (it == o.end())
        return fallback;
    int r = 0, g = 0, b = 0, a = 255;
    // sscanf returns how many numbers it converted, so fewer than three, including its negative
    // result on empty text, is rejected.
    if (std::sscanf(it->second.c_str(), "%d,%d,%d,%d", &r, &g, &b, &a) < 3)
        throw std::runtime_error("bad colour " + it->second);
    return rgb(r, g, b, a);
}

// A file that can't be opened throws, while an empty one gives an empty list, so the callers can
// tell the two apart. Blank lines are kept, which lets parse() count line numbers.
std::vector<std::string> read_lines(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::vector<std::string> lines;
    std::string l;
    while (std::getline(in, l))
        lines.push_back(l);
    return lines;
}

// The first '#' ends the data, so no value on a line can contain one. "12 grid a 0 1 # oak tree"
// gives the comment "oak tree", which ends up in the cell listing.
DataLine split_comment(const std::string& raw)
{
    DataLine line{raw, {}};
    if (auto hash = raw.find('#'); hash != std::string::npos)
    {
        line.text = raw.substr(0, hash);
        line.comment = raw.substr(hash + 1);
        // When the comment is nothing but spaces, the search returns npos and this erases the
        // whole string; in the next line npos + 1 wraps to 0, which is harmless on an empty
        // string.
        line.comment.erase(0, line.comment.find_first_not_of(' '));
        line.comment.erase(line.comment.find_last_not_of(' ') + 1);
    }
    return line;
}

// Splits on runs of whitespace. There is no quoting, so an option value can't hold a space.
std::vector<std::string> words_of(const std::string& text)
{
    std::istringstream ss(text);
    std::vector<std::string> words;
    for (std::string w; ss >> w;)
        words.push_back(w);
    return words;
}

void write_bmp(Context& ctx, const Image& img, const std::string& rel, Rgba key)
{
    std::filesystem::path p = std::filesystem::path(ctx.out_dir) / rel;
    std::filesystem::create_directories(p.parent_path());
    // Write beside the target and rename, so an interrupted run never
    // leaves a half-written picture under the final name.
    std::filesystem::path tmp = p;
    // += appends to the file name itself, giving "item.bmp.part" in the same directory. The rename
    // then stays within one directory and replaces a previous picture.
    tmp += ".part";
    save_bmp(img, tmp.string(), key);
    std::filesystem::rename(tmp, p);
    if (ctx.previews)
    {
        // The preview mirrors the output path below the work directory: "graphic/item.bmp" becomes
        // "preview/graphic/item.png". It is written without the key colour.
        std::filesystem::path pv = std::filesystem::path(ctx.work_dir) / "preview" / rel;
        pv.replace_extension(".png");
        std::filesystem::create_directories(pv.parent_path());
        save_png(img, pv.string());
    }
}

// Trims the sprite to its opaque pixels and places it, centred across, in a w by h picture. The
// proportions are kept because one factor serves both axes.
Image fit_sprite(const Image& spr, int w, int h, float scale, bool bottom, int margin)
{
    Image out(w, h);
    Rect b = opaque_bounds(spr);
    // A sprite with no opaque pixels gives a blank cell; going on would divide by zero below.
    if (b.w == 0)
        return out;
    Image core = spr.crop(b);
    // The requested scale is a ceiling. A 24x40 sprite in a 48x48 cell with scale 1.5 and margin 1
    // is held to 46/40 = 1.15, the smallest of the three. The casts keep the divisions from being
    // cut to whole numbers.
    float s = std::min({scale, static_cast<float>(w - 2 * margin) / b.w, static_cast<float>(h - 2 * margin) / b.h});
    // A very thin sprite could round to zero: 1x100 in a 48x48 cell with margin 1 gets the factor
    // 0.46, so its width is raised back to one pixel.
    int tw = std::max(1, static_cast<int>(std::lround(b.w * s)));
    int th = std::max(1, static_cast<int>(std::lround(b.h * s)));
    Image scaled = smooth_resize(core, tw, th);
    harden_alpha(scaled);
    int x = (w - tw) / 2;
    // A 30 px high result in a 48 px cell with margin 1 starts at row 17 when it stands on the
    // bottom and at row 9 when centred.
    int y = bottom ? h - margin - th : (h - th) / 2;
    out.draw(scaled, x, y);
    return out;
}

namespace
{

// One line of the data file, applied to the cells first to last, both included. Words with '=' and
// the known flags go to opts; the other words stay in args in their written order, since each kind
// reads them by position.
struct Entry
{
    int first = 0, last = 0;
    std::string kind;
    std::vector<std::string> args;
    Options opts;
    std::string comment;
    // Kept for the error messages of generate_sheet(), which runs after the file has been read.
    int line = 0;
};

struct SheetSpec
{
    std::string file;
    int width = 0, height = 0, cell_w = 48, cell_h = 48;
    // Handed to the BMP writer; stays black unless the sheet line has a key= word.
    Rgba key = rgb(0, 0, 0);
    std::vector<Entry> entries;
};

// Turns the data file into a SheetSpec. The sheet line may stand anywhere, as its presence is
// tested after the last line; should there be several, the last one sets the file and sizes. The
// arguments of a kind are checked later, when its cells are made.
SheetSpec parse(const std::string& path)
{
    SheetSpec spec;
    int n = 0;
    for (const std::string& raw : read_lines(path))
    {
        // Counted before blank and comment lines are skipped, so messages give the real line,
        // starting at 1.
        ++n;
        auto [text, comment] = split_comment(raw);
        auto tok = words_of(text);
        if (tok.empty())
            continue;
        // Throws, so the code after a call to it can rely on the condition that was tested.
        auto fail = [&](const std::string& what) {
            throw std::runtime_error(path + ":" + std::to_string(n) + ": " + what);
        };
        if (tok[0] == "sheet")
        {
            if (tok.size() < 6)
                fail("sheet needs: file width height cell_w cell_h");
            spec.file = tok[1];
            spec.width = std::stoi(tok[2]);
            spec.height = std::stoi(tok[3]);
            spec.cell_w = std::stoi(tok[4]);
            spec.cell_h = std::stoi(tok[5]);
            for (std::size_t i = 6; i < tok.size(); ++i)
                if (tok[i].rfind("key=", 0) == 0)
                {
                    // A one-entry option map lets opt_color() do the parsing and the error
                    // reporting.
                    Options o{{"key", tok[i].substr(4)}};
                    spec.key = opt_color(o, "key", spec.key);
                }
            continue;
        }
        if (tok.size() < 2)
            fail("an entry needs a cell range and a kind");
        Entry e;
        e.line = n;
        e.comment = comment;
        auto dash = tok[0].find('-');
        try
        {
            // "12-20" gives 12 and 20; "7" has no dash, so substr takes the whole word and last
            // equals first. "-5" leaves nothing before the dash, stoi throws, and the word is
            // reported as a bad range.
            e.first = std::stoi(tok[0].substr(0, dash));
            e.last = dash == std::string::npos ? e.first : std::stoi(tok[0].substr(dash + 1));
        }
        catch (const std::exception&)
        {
            fail("bad cell range " + tok[0]);
        }
        // A reversed range would otherwise run no iteration in generate_sheet() and vanish without
        // a message.
        if (e.last < e.first)
            fail("empty cell range " + tok[0]);
        e.kind = tok[1];
        for (std::size_t i = 2; i < tok.size(); ++i)
        {
            // The split is at the first '=', so a value may contain more of them. Flags such as
            // tall are tested later by presence, which means tall=0 still switches tall on.
            auto eq = tok[i].find('=');
            if (eq != std::string::npos)
                e.opts[tok[i].substr(0, eq)] = tok[i].substr(eq + 1);
            else if (tok[i] == "tall" || tok[i] == "fill" || tok[i] == "grey" || tok[i] == "bottom" || tok[i] == "flip")
                e.opts[tok[i]] = "1";
            else
                e.args.push_back(tok[i]);
        }
        spec.entries.push_back(std::move(e));
    }
    // Without a sheet line the sizes are still zero, and generate_sheet() would have no file name
    // to write to.
    if (spec.file.empty())
        throw std::runtime_error(path + ": no sheet line");
    return spec;
}

} // namespace

// Builds the sheet in memory in two passes, the picture table and then the data file's entries in
// order. The order matters: under= and copy read cells already drawn, and of two equal pictures
// the later one is changed. Files are written at the very end, so an error in either pass leaves
// the old sheet in place.
void generate_sheet(Context& ctx, const std::string& data_file)
{
    SheetSpec spec = parse(ctx.data_dir + "/" + data_file);
    const int cols = spec.width / spec.cell_w;
    Image sheet(spec.width, spec.height);
    std::vector<bool> filled(static_cast<std::size_t>(cols * (spec.height / spec.cell_h)), false);
    // Digests of the pictures placed so far, shared by both passes, so a data file cell is also
    // kept different from the table's cells.
    std::set<std::uint64_t> seen;
    std::ostringstream listing;
    listing << "# cell,x,y,w,h,source,comment\n";

    // Two pictures with equal digests count as the same picture. The pixels are mixed in order, so
    // a mirrored copy normally counts as different.
    auto digest = [](const Image& img) {
        std::uint64_t h = 1469598103934665603ull;
        for (const Rgba& p : img.pixels())
        {
            // Pixels with alpha below 128 all hash to one value whatever their colour, so pictures
            // that differ just in hidden colours are still duplicates. Colours use the low 24 bits
            // and can't equal that marker.
            std::uint32_t v = p.a >= 128 ? (p.r | p.g << 8 | p.b << 16) : 0xFF000000u;
            h = (h ^ v) * 1099511628211ull;
        }
        return h;
    };
    // Cells are numbered row by row. With 480 px width and 48 px cells there are 10 columns, and
    // cell 23 lies at x 144, y 96. Nothing is checked here; both passes compare the result with
    // the sheet's size.
    auto cell_rect = [&](int id, int rows, int wide) {
        return Rect{(id % cols) * spec.cell_w, (id / cols) * spec.cell_h, spec.cell_w * wide, spec.cell_h * rows};
    };

    // The reviewed kinds first: their cells take the picture the table names
    // and the ranges of the data file leave them alone.
    std::set<int> claimed;
    const auto table = read_picture_table(ctx.data_dir + "/pictures.txt");
    for (const PictureEntry* pe : entries_for_sheet(table, spec.file))
    {
        const bool map = is_map_category(pe->category);
        // k is the position in the range and advances even when a cell is skipped, so the
        // remaining cells keep their own tiles.
        for (int cell = pe->cell, k = 0; cell <= pe->last; ++cell, ++k)
        {
            if (!claimed.insert(cell).second)
                continue; // a kind sharing an earlier kind's cell and picture
            const int rows = pe->opts.count("tall") ? 2 : 1;
            Rect r = cell_rect(cell, rows, 1);
            // Also catches a tall picture in the last row: on a 480x480 sheet of 48 px cells, tall
            // cell 95 starts at y 432 and would end at 528.
            if (r.x + r.w > spec.width || r.y + r.h > spec.height)
                throw std::runtime_error("pictures.txt:" + std::to_string(pe->line) + ": cell " + std::to_string(cell) + " lies outside " + spec.file);
            Image content(r.w, r.h);
            std::string source;
            if (pe->source[0] == "draw")
            {
                auto it = drawers().find(pe->source[1]);
                if (it == drawers().end())
                    throw std::runtime_error("pictures.txt:" + std::to_string(pe->line) + ": unknown drawing " + pe->source[1]);
                // On a map, each cell of a range gets its own drawing number: index=2 and base=4
                // give 8 for the third cell, where k is 2. Elsewhere the whole range uses index,
                // and the duplicate loop below tells the cells apart.
                it->second(content, opt_int(pe->opts, "index", 0) + (map ? k + opt_int(pe->opts, "base", 0) : 0), pe->opts, ctx);
                source = "drawn: " + pe->source[1];
            }
            else if (pe->source[0] == "doll")
            {
                content = fit_sprite(doll_figure(ctx, *pe), r.w, r.h, opt_float(pe->opts, "scale", 1.5f), true);
                source = "doll";
            }
            else if (map && pe->opts.count("sprite"))
            {
                // A feature packed against its neighbours: only its own
                // shape, standing on the cell's bottom.
                Options o = pe->opts;
                const Image& atlas = ctx.tiles.sheet(pe->source[0]);
                // The tile position as one running number, so variants carry on into the next row.
                // In an atlas 20 tiles wide, column 19, row 2 with variants=3 gives 59, 60, 61,
                // that is (19,2), (0,3), (1,3), then starts over. The max() guards against a
                // modulo by zero.
                const int n = std::stoi(pe->source[2]) * (atlas.width() / 32) + std::stoi(pe->source[1]) + k % std::max(1, opt_int(o, "variants", 1));
                // Works on a copy, because the next cell must start from the table's own column
                // and row again.
                PictureEntry one = *pe;
                one.source[1] = std::to_string(n % (atlas.width() / 32));
                one.source[2] = std::to_string(n / (atlas.width() / 32));
                content = fit_sprite(atlas_picture(ctx, one), r.w, r.h, 1.5f, true, 1);
                source = pe->source[0] + ".png sprite at " + one.source[1] + "," + one.source[2];
            }
            else if (map && pe->source[0] != "main" && pe->source[0] != "player")
            {
                // A map chip shows the whole cell of the atlas, in its place.
                content = smooth_resize(map_tile(ctx, *pe, k), r.w, r.h);
                harden_alpha(content, 60);
                source = pe->source[0] + ".png tile " + pe->source[1] + "," + pe->source[2] + " + " + std::to_string(k);
            }
            else
            {
                const bool chara = spec.file == "character.bmp";
                // Characters and two-cell pictures stand on the bottom edge; the other pictures
                // are centred.
                content = fit_sprite(atlas_picture(ctx, *pe), r.w, r.h, opt_float(pe->opts, "scale", 1.5f), chara || rows > 1);
                source = pe->source[0] + ".png tile " + pe->source[1] + "," + pe->source[2];
            }
            // A feature drawn over the picture of an earlier cell.
            if (auto u = pe->opts.find("under"); u != pe->opts.end())
            {
                const int from = std::stoi(u->second);
                // The current cell is already in claimed by now, so it has to be ruled out
                // separately. A cell not yet drawn would give a blank base.
                if (!claimed.count(from) || from == cell)
                    throw std::runtime_error("pictures.txt:" + std::to_string(pe->line) + ": under=" + u->second + " names no earlier cell");
                Image combined = sheet.crop(cell_rect(from, 1, 1));
                combined.draw(content, 0, 0);
                content = combined;
            }
            // A tile shown in two cells (two kinds of one look that must stay
            // apart) is recoloured a little in the later cell.
            // Mirrored and a shade lighter or darker first, so that people keep
            // the colours of their skin, and the ground stays the same ground.
            Image original = content;
            // insert() does the test and the recording in one step: it succeeds for a new digest
            // and ends the loop. Each try starts again from original, so changes don't pile up.
            // After 59 changed versions the last one is used even if it repeats.
            for (int attempt = 1; !seen.insert(digest(content)).second && attempt < 60; ++attempt)
            {
                Options o;
                if (attempt % 2)
                    o["flip"] = "1";
                const int step = (attempt + 1) / 2;
                const float shade = map ? 0.03f : 0.06f;
                // Two tries share a shade, the first one mirrored, and the shades move away from 1
                // in turns. On a map they run 0.97, 1.03, 0.94, 1.06; elsewhere the steps are
                // 0.06.
                o["val"] = std::to_string(step % 2 ? 1.0f - shade * ((step + 1) / 2) : 1.0f + shade * (step / 2));
                // Hue is touched late: from try 9 on, or try 25 for maps, in steps of 11.
                if (attempt > (map ? 24 : 8))
                    o["hue"] = std::to_string(11.0f * (attempt - (map ? 24 : 8)));
                content = apply_adjustments(original, o, 0);
            }
            sheet.draw(content, r.x, r.y);
            for (int yy = 0; yy < rows; ++yy)
                filled[static_cast<std::size_t>(cell + yy * cols)] = true;
            // The source is quoted because it can contain commas, as in "tile 3,4".
            listing << cell << ',' << r.x << ',' << r.y << ',' << r.w << ',' << r.h << ",\"" << source << "\",\"" << pe->id << ": " << pe->name << "\"\n";
        }
    }

    for (const Entry& e : spec.entries)
    {
        const int rows = e.opts.count("tall") ? 2 : opt_int(e.opts, "rows", 1);
        const int wide = opt_int(e.opts, "wide", 1);
        const bool fill = e.opts.count("fill") > 0;
        const bool bottom = e.opts.count("bottom") > 0;
        const float scale = opt_float(e.opts, "scale", 1.5f);
        // By default blocks lie side by side: wide=2 on the range 10-15 fills from cells 10, 12
        // and 14.
        const int step = opt_int(e.opts, "step", wide);
        // k counts blocks, not cells, and also advances over claimed ones. Claiming a cell in the
        // picture table therefore doesn't shift the pictures of the cells after it.
        for (int id = e.first, k = 0; id <= e.last; id += step, ++k)
        {
            if (claimed.count(id))
                continue;
            Rect r = cell_rect(id, rows, wide);
            if (r.x + r.w > spec.width || r.y + r.h > spec.height)
                throw std::runtime_error(data_file + ":" + std::to_string(e.line) + ": cell " + std::to_string(id) + " lies outside the sheet");
            // Stays empty for the kind "empty", which skips the floor, the recolouring and the
            // drawing below; the cell is still listed.
            Image content;
            std::string source;
            if (e.kind == "empty")
            {
                source = "empty";
            }
            else if (e.kind == "blob")
            {
                if (e.args.size() < 5)
                    throw std::runtime_error(data_file + ":" + std::to_string(e.line) + ": blob needs sheet x y w h");
                Rect region{std::stoi(e.args[1]), std::stoi(e.args[2]), std::stoi(e.args[3]), std::stoi(e.args[4])};
                // The library caches the list per sheet and region, so further cells of the range
                // don't repeat the search, and the pointers collected in pool refer to that cached
                // list. Sprites come in bands of 32 px, left to right within a band.
                const auto& all = ctx.tiles.blobs(e.args[0], region);
                const int minh = opt_int(e.opts, "minh", 0), minw = opt_int(e.opts, "minw", 0);
                std::vector<const Image*> pool;
                for (const Image& b : all)
                {
                    Rect bb = opaque_bounds(b);
                    // Sprites are numbered after this filter, so changing minh or minw can shift
                    // which sprite each cell gets.
                    if (bb.h >= minh && bb.w >= minw)
                        pool.push_back(&b);
                }
                if (pool.empty())
                    throw std::runtime_error(data_file + ":" + std::to_string(e.line) + ": no sprite in region");
                // With 10 sprites, skip=4 and every=3, the cells take 4, 7 and 10; the last wraps
                // round to sprite 0 with wrap = 1 and a hue shift of 47.
                int idx = opt_int(e.opts, "skip", 0) + k * opt_int(e.opts, "every", 1);
                int wrap = idx / static_cast<int>(pool.size());
                const Image& spr = *pool[static_cast<std::size_t>(idx % static_cast<int>(pool.size()))];
                Image src = apply_adjustments(spr, e.opts, k);
                if (wrap > 0) // ran out of sprites: a recoloured repeat
                    src = hue_shift(src, 47.0f * wrap, 1.0f, 1.0f);
                // fill stretches the sprite over the whole block and ignores both scale and
                // proportions; fit_sprite() keeps the proportions.
                content = fill ? smooth_resize(src, r.w, r.h) : fit_sprite(src, r.w, r.h, scale * (rows > 1 && !e.opts.count("tallscale") ? 1.0f : 1.0f), bottom || rows > 1);
                if (fill)
                    harden_alpha(content);
                // Gives the number before wrapping, so one at or past the pool's size marks a
                // recoloured repeat.
                source = e.args[0] + ".png sprite " + std::to_string(idx) + " of region " + e.args[1] + "," + e.args[2] + "," + e.args[3] + "," + e.args[4];
            }
            else if (e.kind == "grid")
            {
                if (e.args.size() < 3)
                    throw std::runtime_error(data_file + ":" + std::to_string(e.line) + ": grid needs sheet col row");
                const Image& s = ctx.tiles.sheet(e.args[0]);
                int per_row = s.width() / 32;
                // Counts tiles across row ends: on a sheet 10 tiles wide, column 8, row 1 with
                // every=2 gives 18, then 20, which is column 0 of row 2.
                int n = std::stoi(e.args[2]) * per_row + std::stoi(e.args[1]) + k * opt_int(e.opts, "every", 1);
                int c = n % per_row, rr = n / per_row;
                Image tile = apply_adjustments(ctx.tiles.grid(e.args[0], c, rr), e.opts, k);
                // frames is just a switch here; the number of frames is wide. The next block
                // starts every tiles further on, so strips that shouldn't share frames need every
                // to be at least wide.
                if (wide > 1 && opt_int(e.opts, "frames", 0) > 0)
                {
                    // Animation frames: consecutive tiles laid side by side.
                    Image strip(32 * wide, 32);
                    for (int f = 0; f < wide; ++f)
                    {
                        // The frames may run on into the next row. They are passed the same k, so
                        // one strip is adjusted alike throughout.
                        int m = n + f;
                        strip.paste(apply_adjustments(ctx.tiles.grid(e.args[0], m % per_row, m / per_row), e.opts, k), 32 * f, 0);
                    }
                    tile = strip;
                }
                content = smooth_resize(tile, r.w, r.h);
                harden_alpha(content, 60);
                source = e.args[0] + ".png tile " + std::to_string(c) + "," + std::to_string(rr);
            }
            else if (e.kind == "cut")
            {
                // Consecutive 32 px pieces of a row that starts at a pixel
                // position off the 32 px grid (rows of touching sprites).
                if (e.args.size() < 3)
                    throw std::runtime_error(data_file + ":" + std::to_string(e.line) + ": cut needs sheet x y");
                const Image& s = ctx.tiles.sheet(e.args[0]);
                const int x = std::stoi(e.args[1]) + 32 * k * opt_int(e.opts, "every", 1), y = std::stoi(e.args[2]);
                // Unlike grid, a cut doesn't continue on the next row. On a 320 px wide sheet with
                // x=16, the tenth piece would end at 336 and is refused.
                if (x < 0 || y < 0 || x + 32 > s.width() || y + 32 > s.height())
                    throw std::runtime_error(data_file + ":" + std::to_string(e.line) + ": cell " + std::to_string(id) + " cuts outside " + e.args[0]);
                content = smooth_resize(apply_adjustments(s.crop({x, y, 32, 32}), e.opts, k), r.w, r.h);
                harden_alpha(content, 60);
                source = e.args[0] + ".png at " + std::to_string(x) + "," + std::to_string(y);
            }
            else if (e.kind == "draw")
            {
                if (e.args.empty())
                    throw std::runtime_error(data_file + ":" + std::to_string(e.line) + ": draw needs a name");
                auto it = drawers().find(e.args[0]);
                if (it == drawers().end())
                    throw std::runtime_error(data_file + ":" + std::to_string(e.line) + ": unknown drawing " + e.args[0]);
                content = Image(r.w, r.h);
                it->second(content, k + opt_int(e.opts, "base", 0), e.opts, ctx);
                source = "drawn: " + e.args[0];
            }
            else if (e.kind == "copy")
            {
                if (e.args.empty())
                    throw std::runtime_error(data_file + ":" + std::to_string(e.line) + ": copy needs a cell");
                // Reads the sheet as it stands now, so the source must come from the picture table
                // or from an earlier entry or cell.
                int from = std::stoi(e.args[0]) + k * opt_int(e.opts, "every", 1);
                content = apply_adjustments(sheet.crop(cell_rect(from, rows, wide)), e.opts, k);
                source = "cell " + std::to_string(from) + " recoloured";
            }
            else
            {
                throw std::runtime_error(data_file + ":" + std::to_string(e.line) + ": unknown kind " + e.kind);
            }

            // An optional floor under the picture (trees on grass...).
            if (auto u = e.opts.find("under"); u != e.opts.end() && !content.empty())
            {
                int from = std::stoi(u->second);
                // The floor is a single cell, repeated below under every cell of a tall or wide
                // block. It is added before the digest is taken, so the same tree on two floors
                // counts as two pictures.
                Image base = sheet.crop(cell_rect(from, 1, 1));
                Image combined(r.w, r.h);
                for (int yy = 0; yy < rows; ++yy)
                    for (int xx = 0; xx < wide; ++xx)
                        combined.paste(base, xx * spec.cell_w, yy * spec.cell_h);
                combined.draw(content, 0, 0);
                content = combined;
            }
            // Every chip gets a picture of its own: content that would repeat
            // an earlier cell is recoloured a little until it differs.
            if (!content.empty() && e.kind != "empty")
            {
                Image original = content;
                // Starts from original on each try: the first shifts the hue by 23 with a last
                // factor of 0.97, the second by 46 with 1.04. The digest covers the whole block,
                // not its single cells.
                for (int attempt = 1; !seen.insert(digest(content)).second && attempt < 40; ++attempt)
                    content = hue_shift(original, 23.0f * attempt, 1.0f, attempt % 2 ? 1.0f - 0.03f * attempt : 1.0f + 0.02f * attempt);
            }
            if (!content.empty())
            {
                // Clears the block first, so where two entries name the same cell the later
                // picture replaces the earlier one and doesn't lie on top of it.
                fill_rect(sheet, r, Rgba{});
                sheet.draw(content, r.x, r.y);
            }
            for (int yy = 0; yy < rows; ++yy)
                for (int xx = 0; xx < wide; ++xx)
                {
                    std::size_t cell = static_cast<std::size_t>(id + yy * cols + xx);
                    if (cell < filled.size())
                        filled[cell] = true;
                }
            listing << id << ',' << r.x << ',' << r.y << ',' << r.w << ',' << r.h << ",\"" << source << "\",\"" << e.comment << "\"\n";
        }
    }
    write_bmp(ctx, sheet, "graphic/" + spec.file, spec.key);
    std::filesystem::create_directories(ctx.work_dir);
    // Written beside the previews rather than the sheet, under a name such as
    // "item.bmp.cells.csv".
    std::ofstream(std::filesystem::path(ctx.work_dir) / (spec.file + ".cells.csv")) << listing.str();
}

} // namespace assetgen
