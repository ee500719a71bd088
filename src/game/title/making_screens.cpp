/*
 * Shows the feats menu and turns its outcome into a number: 0 without a result, 256 for a result
 * value of 1, otherwise 1.
 */
#include "game/title/making_screens.hpp"

#include <variant>

#include "game/sheet/sheet_menus.hpp"

namespace quarn
{

int menu_feats_character_making()
{
    ui::UIMenuFeats menu{1};
    const auto result = menu.show();
    if (result.canceled || !result.value)
        return 0;
    return std::get<ui::FeatsResult>(*result.value).value == 1 ? 256 : 1;
}

} // namespace quarn
