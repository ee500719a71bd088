/*
 * Manages the numbering, creation and reuse of tinted page copies. A source must be reserved
 * first, which assigns only a number and a size; `tint` or `tinted_buffer_of` then creates the
 * pixels through `make`. For cached lighting the order is `use_light`, a redraw if it gives false,
 * then `note_light`, whose write stamps let `holds_light` notice later changes to either page.
 * Reserved numbers grow up and second copies grow down, so the second copies are dropped when the
 * two ranges meet.
 */
#include "game/draw/draw_tinted_buffers.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "media/hsp.hpp"
#include "media/hsp_routines.hpp"

namespace quarn
{

void TintedBuffers::reserve_tinted_buffer(int source)
{
    // With second copies at 39 and 38, the reservation that takes number 37 already drops both.
    const int id = first_buffer + _next_index;
    // The first copies come first: second copies give way to them.
    if (id >= last_buffer - static_cast<int>(_second.size()))
        drop_second_copies();
    // The source's size only: a page whose pixels wait keeps waiting.
    const auto [width, height] = snail::hsp::buffer_size(source);
    _buffers.try_emplace(source, TintedBufferInfo{id, {0, 0, 0, 0}, width, height, false});
    ++_next_index;
}

void TintedBuffers::make(TintedBufferInfo& info)
{
    if (info.made)
        return;
    // Creating a buffer also selects it, so the caller's selection is saved and put back.
    const int previous = ginfo(3);
    buffer(info.buffer, info.width, info.height);
    info.made = true;
    gsel(previous);
}

bool TintedBuffers::tint(int source, const snail::Color& color, bool force)
{
    const auto it = _buffers.find(source);
    if (it == _buffers.end())
    {
        throw std::runtime_error(
            "Attempted to tint buffer " + std::to_string(source) + ", but no tinted buffer was reserved first.");
    }
    auto& info = it->second;
    if (!force && color == info.color)
        return false;
    make(info);

    gsel(info.buffer);
    const int width = ginfo(12);
    const int height = ginfo(13);
    // The colour is set on the source only for this copy; the reset to white below keeps later
    // draws from that page untinted.
    set_color_mod(color.r, color.g, color.b, source);
    gcopy(source, 0, 0, width, height, 0, 0);
    set_color_mod(255, 255, 255, source);
    return true;
}

void TintedBuffers::note_light(int source, const snail::Color& light, int recipe)
{
    const auto it = _buffers.find(source);
    if (it == _buffers.end() || !it->second.made)
        return;
    auto& info = it->second;
    info.lit = true;
    info.light = light;
    info.recipe = recipe;
    // The stamps must be read after the lighting is finished: a later write to either page changes
    // its stamp, and `holds_light` then fails.
    info.source_stamp = snail::hsp::write_stamp(source);
    info.copy_stamp = snail::hsp::write_stamp(info.buffer);
}

bool TintedBuffers::holds_light(int source, const snail::Color& light, int recipe) const
{
    const auto it = _buffers.find(source);
    if (it == _buffers.end())
        return false;
    const auto& info = it->second;
    return info.made && info.lit && info.light == light && info.recipe == recipe &&
        info.source_stamp == snail::hsp::write_stamp(source) && info.copy_stamp == snail::hsp::write_stamp(info.buffer);
}

bool TintedBuffers::use_light(int source, const snail::Color& light, int recipe)
{
    if (holds_light(source, light, recipe))
        return true;
    const auto it = _buffers.find(source);
    if (it == _buffers.end())
        return false;
    auto& first = it->second;
    auto second = _second.find(source);
    if (second != _second.end())
    {
        // The other copy becomes the one drawn from: it either holds this
        // light already or is the one lit longest ago.
        std::swap(first, second->second);
        return holds_light(source, light, recipe);
    }
    // A second copy only for a page that holds another light worth keeping.
    if (!first.made || !first.lit)
        return false;
    // With three pages reserved (30 to 32), second copies can take 39 down to 33; the next would
    // be 32 and is refused.
    const int id = last_buffer - static_cast<int>(_second.size());
    if (id < first_buffer + _next_index)
        return false;
    auto copy = first;
    copy.buffer = id;
    copy.made = false;
    copy.lit = false;
    // The lit copy moves aside and the new number, still unmade and unlit, becomes the one drawn
    // from; false tells the caller to light it.
    _second.emplace(source, first);
    first = copy;
    return false;
}

void TintedBuffers::drop_second_copies()
{
    const int previous = ginfo(3);
    for (auto& [source, second] : _second)
    {
        // The reserved number stays with the copy drawn from.
        auto& first = _buffers.at(source);
        if (second.buffer < first.buffer)
            std::swap(first, second);
        if (second.made)
            buffer(second.buffer, 1, 1);
    }
    _second.clear();
    gsel(previous);
}

void TintedBuffers::clear()
{
    for (const auto& [source, info] : _buffers)
        buffer(info.buffer, 1, 1);
    for (const auto& [source, info] : _second)
    {
        if (info.made)
            buffer(info.buffer, 1, 1);
    }
    _second.clear();
    _buffers.clear();
    _next_index = 0;
}

std::optional<int> TintedBuffers::tinted_buffer_of(int source)
{
    const auto it = _buffers.find(source);
    if (it == _buffers.end())
        return std::nullopt;
    make(it->second);
    return it->second.buffer;
}

} // namespace quarn
