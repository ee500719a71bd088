/*
 * Supplies the drawing object behind canvas(): a forwarder to the media layer and asset helpers,
 * unless set_canvas has put another in its place. Callers go through canvas(), which picks the
 * target anew on each call, and bmes is a shorthand on the same path. The forwarder holds no state
 * of its own; the selected buffer, copy mode, font and alignment live in the layers below and
 * carry over from call to call. Three Canvas methods have bodies here that reach the screen
 * directly, whichever canvas is set.
 */
#include "ui/canvas.hpp"

#include "app/filesystem.hpp"
#include "database/asset_db.hpp"
#include "game/audio/audio.hpp"
#include "game/draw/draw.hpp"
#include "game/draw/draw_asset.hpp"
#include "game/map/position.hpp"
#include "media/application.hpp"
#include "media/hsp.hpp"
#include "media/hsp_routines.hpp"
#include "media/renderer.hpp"

namespace quarn::ui
{

namespace
{

// Turns a missing renderer into an exception instead of a null dereference. The text methods that
// use it therefore need an open window.
snail::Renderer& renderer()
{
    auto* r = snail::Application::instance().get_renderer();
    if (!r)
        throw std::runtime_error("The window is not open");
    return *r;
}

// Forwards every call to the media layer and the asset helpers.
class ScreenCanvas : public Canvas
{
public:
    // The quarn:: prefix matters throughout this class: the members share their names with the
    // free functions, and an unqualified call would find the member first, here calling itself
    // without end.
    void gsel(int buffer) override
    {
        quarn::gsel(buffer);
    }
    // Without this override the base version would drop the size and do a plain gsel.
    void gsel_part(int buffer, int width, int height) override
    {
        snail::hsp::gsel_part(buffer, width, height);
    }
    int current_buffer() override
    {
        return quarn::ginfo(3);
    }
    void gmode(int mode, int alpha) override
    {
        quarn::gmode(mode, alpha);
    }
    void gcopy(int source, int src_x, int src_y, int width, int height, int x, int y) override
    {
        quarn::gcopy(source, src_x, src_y, width, height, x, y);
    }
    // Reaches the same free function as gcopy; the two extra size arguments choose the stretching
    // overload.
    void gcopy_stretched(
        int source,
        int src_x,
        int src_y,
        int width,
        int height,
        int x,
        int y,
        int dst_width,
        int dst_height) override
    {
        quarn::gcopy(source, src_x, src_y, width, height, x, y, dst_width, dst_height);
    }
    void gcopy_c(int source, int src_x, int src_y, int width, int height, int center_x, int center_y) override
    {
        quarn::gcopy_c(source, src_x, src_y, width, height, center_x, center_y);
    }
    void grotate(
        int source,
        int src_x,
        int src_y,
        int width,
        int height,
        int center_x,
        int center_y,
        double radians) override
    {
        quarn::grotate(source, src_x, src_y, width, height, center_x, center_y, radians);
    }
    void set_color_mod(int r, int g, int b, int buffer) override
    {
        quarn::set_color_mod(r, g, b, buffer);
    }
    void boxf(int x, int y, int width, int height, const snail::Color& color) override
    {
        quarn::boxf(x, y, width, height, color);
    }
    void boxl(int x, int y, int width, int height, const snail::Color& color) override
    {
        quarn::boxl(x, y, width, height, color);
    }
    void line(int x1, int y1, int x2, int y2, const snail::Color& color) override
    {
        quarn::line(x1, y1, x2, y2, color);
    }
    void font(int size, int style) override
    {
        quarn::font(size, style);
    }
    void mes(int x, int y, const std::string& text, const snail::Color& color) override
    {
        quarn::mes(x, y, text, color);
    }
    // Goes straight to the renderer, so it throws when no window is open, as do text_size and
    // set_text_alignment.
    void text_with_outline(
        const std::string& text,
        int x,
        int y,
        const snail::Color& color,
        const snail::Color& shadow) override
    {
        renderer().render_text_with_shadow(text, x, y, color, shadow);
    }
    std::pair<int, int> text_size(const std::string& text) override
    {
        return renderer().calculate_text_size(text);
    }
    // The vertical value is handed on as the text baseline. Both settings stay on the renderer, so
    // a caller that changes them has to set them back for the text drawn later.
    void set_text_alignment(int horizontal, int vertical) override
    {
        auto& r = renderer();
        r.set_text_alignment(horizontal);
        r.set_text_baseline(vertical);
    }
    void draw(const std::string& id, int x, int y) override
    {
        quarn::draw(id, x, y);
    }
    void draw_region(const std::string& id, int x, int y, int src_x, int src_y, int width, int height) override
    {
        quarn::draw_region(id, x, y, src_x, src_y, width, height);
    }
    void draw_region(
        const std::string& id,
        int x,
        int y,
        int src_x,
        int src_y,
        int width,
        int height,
        int dst_width,
        int dst_height) override
    {
        quarn::draw_region(id, x, y, src_x, src_y, width, height, dst_width, dst_height);
    }
    void draw_region_centered(
        const std::string& id,
        int x,
        int y,
        int src_x,
        int src_y,
        int width,
        int height,
        int dst_width,
        int dst_height) override
    {
        quarn::draw_region_centered(id, x, y, src_x, src_y, width, height, dst_width, dst_height);
    }
    void draw_indexed(const std::string& id, int x, int y, int index) override
    {
        quarn::draw_indexed(id, x, y, index);
    }
    void draw_bar(const std::string& id, int x, int y, int width, int height, int n) override
    {
        quarn::draw_bar(id, x, y, width, height, n);
    }
    void draw_rotated(const std::string& id, int x, int y, int width, int height, double degrees) override
    {
        quarn::draw_rotated(id, x, y, width, height, degrees);
    }
    // Reads the size from the asset's image info and draws nothing.
    std::pair<int, int> asset_size(const std::string& id) override
    {
        const auto& info = get_image_info(id);
        return {info.width, info.height};
    }
    void asset_load(const std::string& id) override
    {
        quarn::asset_load(id);
    }
    void asset_copy_from(int source, int x, int y, int width, int height, const std::string& id) override
    {
        quarn::asset_copy_from(source, x, y, width, height, id);
    }
    // The file name is taken relative to the graphic folder. The final false is what differs from
    // picload_resized, which passes true and always loads at (0, 0).
    void picload(const std::string& file, int x, int y) override
    {
        quarn::picload(filesystem::dirs::graphic() / file, x, y, false);
    }
    void picload_resized(const std::string& file) override
    {
        quarn::picload(filesystem::dirs::graphic() / file, 0, 0, true);
    }
    void redraw() override
    {
        quarn::redraw();
    }
    void await(int ms) override
    {
        quarn::await(ms);
    }
    void sound(const std::string& id) override
    {
        snd(id);
    }
};

// Lives as long as the program, so canvas() can hand out a reference to it at any time.
ScreenCanvas screen_canvas;
// Null means the screen canvas is in use. The pointer does not own its object.
Canvas* current = nullptr;

} // namespace

// This and the two methods below are defaults rather than pure virtuals. A replacement canvas that
// does not override them still draws, plays or prepares through the real layers, so a recorder has
// to override them to catch these calls.
void Canvas::grotate_stretched(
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
    quarn::grotate(source, src_x, src_y, width, height, center_x, center_y, dst_width, dst_height, radians);
}

// The fixed false is passed for the caller, who can choose only whether duplicates are allowed.
void Canvas::sound_at(const std::string& id, const Position& at, bool allow_duplicate)
{
    quarn::snd_at(id, at, false, allow_duplicate);
}

void Canvas::prepare_item_image(int chip, int color)
{
    quarn::prepare_item_image(chip, color);
}

// Looks up the pointer on every call. A reference kept across set_canvas still names the earlier
// object, so fetch it afresh instead of storing it.
Canvas& canvas()
{
    return current ? *current : screen_canvas;
}

// Stores the bare pointer and does not hand back the previous one, so nested replacements are not
// undone by themselves. Pass null before the replacement is destroyed, or canvas() would return a
// dangling reference.
void set_canvas(Canvas* replacement)
{
    current = replacement;
}

// Goes through canvas() rather than the renderer, so a replacement canvas receives this text as
// well.
void bmes(const std::string& text, int x, int y, const snail::Color& color, const snail::Color& shadow)
{
    canvas().text_with_outline(text, x, y, color, shadow);
}

} // namespace quarn::ui
