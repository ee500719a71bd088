#include "game/character.hpp"

#include "game/seams.hpp"

namespace quarn
{

CData cdata;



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
    if (_state == State::empty && new_state != State::empty)
    {
        auto& handles = seams::character_handles();
        if (handles.remove_chara_handle_run_callbacks)
        {
            handles.remove_chara_handle_run_callbacks(*this);
        }
        _state = new_state;
        if (handles.create_chara_handle_run_callbacks)
        {
            handles.create_chara_handle_run_callbacks(*this);
        }
        return;
    }
    _state = new_state;
}



void refresh_burden_state()
{
    // The burden computation (carrying limit from the player's traits,
    // burden level, speed) belongs to the characters subsystem, which
    // installs it here.
    if (auto& refresh = seams::burden_refresh())
    {
        refresh();
    }
}

} // namespace quarn
