#pragma once

// The few small questions every part of the AI asks: is a character alive,
// does the player see it, and the message through the AI's table.

#include <string>

#include "game/ai/ai_steps.hpp"
#include "game/chara/character.hpp"

namespace quarn::ai_common
{

inline bool alive(const Character& chara)
{
    return chara.state() == Character::State::alive;
}

inline void print(const std::string& text, int color)
{
    ai_steps().message(text, color);
}

inline bool in_view(const Character& chara)
{
    return ai_steps().is_in_fov(chara);
}

} // namespace quarn::ai_common
