#pragma once

// The robot player's errands: the board jobs it takes and plays to their
// end by the means their texts name (hunt the quest map's foes, harvest the
// farm's crops and put them in the delivery chest, perform for the party's
// guests, carry a parcel to its recipient, buy what a supply job asks and
// hand it over, trade for what a collect job asks, see an escorted client
// to its town, cook the dish a cook job asks), the reports to the clients,
// and the town services it uses (each paid service, the trainer, the inn,
// the appraiser, the healer...). A plan says where to go and what to do
// there; the robot walks, talks and answers the menus by it.
//
//     if (auto plan = errands.plan_here(turn))
//         follow(*plan);

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/item/item.hpp"

namespace quarn_soak
{

/// Where to go and what to do there.
struct Plan
{
    std::string kind;
    /// The goal (x + y * 1000 each).
    std::set<int> cells;
    /// The action on reaching a goal cell ("" none).
    std::string then;
    /// The goal cells are entered by a step into them that does not move
    /// the player (a character to talk to, the quest board).
    bool bump = false;
    /// The talk window's choices to take, best first (talk ids).
    std::vector<int> talk;
    /// The rows of the inventory menus that `then` or the talk opens to
    /// take, by the menu's operation (`invctrl(0)`).
    std::function<bool(const quarn::ItemRef&, int operation)> pick;
    /// On the world map: the area to enter (0 none).
    int area = 0;
    /// The character the plan walks to (-1 none).
    int target = -1;
};

/// The board jobs by kind: taken, completed, failed and why.
class JobBook
{
public:
    /// The robot took the job of record `quest`.
    void taken(int quest);
    /// After each turn: the jobs that ended since.
    void after_turn(int turn);
    /// A quick load brought back the game as it was saved: a job taken
    /// since is no longer taken, and is not counted.
    void reloaded()
    {
        _reloaded = true;
    }
    void message(const std::string& text);
    /// Per kind, taken / completed / failed with the reasons.
    std::string summary() const;
    /// Kinds of job and how often each was completed.
    int completed(int type) const;
    int taken_count(int type) const;
    /// The jobs the robot runs now (record indices).
    std::vector<int> running() const;
    /// Print a line as each job is taken and as it ends.
    bool tell = false;
    /// A job failed, with the messages told about it: its kind, the
    /// client's name and the lines.
    std::function<void(int type, const std::string& client, const std::vector<std::string>& why)> on_failure;

private:
    struct Tracked
    {
        int type = 0;
        std::string client;
        int since = 0;
        // The number of the first message told since it was taken.
        long first_message = 0;
    };
    struct Tally
    {
        int taken = 0;
        int completed = 0;
        int failed = 0;
        std::map<std::string, int> why;
    };
    std::map<int, Tracked> _tracked;
    bool _reloaded = false;
    std::map<int, Tally> _by_kind;
    // The last messages, the first of them message number `_recent_from`.
    std::deque<std::string> _recent;
    long _recent_from = 0;
};

/// The town services by name: how often each was used.
class ServiceBook
{
public:
    /// The talk choice `id` was taken.
    void used(int id);
    /// Whether a talk choice is a service the robot still wants to try.
    bool wanted(int id) const;
    std::string summary() const;
    static bool is_service(int id);
    static const char* name(int id);

private:
    std::map<int, int> _tried;
};

/// What the robot sets out to do, from the game's state: the jobs it runs,
/// the board, the services, the pay in the income box.
class Errands
{
public:
    JobBook jobs;
    ServiceBook services;

    /// On a map that is not the world map: the errand to run now, if any.
    std::optional<Plan> plan_here(int turn);
    /// On the world map: the area an errand needs (0 none).
    int wanted_area() const;
    /// Whether a job needs the player elsewhere (another town).
    bool needs_travel() const;
    /// The quest board lists these jobs (record indices): the one to take,
    /// or -1 for none.
    int board_choice(const std::vector<int>& quests) const;
    /// The player arrived on another map.
    void arrived_on_map();
    /// The talk window took choice `id` (a service or a job's step).
    void talked(int id);
    /// The robot came no nearer to the plan's goal in a long while: that
    /// goal is left alone on this map.
    void give_up(const Plan& plan, int turn);
    /// Whether the player carries what a party's guests want to hear.
    static bool has_instrument();
    void message(const std::string& text);
    /// The pay was told to lie in the income box at home.
    bool pay_waiting = false;
    /// The home was reached with pay waiting, and it has no income box.
    std::function<void()> no_income_box;

private:
    std::optional<Plan> quest_map_plan() const;
    std::optional<Plan> town_plan(int turn);
    std::optional<Plan> gathering_plan();
    std::set<int> _gathered_here;
    std::set<int> _fed_here;
    bool _shops_done_here = false;
    // The towns looked round since the supply job began.
    std::set<int> _towns_shopped;
    int _shopping_for = -1;
    bool shopping() const;
    std::set<int> _asked_here;
    std::set<int> _browsed_here;
    int _board_looked = -100000;
    bool _box_opened_here = false;
};

/// The job kind's name for the report ("hunt", "harvest"...).
const char* job_kind_name(int type);

/// Every job kind the rules define.
const std::vector<int>& job_kinds();

} // namespace quarn_soak
