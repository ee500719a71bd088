// The tone menu's list of talk files and its window.

#include "game/menu/tone_menu.hpp"

#include <boost/filesystem/operations.hpp>

#include "app/filesystem.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/platform.hpp"
#include "ui/list_draw.hpp"
#include "ui/ui_menu.hpp"
#include "ui/window.hpp"

namespace quarn
{

namespace ui
{

namespace
{

// Marks the default row in `list(0, n)`. File rows store their own index, which starts at 1, so
// they cannot be mistaken for it.
constexpr int tone_default_row = -999;

} // namespace

// Row 0 is the default tone and the files follow. `listmax` serves as both the count and the next
// free row, so it grows only after a row is filled.
bool UIMenuNPCTone::init()
{
    load_background_variants(4);
    platform().gsel(0);
    page = 0;
    pagesize = 16;
    cs = 0;
    cs_bk = -1;
    windowshadow(0) = 1;
    list(0, 0) = tone_default_row;
    listn(0, 0) = i18n::s.get("core.action.interact.change_tone.default_tone");
    listmax = 1;
    const auto folder = filesystem::dirs::user() / "talk";
    boost::system::error_code ec;
    // The error code overload reports a missing or unreadable folder as false instead of throwing,
    // which leaves just the default row.
    if (!folder.empty() && boost::filesystem::is_directory(folder, ec))
    {
        for (const auto& entry : lib::filesystem::glob_files(folder, ".*\\.txt"))
        {
            list(0, listmax) = listmax;
            listn(0, listmax) = lib::filesystem::to_u8string(entry.path().filename());
            ++listmax;
        }
    }
    return true;
}

void UIMenuNPCTone::update()
{
    ui::wrap_menu_page();
}

void UIMenuNPCTone::draw()
{
    ui_display_window(
        i18n::s.get("core.action.interact.change_tone.title"),
        i18n::s.get("core.action.interact.change_tone.hint") + strhint2 + strhint3,
        inf_screenx + (windoww - 500) / 2,
        winposy(400, 0),
        500,
        400);
    auto& c = platform();
    draw_list_backdrop();
    display_topic(i18n::s.get("core.action.interact.change_tone.tone_title"), wx + 28, wy + 36);
    list_page_keys(
        {.key_x = wx + 58, .key_y = wy + 64, .stripe_x = wx + 70, .stripe_y = wy + 66, .stripe_width = ww - 100});
    c.font(14 - en * 2, 0);
    // `i` is the row on the page and `index` the place in the whole list; `cs` is relative to the
    // page, so it is compared with `i`.
    draw_list_page_rows([](int i, int index) {
        cs_list(i == cs, listn(0, index), wx + 138, wy + 65 + 19 * i, 0, list_row_text_color);
    });
}

// A chosen row is handled before page turns and cancel. The cursor is relative to the page: row 2
// on page 1 is entry 16 + 2 = 18. The default row finishes without a value, which sets it apart
// from a cancel.
std::optional<UIMenuNPCTone::Result> UIMenuNPCTone::on_key(const std::string& action)
{
    if (cursor != -1 && cursor < keyrange)
    {
        cs = cursor;
        const int index = pagesize * page + cursor;
        if (list(0, index) == tone_default_row)
            return Result::finish();
        return Result::finish(listn(0, index));
    }
    if (turn_page_and_update(action))
        return std::nullopt;
    if (action == "cancel")
        return Result::cancel();
    return std::nullopt;
}

} // namespace ui

// Returns -1 on cancel with the character unchanged, and 1 otherwise. A result without a value
// means the default tone, so the flag and the stored name are cleared together; a chosen file sets
// both, keeping only the file name without its folder.
int change_npc_tone(Character& chara)
{
    ui::UIMenuNPCTone menu;
    const auto result = menu.show();
    if (result.canceled)
        return -1;
    snd("core.ok1");
    seams::print_message(i18n::s.get("core.action.interact.change_tone.is_somewhat_different", chara));
    if (result.value)
    {
        chara.set_flag(CharaFlag::has_custom_talk);
        chara.talk = *result.value;
    }
    else
    {
        chara.set_flag(CharaFlag::has_custom_talk, false);
        chara.talk.clear();
    }
    return 1;
}

} // namespace quarn
