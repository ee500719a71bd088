/*
 * Defines the global character table and the record operations that need more than a plain store,
 * from resetting a slot to bringing it to life. Slot numbers are given at construction and survive
 * clear().
 */
#include "game/chara/character.hpp"

#include "database/character_db.hpp"
#include "game/seams.hpp"
#include "game/lua/lua_events.hpp"

namespace quarn
{

CData cdata;
std::vector<std::string> usertxt;



Character::Character() = default;



// The assignment also makes the state empty, without going through set_state.
void Character::clear()
{
    const int kept_index = index;
    *this = Character{};
    index = kept_index;
}



void Character::clear_flags()
{
    for (int bit = 0; bit < first_persistent_flag; ++bit)
    {
        flags.reset(static_cast<std::size_t>(bit));
    }
}



data::InstanceId Character::new_id() const
{
    auto& db = the_character_db;
    if (const auto it = db.legacy_id_table.find(legacy_id);
        it != db.legacy_id_table.end())
    {
        return it->second;
    }
    return db.retrieve_legacy_id_from_lua(legacy_id).value_or(data::InstanceId{});
}



CData::CData()
    : _slots(max_chara)
{
    for (int i = 0; i < max_chara; ++i)
    {
        _slots[static_cast<std::size_t>(i)].index = i;
    }
}



void Character::set_state(State new_state)
{
    if (new_state == _state)
    {
        return;
    }
    // The old handle is removed while the slot is still empty, and the new one is created once the
    // state is stored. Other changes, including back to empty, leave the handle alone.
    if (_state == State::empty)
    {
        lua::events().remove_chara_handle(*this);
        _state = new_state;
        lua::events().create_chara_handle(*this);
        return;
    }
    _state = new_state;
}


} // namespace quarn
