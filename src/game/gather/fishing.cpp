// Fishing: a cast of up to 100 turns in which a fish may nibble, take the
// hook, fight and be landed; and the fishing skill action that starts it.

#include <algorithm>
#include <map>
#include <vector>

#include "app/random.hpp"
#include "config/config.hpp"
#include "database/fish_db.hpp"
#include "database/map_chip.hpp"
#include "game/activity/activity.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/combat/pools.hpp"
#include "game/command/command.hpp"
#include "game/gather/gather.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_create.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/map_services.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/platform.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

constexpr int fishing_turns = 100;
constexpr int fish_rank_max = 5;

// 0 waiting, 1 a fish nibbles, 2 it takes the hook, 3 the fight, 4 caught.
int fishstat = 0;


// One frame of the fishing picture; nothing at no wait.
template <class Inside>
void fishing_frame(Inside inside)
{
    // `inside` runs between the screen update and the redraw, so whatever it draws becomes part of
    // the same frame.
    ++scrturn;
    update_screen();
    inside();
    auto& c = ui::platform();
    c.redraw();
    c.await(2 * g_config.anime_wait);
}

void fishing_frame()
{
    fishing_frame([] {});
}

// The fish records in a fixed order (by legacy id).
std::vector<const FishData*> fishing_records()
{
    // The records must be loaded before the store is walked. The returned pointers refer to
    // entries inside the store and are valid as long as those entries stay there.
    the_fish_db.load_all();
    std::vector<const FishData*> records;
    for (const auto& [id, fish] : the_fish_db.storage)
        records.push_back(&fish);
    // fish_select_at_random spends random draws record by record, so the order decides which fish
    // a given random sequence yields.
    std::sort(records.begin(), records.end(), [](const FishData* a, const FishData* b) {
        return a->legacy_id < b->legacy_id;
    });
    return records;
}

void fishing_nibble_step(bool animate)
{
    if (animate)
    {
        const int frames = rnd(4) + 4;
        for (int k = 0; k < frames; ++k)
        {
            fishanime(0) = 1;
            fishanime(1) = rnd(3) + 3;
            addefmap(fishx, fishy, 4, 2, 0, 0);
            fishing_frame();
        }
    }
    // The second draw overrides the first. Out of 18 nibbles, 5 lead to the hook, 3 lose the fish
    // and 10 go on nibbling.
    if (rnd(3) == 0)
        fishstat = 2;
    if (rnd(6) == 0)
        fishstat = 0;
    fishanime(0) = 0;
}

void fishing_hook_step(bool animate)
{
    fishanime(0) = 2;
    snd("core.water2");
    cdata.player().emotion_icon = 220;
    if (animate)
    {
        const int frames = rnd(10) + 8;
        for (int k = 0; k < frames; ++k)
            fishing_frame();
    }
    // One fish in ten gets off here; the others go on to the fight.
    fishstat = rnd(10) == 0 ? 0 : 3;
    fishanime(0) = 0;
}

void fishing_fight_step(bool animate)
{
    fishanime(0) = 3;
    if (animate)
    {
        const int frames = rnd(15) + 28;
        for (int n = 0; n < frames; ++n)
        {
            if (n % 7 == 0)
                snd("core.fish_fight");
            fishanime(1) = n;
            ++scrturn;
            update_screen();
            addefmap(fishx, fishy, 5, 2, 0, 0);
            auto& c = ui::platform();
            c.redraw();
            c.await(2 * g_config.anime_wait);
        }
    }
    const auto* record = the_fish_db[fish];
    const int difficulty = record ? record->difficulty : 0;
    // The roll must exceed the difficulty. With skill 20 and difficulty 5, the rolls 6 to 20
    // succeed, 15 of 21. A skill no higher than the difficulty never lands the fish.
    fishstat = difficulty < rnd_capped(cdata.player().skills.level(185) + 1) ? 4 : 0;
    fishanime(0) = 0;
}

void fishing_catch_step(Character& c, bool animate)
{
    fishanime(0) = 4;
    snd("core.fish_get");
    if (animate)
    {
        for (int n = 0; n <= 20; ++n)
        {
            fishanime(1) = n;
            if (n == 1)
                addefmap(fishx, fishy, 1, 3, 0, 0);
            fishing_frame();
        }
    }
    sound_pick_up();
    fishanime(0) = 0;
    // The activity ends before the fish is handed over, so the cast is over even if fish_get
    // cannot create the item. fishstat keeps the value 4 until the next cast resets it.
    activity_finish(c);
    fish_get(fish);
    chara_gain_exp_fishing(cdata.player());
    cdata.player().emotion_icon = 306;
}

} // namespace



void spot_fishing(Character& c, const OptionalItemRef& rod)
{
    if (c.activity.type == 0)
    {
        seams::print_message(i18n::s.get("core.activity.fishing.start"));
        snd("core.fish_cast");
        // The rod is remembered with the activity when fishing away from a spot. At a spot the
        // later turns go to search_material_spot and need no rod.
        if (rowactre(0) == 0)
            c.activity.item = rod;
        c.activity.type = ActivityKind::fish;
        c.activity.turns = fishing_turns;
        racount = 0;
        fishstat = 0;
        auto& canvas = ui::platform();
        canvas.gsel(9);
        canvas.picload_resized("fishing.bmp");
        // Drawing goes back to buffer 0 after the picture has been loaded into buffer 9.
        canvas.gsel(0);
        return;
    }
    if (rowactre(0) != 0)
    {
        search_material_spot();
        return;
    }
    if (c.activity.turns < 1)
    {
        seams::print_message(i18n::s.get("core.activity.fishing.fail"));
        activity_finish(c);
        return;
    }
    if (!rod)
    {
        // A cast without a rod away from a fishing spot has nothing to
        // draw its fish from: it ends.
        activity_finish(c);
        return;
    }
    const bool animate = g_config.anime_wait != 0;
    // On one turn in five a new fish is drawn, guided by the rod's param4. It also replaces a fish
    // that was already nibbling.
    if (rnd(5) == 0)
    {
        fishstat = 1;
        fish = fish_select_at_random(rod->param4);
    }
    if (fishstat == 1)
    {
        // Four turns in five with a nibble pass without progress and at most cost stamina.
        if (rnd(5) != 0)
        {
            if (rnd(10) == 0)
                damage_sp(c, 1);
            return;
        }
        fishing_nibble_step(animate);
    }
    // The stages are tested in rising order, and each step may set the next one, so a single turn
    // can lead from nibble to catch. Hook and fight never wait for another turn.
    if (fishstat == 2)
        fishing_hook_step(animate);
    if (fishstat == 3)
        fishing_fight_step(animate);
    if (fishstat == 4)
        fishing_catch_step(c, animate);
    if (rnd(10) == 0)
        damage_sp(c, 1);
}



int fish_select_at_random(int rank)
{
    const auto records = fishing_records();
    if (records.empty())
        return 1;
    std::vector<std::pair<int, int>> qualified; // legacy id, running total
    int total = 0;
    for (const auto* record : records)
    {
        if (record->no_generate)
            continue;
        // Each record gets its own shifted rank. For rank 2, a fish of rank 2 qualifies 17 times
        // in 25, and fish of rank 1 or 3 four times each. The clamp keeps shifts at either end
        // within 0 to 5.
        int r = rank;
        if (rnd(5) == 0)
            ++r;
        if (rnd(5) == 0)
            --r;
        r = std::clamp(r, 0, fish_rank_max);
        if (r != record->rank)
            continue;
        total += record->rarity;
        qualified.emplace_back(record->legacy_id, total);
    }
    // Also keeps rnd from being called with 0 when the qualified fish have no rarity between them.
    if (qualified.empty() || total <= 0)
        return 1;
    const int x = rnd(total);
    // The first running total above x wins, which weights the choice by rarity. Rarities 10 and 30
    // give totals 10 and 40: x from 0 to 9 picks the first fish, 10 to 39 the second.
    for (const auto& [id, running] : qualified)
        if (running > x)
            return id;
    return 1;
}



void fish_get(int fish_id)
{
    const auto* record = the_fish_db[fish_id];
    if (!record)
        return;
    flt(0, 0);
    auto created = itemcreate_player_inv(record->item_id, 0);
    if (!created)
        return;
    const ItemRef item = created.unwrap();
    // One item id can serve several fish, so the subname records which one this is. Value and
    // weight are copied from the record as well, all before inv_stack sees the item.
    item->subname = fish_id;
    item->value = record->value;
    item->weight = record->weight;
    seams::print_message(i18n::s.get("core.activity.fishing.get", item));
    inv_stack(g_inv.pc(), item, true);
}

} // namespace quarn
