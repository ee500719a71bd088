// The player's turn in the pet arena: the player only watches the allies
// fight, moving the camera from one fighter to the next, until the fight is
// over or the player gives up.

#include "app/random.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/quest/quest.hpp"
#include "game/turn/turn_sequence.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/input_prompts.hpp"
#include "text/message.hpp"
#include "ui/prompt.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

constexpr int last_ally_slot = 15;
constexpr int relationship_friend = 10;

bool fighting(const Character& chara)
{
    return chara.state() == Character::State::alive && chara.relationship == relationship_friend;
}

bool an_ally_fights()
{
    for (int slot = 1; slot <= last_ally_slot; ++slot)
    {
        if (fighting(cdata[slot]))
            return true;
    }
    return false;
}

// Moves the camera along the fighters: up the slots, or down them for
// "south" and "west". True when the action was a direction that moved or
// tried to move the camera.
bool move_camera(const std::string& action)
{
    const bool downwards = action == "south" || action == "west";
    const bool upwards = action == "north" || action == "east";
    const bool camera_lost = camera == 0 || cdata[camera].state() != Character::State::alive;
    bool used = false;
    for (int n = 0; n <= last_ally_slot; ++n)
    {
        const int slot = downwards ? last_ally_slot - n : n;
        auto& chara = cdata[slot];
        if (slot == 0 || !fighting(chara))
            continue;
        if (camera_lost)
        {
            camera = slot;
            break;
        }
        if (upwards && slot > camera)
        {
            snd("core.cursor1");
            camera = slot;
            used = true;
            break;
        }
        if (downwards && slot < camera)
        {
            snd("core.cursor1");
            camera = slot;
            used = true;
            break;
        }
    }
    return used || upwards || downwards;
}

} // namespace



std::optional<TurnResult> pc_turn_pet_arena()
{
    game_data.immediate_quest_status = 3;
    if (!an_ally_fights() && petarenawin == 0)
        petarenawin = 2;

    while (petarenawin == 0)
    {
        cdata.player().direction = 0;
        auto action = key_check(KeyWaitDelay::menu);
        if (move_camera(action))
            action.clear();
        update_screen();
        if (key_escape || action == "go_up")
        {
            seams::print_message(i18n::s.get("core.action.use_stairs.prompt_give_up_game"));
            if (yes_no() == 1)
            {
                petarenawin = 2;
                return TurnResult::turn_end;
            }
            continue;
        }
        if (action == "cancel" || action.empty())
            continue;
        return TurnResult::turn_end;
    }

    quest_team_victorious();
    msg_halt();
    levelexitby = 4;
    snd("core.exitmap1");
    for (int slot = 0; slot <= last_ally_slot; ++slot)
    {
        auto& chara = cdata[slot];
        const auto index = static_cast<std::size_t>(slot);
        const bool fell = followerin(index) == 1 && chara.state() == Character::State::pet_dead;
        if (fell && (arenaop(0) == 0 || (petarenawin == 2 && rnd(5) == 0)))
            continue;
        chara.set_state(static_cast<Character::State>(followerexist(index)));
    }
    return TurnResult::exit_map;
}

} // namespace quarn
