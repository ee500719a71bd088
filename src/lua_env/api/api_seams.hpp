#pragma once

// Where the Lua API calls into parts of the game that are not built yet.
// Each is a replaceable function object that its owner installs when it
// lands; until then each does what its comment says.

#include <functional>
#include <optional>
#include <string>

namespace quarn
{
class Character;
}

namespace quarn::lua::api::seams
{

/// Changes ranking `id` (0 to 19) by `amount` up to `limit` and reports it
/// in the message window (the world's rankings). Left out until the world
/// connects it: the ranking stays as it is.
std::function<void(int id, int amount, int limit)>& modrank();

/// The character operations that the character object's methods forward
/// to and that other subsystems build (character conditions, gods, food).
/// Each empty member is a step left out until its owner installs it: the
/// method then does nothing (and `new_ally_joins` gives false).
struct CharaSteps
{
    std::function<void(Character&, int ailment, int amount)> status_ailment_heal;
    std::function<void(Character&, const std::string& buff_id, int power, int turns, Character* doer)>
        buff_add;
    /// True when the character joined the party.
    std::function<bool(Character&)> new_ally_joins;
    std::function<void(Character&)> get_pregnant;
    std::function<void(Character&)> eat_rotten_food;
    std::function<void(Character&)> chara_vanquish;
    std::function<void(Character& actor, Character& target)> chara_act_hostile_action;
    /// The player's religion switch to the god now in the player's `god`.
    std::function<void()> switch_religion;
    std::function<void(int delta)> modify_ether_disease_stage;

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        v("status_ailment_heal", status_ailment_heal);
        v("buff_add", buff_add);
        v("new_ally_joins", new_ally_joins);
        v("get_pregnant", get_pregnant);
        v("eat_rotten_food", eat_rotten_food);
        v("chara_vanquish", chara_vanquish);
        v("chara_act_hostile_action", chara_act_hostile_action);
        v("switch_religion", switch_religion);
        v("modify_ether_disease_stage", modify_ether_disease_stage);
    }
};
CharaSteps& chara_steps();

} // namespace quarn::lua::api::seams
