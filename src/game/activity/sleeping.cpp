// Sleeping, and the short timed actions of the kind "other" that lead to
// it or stand beside it (a shelter, a hatch, a harvest, study).

#include <algorithm>

#include "app/random.hpp"
#include "config/config.hpp"
#include "database/item_db.hpp"
#include "game/activity/activity.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/chara/conditions.hpp"
#include "game/combat/pools.hpp"
#include "app/enums.hpp"
#include "game/state/game_data.hpp"
#include "game/map/area_data.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_properties.hpp"
#include "game/seams.hpp"
#include "game/god/god.hpp"
#include "game/turn/hourly_tick.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/hsp_routines.hpp"
#include "saves/save_game.hpp"
#include "text/message.hpp"
#include "text/text_convert.hpp"
#include "game/screen/screen_effects.hpp"
#include "game/activity/steal_sex_perform.hpp"
#include "game/economy/economy.hpp"
#include "game/event/event_window.hpp"
#include "game/item/food.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_ops.hpp"
#include "game/item/pick_up.hpp"
#include "game/screen/screen_update.hpp"
#include "ui/platform.hpp"

namespace quarn
{

namespace
{

// Drives the player's timed actions of the kind "other" and the night's sleep that one of them
// leads to. Each call of activity_others starts the action, runs a turn or completes it, depending
// on the activity type and the turns left, while study and theft are handed to their own handlers.
// The sub-kind is read from game_data on each call, so it must stay the same until the action
// ends. A completed sleep action enters sleep_start, which restores the characters, passes the
// hours, may save a gene, and lets a bed turn sleep experience into potential.
constexpr int quest_map_area = 13;
constexpr int bed_subcategory = 60004;

void sleeping_restore(Character& c)
{
    c.poisoned = c.sleep = c.paralyzed = c.blinded = c.confused = 0;
    c.dimmed = c.drunk = c.bleeding = c.gravity = 0;
    game_data.continuous_active_hours = 0;
    c.hp = c.max_hp;
    c.mp = c.max_mp;
    c.sp = c.max_sp;
    // Sickness drops by 7 to 13 a night, so a heavy case can outlast one sleep, unlike the
    // ailments zeroed above.
    const int sick = rnd(7) + 7;
    status_ailment_heal(c, StatusAilment::sick, sick);
    // The counter falls by 0 to 5 for a character with anorexia and by 0 to 2 otherwise. The cure
    // needs it to go below zero; landing exactly on 0 is not enough.
    c.anorexia_count -= c.flag(CharaFlag::has_anorexia) ? rnd(6) : rnd(3);
    if (c.anorexia_count < 0)
    {
        cure_anorexia(c);
        c.anorexia_count = 0;
    }
    heal_insanity(c, 10);
    if (c.flag(CharaFlag::has_lay_hand))
        c.set_flag(CharaFlag::is_lay_hand_available);
}

// Growth of potential after a night in a bed; the number of growths.
int sleeping_growth_in_bed(const ItemRef& bed)
{
    auto& pc = cdata.player();
    int sum = 0;
    for (int id = 10; id <= 17; ++id)
        sum += pc.skills.base_level(id);
    // Eight skills at base level 10 sum to 80, so a is 80 / 6 = 13 and one growth costs 2197 / 10
    // = 219. The upper bound of 1000 also keeps the cube at 1,000,000,000, inside a 32-bit int.
    const int a = std::clamp(sum / 6, 10, 1000);
    exp = a * a * a / 10;
    // The bed's param1 is a percentage: 150 turns 1000 points of sleep experience into 1500.
    game_data.sleep_experience = bed->param1 * game_data.sleep_experience / 100;
    grown = 0;
    for (int k = 0;; ++k)
    {
        // The first pass grants a growth even when the experience does not cover the cost, and
        // then deducts nothing. With a cost of 219, 500 points give two growths and leave 62; 100
        // points give one growth and stay at 100.
        if (game_data.sleep_experience >= exp)
            game_data.sleep_experience -= exp;
        else if (k > 0)
            break;
        modify_potential(pc, 10 + rnd(8), 1);
        ++grown;
        // From the eighth growth on, each has a one in five chance of ending the night and wiping
        // the remaining experience, which limits a large store.
        if (k >= 7 && rnd(5) == 0)
        {
            game_data.sleep_experience = 0;
            break;
        }
    }
    return grown;
}

// A param1 of zero has to be refused here, because the growth step scales the sleep experience by
// it. The stack must also still hold something, and an id without an entry in the item database
// does not count as a bed.
bool sleeping_is_bed(const OptionalItemRef& bed)
{
    if (!bed)
        return false;
    const auto& item = bed.unwrap();
    const ItemData* kind = the_item_db[static_cast<int>(item->id)];
    return item->param1 != 0 && item->number != 0 && kind && kind->subcategory == bed_subcategory;
}

} // namespace



void sleep_start(const OptionalItemRef& bed)
{
    auto& pc = cdata.player();
    // The refusal also drops the pending sleep_request, so it does not carry over to a later
    // sleep.
    if (game_data.current_map == quest_map_area)
    {
        seams::print_message(i18n::s.get("core.activity.sleep.but_you_cannot"));
        game_data.sleep_request = 0;
        return;
    }
    if (game_data.hears_god != 0)
    {
        seams::print_message(txtgod_text(pc.god, 10), ColorIndex::orange);
    }
    const int w = g_config.anime_wait;
    load_sleep_background();
    play_music("core.mcCoda", false);
    msg_halt();
    // The background fades in over 20 frames, the value passed to gmode rising from 0 to 190
    // before 255 is set for the rest of the night.
    for (int i = 0; i < 20; ++i)
    {
        gmode(2, 10 * i);
        draw_sleep_background_frame();
        await(10 * w);
    }
    gmode(2, 255);
    for (int slot = 0; slot <= CData::scratch_slot; ++slot)
        sleeping_restore(cdata[slot]);

    // Mode 9 marks the night. If it has changed after an hour's weather_changes, the background is
    // loaded again and the mode restored before the next frame is drawn.
    mode = 9;
    // A night lasts 7 to 11 hours.
    const int hours = rnd(5) + 7;
    for (int h = 0; h < hours; ++h)
    {
        ++game_data.date.hour;
        weather_changes();
        if (mode != 9)
        {
            load_sleep_background();
            mode = 9;
        }
        // Cleared every hour so that time spent asleep does not build up as active time.
        game_data.continuous_active_hours = 0;
        game_data.date.minute = 0;
        draw_sleep_background_frame();
        await(25 * w);
    }
    // Genes are considered only for a requested sleep. The first living ally with the flag loses
    // it and has its gene saved, and the loop stops there, so other flagged allies keep theirs for
    // another night.
    if (game_data.sleep_request != 0)
    {
        for (int slot = CData::first_ally; slot <= CData::last_ally; ++slot)
        {
            auto& ally = cdata[slot];
            if (ally.state() != Character::State::alive || !ally.flag(CharaFlag::has_made_gene))
                continue;
            ally.set_flag(CharaFlag::has_made_gene, false);
            show_random_event_window(i18n::s.get("core.activity.sleep.new_gene.title"),
                                     i18n::s.get("core.activity.sleep.new_gene.text", ally),
                                     {i18n::s.get_enum("core.activity.sleep.new_gene.choices", 0)}, "bg_re14");
            save_gene();
            break;
        }
    }
    draw_sleep_background_frame();
    game_data.sleep_request = 0;
    mode = 0;
    wake_up();
    // Hunger from the night shrinks with trait 158: 1500 at level 0, 750 at level 1 and 500 at
    // level 2.
    pc.nutrition -= 1500 / (trait(158) + 1);
    seams::print_message(i18n::s.get("core.activity.sleep.slept_for", hours), ColorIndex::green);
    // The growth happens while the message's argument is evaluated, so removing this message would
    // also remove the bed's benefit.
    if (sleeping_is_bed(bed))
        seams::print_message(i18n::s.get("core.activity.sleep.wake_up.good", sleeping_growth_in_bed(bed.unwrap())),
                     ColorIndex::green);
    else
        seams::print_message(i18n::s.get("core.activity.sleep.wake_up.so_so"));
    msg_halt();
    play_music(true);
    save_set_autosave();
    // The map number only indexes area_data; the test is on the id stored in that entry.
    if (area_data[game_data.current_map].id == 102)
    {
        update_shop();
    }
}

void activity_others(Character& c, const OptionalItemRef& item)
{
    if (!c.is_player())
    {
        activity_finish(c);
        return;
    }
    const int sub = game_data.activity_about_to_start;
    if (sub == OtherActivityKind::study)
    {
        activity_study(c, item);
        return;
    }
    if (sub == OtherActivityKind::steal)
    {
        activity_steal(c, item);
        return;
    }
    if (c.activity.type == 0)
    {
        c.activity.type = ActivityKind::others;
        c.activity.item = item;
        // Stays at -1 for a sub-kind the switch does not handle, in which case the turn counter is
        // left untouched.
        int turns = -1;
        switch (sub)
        {
        case OtherActivityKind::sleep:
            if (map_data.type == static_cast<int>(MapType::player_owned) || map_is_town_or_guild())
            {
                seams::print_message(i18n::s.get("core.activity.sleep.start.other"));
                turns = 5;
            }
            else
            {
                seams::print_message(i18n::s.get("core.activity.sleep.start.global"));
                turns = 20;
            }
            break;
        case OtherActivityKind::construct:
            seams::print_message(i18n::s.get("core.activity.construct.start", item.unwrap()));
            turns = 25;
            break;
        case OtherActivityKind::pull_hatch:
            seams::print_message(i18n::s.get("core.activity.pull_hatch.start", item.unwrap()));
            turns = 10;
            break;
        case OtherActivityKind::harvest: {
            const auto& crop = item.unwrap();
            seams::print_message(i18n::s.get("core.activity.dig", crop));
            // The added 1 keeps the divisor above zero at level 0. A crop of weight 5000 with
            // skill 10 at level 10 and skill 180 at level 5 gives 5000 / 301 = 16, plus 10 makes
            // 26 turns; the range is 11 to 110.
            const int divisor = 10 * c.skills.level(10) + 1 + 40 * c.skills.level(180);
            turns = std::clamp(crop->weight / divisor, 1, 100) + 10;
            break;
        }
        default: break;
        }
        if (turns >= 0)
            c.activity.turns = turns;
        update_screen();
        return;
    }
    if (c.activity.turns > 0)
    {
        if (sub == OtherActivityKind::harvest)
        {
            if (rnd(5) == 0)
                chara_gain_skill_exp(c, 180, 20, 4, 0);
            // rnd(55) reaches 54 at most, so harvesting stops training skill 10 at base level 29.
            // The same test stops skill 11 at 26 and skill 15 at 24.
            if (rnd(6) == 0 && rnd(55) > c.skills.base_level(10) + 25)
                chara_gain_skill_exp(c, 10, 50, 0, 0);
            if (rnd(8) == 0 && rnd(55) > c.skills.base_level(11) + 28)
                chara_gain_skill_exp(c, 11, 50, 0, 0);
            if (rnd(10) == 0 && rnd(55) > c.skills.base_level(15) + 30)
                chara_gain_skill_exp(c, 15, 50, 0, 0);
            if (rnd(4) == 0)
                seams::print_message(i18n::s.get("core.activity.harvest.sound"), ColorIndex::cyan);
        }
        return;
    }
    switch (sub)
    {
    case OtherActivityKind::sleep:
        seams::print_message(i18n::s.get("core.activity.sleep.finish"));
        // The item is passed on without unwrapping, since sleep needs no bed and sleep_start
        // accepts an empty reference.
        sleep_start(item);
        break;
    case OtherActivityKind::construct:
        snd("core.build1", false, true);
        seams::print_message(i18n::s.get("core.activity.construct.finish", item.unwrap()));
        item_build_shelter(item.unwrap());
        break;
    case OtherActivityKind::pull_hatch: {
        const auto& hatch = item.unwrap();
        seams::print_message(i18n::s.get("core.activity.pull_hatch.finish", hatch));
        chatteleport = 1;
        auto& pc = cdata.player();
        // The present map, level and position are recorded before the destination is set. The
        // hatch's count supplies the destination level, so hatches with different counts lead to
        // different levels of map 30.
        game_data.previous_map = game_data.current_map;
        game_data.previous_dungeon_level = game_data.current_dungeon_level;
        game_data.previous_x = pc.position.x;
        game_data.previous_y = pc.position.y;
        game_data.destination_map = 30;
        game_data.destination_dungeon_level = hatch->count;
        levelexitby = 2;
        snd("core.exitmap1");
        break;
    }
    case OtherActivityKind::harvest: {
        const auto& crop = item.unwrap();
        seams::print_message(i18n::s.get("core.activity.harvest.finish", crop, cnvweight(crop->weight)));
        in = crop->number;
        crop->set_flag(ItemFlag::is_harvested);
        pick_up_item(g_inv.pc(), crop, nullptr, true);
        break;
    }
    default: break;
    }
    activity_finish(c);
}

} // namespace quarn
