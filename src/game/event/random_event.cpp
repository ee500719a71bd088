/*
 * Draws at most one event per call and plays it from effect to answer. proc_random_event picks an
 * id and a luck threshold from the player's state and the map. run_random_event may then swap the
 * id for misfortune_avoided, applies the immediate effect, opens the window and hands the answer
 * to random_event_answer. Effects therefore come in two halves: one that has happened before the
 * window opens, and one for the events that offer two choices. Both halves work on the player and
 * through globals such as efid and the item filter, which are set just before the call that needs
 * them.
 */
#include "game/event/random_event.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "app/random.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/character.hpp"
#include "game/combat/calc_economy.hpp"
#include "game/combat/damage.hpp"
#include "game/event/event_window.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/food.hpp"
#include "game/item/item_create.hpp"
#include "game/item/randomgen.hpp"
#include "game/magic/magic.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/state/variables.hpp"
#include "http/net.hpp"
#include "i18n/i18n.hpp"
#include "ui/platform.hpp"
#include "ui/screen_effects.hpp"

namespace quarn
{

namespace
{

constexpr int random_event_sleeping_mode = 9;
constexpr int random_event_blending_mode = 12;
constexpr int random_event_luck_skill = 19;
constexpr int random_event_no_thief_trait = 42;

// The item categories of found things.
const std::vector<int>& random_event_found_categories()
{
    // 57000 fills three of the seven places, so an even draw over the list picks it three times in
    // seven. Removing the repeats would change the odds of what is found.
    static const std::vector<int> categories{25000, 57000, 57000, 77000, 53000, 52000, 57000};
    return categories;
}

struct RandomEventLook
{
    const char* picture;
    int choices;
};

RandomEventLook random_event_look(int id)
{
    // The event id is the index, so the order of the rows must follow RandomEventId. The rows with
    // two choices are 10, 11 and 14, the same ids that random_event_answer handles.
    static constexpr RandomEventLook looks[] = {
        {"bg_re8", 1}, // 0: unused
        {"bg_re8", 1},  {"bg_re6", 1},  {"bg_re4", 1},  {"bg_re5", 1},  {"bg_re5", 1},  {"bg_re4", 1},
        {"bg_re4", 1},  {"bg_re9", 1},  {"bg_re1", 1},  {"bg_re3", 2},  {"bg_re7", 2},  {"bg_re3", 1},
        {"bg_re10", 1}, {"bg_re10", 2}, {"bg_re9", 1},  {"bg_re1", 1},  {"bg_re11", 1}, {"bg_re12", 1},
        {"bg_re15", 1}, {"bg_re12", 1}, {"bg_re15", 1}, {"bg_re2", 1},  {"bg_re3", 1},  {"bg_re4", 1},
    };
    // An id outside 1 to 24 gets the look of event 1. A new event needs both a row in the table
    // and a higher bound here.
    return id >= 1 && id <= 24 ? looks[id] : looks[1];
}

std::string random_event_text(int id, const std::string& property)
{
    return i18n::s.get_enum_property("core.event.popup", property, id);
}

// Casts an effect from the player on the player. magic takes just the two characters, so the
// effect's id and power travel in efid and efp and must be set first.
void random_event_effect(int id, int power)
{
    auto& pc = cdata.player();
    efid = id;
    efp = power;
    magic(pc, pc);
}

bool random_event_wears_anything(const Character& c)
{
    // A slot of type 0 does not count even if it holds something; one item in a typed slot is
    // enough.
    return std::any_of(c.equipment_slots.begin(), c.equipment_slots.end(), [](const EquipmentSlot& slot) {
        return slot.type != 0 && static_cast<bool>(slot.equipment);
    });
}

void random_event_gift(int item_id)
{
    flt(0, 0);
    // The message depends on the item having been made. A failed creation passes silently, and the
    // sleeping draws check for a free slot before they choose a gift.
    if (const auto item = itemcreate_player_inv(item_id, 0))
        seams::print_message(i18n::s.get("core.common.you_put_in_your_backpack", item.unwrap()));
}

// The effect that comes before the window.
void random_event_apply(int id)
{
    // Runs before any text is shown, so nothing here can depend on the player's answer. Ids
    // without a case, among them misfortune_avoided and the three two-choice events, fall through
    // to the default and change nothing yet.
    auto& pc = cdata.player();
    switch (id)
    {
    case RandomEventId::gain_knowledge: random_event_effect(1104, 100); break;
    case RandomEventId::gain_skill_potential: random_event_effect(1119, 100); break;
    case RandomEventId::weaken_resistances:
        snd("core.curse2");
        random_event_effect(1118, 100);
        break;
    case RandomEventId::curse_or_blaggers:
        // The trait is tested first and stops both outcomes. Without it, a player wearing nothing
        // gets the blaggers event and a dressed one gets effect 1114.
        if (trait(random_event_no_thief_trait) != 0)
            seams::print_message(i18n::s.get("core.event.popup._5.no_effect"));
        else if (!random_event_wears_anything(pc))
        {
            // The blaggers are queued just when no other deferred event waits; otherwise this
            // event does nothing beyond its window.
            if (!event_has_pending_events())
                event_add(DeferredEventId::blaggers, 0, 0);
        }
        else
            random_event_effect(1114, 200);
        break;
    case RandomEventId::train_skill_154: chara_gain_skill_exp(pc, 154, 1000, 0, 0); break;
    case RandomEventId::train_skill_155: chara_gain_skill_exp(pc, 155, 1000, 0, 0); break;
    case RandomEventId::lose_gold: {
        // The loss is at most an eighth of the gold: 800 gold gives rnd_capped(101), so 100 at
        // most. The added 1 keeps the argument above zero for a player without gold, and with less
        // than 8 gold the loss is 0.
        int loss = rnd_capped(pc.gold / 8 + 1);
        if (pc.flag(CharaFlag::is_protected_from_thieves))
            loss = 0;
        if (loss < 1)
            seams::print_message(i18n::s.get("core.event.popup._8.no_effect"));
        else
        {
            seams::print_message(i18n::s.get("core.event.popup._8.you_lose", loss));
            pc.gold -= loss;
        }
        break;
    }
    case RandomEventId::find_platinum: earn_platinum(pc, 1); break;
    case RandomEventId::create_materials: random_event_effect(1117, 100); break;
    case RandomEventId::lose_nutrition: pc.nutrition -= 5000; break;
    case RandomEventId::scream: {
        // Looks for a living victim from slot 57 upwards, within a span set by the crowd density,
        // and gives up after 20 tries. A slot past the end of the table is drawn again without
        // costing a try; slot 57 itself can come up in each draw. The loop stops at the first
        // victim.
        for (int tries = 0; tries < 20;)
        {
            const int slot = 57 + rnd(std::max(game_data.crowd_density, 0) + 1);
            if (slot >= CData::max_chara)
                continue;
            ++tries;
            auto& c = cdata[slot];
            if (c.state() != Character::State::alive)
                continue;
            seams::print_message(i18n::s.get("core.event.popup._15.scream", c));
            damage_hp(c, 99999, -11, 0, 0);
            break;
        }
        break;
    }
    case RandomEventId::find_gold: {
        // With 5000 gold the bound is 5000 / 10 + 1000 = 1500, so the find is between 1 and 1500.
        // The final 1 rules out finding nothing.
        const int gain = rnd_capped(pc.gold / 10 + 1000) + 1;
        earn_gold(pc, gain);
        seams::print_message(i18n::s.get("core.event.popup._16.you_pick_up", gain));
        break;
    }
    case RandomEventId::spell_451: random_event_effect(451, 800); break;
    case RandomEventId::train_skill_181: chara_gain_skill_exp(pc, 181, 1000, 6, 1000); break;
    case RandomEventId::gift_621: random_event_gift(621); break;
    case RandomEventId::luck_blessing: buff_add(pc, "core.luck", 777, 1500); break;
    case RandomEventId::gift_721:
        random_event_gift(721);
        net_send_news("rovodez", "");
        break;
    case RandomEventId::spell_454:
        snd("core.curse2");
        random_event_effect(454, 100);
        break;
    case RandomEventId::create_many_materials: random_event_effect(1117, 200); break;
    // Every other effect event names its power; this one takes the usual
    // 100 rather than whatever the last effect left behind.
    case RandomEventId::gain_potential: random_event_effect(1113, 100); break;
    default: break;
    }
}

void random_event_drop_found_items(int count, bool corpse)
{
    const auto& pc = cdata.player();
    // The filter is set again for each item because every one draws its own category. A corpse
    // asks for good quality and takes the wearables set one time in three; plain finds stay with
    // the fixed list.
    for (int i = 0; i < count; ++i)
    {
        if (corpse)
        {
            flt(0, calcfixlv(Quality::good));
            flttypemajor = rnd(3) != 0 ? choice(random_event_found_categories()) : choice(fsetwear);
        }
        else
        {
            flt(0, 0);
            flttypemajor = choice(random_event_found_categories());
        }
        itemcreate_map_inv(0, pc.position, 0);
    }
    seams::print_message(i18n::s.get("core.common.something_is_put_on_the_ground"));
}

// The effect of the choice made in the window.
void random_event_answer(int id, int chosen)
{
    auto& pc = cdata.player();
    // For the corpse, whatever answer is not 0 counts as burying. It is handled ahead of the
    // general rule below, under which a nonzero answer means declining and has no effect.
    if (id == RandomEventId::corpse && chosen != 0)
    {
        seams::print_message(i18n::s.get("core.event.popup._11.bury"));
        modify_karma(pc, 5);
        return;
    }
    if (chosen != 0)
        return;
    switch (id)
    {
    // Yields 1 to 4 items, while looting the corpse yields 1 to 3.
    case RandomEventId::find_items: random_event_drop_found_items(rnd(4) + 1, false); break;
    case RandomEventId::corpse:
        seams::print_message(i18n::s.get("core.event.popup._11.loot"));
        modify_karma(pc, -2);
        random_event_drop_found_items(rnd(3) + 1, true);
        break;
    case RandomEventId::offered_meal:
        // Nutrition is set to 15000 rather than raised by an amount, so the earlier value does not
        // matter.
        pc.nutrition = 15000;
        seams::print_message(i18n::s.get("core.talk.npc.innkeeper.eat.results"));
        show_eating_message(pc);
        chara_anorexia(pc);
        break;
    default: break;
    }
}

} // namespace



void run_random_event(RandomEvent event, const ShowTheWorld& show_the_world)
{
    int id = event.id;
    listmax = 0;
    // The roll runs from 0 to the luck level. With luck 99 and threshold 40, the rolls 41 to 99
    // avoid the event, 59 in 100; luck at or below the threshold can never avoid it. The swapped
    // id then goes through the same steps, which gives it a window but no effect.
    if (event.luck_threshold != 0)
    {
        const int luck = cdata.player().skills.level(random_event_luck_skill);
        const int roll = luck == 0 ? 0 : rnd(std::min(luck + 1, 32768));
        if (roll > event.luck_threshold)
            id = RandomEventId::misfortune_avoided;
    }
    random_event_apply(id);
    if (show_the_world)
        show_the_world();

    const auto look = random_event_look(id);
    std::vector<std::string> choices;
    // The choice texts are looked up by position, choices._0 first, so the index returned by the
    // window matches the numbers tested in random_event_answer.
    for (int j = 0; j < look.choices; ++j)
        choices.push_back(random_event_text(id, "choices._" + std::to_string(j)));
    const int chosen = show_random_event_window(
        random_event_text(id, "title"), random_event_text(id, "text"), choices, look.picture);
    random_event_answer(id, chosen);
    load_activity_animation();
}



void proc_random_event(const ShowTheWorld& show_the_world)
{
    if (gspd < 10 || dbg_skipevent != 0 || mode == random_event_blending_mode)
        return;
    const auto& pc = cdata.player();

    if (mode == random_event_sleeping_mode)
    {
        // The draws below are independent, and each success overwrites the id chosen before it.
        // Later draws thus win: 22 keeps its full 1 in 90, while 3 survives just when every draw
        // after it fails. Reordering them changes the odds. Event 18 is possible for a player with
        // a god.
        int id = !pc.god.empty() && one_in(12) ? 18 : 0;
        int threshold = 0;
        const bool free_slot = g_inv.pc().has_free_slot();
        if (one_in(80))
        {
            id = 4;
            threshold = 120;
        }
        if (one_in(20))
            id = 3;
        if (one_in(25))
            id = 2;
        if (one_in(100))
        {
            id = 5;
            threshold = 65;
        }
        if (one_in(20))
            id = 6;
        if (one_in(20))
            id = 7;
        // The free slot is tested after the draw, so a full inventory leaves the earlier choice
        // standing.
        if (one_in(250) && free_slot)
            id = 19;
        if (one_in(10000) && free_slot)
            id = 21;
        if (one_in(70))
        {
            id = 8;
            threshold = 40;
        }
        if (one_in(200))
            id = 20;
        if (one_in(50))
            id = 23;
        if (one_in(300))
            id = 24;
        if (one_in(90))
        {
            id = 22;
            threshold = 70;
        }
        // A sleeper's event is run without show_the_world. The cast is required because braces
        // refuse to narrow an int to the uint8_t id.
        if (id != 0)
            run_random_event({static_cast<std::uint8_t>(id), threshold});
        return;
    }

    const bool world_map = map_data.type == 1;
    // On the world map an activity does not block events; on other maps it does, and maps of type
    // 5 have none for an awake player.
    if (!world_map && (map_data.type == 5 || pc.activity.type != 0))
        return;

    // As with sleep, the last successful draw wins. What follows adjusts the result by the kind of
    // map.
    int id = 0;
    int threshold = 0;
    if (one_in(30))
        id = 17;
    if (one_in(25))
        id = 16;
    if (one_in(25))
        id = 12;
    if (one_in(50))
        id = 9;
    if (one_in(80))
        id = 14;
    if (one_in(50))
    {
        id = 8;
        threshold = 40;
    }
    if (one_in(80))
    {
        id = 13;
        threshold = 45;
    }

    if (map_data.type == 3)
    {
        // The scream takes precedence over the id drawn above and ends the call. If its draw
        // fails, that id still runs.
        if (one_in(25))
        {
            run_random_event({RandomEventId::scream, 80}, show_the_world);
            return;
        }
    }
    else if (world_map)
    {
        // This second gate makes events rare in travel: 13, the last in the list, comes up once in
        // 80 * 40 = 3200 calls.
        if (!one_in(40))
            return;
    }
    else
    {
        if (one_in(25))
            id = RandomEventId::find_items;
        if (one_in(25))
        {
            run_random_event({RandomEventId::corpse, threshold}, show_the_world);
            return;
        }
    }
    if (id != 0)
        run_random_event({static_cast<std::uint8_t>(id), threshold}, show_the_world);
}

} // namespace quarn
