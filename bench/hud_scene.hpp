#pragma once

// A player whose HUD shows everything at once, for the map view's benchmark
// and the HUD's screenshot test: every status label, 16 buffs, 10 tracked
// skills, 15 allies' bars and a few damage popups, on the room of
// map_view_scene.hpp. The core mod is loaded and the room built first.

#include "config/config.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/state/vantor_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "game/screen/hud.hpp"

namespace quarn_scene
{

// With `blind`, the player shows the blindness label too, and sees only
// its own cell.
inline void fill_hud(bool blind = true)
{
    using namespace quarn;
    i18n::s.init();
    g_config.hp_bar_position = "right";
    g_config.damage_popup = true;
    g_config.max_damage_popup = 20;
    g_config.leash_icon = true;
    g_config.allow_enhanced_skill_tracking = true;
    g_config.enhanced_skill_tracking_lowerbound = 50;
    g_config.enhanced_skill_tracking_upperbound = 100;

    auto& pc = cdata.player();
    pc.hp = 34;
    pc.max_hp = 50;
    pc.mp = 12;
    pc.max_mp = 40;
    pc.sp = -5;
    pc.level = 12;
    pc.experience = 600;
    pc.required_experience = 4000;
    pc.gold = 1200;
    pc.platinum = 3;
    pc.pv = 30;
    pc.dv = 12;
    pc.vision_distance = 14;
    pc.nutrition = 800;
    for (int i = 0; i < 8; ++i)
        pc.skills[10 + i].level = 10 + 3 * i;
    pc.attr_adjs[2] = -3;
    gspd = 90;
    gspdorg = 100;
    pc.sick = pc.poisoned = pc.sleep = pc.paralyzed = pc.choked = 40;
    pc.blinded = blind ? 40 : 0;
    pc.confused = pc.fear = pc.dimmed = pc.furious = pc.bleeding = pc.insane = 40;
    pc.drunk = pc.wet = pc.gravity = 5;
    pc.burden_state = 3;
    game_data.continuous_active_hours = 40;
    vantor_data.is_autodig_enabled = true;
    for (std::size_t i = 0; i < Character::buff_count; ++i)
        pc.buffs[i] = Buff{static_cast<int>(i + 1), 10, 5 + static_cast<int>(i)};
    const int tracked[10] = {100, 101, 102, 103, 104, 105, 106, 107, 108, 109};
    for (int i = 0; i < 10; ++i)
    {
        const int skill = tracked[i];
        pc.skills[skill].base_level = 3 + i;
        pc.skills[skill].experience = 45 * i;
        pc.skills[skill].potential = 40 + 15 * i;
        game_data.tracked_skills[static_cast<std::size_t>(i)] = skill;
    }
    for (int i = 1; i <= 15; ++i)
    {
        auto& ally = cdata[i];
        ally = Character{};
        ally.index = i;
        ally.set_state(i == 15 ? Character::State::pet_dead : Character::State::alive);
        ally.basename = "ally" + std::to_string(i);
        ally.hp = 2 * i;
        ally.max_hp = 30;
        ally.set_flag(CharaFlag::has_been_used_stethoscope);
        ally.set_flag(CharaFlag::is_leashed, i % 3 == 0);
    }
    game_data.date = DateTime{517, 8, 12, 13, 40, 5};
    game_data.weather = 3;
    initialize_damage_popups();
}

// Damage numbers over the monsters of the room.
inline void hud_popups()
{
    quarn::add_damage_popup("12", 60, {255, 255, 255, 255});
    quarn::add_damage_popup("7", 61, {255, 80, 80, 255});
    quarn::add_damage_popup("30", 60, {120, 255, 120, 255});
}

} // namespace quarn_scene
