#pragma once

// The player's death: the last words, the death record added to the
// profile's ranking (bone.json), the ranking page and the choice between
// crawling back to life and being buried. The turn loop reaches it through
// its death step; it calls the message window, the text entry, the prompt,
// the screen update and the death record file.

#include <functional>
#include <string>

#include "game/turn/turn_result.hpp"

namespace quarn
{

/// Steps of other subsystems that the death screen calls, replaceable
/// while those subsystems are not built (and by tests).
struct PcDeathSteps
{
    /// Draws a caption bar with the text over the ranking; the HUD's
    /// caption bar by default.
    std::function<void(const std::string& text)> draw_caption;
    /// The death of the player in an immediate quest, which the quests
    /// handle; gives the next turn step. The default leaves the map.
    std::function<TurnResult()> died_during_immediate_quest;
    /// Sends the death notice to the community server.
    std::function<void(const std::string& cause, const std::string& place, const std::string& last_words)>
        send_death;
    /// Repaints the whole frame when the player crawls back. The default is
    /// the screen's own.
    std::function<void()> update_entire_screen;

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        v("draw_caption", draw_caption);
        v("died_during_immediate_quest", died_during_immediate_quest);
        v("send_death", send_death);
        v("update_entire_screen", update_entire_screen);
    }
};

PcDeathSteps& pc_death_steps();

/// The death screen; gives turn result 11 (the player crawls back and
/// leaves the map) or 13 (buried: the game ends), or in an immediate quest
/// what the quests give.
TurnResult pc_died();

/// Makes the turn loop's death step the death screen.
void connect_pc_death();

} // namespace quarn
