#pragma once

// The robot player's fault detectors. Each is a named check; the first fault
// stops the run (unless it was asked to go on) and reports the turn, the
// map round the player, the last 20 messages and the screen as a PNG.
//
//   log          a crash, an exception, a WARN, ERROR or FATAL line in the log
//   message      a message line the player is shown breaks a text rule
//   frame        a text or picture leaves the window, two texts overlap
//   life         life or mana out of their bounds
//   inventory    an item with no count, in two places, a wrong weight
//   placement    a character not on its cell, a cell naming the wrong one
//   stairs       the floor's stairs cannot be reached from the arrival
//   save         a game saved, loaded and saved again differs
//   stuck        no progress towards the next goal in 2,000 turns
//   death        asked to seek death, the player never died (going on
//                after death was not played)

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <boost/filesystem/path.hpp>

#include "soak/soak.hpp"

namespace quarn_layout
{
class LayoutCanvas;
}

namespace quarn_soak
{

constexpr int closed_door_feat = 21;
constexpr int hidden_path_feat = 22;

/// Whether the player can walk onto a cell: floor, or a closed door (the
/// step opens it); a hidden passage too when asked (a search beside it
/// reveals it).
bool walkable_for_player(int x, int y, bool through_hidden_paths);

class Detectors
{
public:
    Detectors(const SoakOptions& options, boost::filesystem::path folder);
    ~Detectors();

    void watch(quarn_layout::LayoutCanvas* canvas);
    void entered_game();

    /// Every message printed, as passed to the message window.
    void message(const std::string& text);
    /// The frames drawn since the last look.
    void look_at_frame(const char* where);
    /// The player arrived on a map.
    void arrived_on_map();
    /// After each player turn; `without_progress` counts the turns since
    /// the robot last came nearer to `goal`.
    void after_turn(int turn, const std::string& goal, int without_progress);

    /// The player died and the death screen let it crawl back.
    void player_died(int turn);

    /// The player's turn took input 5,000 times and no time passed.
    void no_turn_passes(int turn, const std::string& goal);
    /// The menus took 5,000 answers and no turn passed.
    void no_turn_passes_in_menus(int turn);
    /// 200,000 waits and no turn passed.
    void no_turn_passes_in_waits(int turn);

    // The save-and-load check: a quick save, a quick load, another quick
    // save; the two saves are compared.
    void start_save_check();
    bool save_check_wants_action();
    std::string save_check_action();

    [[noreturn]] void finish(int turns);
    /// Names the screen being looked at (the title, the turn, a menu).
    std::function<std::string()> where_now;
    /// Runs before the process ends.
    std::function<void()> before_exit;
    [[noreturn]] void program_ended(int code, int turns);

private:
    void fault(const std::string& detector, const std::string& detail);
    [[noreturn]] void end(int code);
    void check_log();
    void check_message_lines();
    void check_paragraph();
    void check_life();
    void check_inventories();
    void check_placement();
    std::string map_picture() const;
    void write_screen(const boost::filesystem::path& file) const;

    const SoakOptions& _options;
    boost::filesystem::path _folder;
    quarn_layout::LayoutCanvas* _canvas = nullptr;
    bool _in_game = false;
    int _turn = 0;
    // The player's life and mana at the last check.
    int _last_hp = -1;
    int _last_mp = -1;
    int _last_max_hp = -1;
    int _last_max_mp = -1;
    std::deque<std::string> _messages;
    std::uintmax_t _log_read = 0;
    std::size_t _log_line_next = 0;
    std::deque<std::string> _recent_lines;
    std::string _paragraph;
    std::map<std::string, int> _found;
    std::map<std::string, int> _known;
    std::map<std::string, int> _seen_details;
    int _save_state = 0;
    int _saves_compared = 0;
    int _frames_looked = 0;
    long _messages_checked = 0;
    int _maps_entered = 0;
    int _deaths = 0;
    int _behind_hidden_paths = 0;
    // Where the player stood in the first frame drawn on the map it is on:
    // where it arrived, before a creature's spell or a trap moved it.
    int _arrival_map = -1;
    int _arrival_level = -1;
    int _arrival_x = 0;
    int _arrival_y = 0;
    int _first_death_turn = -1;
    struct Observer;
    std::unique_ptr<Observer> _observer;
};

} // namespace quarn_soak
