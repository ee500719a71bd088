/*
 * Hands every platform call on to the drawing, asset, audio and input functions of the game and
 * its media layer, mostly with the arguments as they came. The calls that need the renderer itself
 * get it from one helper that throws when there is no window. The one state kept here is a picture
 * and the name of its file: a picture has to be loaded successfully before a draw under the same
 * name shows anything. Sounds and music end in the mixer code of ui/sound.cpp or the game's own
 * audio helpers.
 */
#include "ui/sdl_platform.hpp"

#include <stdexcept>

#include "app/filesystem.hpp"
#include "app/log.hpp"
#include "database/asset_db.hpp"
#include "game/audio/audio.hpp"
#include "game/draw/draw.hpp"
#include "game/draw/draw_asset.hpp"
#include "game/map/position.hpp"
#include "input/input_context.hpp"
#include "input/input_prompts.hpp"
#include "input/key_hints.hpp"
#include "input/key_names.hpp"
#include "input/list_input.hpp"
#include "media/application.hpp"
#include "media/audio.hpp"
#include "media/hsp.hpp"
#include "media/hsp_routines.hpp"
#include "media/image.hpp"
#include "media/renderer.hpp"

namespace quarn::ui
{

namespace
{

// Asks the application for the renderer anew at each call and turns a null pointer into an
// exception, so callers can use the reference without a check of their own.
snail::Renderer& open_renderer()
{
    auto* r = snail::Application::instance().get_renderer();
    if (!r)
        throw std::runtime_error("The window is not open");
    return *r;
}

} // namespace

// Defined here and not in the header, where snail::Image is only declared: the unique_ptr to it
// needs the complete type wherever it may be destroyed.
SdlPlatform::SdlPlatform() = default;
SdlPlatform::~SdlPlatform() = default;

// ---- Drawing ----

void SdlPlatform::gsel(int buffer)
{
    // The `quarn::` is needed here and in the forwards below that share their function's name:
    // without it the member would find itself and call itself without end.
    quarn::gsel(buffer);
}

void SdlPlatform::buffer(int id, int width, int height)
{
    quarn::buffer(id, width, height);
}

void SdlPlatform::gsel_part(int buffer, int width, int height)
{
    snail::hsp::gsel_part(buffer, width, height);
}

int SdlPlatform::current_buffer()
{
    return quarn::ginfo(3);
}

std::pair<int, int> SdlPlatform::buffer_size(int id)
{
    return snail::hsp::buffer_size(id);
}

void SdlPlatform::gmode(int mode, int alpha)
{
    quarn::gmode(mode, alpha);
}

void SdlPlatform::gcopy(int source, int src_x, int src_y, int width, int height, int x, int y)
{
    quarn::gcopy(source, src_x, src_y, width, height, x, y);
}

void SdlPlatform::gcopy_stretched(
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
    // The overload with two more arguments: the source rectangle is width by height, the drawn one
    // dst_width by dst_height.
    quarn::gcopy(source, src_x, src_y, width, height, x, y, dst_width, dst_height);
}

void SdlPlatform::gcopy_c(int source, int src_x, int src_y, int width, int height, int center_x, int center_y)
{
    quarn::gcopy_c(source, src_x, src_y, width, height, center_x, center_y);
}

void SdlPlatform::grotate(
    int source,
    int src_x,
    int src_y,
    int width,
    int height,
    int center_x,
    int center_y,
    double radians)
{
    // The angle goes on in radians, whereas draw_rotated() takes degrees: a quarter turn is about
    // 1.571 here and 90 there.
    quarn::grotate(source, src_x, src_y, width, height, center_x, center_y, radians);
}

void SdlPlatform::grotate_stretched(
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

void SdlPlatform::set_color_mod(int r, int g, int b, int buffer)
{
    quarn::set_color_mod(r, g, b, buffer);
}

void SdlPlatform::boxf(int x, int y, int width, int height, const snail::Color& color)
{
    quarn::boxf(x, y, width, height, color);
}

void SdlPlatform::boxl(int x, int y, int width, int height, const snail::Color& color)
{
    quarn::boxl(x, y, width, height, color);
}

void SdlPlatform::line(int x1, int y1, int x2, int y2, const snail::Color& color)
{
    quarn::line(x1, y1, x2, y2, color);
}

void SdlPlatform::font(int size, int style)
{
    quarn::font(size, style);
}

void SdlPlatform::mes(int x, int y, const std::string& text, const snail::Color& color)
{
    quarn::mes(x, y, text, color);
}

void SdlPlatform::text_with_outline(
    const std::string& text,
    int x,
    int y,
    const snail::Color& color,
    const snail::Color& shadow)
{
    // Goes straight to the renderer, which takes the text before the position, so this throws when
    // no window is open.
    open_renderer().render_text_with_shadow(text, x, y, color, shadow);
}

std::pair<int, int> SdlPlatform::text_size(const std::string& text)
{
    return open_renderer().calculate_text_size(text);
}

void SdlPlatform::set_text_alignment(int horizontal, int vertical)
{
    auto& r = open_renderer();
    // Both settings go to the one renderer, the horizontal value as the alignment and the vertical
    // value as the baseline.
    r.set_text_alignment(horizontal);
    r.set_text_baseline(vertical);
}

void SdlPlatform::draw(const std::string& id, int x, int y)
{
    quarn::draw(id, x, y);
}

void SdlPlatform::draw_region(const std::string& id, int x, int y, int src_x, int src_y, int width, int height)
{
    quarn::draw_region(id, x, y, src_x, src_y, width, height);
}

void SdlPlatform::draw_region(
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
    quarn::draw_region(id, x, y, src_x, src_y, width, height, dst_width, dst_height);
}

void SdlPlatform::draw_region_centered(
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
    quarn::draw_region_centered(id, x, y, src_x, src_y, width, height, dst_width, dst_height);
}

void SdlPlatform::draw_indexed(const std::string& id, int x, int y, int index)
{
    quarn::draw_indexed(id, x, y, index);
}

void SdlPlatform::draw_bar(const std::string& id, int x, int y, int width, int height, int n)
{
    quarn::draw_bar(id, x, y, width, height, n);
}

void SdlPlatform::draw_rotated(const std::string& id, int x, int y, int width, int height, double degrees)
{
    quarn::draw_rotated(id, x, y, width, height, degrees);
}

std::pair<int, int> SdlPlatform::asset_size(const std::string& id)
{
    // The size comes from the image record of the id; width and height are copied out, so the
    // caller keeps no reference to the record.
    const auto& info = get_image_info(id);
    return {info.width, info.height};
}

void SdlPlatform::asset_load(const std::string& id)
{
    quarn::asset_load(id);
}

void SdlPlatform::asset_copy_from(int source, int x, int y, int width, int height, const std::string& id)
{
    quarn::asset_copy_from(source, x, y, width, height, id);
}

void SdlPlatform::picload(const std::string& file, int x, int y)
{
    // The file name is taken relative to the graphic directory. The last argument is false here
    // and true in picload_resized(), which also fixes the position at 0, 0.
    quarn::picload(filesystem::dirs::graphic() / file, x, y, false);
}

void SdlPlatform::picload_resized(const std::string& file)
{
    quarn::picload(filesystem::dirs::graphic() / file, 0, 0, true);
}

// Reports failure by its return value and a warning in the log, for a missing window as well as
// for an unreadable file. The path is UTF-8 and used as given, not looked up under the graphic
// directory as in picload().
bool SdlPlatform::load_picture(const std::string& file)
{
    // The old picture goes before the new one is tried, so after a failure draw_picture() finds
    // none and cannot show the earlier picture under the new name.
    _picture.reset();
    _picture_file = file;
    try
    {
        // Called only for its exception: without a window the load ends in the catch below and
        // returns false.
        open_renderer();
        _picture = std::make_unique<snail::Image>(lib::filesystem::from_u8string(file));
        return true;
    }
    catch (const std::exception& e)
    {
        log::warn("media") << "The picture " << file << " cannot be read: " << e.what();
        return false;
    }
}

void SdlPlatform::draw_picture(const std::string& file, int x, int y, int width, int height)
{
    // The name must equal the one last given to load_picture(), character for character. For
    // another name, or after a failed load, nothing is drawn and the renderer is not asked for, so
    // a missing window does not throw either.
    if (_picture && file == _picture_file)
        open_renderer().render_image(*_picture, x, y, width, height);
}

void SdlPlatform::prepare_item_image(int chip, int color)
{
    quarn::prepare_item_image(chip, color);
}

void SdlPlatform::redraw()
{
    quarn::present_frame();
}

// ---- Sound and music ----

void SdlPlatform::sound(const std::string& id, bool loop, bool allow_duplicate)
{
    // Angle 0 and distance 0 make play_sound() centre the sound. snd() arrives here when this
    // platform is in use.
    audio_detail::play_by_id(id, 0, 0, loop, allow_duplicate);
}

void SdlPlatform::sound_at(const std::string& id, const Position& at, bool loop, bool allow_duplicate)
{
    // The map position goes on whole; its angle and distance from the player are not worked out
    // here.
    audio_detail::play_at(id, at, loop, allow_duplicate);
}

void SdlPlatform::stop_loop(int channel)
{
    // The number is a mixer channel, not a legacy id. choose_channel() puts loops on 13 to 16,
    // save those with legacy ids 0 to 6, which stay on their own channel.
    snail::audio::sound::stop(channel);
}

void SdlPlatform::set_loop_volume(int channel, int volume)
{
    // The volume reaches the mixer as given. play_sound() scales by the options' volume, so a
    // caller that wants that scaling has to apply it first.
    snail::audio::sound::set_volume(channel, volume);
}

void SdlPlatform::music(const std::string& id, bool loop)
{
    audio_detail::start_music(id, loop);
}

void SdlPlatform::stop_music()
{
    // More than a stop: reset_music() then plays gm_on.mid once.
    audio_detail::reset_music();
}

// ---- Keyboard and mouse ----

std::string SdlPlatform::cursor_check_ex(int& cursor)
{
    return quarn::cursor_check_ex(cursor);
}

std::string SdlPlatform::key_check(int delay)
{
    // The platform interface passes a plain int. The cast does not check it, so the caller must
    // give a value that KeyWaitDelay has.
    return quarn::key_check(static_cast<KeyWaitDelay>(delay));
}

void SdlPlatform::input_halt_input(int halt)
{
    // As with the delay of key_check(), the int has to be a value of HaltInput.
    quarn::input_halt_input(static_cast<HaltInput>(halt));
}

snail::Key SdlPlatform::selection_key_from_index(int index)
{
    return keybind_selection_key_from_index(index);
}

std::string SdlPlatform::key_short_name(snail::Key key)
{
    return keybind_key_short_name(key, false);
}

void SdlPlatform::open_text_box(std::string& target)
{
    mesbox(target, true);
}

void SdlPlatform::close_text_box()
{
    onkey_0();
}

const std::set<snail::Key>& SdlPlatform::keys_of_last_check()
{
    // The set belongs to the input code and the caller gets a reference. Copy it if the keys are
    // needed after another check, which may change them.
    return InputContext::for_menu().keys_of_last_check();
}

void SdlPlatform::wait_key_pressed()
{
    quarn::wait_key_pressed(true);
}

// ---- The clock and the waits ----

void SdlPlatform::await(int ms)
{
    // Belongs with now(): a derived platform that replaces the waiting with a clock of its own, as
    // ScriptedInput does, has to override both, or code that waits for a time to pass would watch
    // a clock that its waits do not move.
    snail::hsp::await(ms);
}

std::uint32_t SdlPlatform::now()
{
    // Milliseconds in 32 unsigned bits, which wrap after about 49.7 days. Subtracting two readings
    // as unsigned values stays right across one wrap; comparing them directly does not.
    return snail::hsp::timeGetTime();
}

} // namespace quarn::ui
