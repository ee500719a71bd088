/*
 * Searches the cdata table for free slots and for characters by id, and tells whether two
 * characters stand on opposite sides. Each search walks its index range upwards and takes the
 * first match. Failure is reported differently: -1 from chara_get_free_slot and chara_find_ally, 0
 * from chara_get_free_slot_ally, and nullptr from chara_find.
 */
#include "database/character_db.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"

namespace quarn
{

int chara_get_free_slot()
{
    for (int i = CData::first_map_local; i < CData::max_chara; ++i)
    {
        if (cdata[i].state() == Character::State::empty)
        {
            return i;
        }
    }
    return -1;
}



int chara_get_free_slot_ally()
{
    // The limit is itself a usable index, hence the <= in the loop.
    const int limit = ally_slot_limit(cdata.player().skills.level(17));
    for (int i = CData::first_ally; i <= limit; ++i)
    {
        if (cdata[i].state() == Character::State::empty)
        {
            return i;
        }
    }
    return 0;
}



Character* chara_find(data::InstanceId id)
{
    // A story character that no loaded mod defines is simply not on the
    // map: the arrival, talk and event steps that look for it go on
    // without it.
    const auto* kind = the_character_db[id];
    if (!kind)
        return nullptr;
    const int legacy_id = kind->legacy_id;
    for (int i = CData::first_map_local; i < CData::max_chara; ++i)
    {
        auto& c = cdata[i];
        const auto state = c.state();
        // Dead villagers are found too, unlike in chara_find_ally, which accepts only the living.
        if ((state == Character::State::alive ||
             state == Character::State::villager_dead) &&
            c.legacy_id == legacy_id)
        {
            return &c;
        }
    }
    return nullptr;
}



int chara_find_ally(CharaId id)
{
    for (int i = CData::first_ally; i <= CData::last_ally; ++i)
    {
        if (cdata[i].state() == Character::State::alive &&
            cdata[i].legacy_id == id)
        {
            return i;
        }
    }
    return -1;
}



int relation_between(const Character& a, const Character& b)
{
    const bool a_aggressive = a.relationship <= -3;
    const bool b_aggressive = b.relationship <= -3;
    // Hostile only when exactly one side is aggressive: -3 against 0 gives -3, but -3 against -4
    // gives 0.
    return a_aggressive != b_aggressive ? -3 : 0;
}

} // namespace quarn
