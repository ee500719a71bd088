#pragma once

// The few small questions every part of the AI asks: is a character alive,
// does the player see it, and the message the AI prints.

#include <string>

#include "game/chara/character.hpp"
#include "game/map/fov.hpp"
#include "game/seams.hpp"

namespace quarn::ai_common
{

inline bool alive(const Character& chara)
{
    return chara.state() == Character::State::alive;
}

// The AI's lines go to the message window without a colour of their own.
inline void print(const std::string& text, int)
{
    seams::print_message(text);
}

inline bool in_view(const Character& chara)
{
    return is_in_fov(chara);
}

} // namespace quarn::ai_common
