/*
 * Keeps the table of effects lying on map cells and applies them to characters. mef_add fills a
 * slot and links the cell to it as slot + 1, while mef_delete moves the last used slot into the
 * gap, so that mef_update can stop at the first free one. The mef_proc functions follow the link
 * of a character's cell and act by the effect's type. A delete can put another effect under the
 * same slot number, so whatever is needed from a slot must be read before it.
 */
#include "game/mef/mef.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/random.hpp"
#include "game/chara/character.hpp"
#include "game/chara/conditions.hpp"
#include "game/map/chip_data.hpp"
#include "game/map/fov.hpp"
#include "game/audio/audio.hpp"
#include "game/screen/hud.hpp"
#include "game/combat/damage.hpp"
#include "game/combat/kill_credit.hpp"
#include "app/enums.hpp"
#include "game/state/game_data.hpp"
#include "game/item/item_elemental.hpp"
#include "game/magic/item_effects.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

constexpr int mef_chip_kind_water = 3;
constexpr int mef_blocks_movement_bit = 4;
constexpr int mef_fire_wall_chip = 37;
constexpr int mef_spread_tries = 3;
constexpr int mef_sound_distance = 5;
constexpr int mef_weather_rain = 3;
constexpr int mef_weather_hard_rain = 4;
constexpr int mef_acid_resistance_limit = 349;
constexpr int mef_acid_element = 63;
constexpr int mef_fire_element = 50;

int& mef_at(int field, int slot)
{
    return mef(static_cast<std::size_t>(field), static_cast<std::size_t>(slot));
}

// The web that last held each character: its slot, the strength it was
// left with and the character's turn count then. A hold that goes on from
// the character's turn before, in the same web, is told once, not at every
// try to break free.
struct WebHold
{
    int slot = -1;
    int power = 0;
    int turn = 0;
};

// An index outside the table gets the shared `none`, reset on each call, so whatever is written to
// it is forgotten by the next one.
WebHold& web_hold_of(const Character& chara)
{
    static std::vector<WebHold> holds(static_cast<std::size_t>(CData::max_chara));
    static WebHold none;
    if (chara.index < 0 || chara.index >= CData::max_chara)
        return none = WebHold{};
    return holds[static_cast<std::size_t>(chara.index)];
}

void mef_say(const std::string& text, ColorIndex color = ColorIndex::none)
{
    seams::print_message(text, color);
}

// The effect's maker, or none.
Character* mef_owner_of(int slot)
{
    const int owner = mef_at(mef_owner, slot);
    if (owner < 0 || owner >= CData::max_chara)
        return nullptr;
    return &cdata[owner];
}

// A floating character does not touch the ground, unless gravity pulls it.
bool mef_touches_ground(const Character& chara)
{
    return !chara.flag(CharaFlag::is_floating) || chara.gravity > 0;
}

// The player is held responsible for what its own effects do to others.
void mef_hostility(int slot, Character& chara)
{
    if (mef_at(mef_owner, slot) == 0 && !chara.is_player())
        chara_act_hostile_action(cdata.player(), chara);
}

// A false result from damage_hp leads to the kill check, which credits the effect's maker, or
// nobody when it has none.
void mef_hurt(int slot, Character& chara, int amount, int source, int element)
{
    const int power = mef_at(mef_power, slot);
    if (!damage_hp(chara, amount, source, element, power))
        check_kill(mef_owner_of(slot), chara);
}

bool mef_cell_blocks(int x, int y)
{
    return (chip_data.for_cell(x, y).effect & mef_blocks_movement_bit) != 0;
}

// Spreads the fire of `slot` to its neighbourhood: three tries, started
// over whenever a blocking cell was burnt open.
void mef_spread_fire(int slot)
{
    // Copied before the loop because mef_add can overwrite this very slot, either when the draw
    // hits the fire's own cell or when a full table drops it at random.
    const int x0 = mef_at(mef_x, slot);
    const int y0 = mef_at(mef_y, slot);
    const int owner = mef_at(mef_owner, slot);
    int restarts = 0;
    for (int tries = 0; tries < mef_spread_tries; ++tries)
    {
        // Gives -1, 0 or 1, with 0 half the time, so one try in four lands on the fire's own cell
        // and renews it.
        const int dx = rnd(2) - rnd(2);
        const int dy = rnd(2) - rnd(2);
        const int x = x0 + dx;
        const int y = y0 + dy;
        if (!cell_data.contains(x, y))
            continue;
        if (mef_cell_blocks(x, y))
        {
            cell_data.at(x, y).chip = mef_fire_wall_chip;
            // The ninth blocking cell is still burnt open, but then the loop ends. Before that,
            // setting tries to -1 lets the loop's increment bring it to 0 for three new tries.
            if (++restarts > max_fire_spread_restarts)
                break;
            tries = -1;
            continue;
        }
        // The new fire burns for 20 to 34 turns and inherits the owner, so later kills are
        // credited to whoever made the first one.
        mef_add(x, y, mef_fire, 24, rnd(15) + 20, 50, owner, 0, 0, 0);
        mapitem_fire(owner < 0 ? nullptr : &cdata[owner], x, y);
    }
}

int mef_distance_to_player(int x, int y)
{
    const auto& pc = cdata.player().position;
    const double dx = x - pc.x;
    const double dy = y - pc.y;
    // The fraction is cut off: 4 cells across and 4 down is 5.65, which counts as 5 and is still
    // within mef_sound_distance.
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

} // namespace



void initialize_mef()
{
    // Six columns cover types 0 to 5, so potions (6) and bombs (7) have no entry here.
    mefsubref.allocate_and_clear(6, 6);
    const int frames[] = {0, 4, 5, 7, 10};
    for (int type = 1; type <= 5; ++type)
        mefsubref(0, static_cast<std::size_t>(type)) = frames[type - 1];
    mefsubref(2, 2) = 1;
    mefsubref(2, 3) = 1;
}



void mef_add(int x, int y, int type, int image, int turns, int power, int owner,
             int item_id, int curse_state, int color)
{
    if (!cell_data.contains(x, y))
        throw std::out_of_range{"mef_add: no cell (" + std::to_string(x) + ", " + std::to_string(y) + ")"};
    auto& cell = cell_data.at(x, y);
    // Returns before any slot is touched, so an effect already on the water cell stays.
    if (type == mef_fire && chip_data.for_cell(x, y).kind == mef_chip_kind_water)
        return;
    // A cell holds one effect at most, so a linked slot is overwritten in place. This does not
    // pass through mef_delete, so a bomb replaced this way does not go off.
    int slot = cell.mef_plus_one - 1;
    if (slot < 0)
    {
        for (int i = 0; i < max_mefs; ++i)
        {
            if (mef_at(mef_type, i) == 0)
            {
                slot = i;
                break;
            }
        }
    }
    if (slot < 0)
    {
        // The dropped effect's cell must lose its link, or it would point at the new effect lying
        // elsewhere.
        slot = rnd(max_mefs);
        const int ox = mef_at(mef_x, slot);
        const int oy = mef_at(mef_y, slot);
        if (cell_data.contains(ox, oy))
            cell_data.at(ox, oy).mef_plus_one = 0;
    }
    mef_at(mef_type, slot) = type;
    // Image 24 in colour 3 is stored as 30024, so the image number must stay below 10000.
    mef_at(mef_image, slot) = image + 10000 * color;
    mef_at(mef_x, slot) = x;
    mef_at(mef_y, slot) = y;
    mef_at(mef_turns, slot) = turns;
    mef_at(mef_power, slot) = power;
    mef_at(mef_owner, slot) = owner;
    mef_at(mef_item_id, slot) = item_id;
    mef_at(mef_curse_state, slot) = curse_state;
    cell.mef_plus_one = slot + 1;
}



void mef_delete(int slot)
{
    const int x = mef_at(mef_x, slot);
    const int y = mef_at(mef_y, slot);
    // Queued while the type and position are still in the slot, since the move below may overwrite
    // them.
    if (mef_at(mef_type, slot) == mef_bomb)
        event_add(DeferredEventId::bomb, x, y);
    if (cell_data.contains(x, y))
        cell_data.at(x, y).mef_plus_one = 0;
    mef_at(mef_type, slot) = 0;

    int last = -1;
    // Finds the last used slot above this one. If there is none, the freed slot was itself the end
    // of the prefix and nothing has to move.
    for (int i = max_mefs - 1; i > slot; --i)
    {
        if (mef_at(mef_type, i) != 0)
        {
            last = i;
            break;
        }
    }
    if (last < 0)
        return;
    // Covers the nine fields of MefField; a field added there must be counted here too. With slots
    // 0 to 4 used, deleting 1 copies 4 into 1, and the moved effect's cell changes its link from 5
    // to 2.
    for (int field = 0; field < 9; ++field)
        mef_at(field, slot) = mef_at(field, last);
    mef_at(mef_type, last) = 0;
    const int lx = mef_at(mef_x, slot);
    const int ly = mef_at(mef_y, slot);
    if (cell_data.contains(lx, ly))
        cell_data.at(lx, ly).mef_plus_one = slot + 1;
}



// A cell link left standing would make mef_add fill that old slot number again, possibly with free
// slots before it, and mef_update would then stop short of it.
void mef_clear_all()
{
    for (int i = 0; i < max_mefs; ++i)
        mef_at(mef_type, i) = 0;
}



void mef_update()
{
    const bool outdoors =
        map_data.indoors_flag == 2 && map_data.type != static_cast<int>(MapType::world_map);
    const bool raining =
        game_data.weather == mef_weather_rain || game_data.weather == mef_weather_hard_rain;
    // Gathered over the whole pass so that the sound plays once, however many fires spread nearby.
    bool fire_heard = false;
    for (int slot = 0; slot < max_mefs; ++slot)
    {
        const int type = mef_at(mef_type, slot);
        if (type == 0)
            break;
        if (type == mef_fire && outdoors)
        {
            if (raining)
            {
                mef_delete(slot);
                // The delete may have moved another effect into this slot, so the same index is
                // visited again.
                --slot;
                continue;
            }
            if (rnd(35) == 0)
            {
                if (mef_distance_to_player(mef_at(mef_x, slot), mef_at(mef_y, slot)) <= mef_sound_distance)
                    fire_heard = true;
                // New fires take free slots further on, so this same pass reaches them and already
                // counts them down.
                mef_spread_fire(slot);
            }
        }
        if (type == mef_bomb)
        {
            // Told before the countdown: a bomb with 3 turns left announces 3, 2 and 1, and goes
            // off in the update that said 1.
            mef_say(i18n::s.get("core.mef.bomb_counter", mef_at(mef_turns, slot)), ColorIndex::red);
        }
        auto& turns = mef_at(mef_turns, slot);
        if (turns != -1)
        {
            --turns;
            // A value of 0 drops to -1 here but is deleted at once, so it is not taken for a
            // lasting effect.
            if (turns <= 0)
                mef_delete(slot);
        }
    }
    if (fire_heard)
        snd("core.fire1");
}



void mef_proc(Character& chara)
{
    const int slot = cell_data.at(chara.position.x, chara.position.y).mef_plus_one - 1;
    if (slot < 0)
        return;
    const int power = mef_at(mef_power, slot);
    switch (mef_at(mef_type, slot))
    {
    case mef_acid:
        if (!mef_touches_ground(chara) || chara.skills.level(mef_acid_element) > mef_acid_resistance_limit)
            return;
        if (is_in_fov(chara))
        {
            snd("core.water2");
            mef_say(i18n::s.get("core.mef.melts", chara));
        }
        mef_hostility(slot, chara);
        // Power 100 gives 100 / 25 + 5 = 9, so the damage is 1 to 9.
        mef_hurt(slot, chara, rnd_capped(power / 25 + 5) + 1, -15, mef_acid_element);
        return;
    case mef_fire:
        if (is_in_fov(chara))
        {
            snd("core.fire1");
            mef_say(i18n::s.get("core.mef.is_burnt", chara));
        }
        // There is no ground test in this case, so floating characters burn too.
        mef_hostility(slot, chara);
        mef_hurt(slot, chara, rnd_capped(power / 15 + 5) + 1, -9, mef_fire_element);
        return;
    case mef_potion: {
        if (!mef_touches_ground(chara))
            return;
        if (is_in_fov(chara))
        {
            snd("core.water2");
            mef_say(i18n::s.get("core.mef.steps_in_pool", chara));
        }
        chara_get_wet(chara, 25);
        mef_hostility(slot, chara);
        const int id = mef_at(mef_item_id, slot);
        // These globals hand the spill and its curse state to the drinking code. The flag must be
        // back at 0 before leaving, or a later drink would count as a spill.
        potionspill = 1;
        efstatus = mef_at(mef_curse_state, slot);
        item_db_on_drink(chara, OptionalItemRef{}, id);
        potionspill = 0;
        // The potion itself may have killed the character. The credit has to come before the
        // delete, which can replace the slot's owner.
        if (chara.state() == Character::State::empty)
            check_kill(mef_owner_of(slot), chara);
        mef_delete(slot);
        return;
    }
    default: return;
    }
}



bool mef_proc_from_movement(Character& chara)
{
    const int slot = cell_data.at(chara.position.x, chara.position.y).mef_plus_one - 1;
    if (slot < 0 || mef_at(mef_type, slot) != mef_web)
        return false;
    if (chara.race == data::InstanceId{"core.spider"})
        return false;
    auto& power = mef_at(mef_power, slot);
    const int a = rnd_capped(power + 25);
    const int b = rnd_capped(chara.skills.level(10) + chara.skills.level(12) + 1);
    auto& hold = web_hold_of(chara);
    // A tie holds the character, and a weight above 100 breaks the web whatever the draws.
    if (a >= b && chara.weight <= 100)
    {
        const int old_power = power;
        // Each hold wears the web down by a quarter, rounded down: 100, 75, 56, 42.
        power = power * 3 / 4;
        const int since = chara.turns - hold.turn;
        // The power must equal what this character's last hold left. A web at 100 that holds it on
        // turn 40 is saved as 75, so a hold on turn 41 at 75 is silent, while a changed power or a
        // longer gap is told again.
        const bool held_before =
            hold.slot == slot && hold.power == old_power && since >= 0 && since <= 1;
        hold = WebHold{slot, power, chara.turns};
        if (!held_before && is_in_fov(chara))
            mef_say(i18n::s.get("core.mef.is_caught_in_cobweb", chara));
        return true;
    }
    // Forgets the hold, so the next web to catch this character is announced.
    hold = WebHold{};
    if (is_in_fov(chara))
        mef_say(i18n::s.get("core.mef.destroys_cobweb", chara));
    mef_delete(slot);
    return false;
}



bool mef_proc_from_physical_attack(const Character& attacker, const Character& target)
{
    const int slot = cell_data.at(target.position.x, target.position.y).mef_plus_one - 1;
    if (slot < 0 || mef_at(mef_type, slot) != mef_mist)
        return false;
    // An even chance, whatever the mist's power.
    if (rnd(2) != 0)
        return false;
    if (is_in_fov(attacker))
    {
        mef_say(i18n::s.get("core.mef.attacks_illusion_in_mist", attacker));
        add_damage_popup("miss", target.index, 191, 191, 191, 255);
    }
    return true;
}

} // namespace quarn
