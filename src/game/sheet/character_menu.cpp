// The character menu around the sheet, the entry points that run the sheet
// for the turn loop, trainers, character making and investigation.

#include "game/chara/character.hpp"
#include "game/menu/self_analysis.hpp"
#include "text/look_texts.hpp"
#include "game/sheet/sheet_menus.hpp"
#include "game/command/zap_and_actions.hpp"
#include "game/draw/draw.hpp"
#include "game/god/god.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/screen/map_view.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/platform.hpp"
#include "ui/window.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn::ui
{

bool UIMenuPendingTab::init()
{
    windowshadow(0) = 1;
    // No row can be chosen here, so the range of selection keys is empty.
    keyrange = 0;
    return true;
}

void UIMenuPendingTab::draw()
{
    ui_display_window(
        i18n::s.get(_title_key), strhint3, inf_screenx + (windoww - 400) / 2, winposy(160, 0), 400, 160);
}

// Any action but cancel is ignored and keeps the window open. Leaving refreshes the screen first,
// then reports the cancel.
std::optional<UIMenuPendingTab::Result> UIMenuPendingTab::on_key(const std::string& action)
{
    if (action != "cancel")
        return std::nullopt;
    update_screen();
    return Result::cancel();
}

void UIMenuCompositeCharacter::add_menus()
{
    // The order of these calls fixes the tab numbers 0 to 3 that `menu_character_sheet_normal`,
    // `menu_equipment`, `menu_feats` and `menu_materials` pass; moving one would open the wrong
    // tab.
    push_back(
        std::make_unique<UIMenuCharacterSheet>(cdata.player(), CharacterSheetOperation::normal),
        9,
        "core.ui.menu.chara.chara");
    push_back(std::make_unique<UIMenuEquipment>(), 10, "core.ui.menu.chara.wear");
    push_back(std::make_unique<UIMenuFeats>(), 11, "core.ui.menu.chara.feat");
    push_back(std::make_unique<UIMenuMaterials>(), 12, "core.ui.menu.chara.material");
}

} // namespace quarn::ui

namespace quarn
{

namespace
{

// The upper 32 bits hold the turn result and the lower 32 stay 0; `character_menu_step` shifts the
// value back down.
constexpr std::uint64_t character_menu_closed = static_cast<std::uint64_t>(TurnResult::pc_turn_no_advance) << 32;

// The turn step in the upper half of the character menu's value.
TurnResult character_menu_step(std::uint64_t value)
{
    return static_cast<TurnResult>(static_cast<int>(value >> 32));
}

} // namespace



std::uint64_t _show_character_sheet_menu(std::size_t tab)
{
    {
        // The inner block destroys the menu before `update_screen` runs, so the refresh happens
        // with the menu object gone. What the menu returned is dropped.
        ui::UIMenuCompositeCharacter menu{tab};
        menu.show();
    }
    update_screen();
    return character_menu_closed;
}

std::uint64_t menu_character_sheet_normal()
{
    return _show_character_sheet_menu(0);
}

std::uint64_t menu_equipment()
{
    return _show_character_sheet_menu(1);
}

std::uint64_t menu_feats()
{
    return _show_character_sheet_menu(2);
}

std::uint64_t menu_materials()
{
    return _show_character_sheet_menu(3);
}

bool menu_character_sheet_character_making()
{
    ui::UIMenuCharacterSheet menu{cdata.player(), ui::CharacterSheetOperation::character_making};
    // The sheet reports a reroll as a cancel and an accepted character as a finish, so false asks
    // for another roll and true takes this character.
    return !menu.show().canceled;
}

std::optional<int> menu_character_sheet_trainer(bool training)
{
    ui::UIMenuCharacterSheet menu{
        cdata.player(),
        training ? ui::CharacterSheetOperation::train_skill : ui::CharacterSheetOperation::learn_skill};
    auto result = menu.show();
    // Leaving the sheet without a choice gives an empty result, which the caller can tell from a
    // skill id.
    if (result.canceled || !result.value)
        return std::nullopt;
    return std::get<ui::CharacterSheetResult>(*result.value).skill_id;
}

void menu_character_sheet_investigate(Character& c)
{
    // Nothing can be chosen in this mode, so the result is not looked at.
    ui::UIMenuCharacterSheet menu{c, ui::CharacterSheetOperation::investigate};
    menu.show();
}

// The four menus all come back with `character_menu_closed`, so every path, the default included,
// yields `pc_turn_no_advance`.
TurnResult open_character_menu(TurnResult menu)
{
    switch (menu)
    {
    case TurnResult::menu_character_sheet: return character_menu_step(menu_character_sheet_normal());
    case TurnResult::menu_equipment: return character_menu_step(menu_equipment());
    case TurnResult::menu_feats: return character_menu_step(menu_feats());
    case TurnResult::menu_materials: return character_menu_step(menu_materials());
    default: return TurnResult::pc_turn_no_advance;
    }
}

} // namespace quarn
