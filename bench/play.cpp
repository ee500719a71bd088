// The game as the player waits on it. The real program is started in this
// process (its start-up sequence, the core mod, a window on SDL's dummy
// video driver) and enters a game through the start-up script road (the
// debug start state); then every operation below runs through the game's
// own functions, repeated, and its median is printed:
//   a save and a load of the whole game;
//   entering a town, a dungeon floor and the world map;
//   taking the stairs down from one dungeon floor to the next;
//   one step of the player with every NPC turn that follows it, in the town
//   and on the dungeon floor.
// The waits and fades that the game asks for (`await`) are not slept: an
// await driver adds them up, and they are printed beside the work, which is
// all that the figures count. The goal of each figure stands beside it.
// The frames that the player's turn draws when it begins (its screen update
// and the first frame of its wait for input) are drawing, not turn work:
// a step's figure leaves them out and they are printed beside it; a map
// entry's figure keeps them.
//
// With QUARN_BENCH_PLAY_OUT=<folder> the run starts from a fixed random
// seed and leaves in that folder what the player gets from it: the save
// folder of the first save (save/) and a screenshot of the town and of the
// dungeon floor as first entered. Two builds can then be compared byte for
// byte (scripts/compare-play-output).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <SDL.h>
#include <boost/filesystem.hpp>

#include "app/filesystem.hpp"
#include "app/init.hpp"
#include "config/config.hpp"
#include "http/http.hpp"
#include "media/application.hpp"
#include "app/log.hpp"
#include "app/profile.hpp"
#include "app/random.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/command/command.hpp"
#include "game/command/command_steps.hpp"
#include "game/core/eobject_id_source.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/cell_ops.hpp"
#include "game/state/game_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_entry.hpp"
#include "game/seams.hpp"
#include "game/turn/turn_sequence.hpp"
#include "game/state/variables.hpp"
#include "media/hsp.hpp"
#include "saves/save_game.hpp"

using namespace quarn;
using Clock = std::chrono::steady_clock;

namespace
{

constexpr int repetitions = 9;

// Counts the waits instead of sleeping them, on a clock of its own.
class CountingAwait : public snail::hsp::AwaitDriver
{
public:
    // A window that waits for the player (a random event, a "more") gets
    // Enter once it has waited far longer than any animation does.
    void before_await(int) override
    {
        if (++awaits_in_operation % 300 != 0)
            return;
        for (const auto type : {SDL_KEYDOWN, SDL_KEYUP})
        {
            SDL_Event event{};
            event.type = type;
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.scancode = SDL_SCANCODE_RETURN;
            event.key.keysym.sym = SDLK_RETURN;
            SDL_PushEvent(&event);
        }
        ++keys_fed;
    }

    void after_await(int ms) override
    {
        waited_ms += static_cast<std::uint64_t>(std::max(ms, 0));
        clock += static_cast<std::uint32_t>(std::max(ms, 1));
    }

    std::uint32_t now() const override
    {
        return clock;
    }

    std::uint64_t waited_ms = 0;
    std::uint32_t clock = 1;
    int awaits_in_operation = 0;
    int keys_fed = 0;
};

CountingAwait driver;

// The frames drawn for the player at the start of the player's turn during
// the operation measured: the turn's own screen update, and the first frame
// of its wait for input.
double frame_ms = 0;
double frame_cpu_ms = 0;
int frames_drawn = 0;
// The frames drawn in the steps measured, over all of them.
long steps_frames = 0;


struct Figure
{
    std::string name;
    double goal_ms;
    // The frame drawn for the player's next input is counted apart, in
    // `frame`, when set.
    struct Figure* frame = nullptr;
    std::vector<double> work_ms{};
    std::vector<double> cpu_ms{};
    std::vector<double> waits_ms{};
};

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The processor time of this thread so far, in milliseconds: on a machine
// busy with other work it leaves out the time the game was not running.
double thread_cpu_ms()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Runs `draw` and adds its time to the frames'.
void draw_frame(const std::function<void()>& draw)
{
    const double cpu_start = thread_cpu_ms();
    const auto start = Clock::now();
    draw();
    frame_ms += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    frame_cpu_ms += thread_cpu_ms() - cpu_start;
    ++frames_drawn;
}

// Runs `op` once and adds its work and its waits to `figure`.
void measure(Figure& figure, const std::function<void()>& op)
{
    frame_ms = 0;
    frame_cpu_ms = 0;
    frames_drawn = 0;
    driver.awaits_in_operation = 0;
    const auto waited_before = driver.waited_ms;
    const double cpu_start = thread_cpu_ms();
    const auto start = Clock::now();
    op();
    const auto end = Clock::now();
    figure.work_ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    figure.cpu_ms.push_back(thread_cpu_ms() - cpu_start);
    if (figure.frame)
    {
        figure.work_ms.back() -= frame_ms;
        figure.cpu_ms.back() -= frame_cpu_ms;
        figure.frame->work_ms.push_back(frame_ms);
        figure.frame->cpu_ms.push_back(frame_cpu_ms);
        figure.frame->waits_ms.push_back(0);
        steps_frames += frames_drawn;
    }
    figure.waits_ms.push_back(static_cast<double>(driver.waited_ms - waited_before));
}

int living_npcs()
{
    int n = 0;
    for (int i = 1; i < CData::max_chara; ++i)
    {
        if (cdata[i].state() == Character::State::alive)
            ++n;
    }
    return n;
}

int steps_taken = 0;
int steps_blocked = 0;
long npc_turns = 0;

int npc_turns_taken()
{
    int n = 0;
    for (int i = 1; i < CData::max_chara; ++i)
    {
        if (cdata[i].state() == Character::State::alive)
            n += cdata[i].turns;
    }
    return n;
}

// Runs turn steps from `result` until the player's input is asked for: the
// player's start-of-turn processing included, and the one frame that the
// player's turn draws before it reads a key.
void run_until_player_input(TurnResult result)
{
    for (int guard = 0; guard < 100000; ++guard)
    {
        if (result == TurnResult::pc_turn)
        {
            if (const auto next = pc_turn_advance_time())
            {
                result = *next;
                continue;
            }
            result = TurnResult::pc_turn_no_advance;
        }
        if (result == TurnResult::pc_turn_no_advance)
        {
            // The player's turn draws its first waiting frame at once.
            // (seams::update_screen is timed as a frame.)
            if (const auto& draw = seams::update_screen())
                draw();
            return;
        }
        if (result == TurnResult::finish_game || result == TurnResult::pc_died)
            return;
        result = run_turn_step(result);
    }
}

// Leaves the current map for (`map`, `level`) as travel does, and enters it.
void travel_to(int map, int level)
{
    game_data.destination_map = map;
    game_data.destination_dungeon_level = level;
    levelexitby = 2;
    run_until_player_input(exit_map());
}

// Puts the player on the down stairs of the floor and takes them by the
// stairs command.
void take_stairs_down()
{
    constexpr int down_stairs = 11;
    for (int y = 0; y < map_data.height; ++y)
    {
        for (int x = 0; x < map_data.width; ++x)
        {
            if (decode_feat(cell_data.at(x, y).feat_word).id == down_stairs)
            {
                cell_swap(cdata.player(), Position{x, y});
                run_until_player_input(command_steps().do_use_stairs_command(1));
                return;
            }
        }
    }
    travel_to(game_data.current_map, game_data.current_dungeon_level + 1);
}

// One step of the player to a free neighbouring cell, then every NPC turn
// until the player's next input.
void player_step()
{
    auto& player = cdata.player();
    // The measurement is of the turn, not of a fight: the player stays whole.
    player.hp = player.max_hp;
    static int direction = 0;
    static const int dx[] = {1, 0, -1, 0};
    static const int dy[] = {0, 1, 0, -1};
    for (int tries = 0; tries < 4; ++tries, direction = (direction + 1) % 4)
    {
        const int x = player.position.x + dx[direction];
        const int y = player.position.y + dy[direction];
        if (x <= 0 || y <= 0 || x >= map_data.width - 1 || y >= map_data.height - 1)
            continue;
        if (cell_data.at(x, y).chara_plus_one != 0)
            continue;
        player.next_position = {x, y};
        const Position from = player.position;
        const int npc_turns_before = npc_turns_taken();
        run_until_player_input(do_movement_command());
        if (player.position == from)
            ++steps_blocked;
        npc_turns += npc_turns_taken() - npc_turns_before;
        ++steps_taken;
        direction = (direction + 2) % 4; // back again next time
        return;
    }
    run_until_player_input(TurnResult::turn_end);
}

void print(const Figure& f)
{
    const double work = median(f.work_ms);
    if (f.goal_ms >= 1000)
    {
        std::printf(
            "%-28s %8.2f ms of work (processor: %8.2f ms); its waits: %.0f ms\n",
            f.name.c_str(),
            work,
            median(f.cpu_ms),
            median(f.waits_ms));
        return;
    }
    std::printf(
        "%-28s %8.2f ms of work (processor: %8.2f ms; goal: at most %.0f ms: "
        "%s); waits and fades taken out: %.0f ms\n",
        f.name.c_str(),
        work,
        median(f.cpu_ms),
        f.goal_ms,
        work <= f.goal_ms ? "met" : "NOT MET",
        median(f.waits_ms));
}

} // namespace



int main()
{
    const char* out_env = std::getenv("QUARN_BENCH_PLAY_OUT");
    const std::string out_dir = out_env ? out_env : "";
    if (!out_dir.empty())
    {
        boost::filesystem::remove_all(out_dir);
        boost::filesystem::create_directories(out_dir);
        randomize(20261217);
        eobject::id_source() = [] {
            static std::uint64_t n = 0;
            ++n;
            eobject::Id id;
            for (int i = 0; i < 8; ++i)
                id.data[15 - i] = static_cast<std::uint8_t>(n >> (8 * i));
            return id;
        };
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    // A profile of its own in the program folder, with the language chosen,
    // so that the first start asks nothing.
    const std::string profile_id = "bench_play";
    const auto profile_dir = filesystem::dirs::exe() / "profile" / profile_id;
    boost::filesystem::remove_all(profile_dir);
    boost::filesystem::create_directories(profile_dir);
    std::ofstream(profile_dir.string() + "/config.json") << "{core: {language: {language: \"en\"}, game: {extra_help: false}}}\n";

    log::Logger::instance().init();
    spider::http::init();
    snail::Application::instance();
    profile::ProfileManager::instance().init(profile_id);
    snail::hsp::set_await_driver(&driver);
    init();
    // The screen update at the start of the player's turn is a frame for
    // the player, timed with the frames.
    if (auto& update = seams::update_screen())
        update = [inner = update] { draw_frame(inner); };

    // What the player sees and keeps, the first time round.
    const auto keep_screen = [&](int r, const char* name) {
        if (r == 0 && !out_dir.empty())
            command_steps().write_screenshot(out_dir + "/" + name + ".png");
    };
    const auto keep_save = [&](int r) {
        if (r == 0 && !out_dir.empty())
            lib::filesystem::copy_recursively(filesystem::dirs::save(playerid), out_dir + "/save");
    };

    // The start-up script road: the debug start state in its start area.
    mode = 6;
    initialize_game();
    run_until_player_input(TurnResult::turn_begin);

    std::vector<Figure> figures{
        {"save", 100},
        {"load", 100},
        {"entering a town", 100},
        {"a step in the town", 2},
        {"  the same, scrolling", 1000},
        {"entering a dungeon floor", 100},
        {"a step on the dungeon floor", 2},
        {"  the same, scrolling", 1000},
        {"taking the stairs down", 100},
        {"entering the world map", 100},
        {"  the frames after a step", 1000},
    };
    auto& save = figures[0];
    auto& load = figures[1];
    auto& town = figures[2];
    auto& town_step = figures[3];
    auto& town_scrolling_step = figures[4];
    auto& dungeon = figures[5];
    auto& dungeon_step = figures[6];
    auto& dungeon_scrolling_step = figures[7];
    auto& stairs = figures[8];
    auto& world = figures[9];
    auto& frame = figures[10];
    town_step.frame = &frame;
    dungeon_step.frame = &frame;
    // A step scrolls the map view over several frames, each drawn and
    // followed by its wait: that animation is left out of the step's figure
    // (the option off) and measured on its own beside it.
    const auto steps = [&](Figure& plain, Figure& scrolling) {
        for (int s = 0; s < 10; ++s)
        {
            config_set<bool>("core.anime.scroll", false);
            measure(plain, player_step);
            config_set<bool>("core.anime.scroll", true);
            measure(scrolling, player_step);
        }
    };

    constexpr int town_map = 5;
    constexpr int dungeon_map = 16;
    int town_people = 0;
    int dungeon_creatures = 0;
    for (int r = 0; r < repetitions; ++r)
    {
        measure(town, [&] { travel_to(town_map, 1); });
        town_people = living_npcs();
        keep_screen(r, "town");
        steps(town_step, town_scrolling_step);
        measure(save, [] { save_game(true, true); });
        keep_save(r);
        measure(load, [] {
            load_save_data();
            run_until_player_input(initialize_map());
        });

        measure(dungeon, [&] { travel_to(dungeon_map, 1); });
        // Fill the floor up to 40 creatures.
        for (int i = living_npcs(); i < 40; ++i)
        {
            flt(0, 0);
            chara_create(-1, 0, -3, 0);
        }
        dungeon_creatures = living_npcs();
        keep_screen(r, "dungeon");
        steps(dungeon_step, dungeon_scrolling_step);
        measure(stairs, take_stairs_down);
        measure(world, [&] { travel_to(4, 1); });
    }

    std::printf("town: %d people; dungeon floor: %d creatures; %d repetitions (steps: 10 each)\n",
                town_people, dungeon_creatures, repetitions);
    std::printf("windows answered with Enter: %d\n", driver.keys_fed);
    std::printf("steps: %d, of which %d did not move the player; %.1f NPC turns a step on average\n",
                steps_taken, steps_blocked, steps_taken ? static_cast<double>(npc_turns) / steps_taken : 0.0);
    std::printf("frames drawn at the start of the player's turn: %.1f a step\n",
                frame.work_ms.empty() ? 0.0 : static_cast<double>(steps_frames) / static_cast<double>(frame.work_ms.size()));
    for (const auto& f : figures)
        print(f);
    end_program(0);
}
