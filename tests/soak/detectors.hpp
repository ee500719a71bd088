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
//
// and the game's promises:
//
//   menu         a verb's menu (eat, drink, read, zap, throw, offer) offers
//                worn equipment, or what the verb then refuses
//   delivered    a message says a thing was delivered or put somewhere
//                (the pay in the income box at home, a reward on the
//                ground at the player's feet) and it is not there
//   job          a job failed and nothing told why in the job's terms
//   blocking     a character that is no foe blocked the player's way for
//                more than a few turns
//   warning      an act at full life killed the player with no warning
//   kit          an item of the class's starting kit, tried for what it
//                is, is refused to the class

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <boost/filesystem/path.hpp>

#include "game/item/item.hpp"

#include "soak/soak.hpp"

namespace quarn_layout
{
class LayoutCanvas;
}

namespace quarn_soak
{

constexpr int closed_door_feat = 21;
constexpr int hidden_path_feat = 22;

/// Whether `line` holds the text of the locale key `key` formatted with
/// `numbers` numeric arguments, whatever the numbers.
bool says(const std::string& line, const std::string& key, int numbers);

/// Whether `line` holds the text of the locale key `key` whose one
/// argument is a text (a name, an item's name), whatever it is.
bool says_of_a_thing(const std::string& line, const std::string& key);

/// Whether `line` holds the text of the locale key `key` told of someone
/// (its one argument a character), whoever it is.
bool says_of_someone(const std::string& line, const std::string& key);

/// Whether the player can walk onto a cell: floor, or a closed door (the
/// step opens it); a hidden passage too when asked (a search beside it
/// reveals it).
bool walkable_for_player(int x, int y, bool through_hidden_paths);

/// The line of `why` (what was told before a job failed) that names why in
/// the job's terms (its days, its clock, its target, its client, the map
/// left, the player's death), the last one; empty when none does.
std::string reason_told(const std::vector<std::string>& why);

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

    // ---- The promises ----

    /// The robot reads an inventory menu of operation `op` (its rows in
    /// `list`).
    void menu_offered(int op);
    /// The robot chose `item` in the inventory menu of operation `op`.
    void item_chosen(int op, const quarn::ItemRef& item);
    /// The robot tries an item of the starting kit for what it is.
    void kit_item_tried(const quarn::ItemRef& item);
    /// The robot opened the income box at home after a payday: its take
    /// menu lists `rows` rows.
    void income_box_opened(int rows);
    /// The robot is at home after a payday, and the home has no income box.
    void no_income_box();
    /// A warning that an act could kill was shown.
    void warned();
    /// A character that is no foe has stood in the robot's only way for
    /// `turns` turns.
    void blocked(int turns, const std::string& who);
    /// A job ended failed; `why` holds what was told before the failure.
    void job_failed(const std::string& kind, const std::string& client, const std::vector<std::string>& why);
    /// The last message printed.
    const std::string& last_message() const
    {
        return _last_message;
    }
    /// Every message printed, for the robot.
    std::function<void(const std::string&)> on_message;
    /// More lines for the run's report (the robot's jobs and services).
    std::function<std::string()> report_more;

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
    std::string _last_message;
    // The item chosen last in a verb's menu or tried from the kit, and the
    // turn: what the game says in the turn after is its answer.
    struct Trial
    {
        std::string detector;
        std::string what;
        int turn = -1;
    };
    Trial _trial;
    void check_refusal(const std::string& text);
    bool _full_life = false;
    int _warned_turn = -100;
    int _last_death_turn = -100;
    int _overcast_death_turn = -100;
    bool _full_before_overcast = false;
    struct Observer;
    std::unique_ptr<Observer> _observer;
};

} // namespace quarn_soak
