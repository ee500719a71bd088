#include "game/draw/draw_tinted_buffers.hpp"

#include <stdexcept>
#include <string>

#include "media/hsp.hpp"
#include "media/hsp_routines.hpp"

namespace quarn
{

void TintedBuffers::reserve_tinted_buffer(int source)
{
    const int id = first_buffer + _next_index;
    // The source's size only: a page whose pixels wait keeps waiting.
    const auto [width, height] = snail::hsp::buffer_size(source);
    _buffers.try_emplace(source, TintedBufferInfo{id, {0, 0, 0, 0}, width, height, false});
    ++_next_index;
}

void TintedBuffers::make(TintedBufferInfo& info)
{
    if (info.made)
        return;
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

void TintedBuffers::clear()
{
    for (const auto& [source, info] : _buffers)
        buffer(info.buffer, 1, 1);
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
