// The events of the player's home and companions: the reunion with the pet,
// the wedding, the greeting on coming home and a guest's visit.

#include <cmath>
#include <string>
#include <vector>

#include "app/random.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/character.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/event/event_window.hpp"
#include "game/event/events.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "game/item/item_create.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "app/position.hpp"
#include "game/seams.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "saves/save_game.hpp"
#include "game/talk/talk.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

constexpr int home_chair_function = 44;
constexpr int home_maid_role = 18;

// Whether a character takes part in the welcome: alive, and with neither of the two excluded
// roles.
bool home_greets(const Character& c)
{
    return c.state() == Character::State::alive && c.role != 3 && c.role != 13;
}

void home_reunion_with_pet()
{
    update_screen();
    std::vector<std::string> choices;
    for (int i = 0; i < 4; ++i)
        choices.push_back(i18n::s.get_enum("core.event.popup.reunion_with_pet.choices", i));
    const int chosen = show_random_event_window(
        i18n::s.get("core.event.popup.reunion_with_pet.title"),
        i18n::s.get("core.event.popup.reunion_with_pet.text"), choices, "bg_re13");
    // The order must match the order of the choice texts, as the chosen index picks the character
    // id. The id 3 only covers an index outside the table.
    static constexpr int pets[] = {165, 164, 108, 166};
    const int id = chosen >= 0 && chosen < 4 ? pets[chosen] : 3;
    auto& pc = cdata.player();
    flt();
    // These globals are set after flt and before the creation that they are meant for. A player of
    // level 10 gets 20 / 3 + 1 = 7.
    initlv = pc.level * 2 / 3 + 1;
    novoidlv = 1;
    if (Character* pet = chara_create(-1, id, pc.position.x, pc.position.y))
        new_ally_joins(*pet);
}

void home_marriage()
{
    play_music(true);
    auto& pc = cdata.player();
    // The partner is used only if the stored index is a valid slot. Otherwise the player stands
    // in, both for the text and for the level of the gifts.
    Character* partner = marry >= 0 && marry < CData::max_chara ? &cdata[marry] : nullptr;
    const int partner_level = partner ? partner->level : pc.level;
    // The result is ignored on purpose: a single choice may be skipped by the popup option and
    // return -1, and the gifts are due either way.
    show_random_event_window(
        i18n::s.get("core.event.popup.marriage.title"),
        partner ? i18n::s.get("core.event.popup.marriage.text", *partner)
                : i18n::s.get("core.event.popup.marriage.text", pc),
        {i18n::s.get_enum("core.event.popup.marriage.choices", 0)}, "bg_re14");
    for (int i = 0; i < 5; ++i)
    {
        // The filter is set afresh for each gift, before its type is drawn, so every gift gets its
        // own random type.
        flt(calcobjlv(partner_level + 5), calcfixlv(Quality::good));
        flttypemajor = choice(fsetchest);
        itemcreate_map_inv(0, pc.position, 0);
    }
    // Made under the filter of the last gift.
    itemcreate_map_inv(559, pc.position, 0);
    // Resets the filter, so the last item is not made under the gifts' settings. Its count is 2 to
    // 4.
    flt();
    itemcreate_map_inv(55, pc.position, rnd(3) + 2);
    seams::print_message(i18n::s.get("core.common.something_is_put_on_the_ground"));
    save_set_autosave();
}

void home_welcome_home()
{
    int plain = 0;
    // Slot 0 is the player, who does not greet.
    for (int slot = 1; slot < CData::max_chara; ++slot)
    {
        auto& c = cdata[slot];
        if (!home_greets(c))
            continue;
        if (c.role == 0 && c.relationship != 0 && c.current_map != game_data.current_map)
            continue;
        c.emotion_icon = 2006;
        // Characters with a line of their own speak it here; the others are only counted. Five of
        // them still give no more than three common greetings below.
        if (!chara_custom_talk(c, 104))
            ++plain;
    }
    for (int i = 0; i < std::min(plain, 3); ++i)
        seams::print_message(i18n::s.get("core.event.okaeri"), ColorIndex::cyan);
    if (game_data.pending_guest_visits == 0)
        return;
    // Only the first living maid reports the waiting guests. The number of pending visits is not
    // changed here; home_guest_visit takes one off.
    for (int slot = 0; slot < CData::max_chara; ++slot)
    {
        auto& c = cdata[slot];
        if (c.state() == Character::State::alive && c.role == home_maid_role)
        {
            talk_to_npc(c);
            return;
        }
    }
}

bool home_guest_candidate(const Character& c)
{
    return c.state() == Character::State::adventurer_in_other_map && !c.flag(CharaFlag::is_contracting) &&
        c.current_map != game_data.current_map && c.relationship >= 0;
}

// Draws random slots from 16 to 54, at most 100 times, and prefers adventurers with a higher
// impression. Returns null if no draw hit a suitable one.
Character* home_pick_adventurer()
{
    Character* pick = nullptr;
    int count = 0;
    for (int tries = 0; tries < 100; ++tries)
    {
        auto& candidate = cdata[16 + rnd(39)];
        if (!home_guest_candidate(candidate))
            continue;
        // With no pick yet the count is 0 and this cannot stop the search. Each pick or
        // improvement makes stopping likelier: a count of 3 stops on rolls 0, 1 and 2, so 3 times
        // in 25.
        if (count > rnd(25))
            break;
        if (pick)
        {
            if (candidate.impression > pick->impression)
            {
                ++count;
                pick = &candidate;
            }
            continue;
        }
        ++count;
        pick = &candidate;
        // A first pick above 24 always lets the search go on. One from 0 to 24 ends it once in 12,
        // while a negative one mostly ends it right here.
        if (candidate.impression > 24)
            continue;
        if (one_in(12))
            break;
        if (candidate.impression < 0 && one_in(4))
            continue;
        if (candidate.impression < 0)
            break;
    }
    return pick;
}

Character* home_new_visitor()
{
    flt(0, static_cast<int>(Quality::good));
    int id = 16;
    int role = 2002;
    const bool trainer_due = game_data.last_trainer_visit_month != game_data.date.month;
    // The kinds are tried in order, and each roll happens only if the ones before it failed. With
    // the trainer due he comes two times in three, so the next kind gets a tenth of the remaining
    // third, 1 in 30. If all rolls fail, the values set above stay.
    if ((trainer_due || one_in(5)) && rnd(3) < 2)
    {
        id = 333;
        role = 2005;
    }
    else if (one_in(10))
    {
        id = 334;
        role = 2006;
    }
    else if (one_in(10))
    {
        id = 1;
        role = 2003;
    }
    else if (one_in(4))
    {
        id = 9;
        role = 2000;
    }
    else if (one_in(4))
    {
        id = 174;
        role = 2001;
    }
    Character* guest = chara_create(-1, id, -3, 0);
    if (!guest)
        return nullptr;
    guest->role = role;
    // Fame sets the rank within 20 to 100: fame 5000 gives 50, while fame 1000 would give 10 and
    // is raised to 20.
    if (role == 2003)
        guest->shop_rank = std::clamp(cdata.player().fame / 100, 20, 100);
    guest->relationship = 0;
    guest->original_relationship = 0;
    guest->set_flag(CharaFlag::is_temporary);
    return guest;
}

int home_distance(const Position& a, const Position& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    // The fraction is cut off: an offset of 3 by 3 is 4.24 and counts as 4.
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

bool home_cell_taken(const Position& at)
{
    return cell_data.at(at.x, at.y).chara_plus_one != 0;
}

// Everybody takes a seat: the guest on the guest chair, the player on the
// own chair, the allies on the free chairs nearest the guest.
void home_take_seats(Character& guest)
{
    std::vector<ItemRef> chairs;
    for (const auto& item : g_inv.ground())
    {
        if (item->number > 0 && item->function == home_chair_function)
            chairs.push_back(item);
    }
    std::optional<ItemRef> guest_chair;
    // Seats one character and turns it towards the guest. The guest must come first, because the
    // choice for everyone else depends on guest_chair. If there is no guest chair, nobody is moved
    // and they only turn.
    auto seat = [&](Character& c) {
        std::optional<ItemRef> chosen;
        if (&c == &guest)
        {
            for (const auto& chair : chairs)
            {
                if (chair->param1 == 2)
                {
                    guest_chair = chair;
                    chosen = chair;
                    break;
                }
            }
        }
        else if (guest_chair)
        {
            // Only chairs at a distance below 6 from the guest chair count, that is 5 at most.
            int best = 6;
            for (const auto& chair : chairs)
            {
                if (chair == *guest_chair)
                    continue;
                // The player's own chair wins at any distance, even over a nearer chair found
                // earlier in the loop.
                if (c.is_player() && chair->param1 == 1)
                {
                    chosen = chair;
                    break;
                }
                const int distance = home_distance(chair->pos, (*guest_chair)->pos);
                // The player may choose an occupied chair, since the move swaps places. Allies
                // must find it empty, so they do not push each other off.
                if (distance < best && (c.is_player() || !home_cell_taken(chair->pos)))
                {
                    best = distance;
                    chosen = chair;
                }
            }
        }
        if (chosen)
            cell_swap(c, (*chosen)->pos);
        // Worked out after the move, from the final positions. For the player the direction is
        // also copied to game_data.
        c.direction = direction(c.position.x, c.position.y, guest.position.x, guest.position.y);
        if (c.is_player())
            game_data.player_direction = c.direction;
    };
    seat(guest);
    for (int slot = 0; slot <= CData::last_ally; ++slot)
    {
        auto& c = cdata[slot];
        // The mount is left out. Slot 0 is exempt from that test, so a mount value of 0 does not
        // exclude the player.
        if (c.state() != Character::State::alive || (slot != 0 && slot == game_data.mount) || &c == &guest)
            continue;
        seat(c);
    }
}

void home_guest_visit()
{
    // The visit is used up first, so it counts even when the guest does not arrive.
    --game_data.pending_guest_visits;
    // Both kinds of guest depend on this check, which runs before any adventurer is picked or
    // changed.
    if (chara_get_free_slot() == -1)
    {
        seams::print_message(i18n::s.get("core.event.guest_lost_his_way"));
        return;
    }
    Character* guest = nullptr;
    if (rnd(3) < 2)
    {
        guest = home_pick_adventurer();
        if (!guest)
        {
            seams::print_message(i18n::s.get("core.event.guest_already_left"));
            return;
        }
        // An adventurer already exists, so he is made alive and placed, with the player's position
        // as the starting point, instead of being created.
        guest->set_state(Character::State::alive);
        cxinit = cdata.player().position.x;
        cyinit = cdata.player().position.y;
        chara_place(*guest);
    }
    else
        guest = home_new_visitor();
    if (!guest)
        return;
    guest->set_flag(CharaFlag::visited_just_now);
    // Seating comes before the talk, so the conversation opens with everyone in place and facing
    // the guest.
    home_take_seats(*guest);
    talk_to_npc(*guest);
}

} // namespace



// True means that the id belongs here, not that something happened: a visit without a guest still
// returns true.
bool run_home_event(int id)
{
    switch (id)
    {
    case DeferredEventId::reunion_with_pet: home_reunion_with_pet(); return true;
    case DeferredEventId::marriage: home_marriage(); return true;
    case DeferredEventId::welcome_home: home_welcome_home(); return true;
    case DeferredEventId::guest_visit: home_guest_visit(); return true;
    default: return false;
    }
}

} // namespace quarn
