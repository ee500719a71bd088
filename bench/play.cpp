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
// The waits and fades that the game asks for (`await`) are not slept: the
// platform adds them up, and they are printed beside the work, which is
// all that the figures count. The goal of each figure stands beside it.
// An operation is timed from its command to the point where the player's
// turn begins (the turn step that hands the game to the player): for a map
// entry, from the command that leaves the map until the new map is ready
// and the player is to act; for a load, until the loaded map is ready. What
// the player's turn then does before it reads a key (its start-of-turn
// processing with its screen update, and the first frame of its wait for
// input) is the same at every turn: it is timed apart, as "the player's turn
// after" the operation, and printed beside it. A scrolling step is the
// exception: its figure is per frame presented and keeps every frame, those
// of the turn after it too.
//
// Each operation is set beside a floor timed in the same repetition: the
// least that the same work needs, done with the plainest code.
//   load: every file of the save folder read from disk and decoded, as the
//     run of fixed-width little-endian fields it is, into plain arrays;
//   save: the same bytes (the save folder's files) written anew, each to a
//     file of its own that is then renamed into place;
//   a map entry: the files of the map left written anew as the save's floor
//     writes (the same bytes that the entry wrote for it; nothing when the
//     map left is discarded rather than kept), then the files of the map
//     entered (its map-local files in the working folder, as its next entry
//     reads them) read and decoded so, and its cells built from the cell
//     file;
//   a step: every living character given one move on a plain grid;
//   a scrolling step: the frames it drew presented again as they stand.
// The ratio of the operation's median to its floor's is printed, by wall
// time and by processor time, with the goal where there is one.
//
// With QUARN_BENCH_PLAY_OUT=<folder> the run starts from a fixed random
// seed and leaves in that folder what the player gets from it: the save
// folder of the first save (save/) and a screenshot of the town and of the
// dungeon floor as first entered. Two builds can then be compared byte for
// byte (scripts/compare-play-output). With QUARN_BENCH_PLAY_EVERY_ENTRY=1
// as well, it keeps a screenshot of every map entered, load included, in
// every repetition (NAME-REPETITION.png), for changes that make a later
// entry differ from the first.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
#include "game/core/eobject_id_source.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/cell_ops.hpp"
#include "game/state/game_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_entry.hpp"
#include "game/turn/turn_sequence.hpp"
#include "game/state/variables.hpp"
#include "media/application.hpp"
#include "media/frame_count.hpp"
#include "media/hsp.hpp"
#include "media/renderer.hpp"
#include "media/surface.hpp"
#include "saves/save_game.hpp"
#include "ui/screen_update.hpp"
#include "ui/sdl_platform.hpp"

#include "run_length.hpp"

using namespace quarn;
using Clock = std::chrono::steady_clock;

namespace
{

// QUARN_BENCH_PLAY_REPETITIONS changes it, and QUARN_BENCH_PLAY_NO_STEPS=1
// leaves the steps out: for profiling the entries, the save and the load.
// A check run (run_length.hpp) makes one repetition of one step a map.
int repetitions = bench::full_or_check(9, 1);
int steps_a_map = bench::full_or_check(10, 1);

// The game's platform, but counting the waits instead of sleeping them, on
// a clock of its own.
class CountingAwait : public ui::SdlPlatform
{
public:
    void await(int ms) override
    {
        feed_enter();
        snail::hsp::pump_events();
        waited_ms += static_cast<std::uint64_t>(std::max(ms, 0));
        clock += static_cast<std::uint32_t>(std::max(ms, 1));
    }

    std::uint32_t now() override
    {
        return clock;
    }

    std::uint64_t waited_ms = 0;
    std::uint32_t clock = 1;
    int awaits_in_operation = 0;
    int keys_fed = 0;

private:
    // A window that waits for the player (a random event, a "more") gets
    // Enter once it has waited far longer than any animation does.
    void feed_enter()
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
};

CountingAwait driver;

// Where the operation measured reached the player's turn, on both clocks:
// set once an operation, by `run_until_player_input`.
struct TurnSplit
{
    bool reached = false;
    std::chrono::steady_clock::time_point wall{};
    double cpu_ms = 0;
    int screen_updates = 0;
    unsigned long frames = 0;
};
TurnSplit turn_split;


struct Figure
{
    std::string name;
    double goal_ms;
    // When set, the operation ends where the player's turn begins, and
    // what that turn does before it reads a key is counted in `turn`.
    struct Figure* turn = nullptr;
    std::vector<double> work_ms{};
    std::vector<double> cpu_ms{};
    std::vector<double> waits_ms{};
    // Frames presented during each run.
    std::vector<double> frames{};
    // The floor of the same work, when it has one, and the largest ratio
    // of the work to it that the goal allows (0: none).
    struct Figure* floor = nullptr;
    double floor_goal = 0;
    // The goal, in milliseconds of work per frame presented (0: none).
    double per_frame_goal_ms = 0;
    // For a floor: the files and bytes that its last run read (a save's:
    // wrote), and those that it wrote besides (a map entry's, for the map
    // left).
    std::size_t files = 0;
    std::size_t bytes = 0;
    std::size_t written_files = 0;
    std::size_t written_bytes = 0;
    // For a player's turn: its screen updates, over all its runs.
    long screen_updates = 0;
};

// The median of the values that are numbers (a floor that had nothing to
// read in a repetition leaves NaN there).
double median(std::vector<double> v)
{
    std::erase_if(v, [](double x) { return std::isnan(x); });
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

// Runs `op` once and adds its work and its waits to `figure`; with a
// `figure.turn`, the work ends where the player's turn began and the rest
// goes to the turn.
void measure(Figure& figure, const std::function<void()>& op)
{
    turn_split = {};
    driver.awaits_in_operation = 0;
    const auto waited_before = driver.waited_ms;
    const auto frames_before = snail::frames_presented();
    const double cpu_start = thread_cpu_ms();
    const auto start = Clock::now();
    op();
    const auto end = Clock::now();
    const double cpu_end = thread_cpu_ms();
    figure.frames.push_back(static_cast<double>(snail::frames_presented() - frames_before));
    const auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    if (figure.turn && turn_split.reached)
    {
        figure.work_ms.push_back(ms(start, turn_split.wall));
        figure.cpu_ms.push_back(turn_split.cpu_ms - cpu_start);
        auto& turn = *figure.turn;
        turn.work_ms.push_back(ms(turn_split.wall, end));
        turn.cpu_ms.push_back(cpu_end - turn_split.cpu_ms);
        turn.waits_ms.push_back(0);
        turn.frames.push_back(static_cast<double>(snail::frames_presented() - turn_split.frames));
        turn.screen_updates += msync - turn_split.screen_updates;
    }
    else
    {
        figure.work_ms.push_back(ms(start, end));
        figure.cpu_ms.push_back(cpu_end - cpu_start);
    }
    figure.waits_ms.push_back(static_cast<double>(driver.waited_ms - waited_before));
}

// The floors.

volatile std::int64_t floor_sink = 0;

// A whole file by open and read; throws when it cannot be read.
std::string read_whole(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error{"floor: cannot open " + path};
    struct stat st{};
    ::fstat(fd, &st);
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size())
    {
        const auto n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(done);
    return bytes;
}

// The simplest correct reader of a save file: a run of fixed-width
// little-endian fields, read as 32-bit integers into a plain array.
std::vector<std::int32_t> decode_fields(const std::string& bytes)
{
    std::vector<std::int32_t> fields(bytes.size() / 4);
    std::memcpy(fields.data(), bytes.data(), fields.size() * 4);
    return fields;
}

// One cell as stored: 44 bytes.
struct PlainCell
{
    std::int32_t chip, remembered_chip, chara_plus_one;
    std::uint64_t shown_items, remembered_items;
    std::int32_t feat_word, blood_frag, mef_plus_one, light;
};

// The cells of a cell file (width, height, a 64-bit count, the cells).
std::vector<PlainCell> build_cells(const std::string& bytes)
{
    std::vector<PlainCell> cells;
    if (bytes.size() < 16)
        return cells;
    std::uint64_t count = 0;
    std::memcpy(&count, bytes.data() + 8, 8);
    count = std::min<std::uint64_t>(count, (bytes.size() - 16) / 44);
    cells.resize(count);
    const char* p = bytes.data() + 16;
    for (auto& c : cells)
    {
        std::memcpy(&c.chip, p, 12);
        std::memcpy(&c.shown_items, p + 12, 16);
        std::memcpy(&c.feat_word, p + 28, 16);
        p += 44;
    }
    return cells;
}

// The regular files under `folder` whose name passes `keep`, sorted.
std::vector<std::string> files_under(
    const boost::filesystem::path& folder,
    const std::function<bool(const std::string&)>& keep = {})
{
    std::vector<std::string> files;
    if (!boost::filesystem::exists(folder))
        return files;
    for (const auto& entry : boost::filesystem::recursive_directory_iterator(folder))
    {
        if (entry.status().type() != boost::filesystem::regular_file)
            continue;
        if (keep && !keep(entry.path().filename().string()))
            continue;
        files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Runs `floor` once, timed into `figure`.
void measure_floor(Figure& figure, const std::function<void()>& floor)
{
    const double cpu_start = thread_cpu_ms();
    const auto start = Clock::now();
    floor();
    const auto end = Clock::now();
    figure.work_ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    figure.cpu_ms.push_back(thread_cpu_ms() - cpu_start);
    figure.waits_ms.push_back(0);
}

// Runs `floor` once, timed into `figure`; with no `files` to work on it
// leaves NaN for the repetition.
void measure_floor(Figure& figure, const std::vector<std::string>& files, const std::function<void()>& floor)
{
    if (files.empty())
    {
        figure.work_ms.push_back(std::nan(""));
        figure.cpu_ms.push_back(std::nan(""));
        figure.waits_ms.push_back(0);
        return;
    }
    figure.files = files.size();
    figure.bytes = 0;
    for (const auto& file : files)
        figure.bytes += static_cast<std::size_t>(boost::filesystem::file_size(file));
    measure_floor(figure, floor);
}

// Load: the save folder's files read and decoded.
void load_floor(const std::vector<std::string>& files)
{
    std::int64_t sum = 0;
    for (const auto& file : files)
    {
        const auto fields = decode_fields(read_whole(file));
        sum += static_cast<std::int64_t>(fields.size()) + (fields.empty() ? 0 : fields.back());
    }
    floor_sink = sum;
}

// Save: the same bytes written into `folder`, each file written whole under
// a temporary name and renamed into place.
void save_floor(const std::vector<std::pair<std::string, std::string>>& files, const std::string& folder)
{
    for (const auto& [name, bytes] : files)
    {
        const auto path = folder + "/" + name;
        const auto temporary = path + ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            throw std::runtime_error{"floor: cannot write " + temporary};
        std::size_t done = 0;
        while (done < bytes.size())
        {
            const auto n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0)
                throw std::runtime_error{"floor: cannot write " + temporary};
            done += static_cast<std::size_t>(n);
        }
        ::close(fd);
        if (::rename(temporary.c_str(), path.c_str()) != 0)
            throw std::runtime_error{"floor: cannot rename " + temporary};
    }
}

// A map entry: the files of the map `map_id` in the working folder.
std::vector<std::string> map_files(const std::string& map_id)
{
    const std::string suffix = "_" + map_id + ".s2";
    return files_under(filesystem::dirs::tmp(), [&](const std::string& name) {
        return name.size() > suffix.size() && name.ends_with(suffix);
    });
}

// A map entry: the files of the current map in the working folder read and
// decoded, and its cells built from its cell file.
void map_entry_floor(const std::vector<std::string>& files)
{
    std::int64_t sum = 0;
    const std::string cell_file = "/map_" + mid + ".s2";
    for (const auto& file : files)
    {
        const auto bytes = read_whole(file);
        if (file.ends_with(cell_file))
        {
            const auto cells = build_cells(bytes);
            sum += static_cast<std::int64_t>(cells.size()) + (cells.empty() ? 0 : cells.back().chip);
        }
        else
        {
            const auto fields = decode_fields(bytes);
            sum += static_cast<std::int64_t>(fields.size());
        }
    }
    floor_sink = sum;
}

// A step: every living character moved once on a plain grid of the map's
// size (the player's step and the NPC turns that follow it).
void step_floor(int characters, int width, int height)
{
    static std::vector<std::int32_t> grid;
    grid.assign(static_cast<std::size_t>(width) * height, 0);
    std::int64_t sum = 0;
    for (int i = 0; i < characters; ++i)
    {
        const int x = 1 + (i * 7) % std::max(width - 2, 1);
        const int y = 1 + (i * 13) % std::max(height - 2, 1);
        auto& from = grid[static_cast<std::size_t>(y) * width + x];
        auto& to = grid[static_cast<std::size_t>(y) * width + x + 1];
        if (to == 0)
        {
            to = i + 1;
            from = 0;
        }
        sum += to;
    }
    floor_sink = sum;
}

// A scrolling step: the frames it drew, presented again as they stand.
void frames_floor(int frames)
{
    for (int i = 0; i < frames; ++i)
        snail::hsp::redraw();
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

// Notes the first time in the operation that the player's turn begins.
void mark_turn_begins()
{
    if (turn_split.reached)
        return;
    turn_split.reached = true;
    turn_split.screen_updates = msync;
    turn_split.frames = snail::frames_presented();
    turn_split.cpu_ms = thread_cpu_ms();
    turn_split.wall = Clock::now();
}

// Runs turn steps from `result` until the player's input is asked for: the
// player's start-of-turn processing included, and the one frame that the
// player's turn draws before it reads a key.
void run_until_player_input(TurnResult result)
{
    for (int guard = 0; guard < 100000; ++guard)
    {
        if (result == TurnResult::pc_turn || result == TurnResult::pc_turn_no_advance)
            mark_turn_begins();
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
            update_screen();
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
                // The measurement is of the stairs, not of a fall down them:
                // every use of stairs costs the player stamina, and a weary
                // player may stumble, be hurt and wait on a "more" prompt
                // (its 19 frames more than double the entry's work). The
                // repetitions would use up the stamina that a player rests
                // back: the player takes the stairs rested.
                auto& player = cdata.player();
                player.sp = player.max_sp;
                cell_swap(player, Position{x, y});
                run_until_player_input(do_use_stairs_command(1));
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
    }
    else
    {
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
    if (f.per_frame_goal_ms > 0)
    {
        const double frames = median(f.frames);
        const double per_frame = frames > 0 ? work / frames : 0;
        std::printf(
            "%-28s %8.2f ms of work a frame presented, %.0f frames (goal: at most %.0f ms: %s)\n",
            "",
            per_frame,
            frames,
            f.per_frame_goal_ms,
            frames > 0 && per_frame <= f.per_frame_goal_ms ? "met" : "NOT MET");
    }
    if (f.floor && !f.floor->work_ms.empty())
    {
        const auto& fl = *f.floor;
        const double ratio = work / std::max(median(fl.work_ms), 1e-6);
        const double cpu_ratio = median(f.cpu_ms) / std::max(median(fl.cpu_ms), 1e-6);
        // The spread: each run against the floor timed right after it.
        double lo = 0, hi = 0;
        bool first = true;
        if (fl.work_ms.size() == f.work_ms.size())
        {
            for (std::size_t i = 0; i < f.work_ms.size(); ++i)
            {
                if (std::isnan(fl.work_ms[i]))
                    continue;
                const double r = f.work_ms[i] / std::max(fl.work_ms[i], 1e-6);
                lo = first ? r : std::min(lo, r);
                hi = first ? r : std::max(hi, r);
                first = false;
            }
        }
        std::printf(
            "%-28s %8.2fx its floor (processor: %.2fx; runs: %.2fx to %.2fx; floor %.3f ms)",
            "",
            ratio,
            cpu_ratio,
            lo,
            hi,
            median(fl.work_ms));
        // Judged on both clocks: writing files makes the floors' wall time
        // wait on the disk, which the processor time leaves out.
        if (f.floor_goal > 0)
            std::printf("; goal: at most %.0fx: %s by wall time, %s by processor time", f.floor_goal,
                        ratio <= f.floor_goal ? "met" : "NOT MET",
                        cpu_ratio <= f.floor_goal ? "met" : "NOT MET");
        std::printf("\n");
    }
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
        eobject::count_ids_from_one();
    }
    if (const char* n = std::getenv("QUARN_BENCH_PLAY_REPETITIONS"))
        repetitions = std::max(1, std::atoi(n));
    if (std::getenv("QUARN_BENCH_PLAY_NO_STEPS"))
        steps_a_map = 0;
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
    const ui::ScopedPlatform counted_waits{driver};
    init();

    // What the player sees and keeps, the first time round (or every time).
    const bool every_entry = std::getenv("QUARN_BENCH_PLAY_EVERY_ENTRY") != nullptr;
    const auto keep_screen = [&](int r, const char* name) {
        if (out_dir.empty())
            return;
        if (r == 0)
            snail::Application::instance().get_renderer()->take_screenshot().save(
                out_dir + "/" + name + ".png");
        if (every_entry)
            snail::Application::instance().get_renderer()->take_screenshot().save(
                out_dir + "/" + name + "-" + std::to_string(r) + ".png");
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
        {"save", 1000},
        {"load", 1000},
        {"entering a town", 1000},
        {"a step in the town", 2},
        {"  the same, scrolling", 1000},
        {"entering a dungeon floor", 1000},
        {"a step on the dungeon floor", 2},
        {"  the same, scrolling", 1000},
        {"taking the stairs down", 1000},
        {"entering the world map", 1000},
        {"  the player's turn after a step", 1000},
        {"  the player's turn after an entry", 1000},
        {"  the player's turn after a load", 1000},
    };
    // The floors, in the same order.
    std::vector<Figure> floors;
    for (const auto& f : figures)
        floors.push_back({"  floor: " + f.name, 1000});
    const auto index_of = [&](Figure& f) { return &f - figures.data(); };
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
    auto& step_turn = figures[10];
    auto& entry_turn = figures[11];
    auto& load_turn = figures[12];
    town_step.turn = &step_turn;
    dungeon_step.turn = &step_turn;
    for (auto* f : {&town, &dungeon, &stairs, &world})
        f->turn = &entry_turn;
    load.turn = &load_turn;
    for (auto* f : {&save, &load, &town, &dungeon, &stairs, &world})
        f->floor_goal = 3;
    for (auto* f : {&town_scrolling_step, &dungeon_scrolling_step})
        f->per_frame_goal_ms = 8;
    for (auto* f : {&save, &load, &town, &dungeon, &stairs, &world, &town_step, &dungeon_step, &town_scrolling_step, &dungeon_scrolling_step})
        f->floor = &floors[index_of(*f)];
    const auto floor_of = [&](Figure& f) -> Figure& { return floors[index_of(f)]; };
    const std::string save_floor_dir = (filesystem::dirs::exe() / "bench_play_floor").string();
    const std::string entry_floor_dir = save_floor_dir + "/entry";
    boost::filesystem::remove_all(save_floor_dir);
    boost::filesystem::create_directories(entry_floor_dir);
    // A map entry by `enter`, timed into `f`, then its floor: the files that
    // the entry wrote for the map it left written again, and the files of the
    // map entered read.
    const auto entry = [&](Figure& f, const std::function<void()>& enter) {
        const std::string left = mid;
        measure(f, enter);
        std::vector<std::pair<std::string, std::string>> written;
        for (const auto& file : map_files(left))
            written.emplace_back(boost::filesystem::path(file).filename().string(), read_whole(file));
        const auto files = map_files(mid);
        auto& floor = floor_of(f);
        measure_floor(floor, files, [&] {
            save_floor(written, entry_floor_dir);
            map_entry_floor(files);
        });
        floor.written_files = written.size();
        floor.written_bytes = 0;
        for (const auto& [name, bytes] : written)
            floor.written_bytes += bytes.size();
    };

    // A step scrolls the map view over several frames, each drawn and
    // followed by its wait: that animation is left out of the step's figure
    // (the option off) and measured on its own beside it.
    const auto steps = [&](Figure& plain, Figure& scrolling) {
        for (int s = 0; s < steps_a_map; ++s)
        {
            config_set<bool>("core.anime.scroll", false);
            measure(plain, player_step);
            const int characters = living_npcs() + 1;
            measure_floor(floor_of(plain), [&] { step_floor(characters, map_data.width, map_data.height); });
            config_set<bool>("core.anime.scroll", true);
            measure(scrolling, player_step);
            const int frames = static_cast<int>(scrolling.frames.back());
            measure_floor(floor_of(scrolling), [&] { frames_floor(frames); });
        }
    };

    constexpr int town_map = 5;
    constexpr int dungeon_map = 16;
    int town_people = 0;
    int dungeon_creatures = 0;
    for (int r = 0; r < repetitions; ++r)
    {
        entry(town, [&] { travel_to(town_map, 1); });
        town_people = living_npcs();
        keep_screen(r, "town");
        steps(town_step, town_scrolling_step);
        measure(save, [] { save_game(true, true); });
        keep_save(r);
        {
            const auto save_files = files_under(filesystem::dirs::save(playerid));
            std::vector<std::pair<std::string, std::string>> bytes;
            for (const auto& file : save_files)
                bytes.emplace_back(boost::filesystem::path(file).filename().string(), read_whole(file));
            measure_floor(floor_of(save), save_files, [&] { save_floor(bytes, save_floor_dir); });
        }
        measure(load, [] {
            load_save_data();
            run_until_player_input(initialize_map());
        });
        if (every_entry)
            keep_screen(r, "loaded");
        {
            const auto save_files = files_under(filesystem::dirs::save(playerid));
            measure_floor(floor_of(load), save_files, [&] { load_floor(save_files); });
        }

        entry(dungeon, [&] { travel_to(dungeon_map, 1); });
        // Fill the floor up to 40 creatures.
        for (int i = living_npcs(); i < 40; ++i)
        {
            flt(0, 0);
            chara_create(-1, 0, -3, 0);
        }
        dungeon_creatures = living_npcs();
        keep_screen(r, "dungeon");
        steps(dungeon_step, dungeon_scrolling_step);
        entry(stairs, take_stairs_down);
        if (every_entry)
            keep_screen(r, "stairs");
        entry(world, [&] { travel_to(4, 1); });
        if (every_entry)
            keep_screen(r, "world");
    }

    std::printf("town: %d people; dungeon floor: %d creatures; %d repetitions (steps: %d each)\n",
                town_people, dungeon_creatures, repetitions, steps_a_map);
    std::printf("windows answered with Enter: %d\n", driver.keys_fed);
    std::printf("steps: %d, of which %d did not move the player; %.1f NPC turns a step on average\n",
                steps_taken, steps_blocked, steps_taken ? static_cast<double>(npc_turns) / steps_taken : 0.0);
    for (const auto* turn : {&step_turn, &entry_turn, &load_turn})
    {
        const auto runs = static_cast<double>(std::max<std::size_t>(turn->work_ms.size(), 1));
        std::printf("%s: %.1f screen updates and %.1f frames presented a run\n",
                    turn->name.c_str() + 2, static_cast<double>(turn->screen_updates) / runs,
                    median(turn->frames));
    }
    for (const auto& f : figures)
        print(f);
    for (const auto& f : floors)
    {
        if (median(f.work_ms) <= 0)
            continue;
        print(f);
        if (f.written_files)
            std::printf("%-28s %zu files written, %.1f KiB\n", "", f.written_files, static_cast<double>(f.written_bytes) / 1024);
        if (f.files)
            std::printf("%-28s %zu files%s, %.1f KiB\n", "", f.files, f.written_files ? " read" : "",
                        static_cast<double>(f.bytes) / 1024);
    }
    boost::filesystem::remove_all(save_floor_dir);
    end_program(0);
}
