/*
 * Gives scripts a character's ability as a usertype whose getters and setters go through
 * `ability_of` on each access, so no pointer to a skill record is kept between two calls.
 */
#include "game/chara/character.hpp"
#include "lua_api/classes/classes.hpp"
#include "lua_api/classes/lua_ability.hpp"

namespace quarn::lua::api::classes::class_LuaAbility
{

namespace
{

// The ability record while the character lives; null once it is gone. An id
// outside the skill table throws.
Ability* ability_of(const LuaAbility& view)
{
    if (!view.chara.is_valid())
        return nullptr;
    Character* chara = view.chara.get_ref();
    if (!chara)
        return nullptr;
    return &chara->skills[view.legacy_id];
}

// The field is a template argument, so each property gets a plain function of its own whose
// address can be bound.
template <int Ability::*Field>
int ability_get(const LuaAbility& view)
{
    const Ability* a = ability_of(view);
    return a ? a->*Field : 0;
}

template <int Ability::*Field>
void ability_set(LuaAbility& view, int value)
{
    if (Ability* a = ability_of(view))
        a->*Field = value;
}

} // namespace

void bind(State& state)
{
    // `experience` has a getter and no setter; the other three can be assigned.
    state.new_usertype<LuaAbility>("LuaAbility")
        .property("experience", &ability_get<&Ability::experience>)
        .property("level", &ability_get<&Ability::level>, &ability_set<&Ability::level>)
        .property("base_level", &ability_get<&Ability::base_level>, &ability_set<&Ability::base_level>)
        .property("potential", &ability_get<&Ability::potential>, &ability_set<&Ability::potential>);
}

} // namespace quarn::lua::api::classes::class_LuaAbility
