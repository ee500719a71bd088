// The steps of character making from the race to the appearance, and the
// background that every character-making screen shares.

#include "game/chara/chara.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/title/chara_making_menus.hpp"
#include "game/title/making_screens.hpp"
#include "game/title/title_menu.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/platform.hpp"
#include "game/screen/screen_effects.hpp"
#include "ui/window.hpp"
#include "game/menu/game_help.hpp"

namespace quarn
{

namespace
{

void draw_background_and_caption(const std::string& key)
{
    auto& c = ui::platform();
    c.gmode(0, 255);
    c.gcopy(4, 0, 0, windoww, windowh, 0, 0);
    c.gmode(2, 255);
    ui_draw_caption(i18n::s.get(key));
}

} // namespace



CharaMakingState& chara_making_state()
{
    static CharaMakingState state;
    return state;
}

void character_making_draw_background(const std::string& caption_key)
{
    auto& c = ui::platform();
    draw_background_and_caption(caption_key);
    c.font(13 - en * 2, 1);
    c.mes(20, windowh - 20,
        i18n::s.get_optional("core.chara_making.common.help").value_or("Press F1 to show help."),
        {0, 0, 0, 255});
    if (!geneuse.empty())
        c.mes(20, windowh - 36,
            i18n::s.get_optional("core.chara_making.common.gene_from", geneuse).value_or("Gene from " + geneuse),
            {0, 0, 0, 255});
}

void unpack_attributes(const std::vector<int>& stats)
{
    auto& pc = cdata.player();
    for (int i = 0; i < 8; ++i)
    {
        const int v = static_cast<std::size_t>(i) < stats.size() ? stats[static_cast<std::size_t>(i)] : 0;
        auto& ability = pc.skills[10 + i];
        ability.base_level = v / 1000000;
        ability.experience = v % 1000000 / 1000;
        ability.potential = v % 1000;
    }
}

void character_making_draw_plain_background(const std::string& caption_key)
{
    draw_background_and_caption(caption_key);
}



MainMenuResult character_making_select_race()
{
    auto result = ui::UIMenuCharamakeRace{}.show();
    if (result.canceled)
        return main_menu::title;
    if (!result.value)
        return main_menu::select_race;
    chara_making_state().race = result.value->race_id;
    return main_menu::select_sex;
}

MainMenuResult character_making_select_sex(bool forward)
{
    if (forward)
        snd("core.spell");
    auto result = ui::UIMenuCharamakeGender{}.show();
    if (result.canceled)
        return main_menu::new_game;
    if (!result.value)
        return main_menu::select_sex_again;
    cmsex = *result.value;
    return main_menu::select_class;
}

MainMenuResult character_making_select_class(bool forward)
{
    if (forward)
        snd("core.ok1");
    auto result = ui::UIMenuCharamakeClass{chara_making_state().race}.show();
    if (result.canceled)
        return main_menu::select_sex_again;
    if (!result.value)
        return main_menu::select_class_again;
    chara_making_state().class_ = result.value->class_id;
    return main_menu::role_attributes;
}

MainMenuResult character_making_role_attributes(bool forward)
{
    auto& state = chara_making_state();
    if (forward)
    {
        snd("core.skill");
        state.locks.assign(10, 0);
        state.locks[8] = 2;
    }
    ui::UIMenuCharamakeAttributes menu{state.race, state.class_, state.stats, state.locks};
    auto result = menu.show();
    if (result.canceled)
        return main_menu::select_class_again;
    if (!result.value)
        return main_menu::role_attributes_again;
    const auto& values = *result.value;
    if (state.stats.size() < values.size())
        state.stats.resize(values.size());
    std::copy(values.begin(), values.end(), state.stats.begin());
    return main_menu::select_feats;
}

MainMenuResult character_making_select_feats()
{
    game_data.acquirable_feat_count = 3;
    allocate_and_clear_vector(trait, 500);
    allocate_and_clear_vector(spact, 500);
    gain_race_feat();
    character_making_draw_background("core.chara_making.select_feats.caption");
    const int result = menu_feats_character_making();
    clear_background_in_character_making();
    if (result == 256)
        return main_menu::select_feats;
    if (result == 1)
        return main_menu::select_alias;
    return main_menu::role_attributes_again;
}

MainMenuResult character_making_select_alias(bool forward)
{
    std::optional<std::string> initial;
    if (!forward)
        initial = cmaka;
    auto result = ui::UIMenuCharamakeAlias{initial}.show();
    if (result.canceled)
        return main_menu::select_feats;
    if (!result.value)
        return main_menu::select_alias_again;
    cmaka = *result.value;
    return main_menu::customize_appearance;
}

MainMenuResult character_making_customize_appearance()
{
    auto& pc = cdata.player();
    pcc(15, 0) = 0;
    if (pc.portrait.empty())
        pc.portrait = pc.sex != 0 ? "core.woman1" : "core.man1";
    for (;;)
    {
        character_making_draw_background("core.chara_making.customize_appearance.caption");
        pc.set_flag(CharaFlag::has_own_sprite);
        const int result = menu_change_appearance(pc);
        if (result == 2)
        {
            show_game_help();
            clear_background_in_character_making();
            continue;
        }
        clear_background_in_character_making();
        return result == 0 ? main_menu::final_phase : main_menu::select_alias_again;
    }
}

} // namespace quarn
