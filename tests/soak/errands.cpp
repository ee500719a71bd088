/*
 * Plans what an automated player does next about quests, pay, food, services and gathering, and
 * tallies how its jobs end. plan_here reads the game's global state and returns at most one Plan:
 * cells to reach, whether to bump what stands there, talk choices, and a pick predicate that
 * answers the inventory screens. JobBook stores the messages told and, in after_turn, compares its
 * tracked jobs with quest_data, so the messages about a job's end must reach it before that call.
 * Its tallies feed back into board_choice, which favours kinds done least. Sets of characters and
 * cells already tried keep plans from repeating, and arrived_on_map clears them for each new map.
 */
#include "soak/errands.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "database/item_db.hpp"
#include "game/chara/character.hpp"
#include "app/enums.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "game/quest/quest.hpp"
#include "game/quest/quest_texts.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "soak/detectors.hpp"

namespace quarn_soak
{

namespace
{

using namespace quarn;

constexpr int quest_area = 13;
constexpr int home_area = 7;
constexpr int quest_board_feat = 23;
constexpr int delivery_chest = 560;
constexpr int food_category = 57000;
constexpr int container_category = 72000;
constexpr int income_box_stock = 4;
constexpr int instrument_function = 17;
constexpr int cooking_tool_function = 15;
constexpr int cooking_skill = 184;
constexpr int performer_skill = 183;
// Both ends of this range count as gathering spots in gathering_plan, so 24 and 28 are accepted
// and 23, the quest board, is not.
constexpr int first_spot_feat = 24;
constexpr int last_spot_feat = 28;

// The inventory operations the plans answer.
constexpr int op_pick_up = 3;
constexpr int op_use = 14;
constexpr int op_open = 15;
constexpr int op_select_food = 16;
constexpr int op_trade = 20;
constexpr int op_trade_offer = 21;
constexpr int op_take = 22;
constexpr int op_put = 24;
constexpr int op_buy = 11;

// The talk choices of a job's steps.
constexpr int talk_bye = 0;
constexpr int talk_take = 1;
// The ids 10 and 20 are also in ServiceBook's table, so a buy or trade made for a job counts as a
// service used once it passes through talked. The ids 0, 1, 25 and 26 are not in that table and
// leave the tally alone.
constexpr int talk_buy = 10;
constexpr int talk_trade = 20;
constexpr int talk_delivery = 25;
constexpr int talk_hand_over = 26;

// Packs a cell into one int so that it can sit in a set: (12, 34) becomes 34012. gathering_plan
// unpacks it with % 1000 and / 1000, which holds only while x stays within 0 to 999.
int key(int x, int y)
{
    return x + y * 1000;
}

int key(const Position& p)
{
    return key(p.x, p.y);
}

int kind_of(const ItemRef& item)
{
    return static_cast<int>(item->id);
}

// An item without a database entry gets category 0, which matches neither food nor containers, so
// callers need no check of their own.
int category_of(const ItemRef& item)
{
    const auto* data = the_item_db[kind_of(item)];
    return data ? data->category : 0;
}

// The range test comes before cdata is indexed, so an out-of-range slot is simply not alive here.
// Slots below first_map_local are refused too. The position must lie on the map because callers
// turn it into a cell to walk to.
bool alive_here(int slot)
{
    if (slot < CData::first_map_local || slot >= CData::max_chara)
        return false;
    const auto& c = cdata[slot];
    return c.state() == Character::State::alive && cell_data.contains(c.position.x, c.position.y);
}

// Counts steps with diagonals allowed: 3 across and 5 down is 5. A result of 1 or less means on
// the cell or next to it, which the planners use as their test for having arrived.
int distance_to(const Position& p)
{
    const auto& pc = cdata.player().position;
    return std::max(std::abs(p.x - pc.x), std::abs(p.y - pc.y));
}

bool running(const Quest& q)
{
    return q.type != 0 && q.progress != 0;
}

// What the player carries of a kind.
OptionalItemRef carried(int legacy_id)
{
    // The first match in pack order wins. Items with a body_part set are passed over, so a worn
    // thing of the same kind does not count as carried.
    for (const auto& item : g_inv.pc())
        if (kind_of(item) == legacy_id && item->body_part == 0)
            return item;
    return OptionalItemRef{};
}

// The item a supply, collect or cook job's client takes, as the client's
// talk finds it.
bool hands_over(const Quest& q, const ItemRef& item)
{
    // An item marked as no-drop is refused for every kind of job, even when it is exactly what the
    // client wants.
    if (item->has_flag(ItemFlag::is_marked_as_no_drop))
        return false;
    // The dish type is the thousands of param1: a target_value of 4 accepts param1 from 4000 to
    // 4999. param2 must then equal the job's current_value exactly, so a dish of the right type
    // alone is not enough.
    if (q.type == QuestType::cook)
        return category_of(item) == food_category && item->param1 / 1000 == q.target_value &&
            item->param2 == q.current_value;
    return kind_of(item) == q.target_item;
}

// This is the switch between looking for a thing and bringing it back: town_plan, shopping,
// needs_travel and wanted_area all change course once it is true.
bool carries_hand_over(const Quest& q)
{
    for (const auto& item : g_inv.pc())
        if (hands_over(q, item))
            return true;
    return false;
}

// The target's cell is read now, so the plan goes stale when the character moves and has to be
// made again. The slot indexes cdata unchecked, and callers test it with alive_here first. pick
// stays unset here; callers that expect an inventory screen add their own.
Plan bump(const std::string& kind, int slot, std::vector<int> talk)
{
    Plan plan;
    plan.kind = kind;
    plan.target = slot;
    plan.cells = {key(cdata[slot].position)};
    plan.bump = true;
    plan.talk = std::move(talk);
    return plan;
}

// The cook's level of the cooking skill and a tool to cook with.
OptionalItemRef cooking_tool()
{
    // Without the skill the result is empty even if a tool is carried, so one test of the return
    // value covers both conditions.
    if (cdata.player().skills.level(cooking_skill) <= 0)
        return OptionalItemRef{};
    for (const auto& item : g_inv.pc())
        if (item->function == cooking_tool_function)
            return item;
    return OptionalItemRef{};
}

// The turns a crop takes to harvest, as the harvest works them out.
int harvest_turns(int weight)
{
    // With skill 10 at level 10 and skill 180 at level 5, per_turn is 100 + 1 + 200 = 301; a
    // weight of 3000 then gives 9, plus 10 is 19 turns. The clamp keeps the result between 11 and
    // 110, and the inner max keeps the divisor above zero.
    const auto& pc = cdata.player();
    const int per_turn = 10 * pc.skills.level(10) + 1 + 40 * pc.skills.level(180);
    return std::clamp(weight / std::max(per_turn, 1), 1, 100) + 10;
}

// Cells on the world map between two areas.
int world_distance(int from, int to)
{
    // Both numbers index area_data unchecked, so callers must pass real areas; board_choice skips
    // the call when its destination is 0.
    const auto& a = area_data[from].position;
    const auto& b = area_data[to].position;
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

std::string client_name(int quest)
{
    return quest_client_name(quest);
}

} // namespace



// The order here is the order of the summary's lines. A type missing from this list is still
// tallied by JobBook but does not show up in the summary. The vector is built once, so the
// returned reference stays valid.
const std::vector<int>& job_kinds()
{
    static const std::vector<int> kinds{QuestType::hunt, QuestType::deliver, QuestType::cook, QuestType::supply,
        QuestType::harvest, QuestType::escort, QuestType::conquer, QuestType::party, QuestType::hunt_ex,
        QuestType::collect};
    return kinds;
}

const char* job_kind_name(int type)
{
    switch (type)
    {
    case QuestType::hunt: return "hunt";
    case QuestType::deliver: return "deliver";
    case QuestType::cook: return "cook";
    case QuestType::supply: return "supply";
    case QuestType::harvest: return "harvest";
    case QuestType::escort: return "escort";
    case QuestType::conquer: return "conquer";
    case QuestType::party: return "party";
    case QuestType::hunt_ex: return "hunt-ex";
    case QuestType::collect: return "collect";
    default: return "other";
    }
}



// ---- The jobs' book ----

void JobBook::taken(int quest)
{
    // Calling this again for a job already tracked changes nothing, so the taken count rises once
    // per job. The client's name is stored now because the quest's slot may hold something else by
    // the time after_turn has to match the name in messages.
    const auto& q = quest_data[quest];
    if (_tracked.count(quest))
        return;
    // The last field is the running number of the next message to come, counted from the very
    // first one told. With 30 messages dropped and 200 held it is 230, so older messages about the
    // same client are not read as this job's outcome.
    _tracked[quest] = Tracked{q.type, client_name(quest), 0, _recent_from + static_cast<long>(_recent.size())};
    ++_by_kind[q.type].taken;
    if (tell)
        std::fprintf(stderr, "soak: took a %s job of %s\n", job_kind_name(q.type), _tracked[quest].client.c_str());
}

void JobBook::message(const std::string& text)
{
    // Only the newest 200 messages are held. _recent_from counts those dropped, so a message's
    // index plus _recent_from is a number that does not shift when the front is popped.
    _recent.push_back(text);
    if (_recent.size() > 200)
    {
        _recent.pop_front();
        ++_recent_from;
    }
}

void JobBook::after_turn(int turn)
{
    // The iterator moves on only in the branch that keeps a job; the other branches take the next
    // position from erase. An increment in the loop header would skip entries.
    for (auto it = _tracked.begin(); it != _tracked.end();)
    {
        const auto& q = quest_data[it->first];
        auto& tracked = it->second;
        if (tracked.since == 0)
            tracked.since = turn;
        // A job still runs while its slot holds the same type with nonzero progress. A changed
        // type means the slot was given to another job, so the tracked one has ended.
        if (q.type == tracked.type && q.progress != 0)
        {
            ++it;
            continue;
        }
        // With _reloaded set, a job gone from the table counts as never taken: the tally is
        // reduced again and no outcome is recorded. The flag is cleared at the end of the pass, so
        // it covers one pass only.
        if (_reloaded)
        {
            --_by_kind[tracked.type].taken;
            it = _tracked.erase(it);
            continue;
        }
        // It ended: completed when its client's thanks were told.
        const auto completed = i18n::s.get("core.quest.completed_taken_from", tracked.client);
        // Both texts come from the translations with the client's name filled in, so the match
        // follows the game's language and tells apart jobs of clients with different names.
        const auto failed = i18n::s.get("core.quest.failed_taken_from", tracked.client);
        // Completion needs its message. A job that ended with neither text among the stored
        // messages stays not done and is counted as failed, with no reason told.
        bool done = false;
        std::vector<std::string> why;
        // Turns the lasting message number back into an index: 230 with 100 dropped gives 130. If
        // the start has already been dropped the difference is negative, and the max makes the
        // search begin at the oldest message held.
        const auto first = static_cast<std::size_t>(std::max(tracked.first_message - _recent_from, 0L));
        for (std::size_t i = first; i < _recent.size(); ++i)
        {
            if (_recent[i].find(completed) != std::string::npos)
                done = true;
            // Up to eight messages before the failure are kept, and none from before the job was
            // taken. With first at 130, a failure at 150 takes 142 to 149, and one at 135 takes
            // 130 to 134. Comparing with first + 8 before subtracting keeps the unsigned index
            // from wrapping.
            if (_recent[i].find(failed) != std::string::npos)
            {
                // What was told just before the failure: the reason.
                for (std::size_t k = i >= first + 8 ? i - 8 : first; k < i; ++k)
                    why.push_back(_recent[k]);
            }
        }
        auto& tally = _by_kind[tracked.type];
        // The line that names why in the job's terms, else the last told.
        std::string reason = reason_told(why);
        if (reason.empty())
            reason = why.empty() ? "(no reason told)" : why.back();
        if (tell)
            std::fprintf(stderr, "soak: turn %d, the %s job of %s %s%s%s\n", turn, job_kind_name(tracked.type),
                         tracked.client.c_str(), done ? "is completed" : "failed", done ? "" : ": ",
                         done ? "" : reason.c_str());
        if (done)
            ++tally.completed;
        else
        {
            ++tally.failed;
            // Digits are masked so that failures differing only in their numbers share a tally:
            // "12 gold" and "34 gold" both become "## gold", while "7 gold" becomes "# gold". This
            // comes after the printing above, so the log keeps the real figures, and on_failure
            // gets the unmasked messages.
            for (auto& c : reason)
                if (std::isdigit(static_cast<unsigned char>(c)))
                    c = '#';
            ++tally.why[reason];
            if (on_failure)
                on_failure(tracked.type, tracked.client, why);
        }
        // The entry is erased last because the print and the callback still read its type and
        // client.
        it = _tracked.erase(it);
    }
    _reloaded = false;
}

// Uses find instead of indexing, so asking about a kind that was never taken gives 0 and adds no
// empty tally.
int JobBook::completed(int type) const
{
    const auto it = _by_kind.find(type);
    return it == _by_kind.end() ? 0 : it->second.completed;
}

int JobBook::taken_count(int type) const
{
    const auto it = _by_kind.find(type);
    return it == _by_kind.end() ? 0 : it->second.taken;
}

// Lists what is tracked, which can still include a job that ended since the last after_turn. For
// that reason callers that act on a job test running(q) again.
std::vector<int> JobBook::running() const
{
    std::vector<int> quests;
    for (const auto& [quest, tracked] : _tracked)
        quests.push_back(quest);
    return quests;
}

std::string JobBook::summary() const
{
    std::ostringstream out;
    // Going through job_kinds instead of the tallies prints a line of zeros for kinds never taken,
    // so gaps in what a run covered are visible.
    for (const int type : job_kinds())
    {
        const auto it = _by_kind.find(type);
        const Tally none;
        const auto& t = it == _by_kind.end() ? none : it->second;
        out << "soak: job " << job_kind_name(type) << ": taken " << t.taken << ", completed " << t.completed
            << ", failed " << t.failed << "\n";
        for (const auto& [why, n] : t.why)
            out << "soak:   failed " << n << "x: " << why << "\n";
    }
    return out.str();
}



// ---- The services' book ----

bool ServiceBook::is_service(int id)
{
    // The table in name is the single list of services: an id with an empty name is not one. A new
    // case there is at once counted by talked, and offered by town_plan if it lies between 10 and
    // 61.
    return name(id)[0] != '\0';
}

const char* ServiceBook::name(int id)
{
    switch (id)
    {
    case 10: return "buy";
    case 11: return "sell";
    case 12: return "invest in the shop";
    case 13: return "the inn's meal";
    case 14: return "identify";
    case 15: return "identify all";
    case 16: return "investigate an item";
    case 17: return "train a skill";
    case 18: return "hear of the adventurers";
    case 19: return "restore attributes";
    case 20: return "trade";
    case 21: return "an arena duel";
    case 23: return "the arena's scores";
    case 30: return "learn a skill";
    case 33: return "call back an ally";
    case 42: return "the pet arena's scores";
    case 46: return "buy an indulgence";
    case 47: return "investigate an ally";
    case 54: return "buy ammunition";
    default: return "";
    }
}

// The limits are one use for id 21, three for 10 and 11, and two for the rest. An id that is no
// service is refused first, so town_plan can run through a whole range of numbers without knowing
// the gaps.
bool ServiceBook::wanted(int id) const
{
    if (!is_service(id))
        return false;
    const auto tried = _tried.find(id);
    // Each service a few times; the arena's duel once.
    const int enough = id == 21 ? 1 : id == 10 || id == 11 ? 3 : 2;
    return tried == _tried.end() || tried->second < enough;
}

// Does not check the id itself; talked filters out talk choices that are no service before calling
// it.
void ServiceBook::used(int id)
{
    ++_tried[id];
}

std::string ServiceBook::summary() const
{
    std::ostringstream out;
    out << "soak: services used:";
    bool first = true;
    for (const auto& [id, n] : _tried)
    {
        out << (first ? " " : ", ") << name(id) << " " << n;
        first = false;
    }
    if (first)
        out << " none";
    out << "\n";
    return out.str();
}



// ---- What to do ----

bool Errands::has_instrument()
{
    // Skill and instrument are both required. board_choice uses this to decide on party jobs, and
    // quest_map_plan to choose between playing and waiting.
    if (cdata.player().skills.level(performer_skill) <= 0)
        return false;
    for (const auto& item : g_inv.pc())
        if (item->function == instrument_function)
            return true;
    return false;
}

void Errands::arrived_on_map()
{
    // A town looked round for what a supply job asks.
    if (map_data.type == static_cast<int>(MapType::town))
        _towns_shopped.insert(game_data.current_map);
    // These sets hold character slots and cells, which mean someone or somewhere else on another
    // map, so stale entries would rule out the wrong targets. _towns_shopped and _board_looked are
    // kept: the first is a memory across towns, and the second makes the board's waiting time
    // carry over from one town to the next.
    _asked_here.clear();
    _browsed_here.clear();
    _gathered_here.clear();
    _fed_here.clear();
    _shops_done_here = false;
    _box_opened_here = false;
}

// pay_waiting stays set until town_plan reaches the income box or finds none at home. Until then
// it also lets wanted_area lead the robot home.
void Errands::message(const std::string& text)
{
    jobs.message(text);
    if (says(text, "core.misc.income.sent_to_your_house", 1) || says(text, "core.misc.income.sent_to_your_house2", 2))
        pay_waiting = true;
}

// Marks the plan's goal as already tried, so that the planners choose something else instead of
// returning the same plan. The kind strings serve as keys here and must stay identical to those
// set in town_plan and gathering_plan.
void Errands::give_up(const Plan& plan, int turn)
{
    if (plan.target >= 0)
    {
        _asked_here.insert(plan.target);
        _browsed_here.insert(plan.target);
    }
    // Counts as a look at the board, so the next try waits more than 300 turns.
    if (plan.kind == "the quest board")
        _board_looked = turn;
    if (plan.kind == "the income box")
        _box_opened_here = true;
    for (const int cell : plan.cells)
        if (plan.kind == "a gathering spot")
            _gathered_here.insert(cell);
}

void Errands::talked(int id)
{
    if (ServiceBook::is_service(id))
        services.used(id);
}

// Returns the row within the list passed in, not the quest's number, or -1 when a job is already
// tracked or no row is suitable. The checks drop jobs the robot lacks the means for, and the
// lowest score among the rest wins.
int Errands::board_choice(const std::vector<int>& quests) const
{
    // One job at a time.
    if (!jobs.running().empty())
        return -1;
    const auto& pc = cdata.player();
    int best = -1;
    int best_score = 1 << 30;
    for (std::size_t row = 0; row < quests.size(); ++row)
    {
        const auto& q = quest_data[quests[row]];
        // The means the robot has: no party without an instrument, no
        // cooking without the skill and a tool, no hunt far above its
        // level.
        if (q.type == QuestType::party && !has_instrument())
            continue;
        if (q.type == QuestType::cook && !cooking_tool())
            continue;
        // At level 10 the limit is 23: a hunt of difficulty 23 is taken and one of 24 is not.
        if ((q.type == QuestType::hunt || q.type == QuestType::hunt_ex || q.type == QuestType::conquer) &&
            q.difficulty > pc.level * 2 + 3)
            continue;
        // A journey its days allow: the world map's cells to the town, a
        // few a day.
        const int to = q.type == QuestType::escort ? q.target_value
            : q.type == QuestType::deliver        ? quest_data[q.target_index].client_area
                                                  : 0;
        // Allows three cells a day, so a deadline of 4 days reaches towns up to 12 cells away.
        // Kinds without a journey have to at 0 and skip the test.
        if (to > 0 && world_distance(game_data.current_map, to) > 3 * q.deadline_days)
            continue;
        // A client hunted by killers or dying of poison needs a guard the
        // robot is not.
        if (q.type == QuestType::escort && q.escort_kind != 2 && jobs.taken_count(q.type) < 3)
            continue;
        // The kinds done least first.
        const int score = jobs.completed(q.type) * 100 + jobs.taken_count(q.type) * 10 + q.difficulty / 10;
        // One completion weighs as much as ten jobs taken. A kind completed once and taken twice,
        // at difficulty 15, scores 100 + 20 + 1 = 121 and loses to an untried kind at difficulty
        // 40, which scores 4. On a tie the earlier row stays.
        if (score < best_score)
        {
            best_score = score;
            best = static_cast<int>(row);
        }
    }
    return best;
}

// A running immediate quest on its own map takes over completely: if quest_map_plan has nothing to
// do, the result is empty and neither errands nor gathering are considered. Elsewhere gathering is
// what remains when town_plan returns nothing.
std::optional<Plan> Errands::plan_here(int turn)
{
    if (game_data.current_map == quest_area && game_data.executing_immediate_quest_type != 0)
        return quest_map_plan();
    if (auto plan = town_plan(turn))
        return plan;
    return gathering_plan();
}

// A gathering spot in sight (a vein to mine, a place to dig, fish, search
// or harvest), each tried once.
std::optional<Plan> Errands::gathering_plan()
{
    // Looks at the square of 10 cells around the player, cut off at the map's edges so that
    // cell_data is not read outside the map.
    const auto& pc = cdata.player();
    int best = -1;
    for (int y = std::max(pc.position.y - 10, 0); y <= std::min(pc.position.y + 10, cell_data.height() - 1); ++y)
        for (int x = std::max(pc.position.x - 10, 0); x <= std::min(pc.position.x + 10, cell_data.width() - 1); ++x)
        {
            const int feat = cell_data.at(x, y).feat_word;
            if (feat == 0)
                continue;
            const int id = decode_feat(feat).id;
            if (id < first_spot_feat || id > last_spot_feat || _gathered_here.count(key(x, y)))
                continue;
            // best is a packed cell, unpacked here to compare distances: 34012 is x 12, y 34. The
            // test for -1 must come first, as that value is no cell. On equal distance the spot
            // found first, row by row, is kept.
            if (best < 0 || distance_to({x, y}) < distance_to({best % 1000, best / 1000}))
                best = key(x, y);
        }
    if (best < 0)
        return std::nullopt;
    Plan plan;
    plan.kind = "a gathering spot";
    plan.cells = {best};
    plan.then = "search";
    // The spot is marked only once the player stands on it. Marking it when chosen would make the
    // next call drop it while the robot is still walking there.
    if (best == key(pc.position))
        _gathered_here.insert(best);
    return plan;
}

std::optional<Plan> Errands::quest_map_plan() const
{
    const int type = game_data.executing_immediate_quest_type;
    const auto& pc = cdata.player();
    if (type == QuestType::harvest)
    {
        const auto& q = quest_data.immediate();
        // own_state 4 marks the harvest's crops throughout this method, which keeps the player's
        // own food out of the sum and out of the chest.
        int carried_weight = 0;
        for (const auto& item : g_inv.pc())
            if (item->own_state == 4)
                carried_weight += item->number * item->weight;
        OptionalItemRef chest;
        for (const auto& item : g_inv.ground())
            if (kind_of(item) == delivery_chest)
                chest = item;
        // The game's minutes a turn of the player's takes on this map.
        const int speed = std::max(10, (pc.speed_percentage + 100) * pc.current_speed / 100);
        // With speed 100 and a turn_cost of 10000 this is (20 + 1) / 60, or 0.35 minutes a turn.
        // The floor of 10 on speed keeps the division from meeting zero.
        const double minutes_a_turn = (map_data.turn_cost / speed / 5 + 1) / 60.0;
        const int minutes_left = game_data.left_minutes_of_executing_quest;
        // Gives 0 when the map has no chest, so crops can still be compared by harvest time and
        // the walk to them.
        const auto chest_distance = [&](const Position& from) {
            if (!chest)
                return 0;
            const auto& at = chest.unwrap()->pos;
            return std::max(std::abs(at.x - from.x), std::abs(at.y - from.y));
        };
        // The crop that brings in the most for the turns it takes, there
        // and back to the chest, among those that can be in the chest in
        // time.
        OptionalItemRef best_crop;
        double best = -1;
        for (const auto& item : g_inv.ground())
        {
            if (item->own_state != 4 || category_of(item) != food_category)
                continue;
            // Harvesting, the walk to the crop and the walk from there to the chest, all at normal
            // pace. The slowdown of the loaded way back is added in the time check below.
            const int turns = harvest_turns(item->weight) + distance_to(item->pos) + chest_distance(item->pos);
            // The way back is walked under the crop's weight: a load past
            // the player's strength halves the pace.
            const int load = pc.inventory_weight + item->number * item->weight;
            const int max = pc.max_inventory_weight;
            // The heaviest case is tested first. With a maximum of 1000, a load of 1100 gives 2.0,
            // 800 gives 1.5, 600 gives 1.15 and 500 gives 1.0.
            const double slower = load > max ? 2.0 : load > max / 4 * 3 ? 1.5 : load > max / 2 ? 1.15 : 1.0;
            // The way back is already in turns once, so only the extra part is added. With 40
            // turns, a chest 10 cells off and a factor of 1.5 that makes 45 turns; at 0.35 minutes
            // each, plus 5 to spare, it needs 20.75 minutes. With 20 left the crop is skipped,
            // with 21 it is considered.
            if ((turns + chest_distance(item->pos) * (slower - 1)) * minutes_a_turn + 5 > minutes_left)
                continue;
            // Weight brought in per turn spent, so a small crop close by can beat a heavy one far
            // away. The cast keeps the fraction, without which many crops would tie.
            const double value = static_cast<double>(item->number * item->weight) / turns;
            if (value > best)
            {
                best = value;
                best_crop = item;
            }
        }
        // One more than the target, so the delivery aims to pass it: a target of 100 with 60
        // delivered leaves 41. The trip is also made early when the player is burdened, no crop is
        // left that fits the time, or the way to the chest is about to use up what remains.
        const int short_of = q.target_value + 1 - q.current_value;
        const bool deliver = carried_weight > 0 &&
            (carried_weight >= short_of || pc.burden_state >= 1 || !best_crop ||
             (chest_distance(pc.position) + 3) * minutes_a_turn + 5 > minutes_left);
        if (deliver && chest)
        {
            Plan plan;
            plan.kind = "the delivery chest";
            plan.cells = {key(chest.unwrap()->pos)};
            plan.then = "open";
            // Answers two screens in turn: the chest is chosen for opening, then only crops are
            // put in. Other operations are refused, so nothing else of the player's ends up in the
            // chest.
            plan.pick = [](const ItemRef& item, int op) {
                if (op == op_open)
                    return kind_of(item) == delivery_chest;
                return op == op_put && item->own_state == 4;
            };
            return plan;
        }
        if (best_crop)
        {
            Plan plan;
            plan.kind = "a crop to harvest";
            plan.cells = {key(best_crop.unwrap()->pos)};
            plan.then = "get";
            plan.pick = [](const ItemRef& item, int op) { return op == op_pick_up && item->own_state == 4; };
            return plan;
        }
        // Reached with no crop that fits the time and no delivery to make, so the robot waits
        // where it stands.
        Plan plan;
        plan.kind = "the harvest's end";
        plan.cells = {key(pc.position)};
        plan.then = "wait";
        return plan;
    }
    if (type == QuestType::party)
    {
        Plan plan;
        plan.kind = "the party's guests";
        plan.cells = {key(pc.position)};
        if (has_instrument())
        {
            plan.then = "use";
            plan.pick = [](const ItemRef& item, int op) {
                return op == op_use && item->function == instrument_function;
            };
        }
        else
            plan.then = "wait";
        return plan;
    }
    // A hunt, a conquest, an escort's ambush: every foe of the map, and
    // not the way out before they are beaten.
    if (game_data.immediate_quest_status == 3)
        return std::nullopt;
    Plan plan;
    plan.kind = "the quest's foes";
    // Several foes may give several cells, and any of them can be the goal. If nobody is at -3 or
    // lower, the second loop takes every living character of the map instead.
    for (int i = CData::first_map_local; i < CData::max_chara; ++i)
        if (alive_here(i) && cdata[i].relationship <= -3)
            plan.cells.insert(key(cdata[i].position));
    if (plan.cells.empty())
        for (int i = CData::first_map_local; i < CData::max_chara; ++i)
            if (alive_here(i))
                plan.cells.insert(key(cdata[i].position));
    plan.bump = true;
    return plan;
}

// The first errand that applies is returned, so the order is the priority: pay at home, running
// jobs, food, the board, then services. Walking takes many calls, and the plan is made afresh in
// each one; goals are therefore marked as tried only when the player is on or next to them.
std::optional<Plan> Errands::town_plan(int turn)
{
    const auto& pc = cdata.player();
    const int here = game_data.current_map;
    const bool level_one = game_data.current_dungeon_level == 1;

    // The pay in the income box at home.
    if (here == home_area && level_one && pay_waiting && !_box_opened_here)
    {
        // On the floor, or in the player's pack while the player is at home.
        bool box = false;
        for (auto* inventory : {&g_inv.ground(), &g_inv.pc()})
            for (const auto& item : *inventory)
                box = box || (category_of(item) == container_category && item->count == income_box_stock);
        // Without a box the wait for pay is dropped, or wanted_area would keep leading the robot
        // back home. The loop below then finds nothing and the other errands follow.
        if (!box)
        {
            pay_waiting = false;
            if (no_income_box)
                no_income_box();
        }
        for (auto* inventory : {&g_inv.ground(), &g_inv.pc()})
            for (const auto& item : *inventory)
            {
                if (category_of(item) != container_category || item->count != income_box_stock)
                    continue;
                Plan plan;
                plan.kind = "the income box";
                // A box in the pack is opened from where the player stands, so the player's own
                // cell is the goal and the box counts as reached at once.
                plan.cells = {key(inventory == &g_inv.pc() ? pc.position : item->pos)};
                plan.then = "open";
                plan.pick = [](const ItemRef& it, int op) {
                    if (op == op_open)
                        return category_of(it) == container_category && it->count == income_box_stock;
                    return op == op_take;
                };
                if (plan.cells.count(key(pc.position)))
                {
                    _box_opened_here = true;
                    pay_waiting = false;
                }
                return plan;
            }
    }
    // All that follows is for the first level only; on other levels the caller goes on to
    // gathering.
    if (!level_one)
        return std::nullopt;

    for (const int i : jobs.running())
    {
        const auto& q = quest_data[i];
        if (!running(q))
            continue;
        // Both parts are needed: client_index is a slot of the client's own map, and here the same
        // slot could belong to someone else.
        const bool client_here = q.client_area == here && alive_here(q.client_index);
        // Done: report to the client.
        if (q.progress == 3 && client_here)
            return bump("the client of a finished job", q.client_index, {talk_bye});
        // The wanted thing in hand: hand it over.
        if (q.group == 3 && client_here && carries_hand_over(q))
            return bump("the client, with what the job asks", q.client_index, {talk_hand_over});
        // A parcel for someone of this town.
        if (q.type == QuestType::deliver && carried(q.target_item))
        {
            const auto& to = quest_data[q.target_index];
            if (to.client_area == here && alive_here(to.client_index))
                return bump("the parcel's recipient", to.client_index, {talk_delivery});
        }
        // Collect: trade the holder for it.
        if (q.type == QuestType::collect && q.client_area == here && alive_here(q.target_index) &&
            !carries_hand_over(q) && !_asked_here.count(q.target_index))
        {
            // Copied into a local and captured by value, since pick runs after this method has
            // returned.
            const int wanted = q.target_item;
            auto plan = bump("the holder of what the job asks", q.target_index, {talk_trade});
            // The trade screen accepts only the wanted item. The offer screen accepts whatever is
            // shown, so the robot gives any item it is asked about.
            plan.pick = [wanted](const ItemRef& item, int op) {
                if (op == op_trade)
                    return kind_of(item) == wanted;
                return op == op_trade_offer;
            };
            if (distance_to(cdata[q.target_index].position) <= 1)
                _asked_here.insert(q.target_index);
            return plan;
        }
        // Supply: look for it in this town's shops.
        if (q.type == QuestType::supply && !carries_hand_over(q))
        {
            // A different supply job asks for a different thing, so towns already searched count
            // again. The current town is entered at once because its shops are looked through now.
            if (_shopping_for != i)
            {
                _shopping_for = i;
                _towns_shopped = {here};
            }
            const int wanted = q.target_item;
            // Roles from 1000 to 1999 are treated as shops. They are visited in slot order, not by
            // distance, and each one is browsed once per visit.
            for (int s = CData::first_map_local; s < CData::max_chara; ++s)
            {
                const auto& c = cdata[s];
                if (!alive_here(s) || c.role < 1000 || c.role >= 2000 || _browsed_here.count(s))
                    continue;
                auto plan = bump("a shop that may sell what the job asks", s, {talk_buy});
                plan.pick = [wanted](const ItemRef& item, int op) { return op == op_buy && kind_of(item) == wanted; };
                if (distance_to(c.position) <= 1)
                    _browsed_here.insert(s);
                return plan;
            }
            // Reached only when no unbrowsed shop is left. It lets needs_travel report that the
            // search must go on in another town.
            _shops_done_here = true;
        }
        // Cook: the dish, with the tool.
        if (q.type == QuestType::cook && !carries_hand_over(q) && cooking_tool() && turn % 50 == 0)
        {
            // Cooking is tried only on turns divisible by 50, such as 100 and 150, so failed
            // attempts leave the turns between for other errands. As with the wanted item, the
            // dish type is captured by value.
            const int type = q.target_value;
            Plan plan;
            plan.kind = "cooking the dish the job asks";
            plan.cells = {key(pc.position)};
            plan.then = "use";
            plan.pick = [type](const ItemRef& item, int op) {
                if (op == op_use)
                    return item->function == cooking_tool_function;
                return op == op_select_food && item->param1 / 1000 == type;
            };
            return plan;
        }
    }

    // A job that leads to another town: on the way, and no time for
    // errands here.
    if (needs_travel())
        return std::nullopt;

    // Hungry with nothing to eat: food from a shop, or the inn's meal.
    bool has_food = false;
    // Crops of a harvest job do not count as food, so a pack full of them does not hide that the
    // robot has nothing of its own to eat.
    for (const auto& item : g_inv.pc())
        has_food = has_food || (category_of(item) == food_category && item->own_state != 4);
    if (pc.nutrition < 5000 && !has_food && map_data.type == static_cast<int>(MapType::town))
    {
        int nearest = -1;
        for (int s = CData::first_map_local; s < CData::max_chara; ++s)
        {
            const auto& c = cdata[s];
            if (!alive_here(s) || c.role < 1000 || c.role >= 2000 || _fed_here.count(s))
                continue;
            if (nearest < 0 || distance_to(c.position) < distance_to(cdata[nearest].position))
                nearest = s;
        }
        if (nearest >= 0)
        {
            auto plan = bump("food", nearest, {13, talk_buy});
            // The player's gold is read when the item is judged, not when the plan is made, so
            // each purchase is measured against what is left at that moment.
            plan.pick = [](const ItemRef& item, int op) {
                return op == op_buy && category_of(item) == food_category && item->value <= cdata.player().gold;
            };
            if (distance_to(cdata[nearest].position) <= 1)
                _fed_here.insert(nearest);
            return plan;
        }
    }

    // A new job from the board, once the last one is done.
    if (map_data.type == static_cast<int>(MapType::town) && jobs.running().empty() &&
        turn - _board_looked > 300)
    {
        // Searches the whole map row by row and takes the first board found.
        for (int y = 0; y < cell_data.height(); ++y)
            for (int x = 0; x < cell_data.width(); ++x)
            {
                const int feat = cell_data.at(x, y).feat_word;
                if (feat == 0 || decode_feat(feat).id != quest_board_feat)
                    continue;
                Plan plan;
                plan.kind = "the quest board";
                plan.cells = {key(x, y)};
                plan.bump = true;
                plan.talk = {talk_take};
                // The wait starts when the board is within reach. Marked at turn 1000, the board
                // is sought again from turn 1301 on, provided no job is tracked.
                if (distance_to({x, y}) <= 1)
                    _board_looked = turn;
                return plan;
            }
    }

    // The services of the town's people, a few a visit, between jobs.
    if ((map_data.type == static_cast<int>(MapType::town) || here == home_area) && jobs.running().empty() &&
        _asked_here.size() < 4)
    {
        // Collects the services not yet used often enough, in rising order of id. Once all have
        // reached their limit the list is empty and no one is approached.
        std::vector<int> wanted;
        for (int id = 10; id <= 61; ++id)
            if (services.wanted(id))
                wanted.push_back(id);
        if (!wanted.empty())
        {
            int nearest = -1;
            for (int s = CData::first_map_local; s < CData::max_chara; ++s)
            {
                // Hostile or sleeping characters, those without a role and those with role 3 or 13
                // are passed over, as is anyone already asked on this visit.
                const auto& c = cdata[s];
                if (!alive_here(s) || c.relationship < 0 || c.role == 0 || c.role == 3 || c.role == 13 ||
                    _asked_here.count(s) || c.sleep > 0)
                    continue;
                if (nearest < 0 || distance_to(c.position) < distance_to(cdata[nearest].position))
                    nearest = s;
            }
            if (nearest >= 0)
            {
                // Goodbye goes in last, so the list still holds a choice that ends the talk when
                // this character offers none of the wanted services.
                wanted.push_back(talk_bye);
                auto plan = bump("a service", nearest, wanted);
                if (distance_to(cdata[nearest].position) <= 1)
                    _asked_here.insert(nearest);
                return plan;
            }
        }
    }
    return std::nullopt;
}

// True only while the job is at progress 1 and the thing is not in hand. Once it is carried, the
// travel checks lead back to the client instead.
bool Errands::shopping() const
{
    for (const int i : jobs.running())
    {
        const auto& q = quest_data[i];
        if (running(q) && q.type == QuestType::supply && q.progress == 1 && !carries_hand_over(q))
            return true;
    }
    return false;
}

// A supply job still searching calls for travel as soon as the robot is outside a town or has run
// out of shops here. Other jobs do so when their goal lies in another area.
bool Errands::needs_travel() const
{
    if (shopping() && (map_data.type != static_cast<int>(MapType::town) || _shops_done_here))
        return true;
    for (const int i : jobs.running())
    {
        const auto& q = quest_data[i];
        if (!running(q))
            continue;
        // 0 means the job names no place to go. The order matters, as a finished job leads to its
        // client whatever its kind. wanted_area repeats this chain, and the two must be changed
        // together, or travel would be called for without a matching destination.
        int area = 0;
        if (q.progress == 3)
            area = q.client_area;
        else if (q.type == QuestType::escort)
            area = q.target_value;
        else if (q.type == QuestType::deliver && carried(q.target_item))
            area = quest_data[q.target_index].client_area;
        else if (q.type == QuestType::collect || (q.group == 3 && carries_hand_over(q)))
            area = q.client_area;
        if (area != 0 && area != game_data.current_map)
            return true;
    }
    return false;
}

// Returns the nearest area worth going to, or 0 if there is none. Running jobs come first, then
// waiting pay, then towns not yet shopped for a supply job; each later group is looked at only if
// the earlier ones gave nothing.
int Errands::wanted_area() const
{
    int best = 0;
    int best_distance = 1 << 30;
    const auto& pc = cdata.player();
    const auto consider = [&](int area) {
        if (area <= 0 || area >= static_cast<int>(AreaData::size) || area_data[area].id == 0)
            return;
        // Only areas whose outer map is the current one are considered, because their positions
        // are cells of that map and can be compared with the player's. Inside a town this usually
        // leaves nothing, so the answer is useful once the robot is on the map that holds the
        // entrances.
        const auto& a = area_data[area];
        if (a.outer_map != game_data.current_map)
            return;
        // From (14, 12), an area at (10, 10) is 4 away and one at (22, 5) is 8, so the first wins.
        // With equal distances the area considered first is kept.
        const int d = std::max(std::abs(a.position.x - pc.position.x), std::abs(a.position.y - pc.position.y));
        if (d < best_distance)
        {
            best_distance = d;
            best = area;
        }
    };
    for (const int i : jobs.running())
    {
        const auto& q = quest_data[i];
        if (!running(q))
            continue;
        if (q.progress == 3)
            consider(q.client_area);
        else if (q.type == QuestType::escort)
            consider(q.target_value);
        else if (q.type == QuestType::deliver && carried(q.target_item))
            consider(quest_data[q.target_index].client_area);
        else if (q.type == QuestType::collect || (q.group == 3 && carries_hand_over(q)))
            consider(q.client_area);
    }
    if (best == 0 && pay_waiting)
        consider(home_area);
    // A supply job's thing not found yet: the next town's shops.
    if (best == 0 && shopping())
        for (int area = 1; area < static_cast<int>(AreaData::size); ++area)
            if (area_data[area].id != 0 && area_data[area].type == static_cast<int>(MapType::town) &&
                !_towns_shopped.count(area))
                consider(area);
    return best;
}

} // namespace quarn_soak
