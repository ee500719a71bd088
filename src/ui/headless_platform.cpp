/*
 * Turns platform calls into text lines, appended to `calls` in the order they are made, for with()
 * and has() to search. Two pieces of state go beyond that record: the selected buffer and the
 * sizes given to buffer(), which answer current_buffer() and buffer_size(). The size queries
 * return remembered or fixed numbers and leave no line, so layout code can ask repeatedly without
 * changing the record. load_picture() alone looks at the disk, and await() alone passes control
 * on, to ScriptedInput.
 */
#include "ui/headless_platform.hpp"

#include <algorithm>

#include <boost/filesystem/operations.hpp>

#include "app/filesystem.hpp"
#include "game/map/position.hpp"

namespace quarn::ui
{

// The channels are joined without spaces, so a colour stays one word in a recorded line: opaque
// red gives "255,0,0,255".
std::string colour_text(const snail::Color& c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

namespace
{

// A sound's way of playing, after its id: nothing for the usual one-shot.
std::string sound_flags(bool loop, bool allow_duplicate)
{
    // Each flag brings its own leading space, so the result can be appended straight to the id. A
    // looping sound without duplicates ends in " no_duplicate loop", in that order.
    std::string flags;
    if (!allow_duplicate)
        flags += " no_duplicate";
    if (loop)
        flags += " loop";
    return flags;
}

} // namespace

// rfind with position 0 tests the start of the line only, without searching further. The prefix
// "gcopy" also finds "gcopy_stretched" and "gcopy_c" lines; end it with a space to get one call
// name. An empty prefix returns the whole record.
std::vector<std::string> HeadlessPlatform::with(const std::string& prefix) const
{
    std::vector<std::string> found;
    for (const auto& call : calls)
        if (call.rfind(prefix, 0) == 0)
            found.push_back(call);
    return found;
}

// Compares whole lines, so all arguments must match: "sound core.pop2" does not find the same
// sound recorded with a flag.
bool HeadlessPlatform::has(const std::string& call) const
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

void HeadlessPlatform::gsel(int buffer)
{
    _buffer = buffer;
    rec("gsel", buffer);
}

// Creating a buffer also selects it, without a "gsel" line. Creating the same id again replaces
// the remembered size.
void HeadlessPlatform::buffer(int id, int width, int height)
{
    _buffer = id;
    _buffer_sizes[id] = {width, height};
    rec("buffer", id, width, height);
}

// Recorded as a plain "gsel" line; the width and height are dropped, so a test cannot check them.
void HeadlessPlatform::gsel_part(int buffer, int, int)
{
    gsel(buffer);
}

int HeadlessPlatform::current_buffer()
{
    return _buffer;
}

std::pair<int, int> HeadlessPlatform::buffer_size(int id)
{
    // find() keeps a query from adding an entry, as operator[] would. An id never given to
    // buffer(), which may include the initially selected 0, measures 0 x 0.
    const auto found = _buffer_sizes.find(id);
    return found == _buffer_sizes.end() ? std::pair{0, 0} : found->second;
}

void HeadlessPlatform::gmode(int mode, int alpha)
{
    rec("gmode", mode, alpha);
}

void HeadlessPlatform::gcopy(int source, int src_x, int src_y, int width, int height, int x, int y)
{
    rec("gcopy", source, src_x, src_y, width, height, x, y);
}

void HeadlessPlatform::gcopy_stretched(
    int source,
    int src_x,
    int src_y,
    int width,
    int height,
    int x,
    int y,
    int dst_width,
    int dst_height)
{
    rec("gcopy_stretched", source, src_x, src_y, width, height, x, y, dst_width, dst_height);
}

void HeadlessPlatform::gcopy_c(int source, int src_x, int src_y, int width, int height, int center_x, int center_y)
{
    rec("gcopy_c", source, src_x, src_y, width, height, center_x, center_y);
}

// The angle is written with the stream's default six significant digits, so pi appears as 3.14159.
void HeadlessPlatform::grotate(
    int source,
    int src_x,
    int src_y,
    int width,
    int height,
    int center_x,
    int center_y,
    double radians)
{
    rec("grotate", source, src_x, src_y, width, height, center_x, center_y, radians);
}

void HeadlessPlatform::grotate_stretched(
    int source,
    int src_x,
    int src_y,
    int width,
    int height,
    int center_x,
    int center_y,
    int dst_width,
    int dst_height,
    double radians)
{
    rec("grotate_stretched", source, src_x, src_y, width, height, center_x, center_y, dst_width, dst_height, radians);
}

void HeadlessPlatform::set_color_mod(int r, int g, int b, int buffer)
{
    rec("color_mod", r, g, b, buffer);
}

void HeadlessPlatform::boxf(int x, int y, int width, int height, const snail::Color& color)
{
    rec("boxf", x, y, width, height, colour_text(color));
}

void HeadlessPlatform::boxl(int x, int y, int width, int height, const snail::Color& color)
{
    rec("boxl", x, y, width, height, colour_text(color));
}

void HeadlessPlatform::line(int x1, int y1, int x2, int y2, const snail::Color& color)
{
    rec("line", x1, y1, x2, y2, colour_text(color));
}

void HeadlessPlatform::font(int size, int style)
{
    rec("font", size, style);
}

// The brackets mark where the text begins and ends, since it may itself contain spaces.
void HeadlessPlatform::mes(int x, int y, const std::string& text, const snail::Color& color)
{
    rec("mes", x, y, "[" + text + "]", colour_text(color));
}

// Goes under "bmes", so a search for lines starting with "mes " leaves outlined texts out.
void HeadlessPlatform::text_with_outline(
    const std::string& text,
    int x,
    int y,
    const snail::Color& color,
    const snail::Color& shadow)
{
    rec("bmes", x, y, "[" + text + "]", colour_text(color), colour_text(shadow));
}

// The font is ignored and bytes are counted, not characters: "Lv" is 14 wide, a three-byte UTF-8
// character 21, and an empty text 0 wide but still 14 high.
std::pair<int, int> HeadlessPlatform::text_size(const std::string& text)
{
    return {7 * static_cast<int>(text.size()), 14};
}

void HeadlessPlatform::set_text_alignment(int horizontal, int vertical)
{
    rec("align", horizontal, vertical);
}

void HeadlessPlatform::draw(const std::string& id, int x, int y)
{
    rec("draw", id, x, y);
}

void HeadlessPlatform::draw_region(const std::string& id, int x, int y, int src_x, int src_y, int width, int height)
{
    rec("region", id, x, y, src_x, src_y, width, height);
}

// The overload with a target size is recorded as "stretch", which tells it apart from the "region"
// lines of the unscaled one.
void HeadlessPlatform::draw_region(
    const std::string& id,
    int x,
    int y,
    int src_x,
    int src_y,
    int width,
    int height,
    int dst_width,
    int dst_height)
{
    rec("stretch", id, x, y, src_x, src_y, width, height, dst_width, dst_height);
}

void HeadlessPlatform::draw_region_centered(
    const std::string& id,
    int x,
    int y,
    int src_x,
    int src_y,
    int width,
    int height,
    int dst_width,
    int dst_height)
{
    rec("centered", id, x, y, src_x, src_y, width, height, dst_width, dst_height);
}

void HeadlessPlatform::draw_indexed(const std::string& id, int x, int y, int index)
{
    rec("indexed", id, x, y, index);
}

void HeadlessPlatform::draw_bar(const std::string& id, int x, int y, int width, int height, int n)
{
    rec("bar", id, x, y, width, height, n);
}

void HeadlessPlatform::draw_rotated(const std::string& id, int x, int y, int width, int height, double degrees)
{
    rec("rotated", id, x, y, width, height, degrees);
}

std::pair<int, int> HeadlessPlatform::asset_size(const std::string& id)
{
    return id == "void" ? std::pair{640, 480} : std::pair{24, 18};
}

void HeadlessPlatform::asset_load(const std::string& id)
{
    rec("asset_load", id);
}

void HeadlessPlatform::asset_copy_from(int source, int x, int y, int width, int height, const std::string& id)
{
    rec("asset_copy", source, x, y, width, height, id);
}

void HeadlessPlatform::picload(const std::string& file, int x, int y)
{
    rec("picload", file, x, y);
}

void HeadlessPlatform::picload_resized(const std::string& file)
{
    rec("picload_resized", file);
}

bool HeadlessPlatform::load_picture(const std::string& file)
{
    // The line is written before the check, so a failed load is on record too.
    rec("load_picture", file);
    // With the error code passed in, a missing file gives false and not an exception. The picture
    // itself is not read.
    boost::system::error_code ec;
    return boost::filesystem::is_regular_file(lib::filesystem::from_u8string(file), ec);
}

void HeadlessPlatform::draw_picture(const std::string& file, int x, int y, int width, int height)
{
    rec("picture", file, x, y, width, height);
}

void HeadlessPlatform::prepare_item_image(int chip, int color)
{
    rec("item_image", chip, color);
}

void HeadlessPlatform::redraw()
{
    rec("redraw");
}

void HeadlessPlatform::sound(const std::string& id, bool loop, bool allow_duplicate)
{
    rec("sound", id + sound_flags(loop, allow_duplicate));
}

// Unlike sound(), this writes the duplicate setting as 1 or 0: at (3, 4), with duplicates and
// looping, the line ends in "3 4 1 loop".
void HeadlessPlatform::sound_at(const std::string& id, const Position& at, bool loop, bool allow_duplicate)
{
    rec("sound_at", id, at.x, at.y, std::to_string(allow_duplicate) + (loop ? " loop" : ""));
}

void HeadlessPlatform::stop_loop(int channel)
{
    rec("stop_loop", channel);
}

void HeadlessPlatform::set_loop_volume(int channel, int volume)
{
    rec("loop_volume", channel, volume);
}

void HeadlessPlatform::music(const std::string& id, bool loop)
{
    rec("music", id, loop ? "loop" : "once");
}

void HeadlessPlatform::stop_music()
{
    rec("stop_music");
}

void HeadlessPlatform::await(int ms)
{
    // Recorded first, so that whatever the script's frame records comes after its "await" line.
    rec("await", ms);
    // The qualified name is needed: a plain await(ms) would call this override again without end.
    ScriptedInput::await(ms);
}

} // namespace quarn::ui
