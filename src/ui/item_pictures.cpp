/*
 * Finds where pictures lie and prepares tinted item chips. A chip number is turned into a key by
 * its table, and the key is looked up in loader, which serves portraits and direct keys too; a
 * failed lookup is passed on as an empty optional.
 */
#include "ui/item_pictures.hpp"

#include "legacy/globals.hpp"
#include "media/hsp_routines.hpp"

namespace quarn
{

PicLoader loader;
std::vector<ItemChip> item_chips(825);
std::vector<CharaChip> chara_chips(925);

namespace
{

constexpr snail::Color transparent{0, 0, 0, 0};

template <typename Chip>
std::optional<Extent> rect_of_chip(const std::vector<Chip>& table, int chip)
{
    if (chip < 0 || static_cast<std::size_t>(chip) >= table.size())
        return std::nullopt;
    return loader.find(table[static_cast<std::size_t>(chip)].key);
}

} // namespace

std::optional<Extent> draw_get_rect(const PictureKey& key)
{
    return loader.find(key);
}

std::optional<Extent> draw_get_rect_item(int chip)
{
    return rect_of_chip(item_chips, chip);
}

std::optional<Extent> draw_get_rect_chara(int chip)
{
    return rect_of_chip(chara_chips, chip);
}

std::optional<Extent> draw_get_rect_portrait(const std::string& id)
{
    return loader.find("core.portrait#" + id);
}

void tint_by_color_index(int buffer, int color)
{
    if (color < 0)
        color = 0;
    const auto row = static_cast<std::size_t>(color);
    // c_col holds what is taken off each channel: 0 leaves it at 255, 55 lowers it to 200.
    set_color_mod(255 - c_col(0, row), 255 - c_col(1, row), 255 - c_col(2, row), buffer);
}

void reset_tint(int buffer)
{
    set_color_mod(255, 255, 255, buffer);
}

std::optional<Extent> prepare_item_image(int chip, int color)
{
    const auto e = draw_get_rect_item(chip);
    if (!e)
        return std::nullopt;
    gsel(item_scratch_buffer);
    boxf(0, item_scratch_y, e->width, e->height, transparent);
    tint_by_color_index(e->buffer, color);
    gcopy(e->buffer, e->x, e->y, e->width, e->height, 0, item_scratch_y);
    // The tint stays set on the source buffer, so without this later copies from it would be
    // tinted too.
    reset_tint(e->buffer);
    gsel(0);
    return e;
}

} // namespace quarn
