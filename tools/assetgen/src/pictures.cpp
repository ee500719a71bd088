// The reviewed picture table and the review sheets; see pictures.hpp.
#include "pictures.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>

namespace assetgen
{

namespace
{

// Turns the picture table's text into checked entries, cuts the tiles they name out of the
// atlases, and lays out contact sheets for checking by eye. read_picture_table comes first: the
// cutting functions convert columns and rows to numbers without testing them again, because the
// reader has already refused anything but digits. Entries are then passed around as pointers into
// the table, so the vector must stay alive and unchanged while a list of them is in use. The
// contact sheets are cut from the finished sheets in the output directory, so those must be
// written before write_review_sheets runs.
const std::set<std::string> kCategories{"item", "effect", "chara", "race", "class", "portrait", "map1", "world"};
const std::set<std::string> kAtlases{"main", "player", "feat", "floor", "wall", "gui", "icons"};

// The sheets a category draws into.
std::vector<std::string> sheets_of(const std::string& category)
{
    if (category == "item" || category == "effect")
        return {"item.bmp"};
    if (category == "chara" || category == "race" || category == "class")
        return {"character.bmp"};
    if (category == "map1")
        return {"map1.bmp"};
    if (category == "world")
        return {"map0.bmp", "map2.bmp"};
    // Of the categories the table reader accepts, portrait alone gets here. A new category without
    // a branch above would silently draw into the portraits.
    return {"face1.bmp"};
}

std::string sheet_of(const std::string& category)
{
    // The first sheet is enough to identify a cell. World chips have the same cell numbers in both
    // their sheets, so a clash in map0.bmp is also a clash in map2.bmp.
    return sheets_of(category).front();
}

} // namespace

bool is_map_category(const std::string& category)
{
    return category == "map1" || category == "world";
}

Image apply_adjustments(Image img, const Options& o, int k)
{
    // The step is added once per repeat: hue=10 with huestep=30 gives 70 for k = 2.
    float hue = opt_float(o, "hue", 0.0f) + opt_float(o, "huestep", 0.0f) * k;
    float sat = opt_float(o, "sat", 1.0f), val = opt_float(o, "val", 1.0f);
    if (hue != 0.0f || sat != 1.0f || val != 1.0f)
        img = hue_shift(img, hue, sat, val);
    // Grey and flip are tested by presence alone, so grey=0 turns grey on as well. Grey follows
    // the colour shift, so the levels are taken from the shifted colours.
    if (o.count("grey"))
        img = grey_levels(img);
    if (o.count("flip"))
    {
        // The mirror needs a second image: written in place, the right half would be overwritten
        // before it was read. In a 32 px picture column 0 goes to column 31.
        Image f(img.width(), img.height());
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                f.set(img.width() - 1 - x, y, img.get(x, y));
        img = f;
    }
    return img;
}

std::vector<PictureEntry> read_picture_table(const std::string& path)
{
    std::vector<PictureEntry> out;
    // Holds pointers into `out`, so it is filled in a second pass after the last push_back. Filled
    // while the vector still grows, its pointers would dangle at the first reallocation.
    std::map<std::pair<std::string, int>, const PictureEntry*> by_cell;
    // The key includes the category, so an item and a character may have the same id.
    std::set<std::pair<std::string, std::string>> ids;
    int n = 0;
    for (const std::string& raw : read_lines(path))
    {
        // Counted before empty lines are skipped, so the number in a message counts blank and
        // comment lines too.
        ++n;
        auto [text, comment] = split_comment(raw);
        auto tok = words_of(text);
        if (tok.empty())
            continue;
        auto fail = [&](const std::string& what) {
            throw std::runtime_error(path + ":" + std::to_string(n) + ": " + what);
        };
        // Four words are a minimum count only. A line whose fourth word is an option passes here
        // and is stopped by the empty source test further down.
        if (tok.size() < 4)
            fail("a line needs: category cell id source");
        PictureEntry e;
        e.line = n;
        e.category = tok[0];
        e.id = tok[2];
        e.name = comment;
        if (!kCategories.count(e.category))
            fail("unknown category " + e.category);
        const auto dash = tok[1].find('-');
        if (dash != std::string::npos && !is_map_category(e.category))
            fail("only map chips take a range of cells: " + tok[1]);
        // The digit test comes before stoi because stoi would read "12x" as 12 and accept a sign.
        // An empty half of a range, as in "5-" or "-5", fails here too.
        auto number = [&](const std::string& t) {
            if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos)
                fail("bad cell " + tok[1]);
            return std::stoi(t);
        };
        // Without a dash, `dash` is npos and substr takes the whole word.
        e.cell = number(tok[1].substr(0, dash));
        // "10-12" gives cell 10 and last 12, while "7" gives 7 and 7, so loops from cell to last
        // need no special case for single cells.
        e.last = dash == std::string::npos ? e.cell : number(tok[1].substr(dash + 1));
        if (e.last < e.cell)
            fail("empty range of cells " + tok[1]);
        // Options and source words may be mixed; the source words keep their order. The split is
        // at the first '=', so a value may itself contain one, and a repeated key keeps its last
        // value. A bare word outside the flag list counts as source, so a misspelt flag on a draw
        // or atlas line fails the word count below.
        for (std::size_t i = 3; i < tok.size(); ++i)
        {
            auto eq = tok[i].find('=');
            if (eq != std::string::npos)
                e.opts[tok[i].substr(0, eq)] = tok[i].substr(eq + 1);
            else if (tok[i] == "tall" || tok[i] == "flip" || tok[i] == "cut" || tok[i] == "grey" || tok[i] == "ears" || tok[i] == "sprite")
                e.opts[tok[i]] = "1";
            else
                e.source.push_back(tok[i]);
        }
        if (e.source.empty())
            fail("no source");
        const std::string& kind = e.source[0];
        if (kind == "draw")
        {
            if (e.source.size() != 2)
                fail("draw needs one name");
        }
        else if (kind == "doll")
        {
            // A person of the map may stand as the doll of its own portrait,
            // so that the map and the talk window show one face.
            if (e.category != "portrait" && e.category != "class" && e.category != "chara")
                fail("a doll is a portrait, a class figure or a person's figure");
        }
        else if (kAtlases.count(kind))
        {
            if (e.source.size() != 3)
                fail("an atlas source is: atlas column row");
            // Digits alone rule out negative positions. The upper bound depends on the atlas size,
            // so atlas_picture and map_tile test it when they have the sheet at hand.
            for (int i = 1; i <= 2; ++i)
                if (e.source[static_cast<std::size_t>(i)].find_first_not_of("0123456789") != std::string::npos)
                    fail("bad column or row " + e.source[static_cast<std::size_t>(i)]);
        }
        else
            fail("unknown source " + kind);
        if (!ids.insert({e.category, e.id}).second)
            fail("second line for " + e.category + " " + e.id);
        // `kind` refers into e.source, so it must not be used after this move.
        out.push_back(std::move(e));
    }
    // Kinds that share a cell share its picture; a map chip has one line.
    for (const PictureEntry& e : out)
        for (int cell = e.cell; cell <= e.last; ++cell)
        {
            // The key is the sheet, not the category, so item 5 and effect 5 meet here as the same
            // cell of item.bmp.
            auto key = std::make_pair(sheet_of(e.category), cell);
            auto [it, fresh] = by_cell.emplace(key, &e);
            // emplace keeps the first entry of a cell, and later ones are compared with it. Two
            // kinds at "main 3 4" may share a cell, but not if one of them adds hue=30, since
            // options are part of the compared text. For map chips even an identical second line
            // is an error.
            if (!fresh && (is_map_category(e.category) || source_text(*it->second) != source_text(e)))
                throw std::runtime_error(path + ":" + std::to_string(e.line) + ": cell " + std::to_string(cell) + " of " + key.first +
                                         " is shown by line " + std::to_string(it->second->line) + " with another picture");
        }
    return out;
}

// Joins the source words and then the options, giving for example "main 3 4 hue=30 ". Id, name and
// cell stay out, because kinds that share a picture differ in those.
std::string source_text(const PictureEntry& e)
{
    std::string s;
    for (const auto& w : e.source)
        s += w + " ";
    for (const auto& [k, v] : e.opts)
        s += k + "=" + v + " ";
    return s;
}

std::vector<const PictureEntry*> entries_for_sheet(const std::vector<PictureEntry>& table, const std::string& sheet_file)
{
    std::vector<const PictureEntry*> out;
    for (const PictureEntry& e : table)
        for (const std::string& s : sheets_of(e.category))
            if (s == sheet_file)
                out.push_back(&e);
    return out;
}

namespace
{

// Pieces of neighbouring sprites that a cut out of a tightly packed atlas
// caught at its edges: connected shapes that touch an edge of the picture,
// lie mostly within a few pixels of it and are much smaller than the
// largest shape. They are made clear.
void drop_edge_slivers(Image& img)
{
    const int w = img.width(), h = img.height();
    // -1 means not yet reached. The labels serve twice: as the visited marks of the flood fill
    // and, at the end, as the mask that tells which pixels to clear.
    std::vector<int> label(static_cast<std::size_t>(w * h), -1);
    struct Shape
    {
        // The box starts inside out, so the first pixel sets all four sides.
        int area = 0, x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
        // Sums of the pixel coordinates, divided by the area later to give the shape's centre of
        // mass.
        long sx = 0, sy = 0;
    };
    std::vector<Shape> shapes;
    // Fainter pixels belong to no shape. They neither join two shapes nor get cleared with one.
    auto solid = [&](int x, int y) { return img.get(x, y).a > 40; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            if (!solid(x, y) || label[static_cast<std::size_t>(y * w + x)] >= 0)
                continue;
            const int id = static_cast<int>(shapes.size());
            shapes.emplace_back();
            // The reference stays valid through the fill because no shape is added until the fill
            // has ended.
            Shape& sh = shapes.back();
            std::vector<std::pair<int, int>> todo{{x, y}};
            // A pixel is labelled when it is queued, not when it is taken out. Otherwise several
            // neighbours could queue it and its area would count more than once.
            label[static_cast<std::size_t>(y * w + x)] = id;
            while (!todo.empty())
            {
                auto [cx, cy] = todo.back();
                todo.pop_back();
                ++sh.area;
                sh.sx += cx, sh.sy += cy;
                sh.x0 = std::min(sh.x0, cx), sh.x1 = std::max(sh.x1, cx);
                sh.y0 = std::min(sh.y0, cy), sh.y1 = std::max(sh.y1, cy);
                // Four neighbours, no diagonals: pieces that touch only at a corner are separate
                // shapes.
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                {
                    const int nx = cx + dx, ny = cy + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || !solid(nx, ny) || label[static_cast<std::size_t>(ny * w + nx)] >= 0)
                        continue;
                    label[static_cast<std::size_t>(ny * w + nx)] = id;
                    todo.emplace_back(nx, ny);
                }
            }
        }
    // A lone shape has nothing to be compared with and stays, even at the edge; a clear picture
    // ends here too.
    if (shapes.size() < 2)
        return;
    int largest = 0;
    for (const Shape& sh : shapes)
        largest = std::max(largest, sh.area);
    // Edges are measured from the bounds of what is drawn, not from the image border, so a clear
    // margin does not hide a sliver. The bounds are taken once, before anything is cleared, so the
    // order of the shapes does not matter.
    Rect all = opaque_bounds(img);
    // A sixth of the shorter side, at least 3: bounds of 32 x 32 give 5, and a sprite 12 wide
    // gives 3 instead of 2.
    const int edge = std::max(3, std::min(all.w, all.h) / 6);
    for (std::size_t i = 0; i < shapes.size(); ++i)
    {
        const Shape& sh = shapes[i];
        // With a largest area of 200, a shape of 50 is still tested and one of 51 is kept. The
        // largest shape always passes this test and stays.
        if (sh.area * 4 > largest)
            continue;
        const float mx = static_cast<float>(sh.sx) / sh.area, my = static_cast<float>(sh.sy) / sh.area;
        // A shape must both touch a side and have its centre of mass close to that same side. With
        // the left bound at 0 and edge 5, an even strip over columns 0 to 2 has its centre at 1
        // and goes, while one over columns 0 to 12 has it at 6 and stays.
        const bool at_edge = (sh.x0 <= all.x && mx < all.x + edge) || (sh.x1 >= all.x + all.w - 1 && mx > all.x + all.w - 1 - edge) ||
                             (sh.y0 <= all.y && my < all.y + edge) || (sh.y1 >= all.y + all.h - 1 && my > all.y + all.h - 1 - edge);
        if (!at_edge)
            continue;
        // The boxes of two shapes can overlap, so the label decides for each pixel whether it is
        // cleared.
        for (int y = sh.y0; y <= sh.y1; ++y)
            for (int x = sh.x0; x <= sh.x1; ++x)
                if (label[static_cast<std::size_t>(y * w + x)] == static_cast<int>(i))
                    img.set(x, y, Rgba{});
    }
}

} // namespace

Image atlas_picture(Context& ctx, const PictureEntry& e)
{
    const std::string& atlas = e.source.at(0);
    const int col = std::stoi(e.source.at(1)), row = std::stoi(e.source.at(2));
    const int dx = opt_int(e.opts, "dx", 0), dy = opt_int(e.opts, "dy", 0);
    const Image& sheet = ctx.tiles.sheet(atlas);
    auto where = [&] {
        return atlas + " " + std::to_string(col) + "," + std::to_string(row) + " (line " + std::to_string(e.line) + ")";
    };
    // Tests the named cell before dx and dy are added, so the message speaks of the place the
    // table gives.
    if (col * 32 >= sheet.width() || row * 32 >= sheet.height())
        throw std::runtime_error("pictures: " + e.id + ": " + where() + " lies outside the atlas");
    Image pic;
    if (ctx.tiles.is_grid(atlas) || e.opts.count("cut"))
    {
        pic = sheet.crop({col * 32 + dx, row * 32 + dy, 32, 32});
    }
    else
    {
        // The point asked for is the centre of the cell: column 2 gives x = 80 before dx.
        pic = ctx.tiles.tile_at(atlas, col * 32 + 16 + dx, row * 32 + 16 + dy);
    }
    // Runs for `cut` squares as well, which can catch a neighbour just the same. Grid cells are
    // left alone, as a tile there fills its own cell and may consist of loose pieces.
    if (!ctx.tiles.is_grid(atlas))
        drop_edge_slivers(pic);
    // Comes after the slivers are gone, so remains of a neighbour cleared there do not pass for a
    // sprite.
    if (opaque_bounds(pic).w == 0)
        throw std::runtime_error("pictures: " + e.id + ": no sprite at " + where());
    return apply_adjustments(pic, e.opts, 0);
}

Image map_tile(Context& ctx, const PictureEntry& e, int k)
{
    const std::string& atlas = e.source.at(0);
    const Image& sheet = ctx.tiles.sheet(atlas);
    const int per_row = sheet.width() / 32, rows = sheet.height() / 32;
    // At least 1, since k % variants would otherwise divide by zero.
    const int variants = std::max(1, opt_int(e.opts, "variants", 1));
    // The atlas is counted as one run of cells, so variants continue on the next row. With 64
    // tiles a row, column 63, row 2, variants=3 and k = 4 give 2 * 64 + 63 + 1 = 192, which is
    // column 0 of row 3.
    const int n = std::stoi(e.source.at(2)) * per_row + std::stoi(e.source.at(1)) + k % variants;
    // The column needs its own test: one too large would otherwise roll over into a later row and
    // pick a wrong tile without an error.
    if (std::stoi(e.source.at(1)) >= per_row || n / per_row >= rows)
        throw std::runtime_error("pictures: " + e.id + ": " + atlas + " " + e.source.at(1) + "," + e.source.at(2) + " and its variants lie outside the atlas (line " +
                                 std::to_string(e.line) + ")");
    Image tile = sheet.crop({(n % per_row) * 32, (n / per_row) * 32, 32, 32});
    // The features are packed against each other: a cell may catch a
    // neighbour's edge.
    if (!ctx.tiles.is_grid(atlas))
        drop_edge_slivers(tile);
    return apply_adjustments(tile, e.opts, 0);
}

// ---- review sheets ----

namespace
{

// Owns one font for the labels. If none can be opened, `f` stays null and draw does nothing, so
// the review sheets are still written, just without text.
struct Font
{
    TTF_Font* f = nullptr;
    explicit Font(int size)
    {
        if (!TTF_WasInit() && TTF_Init() != 0)
            return;
        for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/ttf-bitstream-vera/Vera.ttf",
                              "/usr/share/fonts/truetype/ttf-bitstream-vera/VeraMono.ttf", "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf"})
            if (std::filesystem::exists(p) && (f = TTF_OpenFont(p, size)))
                break;
    }
    ~Font()
    {
        if (f)
            TTF_CloseFont(f);
    }
    // A copy would hold the same pointer, and both destructors would close it.
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Draws `text` with its top-left corner at (x, y), cut to `max_w`.
    void draw(Image& img, const std::string& text, int x, int y, Rgba c, int max_w = 100000) const
    {
        // A table line without a comment has an empty name, so empty text is an ordinary case
        // here.
        if (!f || text.empty())
            return;
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{c.r, c.g, c.b, 255});
        if (!s)
            return;
        // RGBA32 puts the bytes in the order red, green, blue, alpha on every platform, which the
        // indexing below relies on.
        SDL_Surface* cs = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!cs)
            return;
        for (int j = 0; j < cs->h; ++j)
        {
            // Rows are stepped by pitch because a surface may pad its rows beyond 4 bytes per
            // pixel.
            const auto* row = static_cast<const std::uint8_t*>(cs->pixels) + static_cast<std::ptrdiff_t>(j) * cs->pitch;
            for (int i = 0; i < std::min(cs->w, max_w); ++i)
                img.blend(x + i, y + j, Rgba{row[4 * i], row[4 * i + 1], row[4 * i + 2], row[4 * i + 3]});
        }
        SDL_FreeSurface(cs);
    }
};

// The tile atlas magnified with its 32 px grid, every cell labelled with
// its column and row.
void write_atlas_grid(Context& ctx, const std::string& atlas, const std::string& dir, const Font& font)
{
    const Image& a = ctx.tiles.sheet(atlas);
    // Rounded up, so a partly filled last column or row is shown too. At three times the size a
    // cell is 96 px wide.
    const int s = 3, cols = (a.width() + 31) / 32, rows = (a.height() + 31) / 32;
    // Strips of 16 rows keep each picture small enough to view.
    for (int r0 = 0, part = 0; r0 < rows; r0 += 16, ++part)
    {
        // The last strip takes what is left: 40 rows make strips of 16, 16 and 8.
        const int nr = std::min(16, rows - r0);
        Image img(cols * 32 * s, nr * 32 * s, rgb(70, 70, 86));
        Image crop = a.crop({0, r0 * 32, cols * 32, nr * 32});
        img.draw(nearest_resize(crop, crop.width() * s, crop.height() * s), 0, 0);
        for (int c = 0; c <= cols; ++c)
            fill_rect(img, {c * 32 * s, 0, 1, img.height()}, c % 4 == 0 ? rgb(255, 80, 80) : rgb(230, 230, 0));
        // The colour follows the row in the whole atlas, so every fourth line is red in each strip
        // alike.
        for (int r = 0; r <= nr; ++r)
            fill_rect(img, {0, r * 32 * s, img.width(), 1}, (r0 + r) % 4 == 0 ? rgb(255, 80, 80) : rgb(230, 230, 0));
        // The tops of the shelves the packed tiles lie in, off the grid.
        if (!ctx.tiles.is_grid(atlas))
            for (int top : ctx.tiles.shelves(atlas))
                if (top >= r0 * 32 && top < (r0 + nr) * 32 && top % 32 != 0)
                    fill_rect(img, {0, (top - r0 * 32) * s, img.width(), 1}, rgb(0, 230, 255));
        for (int r = 0; r < nr; ++r)
            for (int c = 0; c < cols; ++c)
            {
                // The row counts from the top of the atlas, not of the strip, so the label can be
                // used as a table position directly.
                std::string label = std::to_string(c) + "," + std::to_string(r0 + r);
                // The dark backing allows 8 px per character: "12,34" gets 40 px.
                fill_rect_blend(img, {c * 32 * s + 1, r * 32 * s + 1, 8 * static_cast<int>(label.size()), 13}, rgb(0, 0, 0, 150));
                font.draw(img, label, c * 32 * s + 2, r * 32 * s, rgb(255, 255, 255));
            }
        save_png(img, dir + "/atlas_" + atlas + "_" + std::to_string(part) + ".png");
    }
}

} // namespace

void write_review_sheets(Context& ctx, const std::string& dir)
{
    std::filesystem::create_directories(dir);
    Font font(11);
    if (!font.f)
        std::fprintf(stderr, "assetgen: no font for the review sheets' labels\n");
    for (const std::string& atlas : kAtlases)
        write_atlas_grid(ctx, atlas, dir, font);

    // The lists built per category below point into this table, so it has to live until the last
    // sheet is saved.
    const auto table = read_picture_table(ctx.data_dir + "/pictures.txt");
    std::map<std::string, Image> sheets;
    for (const char* f : {"item.bmp", "character.bmp", "face1.bmp", "map1.bmp", "map2.bmp"})
        sheets[f] = load_png(ctx.out_dir + "/graphic/" + f);
    for (const std::string& category : kCategories)
    {
        std::vector<const PictureEntry*> list;
        for (const PictureEntry& e : table)
            if (e.category == category)
                list.push_back(&e);
        if (list.empty())
            continue;
        const bool portrait = category == "portrait";
        // The picture area fits a portrait at twice its height (2 * 112 = 224), or 96 px for the
        // rest: 48 px doubled or a tall 96 px figure as it is. The 34 px below hold two lines of
        // text.
        const int cw = 150, pic_h = portrait ? 224 : 96, ch = pic_h + 34, per_row = 12;
        const int rows = (static_cast<int>(list.size()) + per_row - 1) / per_row;
        // Sheets of at most 8 rows each.
        for (int r0 = 0, part = 0; r0 < rows; r0 += 8, ++part)
        {
            const int nr = std::min(8, rows - r0);
            Image img(cw * per_row, ch * nr, rgb(96, 96, 104));
            for (int i = r0 * per_row; i < std::min<int>(static_cast<int>(list.size()), (r0 + nr) * per_row); ++i)
            {
                const PictureEntry& e = *list[static_cast<std::size_t>(i)];
                // Entry 100 is in column 4 of row 8; on the second sheet, where r0 is 8, it lies
                // at x = 600, y = 0.
                const int x = (i % per_row) * cw, y = (i / per_row - r0) * ch;
                Image pic;
                int s = portrait ? 2 : (e.opts.count("tall") ? 1 : 2);
                if (portrait)
                    pic = sheets["face1.bmp"].crop({(e.cell % 16) * 80, (e.cell / 16) * 112, 80, 112});
                else if (is_map_category(category))
                {
                    // The first chips of the range side by side, as the map
                    // shows them (map0.bmp holds the same world chips).
                    const Image& sh = sheets[category == "map1" ? "map1.bmp" : "map2.bmp"];
                    // Three chips at most, because 3 * 48 = 144 px still fit the 150 px column. A
                    // single chip is doubled instead.
                    const int n = std::min(3, e.last - e.cell + 1);
                    pic = Image(48 * n, 48);
                    for (int j = 0; j < n; ++j)
                        pic.paste(sh.crop({((e.cell + j) % 33) * 48, ((e.cell + j) / 33) * 48, 48, 48}), 48 * j, 0);
                    s = n == 1 ? 2 : 1;
                }
                else
                {
                    const Image& sh = sheets[sheet_of(category)];
                    const int h = e.opts.count("tall") ? 96 : 48;
                    // These sheets hold 33 cells a row, so cell 35 is cut at column 2 of row 1. A
                    // tall figure also takes the cell below.
                    pic = sh.crop({(e.cell % 33) * 48, (e.cell / 33) * 48, 48, h});
                    // `pic` is a cut-out of its own, so clearing its black pixels leaves the
                    // loaded sheet as it is for the next entry.
                    for (auto& p : pic.pixels())
                        if (p.r == 0 && p.g == 0 && p.b == 0)
                            p.a = 0; // the sheets' key colour
                }
                fill_rect(img, {x + 2, y + 2, cw - 4, ch - 4}, rgb(120, 120, 130));
                img.draw(nearest_resize(pic, pic.width() * s, pic.height() * s), x + (cw - pic.width() * s) / 2, y + 2);
                const std::string cells = std::to_string(e.cell) + (e.last > e.cell ? "-" + std::to_string(e.last) : "");
                // The width limit keeps a long id or name from running into the next column.
                font.draw(img, cells + " " + e.id, x + 3, y + pic_h + 3, rgb(255, 255, 210), cw - 6);
                font.draw(img, e.name, x + 3, y + pic_h + 17, rgb(255, 255, 255), cw - 6);
            }
            save_png(img, dir + "/" + category + "_" + std::to_string(part) + ".png");
        }
    }
}

} // namespace assetgen
