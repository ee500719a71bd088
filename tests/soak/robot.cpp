#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <queue>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <boost/filesystem.hpp>

#include "app/filesystem.hpp"
#include "startup/init.hpp"
#include "startup/init_stages.hpp"
#include "app/random.hpp"
#include "database/item_db.hpp"
#include "game/chara/character.hpp"
#include "app/enums.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_data.hpp"
#include "game/title/title_menu.hpp"
#include "game/command/command.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/quest/quest.hpp"
#include "i18n/i18n.hpp"
#include "game/turn/turn_sequence.hpp"
#include "game/state/variables.hpp"
#include "input/input_context.hpp"
#include "ui/scripted_input.hpp"
#include "layout/layout_canvas.hpp"
#include "layout/layout_tour.hpp"
#include "media/application.hpp"
#include "media/hsp.hpp"
#include "media/renderer.hpp"
#include "media/surface.hpp"
#include "soak/detectors.hpp"
#include "soak/errands.hpp"
#include "soak/soak.hpp"
#include "text/message.hpp"
#include "ui/platform.hpp"

namespace quarn_soak
{

namespace
{

namespace fs = boost::filesystem;
using namespace quarn;
using snail::Key;

// Set by SIGUSR1: the run ends after the turn being played.
volatile std::sig_atomic_t stop_asked = 0;

constexpr int food_category = 57000;
constexpr int potion_category = 52000;
constexpr int book_category = 55000;

struct Direction
{
    const char* action;
    int dx;
    int dy;
};

constexpr Direction directions[] = {
    {"north", 0, -1},
    {"south", 0, 1},
    {"east", 1, 0},
    {"west", -1, 0},
    {"northeast", 1, -1},
    {"northwest", -1, -1},
    {"southeast", 1, 1},
    {"southwest", -1, 1},
};

int distance(const Position& a, const Position& b)
{
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

bool is_hostile(const Character& c)
{
    return c.relationship <= -3;
}

const ItemData* kind_of(const ItemRef& item)
{
    return the_item_db[static_cast<int>(item->id)];
}

bool carries(int category)
{
    for (const auto& item : g_inv.pc())
        if (const auto* kind = kind_of(item); kind && kind->category == category && item->number > 0)
            return true;
    return false;
}

// The player knows a spell with stock left to cast.
bool carries_spell()
{
    for (std::size_t i = 0; i < 200; ++i)
        if (spell(i) > 0)
            return true;
    return false;
}

// Where the input read that the game is in comes from.
enum class Reader
{
    none,
    title,
    pc_turn,
    menu,
};

// The window a menu read belongs to, told by what its frame drew.
enum class Screen
{
    other,
    talk,
    board,
    inventory,
    yes_no,
    number,
};

class Robot;
Robot* the_robot = nullptr;

class Robot : public ScriptedInput
{
public:
    explicit Robot(const SoakOptions& options, Detectors& detectors)
        : ScriptedInput(2'000'000'000)
        , _options(options)
        , _detectors(detectors)
    {
    }

    void await(int ms) override
    {
        ++_awaits;
        // Waits that go on and on with no turn and no answer the robot
        // plans (a window it does not know that takes none of its keys)
        // are a stuck game, as a person would give up on it.
        if (_in_game && ++_awaits_without_turn == 200000)
            _detectors.no_turn_passes_in_waits(_turns);
        follow_title_step();
        // A text box reads typed text, never the actions queued for a turn
        // or a menu: an action pushed just before it opened (the player's
        // step the moment it died, before the last words) would wait there
        // for ever, and with it every answer.
        if (_text_box_open)
            while (!keybind::macro_action_queue.empty())
                keybind::macro_action_queue.pop();
        if (finished() && keybind::macro_action_queue.empty())
            decide();
        ScriptedInput::await(ms);
    }

    // What the frames draw, for telling one window from another.
    void draw(const std::string& id, int x, int y) override
    {
        _pictures.insert(id);
        ScriptedInput::draw(id, x, y);
    }
    void mes(int x, int y, const std::string& text, const snail::Color& color) override
    {
        if (_texts.size() < 400)
            _texts.push_back(text);
        ScriptedInput::mes(x, y, text, color);
    }

    // The game's input path, with the robot told of every menu read and
    // text box.
    std::string cursor_check_ex(int& cursor) override
    {
        menu_read();
        return ScriptedInput::cursor_check_ex(cursor);
    }
    std::string key_check(int delay) override
    {
        menu_read();
        return ScriptedInput::key_check(delay);
    }
    void open_text_box(std::string& target) override
    {
        text_box_opened();
        ScriptedInput::open_text_box(target);
    }
    void close_text_box() override
    {
        text_box_closed();
        ScriptedInput::close_text_box();
    }

    // ---- What the game reads ----

    // The title menu's step that reads the input: each step started is
    // taken as new, even when it is the one that ran before.
    void follow_title_step()
    {
        const auto& now = main_menu_step_now();
        if (now.started == _title_steps_started && now.step == _title_step)
            return;
        _title_steps_started = now.started;
        title_step(now.step);
    }

    void title_step(int step)
    {
        _reader = step >= 0 ? Reader::title : Reader::none;
        if (step != _title_step)
            _idle = 0;
        _title_step = step;
        _title_pushes = 0;
    }

    void pc_turn_read()
    {
        follow_title_step();
        // The player's turn comes again only after crawling back.
        if (_on_death_screen)
            crawled_back();
        choose_canvas();
        _screen = Screen::other;
        _pictures.clear();
        _texts.clear();
        if (_reader != Reader::pc_turn && _menu_pushed)
            keybind::macro_action_queue.clear();
        _menu_pushed = false;
        _reader = Reader::pc_turn;
        _idle = 0;
        if (_turn_taken)
        {
            _turn_taken = false;
            ++_turns;
            after_turn();
        }
    }

    // A map's frame is thousands of pieces, which the record of the draws
    // weighs against one another: every frame of one turn in
    // `frames_every` is looked at (the turn's own, its blows and spells,
    // every menu or prompt opened in it). Under the sanitizers a look at
    // every frame costs three and a half times the run's CPU; in the
    // optimised build a few per cent. The canvas is chosen as the turn
    // reads input.
    void choose_canvas()
    {
        if (!layout_canvas)
            return;
        const int every = std::max(_options.frames_every, 1);
        const bool look = _turns % every == 0;
        if (look != _layout_in_use.has_value())
        {
            layout_canvas->forget();
            if (look)
                _layout_in_use.emplace(*layout_canvas);
            else
                _layout_in_use.reset();
        }
    }

    /// Puts the layout canvas, which draws through the robot, in use.
    void look_through(quarn_layout::LayoutCanvas& layout)
    {
        layout_canvas = &layout;
        _layout_in_use.emplace(layout);
    }

    quarn_layout::LayoutCanvas* layout_canvas = nullptr;

    void pc_action(bool took_time)
    {
        _reader = Reader::none;
        if (took_time)
            _turn_taken = true;
    }

    void menu_read()
    {
        follow_title_step();
        // The title menu's steps read their input as menus do.
        if (_title_step >= 0)
            return;
        if (_reader != Reader::menu)
            _idle = 0;
        _reader = Reader::menu;
        see_screen();
    }

    // The window being read, from the pictures and texts drawn since the
    // last read; a read with nothing drawn keeps the window of the one
    // before.
    void see_screen()
    {
        if (_pictures.empty() && _texts.empty())
            return;
        const auto said = [&](const std::string& text) {
            return std::find(_texts.begin(), _texts.end(), text) != _texts.end();
        };
        const auto before = _screen;
        if (_pictures.count("ie_chat"))
            _screen = Screen::talk;
        else if (_pictures.count("arrow_left") && _pictures.count("arrow_right"))
            _screen = Screen::number;
        else if (said(i18n::s.get("core.ui.yes")) && said(i18n::s.get("core.ui.no")))
            _screen = Screen::yes_no;
        else if (_pictures.count("deco_board_b"))
            _screen = Screen::board;
        else if (_pictures.count("deco_inv_a"))
            _screen = Screen::inventory;
        else
            _screen = Screen::other;
        if (_screen != before)
            _idle = 0;
        _pictures.clear();
        _texts.clear();
    }

    void text_box_opened()
    {
        _text_box_open = true;
        _idle = 0;
    }
    void text_box_closed()
    {
        _text_box_open = false;
    }

    void entered_game()
    {
        _in_game = true;
    }

    int turns() const
    {
        return _turns;
    }

    // The death screen, which the game shows while the player lies dead:
    // its prompt is answered by crawling back up.
    void death_screen()
    {
        _on_death_screen = true;
        _idle = 0;
    }
    void crawled_back()
    {
        _on_death_screen = false;
        ++_deaths;
        _going_up = false;
        _detectors.player_died(_turns);
    }

    bool seeking_death() const
    {
        return _options.seek_death_at > 0 && _turns >= _options.seek_death_at && _deaths == 0;
    }

private:
    // ---- Deciding what to press ----

    void decide()
    {
        // Asked to stop while no turn passes (a menu that is never left).
        if (stop_asked != 0 && _in_game)
            _detectors.finish(_turns);
        if (_in_game && !_on_death_screen && cdata.player().state() != Character::State::alive)
            death_screen();
        ++_idle;
        if (_text_box_open)
        {
            if (_idle >= 3)
            {
                type(_title_step == main_menu::final_phase ? "Robot" : "3");
                press(Key::enter);
                _idle = 0;
            }
            return;
        }
        switch (_reader)
        {
        case Reader::title: decide_title(); break;
        case Reader::pc_turn: decide_pc_turn(); break;
        case Reader::menu:
            // The death screen's menus while the player lies dead; once it
            // lives again, what reads before its turn (a traveller's note
            // at the day's break, which takes only Enter or Escape) is
            // answered as any other menu.
            if (_on_death_screen && cdata.player().state() != Character::State::alive)
            {
                if (_idle % 6 == 0)
                    press(Key::key_a);
                break;
            }
            decide_menu();
            break;
        case Reader::none:
            // An animation, or a wait that reads keys outside the menus
            // ("more", the death screen): nudged now and then.
            if (_idle % 60 == 0)
                nudge();
            break;
        }
    }

    void push(const std::string& action)
    {
        if (_trace)
            std::fprintf(stderr, "soak: turn %d, %s reads: %s\n", _turns, reader_name(), action.c_str());
        keybind::macro_action_queue.push(action);
    }

public:
    const char* reader_name() const
    {
        switch (_reader)
        {
        case Reader::title: return "the title";
        case Reader::pc_turn: return "the turn";
        case Reader::menu: return "a menu";
        default: return "a wait";
        }
    }

private:

    // The answers to a menu the policy did not plan for: a prompt gets a
    // yes, a list its first row or a way out.
    void decide_menu()
    {
        if (_idle % 6 != 0)
            return;
        // Menus that keep leading into one another with no turn between
        // them (a shopkeeper's talk whose first answer opens the shop again,
        // whose way out leads back to the talk) are left by their way out,
        // as a player who is done would leave, and that person is not
        // talked to again on this map. Each round costs the shop's frames:
        // a few hundred rounds made a run many minutes longer.
        // A menu that the way out does not leave (a window that asks for
        // one of its choices) is answered again as any other, a round of
        // 30 answers of each by turns.
        if (++_menu_answers_without_turn == 5000)
            _detectors.no_turn_passes_in_menus(_turns);
        if (_menu_answers_without_turn > 30 && (_menu_answers_without_turn / 30) % 2 == 1)
        {
            if (_talking_to > 0)
                _talked_out.insert(_talking_to);
            _menu_pushed = true;
            push(_menu_answers_without_turn % 2 == 0 ? "cancel" : "escape");
            return;
        }
        switch (_screen)
        {
        case Screen::talk:
            if (answer_talk())
                return;
            break;
        case Screen::board: answer_board(); return;
        case Screen::inventory:
            if (answer_inventory())
                return;
            break;
        case Screen::yes_no: answer_yes_no(); return;
        case Screen::number:
            _menu_pushed = true;
            push("enter");
            return;
        default: break;
        }
        nudge();
    }

    void choose_row(int row, int rows_per_page)
    {
        _menu_pushed = true;
        const int per_page = std::max(rows_per_page, 1);
        if (row / per_page != page)
        {
            push(row / per_page > page ? "next_page" : "previous_page");
            return;
        }
        push("select_" + std::to_string(row % per_page + 1));
    }

    // A talk window: the plan's choices, best first, each taken once; a
    // window that offers none of them is left by its goodbye when the
    // robot came with a plan, and answered as any other menu when not.
    bool answer_talk()
    {
        // Talking with no errand: a choice now and then, of those that
        // lead to no errand of their own (a team to enter in the pet arena,
        // a slave to sell, a journey), else goodbye.
        if (_active.talk.empty())
        {
            static const std::set<int> no_errand{1, 10, 11, 13, 14, 16, 17, 18, 20, 23, 30, 42, 47, 54};
            std::vector<int> rows;
            int bye = -1;
            for (int row = 0; row < listmax; ++row)
            {
                if (no_errand.count(list(0, row)))
                    rows.push_back(row);
                if (list(0, row) == 0)
                    bye = row;
            }
            if (bye < 0)
                return false;
            const int row = !rows.empty() && rnd_robot(3) == 0 ? rows[rnd_robot(static_cast<int>(rows.size()))] : bye;
            _active.talk = {0};
            choose_row(row, listmax);
            return true;
        }
        for (auto want = _active.talk.begin(); want != _active.talk.end(); ++want)
            for (int row = 0; row < listmax; ++row)
                if (list(0, row) == *want)
                {
                    const int id = *want;
                    _active.talk.erase(want);
                    _errands.talked(id);
                    if (id != 0)
                        _active.talk.push_back(0);
                    choose_row(row, listmax);
                    return true;
                }
        return false;
    }

    // The quest board: the job the errands want, or none.
    void answer_board()
    {
        std::vector<int> quests;
        for (int row = 0; row < listmax; ++row)
            quests.push_back(list(0, row));
        const int row = _errands.board_choice(quests);
        _menu_pushed = true;
        if (row < 0)
        {
            push("cancel");
            return;
        }
        choose_row(row, pagesize);
    }

    // An inventory menu the plan opened: the rows it picks, those of an
    // operation that closes after one pick once; none left, the menu is
    // left.
    bool answer_inventory()
    {
        const int op = invctrl(0);
        _detectors.menu_offered(op);
        if (!_active.pick)
            return false;
        const bool once = op != static_cast<int>(InventoryOperation::put) &&
            op != static_cast<int>(InventoryOperation::take);
        if (!once || _picked[op] == 0)
            for (int row = 0; row < listmax; ++row)
            {
                const auto item = g_inv[list(0, row)];
                if (!_active.pick(item, op))
                    continue;
                if (row / std::max(pagesize, 1) == page)
                {
                    ++_picked[op];
                    _detectors.item_chosen(op, item);
                }
                choose_row(row, pagesize);
                return true;
            }
        if (_active.kind == "the income box" && op == static_cast<int>(InventoryOperation::take) && _picked[op] == 0)
            _detectors.income_box_opened(listmax);
        _menu_pushed = true;
        push("cancel");
        return true;
    }

    // A yes or no: yes, but to a warning that the act could kill at full
    // life, and to leaving a quest map before its job is done.
    void answer_yes_no()
    {
        const auto last = _detectors.last_message();
        const bool deadly = says(last, "core.action.read.book.failure_can_kill", 4) ||
            says(last, "core.action.cast.overcast_warning", 4) ||
            says(last, "core.action.cast.failure_can_kill", 4);
        const bool abandons = last.find(i18n::s.get("core.action.move.leave.abandoning_quest")) != std::string::npos;
        // A thing built in the home (its income box) stays there.
        const bool removes = says_of_a_thing(last, "core.action.pick_up.do_you_want_to_remove");
        if (deadly)
            _detectors.warned();
        press(deadly || abandons || removes ? Key::key_n : Key::key_y);
    }

    void nudge()
    {
        static const char* const answers[] = {"enter", "cancel", "select_1", "cancel", "enter", "escape"};
        const auto n = _nudges++;
        if (n % 7 == 6)
        {
            // A wait that reads the raw keys. Never a raw Escape: one
            // that reaches the player's turn opens the exit prompt.
            press(Key::enter);
            return;
        }
        _menu_pushed = true;
        push(answers[n % std::size(answers)]);
    }

    // ---- The title menu and character making ----

    static int row_of(const std::string& id)
    {
        for (int row = 0; row < listmax; ++row)
            if (listn(1, row) == id)
                return row;
        return -1;
    }

    void decide_title()
    {
        // Each step is answered once it has waited a little; a step still
        // open long after its answer is answered again.
        if (_idle < 4 || (_title_pushes > 0 && _idle < (_title_step == main_menu::final_phase ? 20 : 120)))
            return;
        _idle = 0;
        ++_title_pushes;
        namespace m = main_menu;
        switch (_title_step)
        {
        case m::title: push("select_2"); break;
        case m::select_race:
        {
            const int row = std::max(row_of(_options.race_id), 0);
            for (int p = 0; p < row / 16; ++p)
                push("next_page");
            push("select_" + std::to_string(row % 16 + 1));
            break;
        }
        case m::select_sex:
        case m::select_sex_again: push("select_1"); break;
        case m::select_class:
        case m::select_class_again:
        {
            const int row = std::max(row_of(_options.class_id), 0);
            push("select_" + std::to_string(std::min(row, 18) + 1));
            break;
        }
        case m::role_attributes:
        case m::role_attributes_again: push("select_2"); break;
        case m::select_feats:
            push("select_3");
            push("select_4");
            push("select_5");
            break;
        case m::select_alias:
        case m::select_alias_again: push("select_2"); break;
        case m::customize_appearance: push("enter"); break;
        case m::final_phase:
            // The sheet is accepted, then the prompt's own key for "yes";
            // the name box is typed into as it opens.
            if (_title_pushes % 2 == 1)
                push("cancel");
            else
                press(Key::key_a);
            break;
        default: push("cancel"); break;
        }
    }

    // ---- The player's turn ----

    struct Goal
    {
        std::string kind;
        std::set<int> cells; // x + y * 1000
        std::string then;    // the action at the goal ("" none)
    };

    static int cell_key(int x, int y)
    {
        return x + y * 1000;
    }

    // Doors the player has failed to open again and again on this map (a
    // lock too hard for it) count as walls.
    static std::map<int, int>& door_bumps()
    {
        static std::map<int, int> bumps;
        return bumps;
    }

    static bool walkable(int x, int y)
    {
        if (const auto it = door_bumps().find(cell_key(x, y)); it != door_bumps().end() && it->second > 8)
            return false;
        return walkable_for_player(x, y, false);
    }

    // The cells beside a hidden passage: where a player who cannot find
    // the way on searches the walls.
    static std::set<int> beside_hidden_paths()
    {
        std::set<int> cells;
        for (int y = 0; y < cell_data.height(); ++y)
            for (int x = 0; x < cell_data.width(); ++x)
            {
                const int feat = cell_data.at(x, y).feat_word;
                if (feat == 0 || decode_feat(feat).id != hidden_path_feat || walkable(x, y))
                    continue;
                for (const auto& d : directions)
                    if (walkable(x + d.dx, y + d.dy))
                        cells.insert(cell_key(x + d.dx, y + d.dy));
            }
        return cells;
    }

    // The first step from the player towards the nearest cell of `targets`
    // over cells the player can walk; characters are walked round, but
    // for the target cells themselves. Sets `dist` to the path's length.
    std::optional<Direction> step_towards(
        const std::set<int>& targets, int& dist, bool through_charas = false, bool targets_block = false) const
    {
        const auto& pc = cdata.player();
        const int w = cell_data.width();
        const int h = cell_data.height();
        dist = -1;
        if (w <= 0 || h <= 0 || targets.empty())
            return std::nullopt;
        std::vector<int> from(static_cast<std::size_t>(w * h), -2);
        std::deque<std::pair<int, int>> open;
        from[static_cast<std::size_t>(pc.position.x + pc.position.y * w)] = -1;
        open.emplace_back(pc.position.x, pc.position.y);
        while (!open.empty())
        {
            const auto [x, y] = open.front();
            open.pop_front();
            if (targets.count(cell_key(x, y)) && !(x == pc.position.x && y == pc.position.y))
            {
                // Walk back to the first step.
                int cx = x, cy = y, length = 0;
                while (true)
                {
                    const int prev = from[static_cast<std::size_t>(cx + cy * w)];
                    ++length;
                    if (prev < 0)
                        break;
                    const int px = prev % w, py = prev / w;
                    if (px == pc.position.x && py == pc.position.y)
                        break;
                    cx = px;
                    cy = py;
                }
                dist = length;
                for (const auto& d : directions)
                    if (pc.position.x + d.dx == cx && pc.position.y + d.dy == cy)
                        return d;
                return std::nullopt;
            }
            for (const auto& d : directions)
            {
                const int nx = x + d.dx, ny = y + d.dy;
                if (!cell_data.contains(nx, ny))
                    continue;
                auto& seen = from[static_cast<std::size_t>(nx + ny * w)];
                if (seen != -2)
                    continue;
                if (!walkable(nx, ny) && !(targets_block && targets.count(cell_key(nx, ny))))
                    continue;
                const int other = cell_data.at(nx, ny).chara_plus_one - 1;
                if (other > 0 && !through_charas && !targets.count(cell_key(nx, ny)) && distance(pc.position, {nx, ny}) <= 1)
                    continue;
                seen = x + y * w;
                open.emplace_back(nx, ny);
            }
        }
        return std::nullopt;
    }

    static std::set<int> position_set(int packed)
    {
        if (packed <= 0)
            return {};
        return {packed};
    }

    Goal current_goal()
    {
        const auto type = static_cast<MapType>(map_data.type);
        Goal goal;
        if (type == MapType::world_map)
        {
            // Where a job leads, first.
            if (const int area = _errands.wanted_area(); area > 0 && !seeking_death())
            {
                goal.kind = "where a job leads";
                goal.cells = {cell_key(area_data[area].position.x, area_data[area].position.y)};
                goal.then = "go_down";
                return goal;
            }
            // A town, then a dungeon, then a town...
            const bool want_town = _places_entered % 2 == 0 && !seeking_death();
            // Seeking death: the most dangerous dungeon in the world.
            int most_danger = 0;
            if (seeking_death())
                for (int i = 0; i < static_cast<int>(AreaData::size); ++i)
                    if (const auto& a = area_data[i]; a.id != 0 && a.outer_map == game_data.current_map &&
                        !a.is_hidden_in_world_map() && a.type >= 20)
                        most_danger = std::max(most_danger, a.danger_level);
            for (int i = 0; i < static_cast<int>(AreaData::size); ++i)
            {
                const auto& a = area_data[i];
                if (a.id == 0 || a.outer_map != game_data.current_map || a.is_hidden_in_world_map())
                    continue;
                const auto t = static_cast<MapType>(a.type);
                const bool town = t == MapType::town;
                const bool dungeon = static_cast<int>(t) >= 20;
                if (most_danger > 0 && a.danger_level < most_danger)
                    continue;
                if ((want_town && town) || (!want_town && dungeon))
                    goal.cells.insert(cell_key(a.position.x, a.position.y));
            }
            goal.kind = want_town ? "a town" : "a dungeon";
            goal.then = "go_down";
            return goal;
        }
        const bool dungeon = map_data.type >= 20;
        if (dungeon)
        {
            const int deepest = std::clamp(cdata.player().level / 2 + 2, 2, 6);
            // A player who finds no way down in a long while goes back up
            // and tries elsewhere (a door it cannot open, a way it does
            // not see); the detector of no progress sees the way up then.
            const bool lost_on_the_way_down = (_goal_kind == "the down stairs" && _turns - _goal_since > 1000) ||
                _errands.needs_travel();
            // Seeking death, a floor whose way down it does not find in a
            // while is left for another dungeon, as well.
            const bool lost_seeking_death = seeking_death() && (_going_up || _turns_on_map > 400);
            if (lost_seeking_death ||
                (!seeking_death() && (_going_up || lost_on_the_way_down || game_data.current_dungeon_level >= deepest)))
            {
                _going_up = true;
                goal.kind = "the up stairs";
                goal.cells = position_set(map_data.stair_up_pos);
                goal.then = "go_up";
            }
            else
            {
                goal.kind = "the down stairs";
                goal.cells = position_set(map_data.stair_down_pos);
                goal.then = "go_down";
            }
            if (!goal.cells.empty())
                return goal;
        }
        // A town, the home, a field: after a while there, the way out.
        if (_turns_on_map < 150 && type == MapType::town && !seeking_death() && !_errands.needs_travel())
        {
            goal.kind = "wandering";
            return goal;
        }
        if (map_data.stair_up_pos > 0 && type != MapType::town)
        {
            goal.kind = "the way up";
            goal.cells = position_set(map_data.stair_up_pos);
            goal.then = "go_up";
            return goal;
        }
        goal.kind = "the map's edge";
        const int w = cell_data.width(), h = cell_data.height();
        for (int x = 0; x < w; ++x)
        {
            goal.cells.insert(cell_key(x, 0));
            goal.cells.insert(cell_key(x, h - 1));
        }
        for (int y = 0; y < h; ++y)
        {
            goal.cells.insert(cell_key(0, y));
            goal.cells.insert(cell_key(w - 1, y));
        }
        goal.then = "";
        return goal;
    }

    Character* nearest_enemy(int within)
    {
        auto& pc = cdata.player();
        Character* best = nullptr;
        for (int i = 1; i < CData::max_chara; ++i)
        {
            auto& c = cdata[i];
            if (c.state() != Character::State::alive || !is_hostile(c))
                continue;
            if (!cell_data.contains(c.position.x, c.position.y) || !is_in_fov(c))
                continue;
            // A foe no path reaches (across a wall, a river) is left alone
            // for a while, as a player walks on rather than throw knives
            // that do nothing at it for ever.
            // One that comes next to the player is fought all the same.
            if (const auto left = _unreachable_until.find(i);
                left != _unreachable_until.end() && left->second > _turns && distance(pc.position, c.position) > 1)
                continue;
            const int d = distance(pc.position, c.position);
            if (d <= within && (!best || d < distance(pc.position, best->position)))
                best = &c;
        }
        return best;
    }

    Character* adjacent_person()
    {
        auto& pc = cdata.player();
        for (int i = 1; i < CData::max_chara; ++i)
        {
            auto& c = cdata[i];
            if (c.state() == Character::State::alive && c.relationship == 0 &&
                distance(pc.position, c.position) == 1 && !_talked_out.count(i))
                return &c;
        }
        return nullptr;
    }

    void move(const Direction& d)
    {
        const auto& pc = cdata.player();
        const int x = pc.position.x + d.dx, y = pc.position.y + d.dy;
        if (cell_data.contains(x, y) && cell_data.at(x, y).feat_word != 0 &&
            decode_feat(cell_data.at(x, y).feat_word).id == closed_door_feat)
            ++door_bumps()[cell_key(x, y)];
        // A character that is no foe and not the goal stands in the way: a
        // step into it talks, and once the game has said how, a step with
        // Shift held trades places.
        const int other = cell_data.contains(x, y) ? cell_data.at(x, y).chara_plus_one - 1 : -1;
        if (other > 0 && !is_hostile(cdata[other]) && cdata[other].relationship < 10 &&
            !_active.cells.count(cell_key(x, y)))
        {
            // Steps that leave the player where it stood: a swap that went
            // through starts the count anew.
            const bool still = _blocked_by == other && _blocked_from == pc.position;
            _blocked_turns = still ? _blocked_turns + 1 : 1;
            _blocked_by = other;
            _blocked_from = pc.position;
            if (_blocked_turns == blocked_too_long)
                _detectors.blocked(_blocked_turns, cdata[other].basename);
            if (_turns - _hint_turn <= 3)
            {
                hold({Key::shift}, 2);
                ++_shift_steps;
            }
        }
        else
            _blocked_turns = 0;
        push(d.action);
    }

    static bool food_underfoot()
    {
        const auto& pc = cdata.player();
        for (const auto& item : g_inv.ground())
            if (item->pos == pc.position)
                if (const auto* kind = kind_of(item); kind && kind->category == food_category)
                    return true;
        return false;
    }

    // A verb's menu, answered by its first row as a player in a hurry
    // would: what it offers first must be something the verb acts on.
    void use_first(const std::string& action)
    {
        _active.kind = action;
        _active.pick = [](const ItemRef&, int) { return true; };
        push(action);
    }

    static std::string goal_name(const Plan& plan)
    {
        return plan.target >= 0 ? plan.kind + " (" + cdata[plan.target].basename + ")" : plan.kind;
    }

    // Walks the plan: its action on a goal cell, else a step nearer, round
    // the characters on the way or, when they close it, into them. False
    // when the plan leads nowhere from here.
    bool follow(const Plan& plan)
    {
        const auto& pc = cdata.player();
        _active = plan;
        if (goal_name(plan) != _goal_kind)
        {
            _goal_kind = goal_name(plan);
            _best_distance = -1;
            _goal_since = _turns;
        }
        if (!plan.bump && plan.cells.count(cell_key(pc.position.x, pc.position.y)))
        {
            _goal_since = _turns;
            if (plan.then.empty())
                return false;
            push(plan.then);
            return true;
        }
        int dist = 0;
        auto step = step_towards(plan.cells, dist, false, plan.bump);
        if (!step)
            step = step_towards(plan.cells, dist, true, plan.bump);
        if (!step)
        {
            _active = Plan{};
            return false;
        }
        if (dist >= 0 && (_best_distance < 0 || dist < _best_distance))
        {
            _best_distance = dist;
            _goal_since = _turns;
        }
        move(*step);
        return true;
    }

    // The starting kit, each thing tried once for what it is: food eaten,
    // drinks drunk, books read, tools and instruments used. One a turn, on
    // the peaceful first map.
    bool try_the_kit()
    {
        if (!_kit_listed && _turns >= 3)
        {
            _kit_listed = true;
            for (const auto& item : g_inv.pc())
                if (item->body_part == 0)
                    _kit.push_back(static_cast<int>(item->id));
        }
        if (_kit.empty() || _turns > 400 || nearest_enemy(8))
            return false;
        const int kind = _kit.front();
        _kit.erase(_kit.begin());
        OptionalItemRef found;
        for (const auto& item : g_inv.pc())
            if (static_cast<int>(item->id) == kind && item->body_part == 0)
                found = item;
        if (!found)
            return false;
        const auto item = found.unwrap();
        const auto* data = kind_of(item);
        const int category = data ? data->category : 0;
        std::string action;
        if (category == food_category)
            action = "eat";
        else if (data && data->is_drinkable)
            action = "drink";
        else if (data && data->is_readable)
            action = "read";
        else if (item->function != 0 || (data && (data->is_usable || data->on_use_callback)))
            action = "use";
        if (action.empty())
            return false;
        _detectors.kit_item_tried(item);
        _active.kind = "the starting kit";
        _active.pick = [kind](const ItemRef& it, int op) {
            // A cooking tool asks for a food to cook next.
            if (op == static_cast<int>(InventoryOperation::select_food))
                return true;
            return static_cast<int>(it->id) == kind;
        };
        push(action);
        return true;
    }

    void random_move()
    {
        move(directions[rnd_robot(8)]);
    }

    // The robot's own choices draw from a generator of their own, so that
    // they do not shift the game's draws between two runs of one seed.
    int rnd_robot(int n)
    {
        _robot_seed = _robot_seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((_robot_seed >> 33) % static_cast<unsigned>(n));
    }

    void decide_pc_turn()
    {
        if (++_decisions_without_turn > 5000)
        {
            _decisions_without_turn = 0;
            _detectors.no_turn_passes(_turns, _goal_kind);
        }
        _idle = 0;
        auto& pc = cdata.player();
        _active = Plan{};
        _picked.clear();

        // The save-and-load check runs over several turns.
        if (_detectors.save_check_wants_action())
        {
            const auto action = _detectors.save_check_action();
            if (action == "quickload")
                _errands.jobs.reloaded();
            push(action);
            return;
        }

        const auto map_now = std::to_string(game_data.current_map) + "_" +
            std::to_string(game_data.current_dungeon_level);
        if (map_now != _map)
        {
            _map = map_now;
            _turns_on_map = 0;
            _best_distance = -1;
            _goal_since = _turns;
            _detectors.arrived_on_map();
            _errands.arrived_on_map();
            _talked_out.clear();
            _unreachable_until.clear();
            _fight_progress.clear();
            door_bumps().clear();
            if (map_data.type != static_cast<int>(MapType::world_map) && _was_on_world)
                ++_places_entered;
            _was_on_world = map_data.type == static_cast<int>(MapType::world_map);
            if (_was_on_world)
            {
                _given_up.clear();
                _given_up.insert(_map + ":" + std::to_string(cell_key(pc.position.x, pc.position.y)));
            }
            if (map_data.type < 20)
                _going_up = false;
        }

        if (pc.hp * 3 < pc.max_hp && carries(potion_category) && rnd_robot(2) == 0 && !seeking_death())
        {
            use_first("drink");
            return;
        }
        if (pc.nutrition < 3000 && carries(food_category))
        {
            use_first("eat");
            return;
        }
        // Starving with no food carried: what lies underfoot (a crop of
        // the harvest farm), if it is food.
        if (pc.nutrition < 1000 && food_underfoot())
        {
            use_first("eat");
            return;
        }
        // Weighed down so far that it walks no more (or hardly), the robot
        // drops things, as a player reads "Overloaded" or "Crushed" and lightens the load;
        // but a crop of the harvest it carries slowly to the delivery
        // chest, for a step still takes it there.
        bool carries_harvest = false;
        if (game_data.executing_immediate_quest_type == QuestType::harvest)
            for (const auto& item : g_inv.pc())
                carries_harvest = carries_harvest || item->own_state == 4;
        if (pc.burden_state >= 4 || (pc.burden_state == 3 && !carries_harvest))
        {
            push("drop");
            push("select_1");
            return;
        }

        auto* enemy = nearest_enemy(8);
        if (enemy)
        {
            const int d = distance(pc.position, enemy->position);
            // A foe the robot comes no nearer to in 40 turns (its path
            // leads back and forth, or between two foes it turns from one
            // to the other) is left alone for a while too, as a player
            // gives up on it and walks on.
            auto [at, first] = _fight_progress.try_emplace(enemy->index, FightProgress{d, _turns});
            auto& progress = at->second;
            if (!first && (d < progress.nearest || d <= 1))
                progress = FightProgress{d, _turns};
            else if (!first && _turns - progress.since > 40)
            {
                _unreachable_until[enemy->index] = _turns + 300;
                _fight_progress.erase(at);
                enemy = nearest_enemy(8);
            }
        }
        if (enemy)
        {
            const int d = distance(pc.position, enemy->position);
            const int roll = rnd_robot(100);
            // Seeking death, spells are cast past the mana left.
            if (roll < (seeking_death() ? 40 : 12) && (pc.mp > 5 || seeking_death()))
            {
                push("cast");
                push("select_1");
                return;
            }
            if (d > 1 && roll < 30)
            {
                push("fire");
                return;
            }
            int dist = 0;
            if (const auto step = step_towards({cell_key(enemy->position.x, enemy->position.y)}, dist))
            {
                move(*step);
                return;
            }
            if (d > 1)
                _unreachable_until[enemy->index] = _turns + 300;
            else
            {
                random_move();
                return;
            }
        }

        // Seeking death where nothing hostile comes (a peaceful floor), a
        // caster spends what mana it lacks on its first spell: the backlash
        // is a death the game plays through like any other.
        if (seeking_death() && _turns - _options.seek_death_at > 200 && carries_spell() && rnd_robot(5) == 0)
        {
            push("cast");
            push("select_1");
            return;
        }

        // What lies underfoot is picked up now and then, but not on a
        // harvest's farm: a crop stepped over on the way to the one chosen
        // would be harvested instead, and the clock spent on it.
        const auto& here = cell_data.at(pc.position.x, pc.position.y);
        if (here.shown_items != 0 && map_data.type != static_cast<int>(MapType::world_map) && pc.burden_state < 2 &&
            game_data.executing_immediate_quest_type != QuestType::harvest &&
            _last_get != pc.position.x + pc.position.y * 1000 + _turns * 1000000)
        {
            _last_get = pc.position.x + pc.position.y * 1000 + _turns * 1000000;
            if (rnd_robot(3) != 0)
            {
                push("get");
                push("select_1");
                return;
            }
        }
        if ((pc.hp * 2 < pc.max_hp || pc.sp * 4 < pc.max_sp) && rnd_robot(4) == 0 && !seeking_death())
        {
            push("rest");
            return;
        }
        const int roll = rnd_robot(1000);
        if (roll < 4 && carries(book_category))
        {
            use_first("read");
            return;
        }
        // The class's own acts now and then: a prayer, a dig into a wall.
        if (roll >= 10 && roll < 12 && !seeking_death())
        {
            push("pray");
            return;
        }
        if (roll >= 12 && roll < 15 && map_data.type >= 20)
        {
            for (const auto& d : directions)
            {
                const int x = pc.position.x + d.dx, y = pc.position.y + d.dy;
                if (cell_data.contains(x, y) && !walkable(x, y) && cell_data.at(x, y).feat_word == 0 &&
                    x > 0 && y > 0 && x < cell_data.width() - 1 && y < cell_data.height() - 1)
                {
                    push("dig");
                    push(d.action);
                    return;
                }
            }
        }
        if (roll < 7 && _turns > 20)
        {
            _detectors.start_save_check();
            push(_detectors.save_check_action());
            return;
        }
        if (roll < 9)
        {
            push("quicksave");
            return;
        }
        if (try_the_kit())
            return;
        if (auto plan = _errands.plan_here(_turns); plan && !seeking_death() &&
            map_data.type != static_cast<int>(MapType::world_map))
        {
            // A goal the robot came no nearer to in a while (a shopkeeper
            // behind a counter it cannot walk round) is left for this map.
            if (goal_name(*plan) == _goal_kind && _turns - _goal_since > 150)
            {
                _errands.give_up(*plan, _turns);
                _goal_since = _turns;
            }
            else if (follow(*plan))
                return;
        }
        if (roll < 40)
        {
            if (auto* person = adjacent_person())
            {
                // Talking: the talk menu is answered as a player would.
                _talking_to = person->index;
                for (const auto& d : directions)
                    if (pc.position.x + d.dx == person->position.x && pc.position.y + d.dy == person->position.y)
                        move(d);
                return;
            }
        }

        auto goal = current_goal();
        std::erase_if(goal.cells, [&](int cell) { return _given_up.count(_map + ":" + std::to_string(cell)) > 0; });
        if (goal.kind != _goal_kind)
        {
            _goal_kind = goal.kind;
            _best_distance = -1;
            _goal_since = _turns;
        }
        if (goal.cells.empty())
        {
            _goal_since = _turns;
            random_move();
            return;
        }
        if (goal.cells.count(cell_key(pc.position.x, pc.position.y)))
        {
            _goal_since = _turns;
            if (!goal.then.empty())
            {
                // A place that does not let the player in is given up.
                if (++_tries_here > 3)
                {
                    _given_up.insert(_map + ":" + std::to_string(cell_key(pc.position.x, pc.position.y)));
                    _tries_here = 0;
                }
                else
                {
                    push(goal.then);
                    return;
                }
            }
        }
        else
            _tries_here = 0;
        int dist = 0;
        auto step = step_towards(goal.cells, dist);
        if (!step && dist < 0)
        {
            // No way there that the player knows of: the walls beside a
            // hidden passage are searched.
            const auto search_at = beside_hidden_paths();
            if (search_at.count(cell_key(pc.position.x, pc.position.y)))
            {
                push("search");
                return;
            }
            int to_search = 0;
            if (const auto to_wall = step_towards(search_at, to_search))
            {
                move(*to_wall);
                return;
            }
        }
        if (dist >= 0 && (_best_distance < 0 || dist < _best_distance))
        {
            _best_distance = dist;
            _goal_since = _turns;
        }
        if (step && rnd_robot(10) != 0)
        {
            move(*step);
            // The edge of a town is left by walking past it.
            if (goal.then.empty() && dist <= 1)
                _goal_since = _turns;
            return;
        }
        if (!step && goal.then.empty() && goal.cells.count(cell_key(pc.position.x, pc.position.y)))
        {
            // On the edge: out past it.
            for (const auto& d : directions)
                if (!cell_data.contains(pc.position.x + d.dx, pc.position.y + d.dy))
                {
                    move(d);
                    return;
                }
        }
        random_move();
    }

    void after_turn()
    {
        for (const int quest : game_data.taken_quests)
            if (quest >= 0 && quest < 500 && quest_data[quest].type != 0 && quest_data[quest].progress != 0)
                _errands.jobs.taken(quest);
        _errands.jobs.after_turn(_turns);
        _decisions_without_turn = 0;
        _menu_answers_without_turn = 0;
        _awaits_without_turn = 0;
        _talking_to = 0;
        ++_turns_on_map;
        _detectors.after_turn(_turns, _goal_kind, _turns - _goal_since);
        if (_options.progress_every > 0 && _turns % _options.progress_every == 0)
            std::fprintf(stderr, "soak: turn %d, map %s (type %d), level %d, hp %d/%d, %ld frames, going to %s\n",
                         _turns, _map.c_str(), map_data.type, cdata.player().level, cdata.player().hp,
                         cdata.player().max_hp, _awaits, _goal_kind.c_str());
        if (_turns >= _options.turns || stop_asked != 0)
            _detectors.finish(_turns);
    }

    const SoakOptions& _options;
    Detectors& _detectors;
    Reader _reader = Reader::none;
    int _title_step = -1;
    int _title_steps_started = 0;
    int _title_pushes = 0;
    int _idle = 0;
    long _awaits = 0;
    long _awaits_without_turn = 0;
    std::optional<ui::ScopedPlatform> _layout_in_use;
    int _nudges = 0;
    bool _menu_pushed = false;
    bool _turn_taken = false;
    bool _text_box_open = false;
    bool _in_game = false;
    bool _on_death_screen = false;
    int _deaths = 0;
    int _turns = 0;
    int _turns_on_map = 0;
    int _places_entered = 0;
    bool _was_on_world = false;
    bool _going_up = false;
    std::string _map;
    std::string _goal_kind;
    int _best_distance = -1;
    int _goal_since = 0;
    long long _last_get = -1;
    int _tries_here = 0;
    std::set<std::string> _given_up;
    int _decisions_without_turn = 0;
    int _menu_answers_without_turn = 0;
    int _talking_to = 0;
    std::set<int> _talked_out;
    // Foes no path reached, by slot, with the turn until which they are
    // left alone.
    std::map<int, int> _unreachable_until;
    // For each foe fought on this map, the nearest the robot came to it
    // and since when.
    struct FightProgress
    {
        int nearest = 0;
        int since = 0;
    };
    std::map<int, FightProgress> _fight_progress;
    std::uint64_t _robot_seed = 0x5eed;
    Errands _errands;
    // The plan being followed this turn: its talk and its item picks
    // answer the menus the turn opens.
    Plan _active;
    std::map<int, int> _picked;
    Screen _screen = Screen::other;
    std::set<std::string> _pictures;
    std::vector<std::string> _texts;
    bool _kit_listed = false;
    std::vector<int> _kit;
    // The character that stands in the robot's way, for how many turns.
    static constexpr int blocked_too_long = 12;
    int _blocked_by = -1;
    int _blocked_turns = 0;
    Position _blocked_from;
    int _hint_turn = -100;
    int _shift_steps = 0;

public:
    Errands& errands()
    {
        return _errands;
    }
    void message(const std::string& text)
    {
        if (_trace_messages)
            std::fprintf(stderr, "soak: turn %d, message: %s\n", _turns, text.c_str());
        _errands.message(text);
        if (says_of_someone(text, "core.action.move.displace.how"))
            _hint_turn = _turns;
    }

private:
    // QUARN_SOAK_TRACE set: every action the robot gives is printed.
    bool _trace = std::getenv("QUARN_SOAK_TRACE") != nullptr;
    // QUARN_SOAK_MESSAGES set: every message printed is printed again.
    bool _trace_messages = std::getenv("QUARN_SOAK_MESSAGES") != nullptr;
};

// A program folder of its own, with a profile that names the language.
fs::path prepare_program_folder(const SoakOptions& options)
{
    return quarn_layout::make_program_folder(
        "quarn-soak-" + options.language,
        "soak",
        "{\n  core: {\n    language: { language: \"" + options.language +
            "\" },\n    screen: { fullscreen: \"windowed\", sound: false, music: false, heartbeat: false },\n"
            "    anime: { scroll: false, attack_anime: false, anime_wait: 0, alert_wait: 0 },\n  },\n}\n");
}

// The player's action as the robot sees it: the reader of the player's
// turn until the action, then whether it took time; an action that took
// none reads the player's input again.
std::optional<TurnResult> watched_pc_action(std::string& action)
{
    the_robot->pc_action(false);
    auto result = handle_pc_action(action);
    the_robot->pc_action(result.has_value());
    if (!result)
        the_robot->pc_turn_read();
    return result;
}

TurnResult watched_pc_turn(bool advance_time)
{
    the_robot->pc_turn_read();
    return pc_turn(advance_time, watched_pc_action);
}


} // namespace



namespace
{
std::optional<Robot> robot;

void ask_to_stop(int)
{
    stop_asked = 1;
}
}

void run_soak(const SoakOptions& options)
{
    const auto folder = prepare_program_folder(options);
    filesystem::testing::override_program_folder(folder);
    // SIGUSR1 ends a long run after the turn being played, with its
    // figures, as if its turns were done.
    std::signal(SIGUSR1, ask_to_stop);
    randomize(options.seed);

    static Detectors detectors{options, folder};
    detectors.before_exit = [] {
        the_robot = nullptr;
        robot.reset();
    };
    // Never destroyed: the program may end (the window closed, a signal)
    // while it is in use.
    static auto& layout = *new std::optional<quarn_layout::LayoutCanvas>;

    startup::stage_observer() = [&](std::string_view name) {
        if (name == "profile_init")
        {
            robot.emplace(options, detectors);
            the_robot = &*robot;
            auto& errands = the_robot->errands();
            errands.jobs.tell = options.jobs;
            detectors.on_message = [](const std::string& text) {
                if (the_robot)
                    the_robot->message(text);
            };
            detectors.report_more = [&errands] { return errands.jobs.summary() + errands.services.summary(); };
            errands.no_income_box = [] { detectors.no_income_box(); };
            errands.jobs.on_failure = [](int type, const std::string& client, const std::vector<std::string>& why) {
                detectors.job_failed(job_kind_name(type), client, why);
            };
        }
        else if (name == "main_menu_loop")
        {
            layout.emplace(*the_robot);
            the_robot->look_through(*layout);
            detectors.watch(&*layout);
            // Every frame presented is looked at.
            layout->on_redraw = [] { detectors.look_at_frame(the_robot ? the_robot->reader_name() : "start-up"); };
            // A screen that draws frame after frame without presenting
            // them through the canvas is looked at once its record grows
            // long.
            layout->on_await = [] {
                if (layout->marks.size() > 3000)
                    detectors.look_at_frame(the_robot ? the_robot->reader_name() : "start-up");
            };
        }
        else if (name == "main_loop")
        {
            the_robot->entered_game();
            detectors.entered_game();
        }
    };

    const char* argv[] = {"soak", "--profile=soak"};
    // The player's turns go through the robot, which reads them.
    const int code = start_program(2, argv, watched_pc_turn);
    detectors.program_ended(code, robot ? robot->turns() : 0);
}

} // namespace quarn_soak
