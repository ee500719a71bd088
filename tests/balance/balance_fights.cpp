#include "balance_fights.hpp"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include <boost/filesystem/operations.hpp>

#include "app/filesystem.hpp"
#include "startup/init.hpp"
#include "startup/init_stages.hpp"
#include "app/log.hpp"
#include "app/profile.hpp"
#include "app/random.hpp"
#include "config/config.hpp"
#include "database/ability_db.hpp"
#include "database/character_db.hpp"
#include "database/class_db.hpp"
#include "database/item_db.hpp"
#include "database/mapdef_db.hpp"
#include "game/activity/activity.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/character.hpp"
#include "game/draw/draw.hpp"
#include "game/seams.hpp"
#include "game/screen/screen_update.hpp"
#include "game/combat/attack.hpp"
#include "game/combat/calc_attack.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/combat/calc_skill.hpp"
#include "game/command/read.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/chara_filter.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_entry.hpp"
#include "game/turn/turn_sequence.hpp"
#include "game/state/variables.hpp"
#include "input/input_context.hpp"
#include "ui/scripted_input.hpp"
#include "media/application.hpp"
#include "text/message_log.hpp"

namespace quarn::balance
{

namespace
{

// The slot of the world's areas that holds the dungeon of the fights: the
// first of the random dungeons'.
constexpr int dungeon_slot = 450;
constexpr int category_spellbook = 54000;
constexpr int category_potion = 52000;
// The mending potions, weakest first: the one a player drinks first.
constexpr int mending_potions[] = {68, 69, 74, 75};
// The quick keys the player assigns: a spell on the first, a healing spell
// on the second, a potion on the third.
constexpr int attack_key = 0;
constexpr int heal_key = 1;
constexpr int potion_key = 2;
constexpr int inventory_drink = 8;
// A fight not over after this many player turns is lost: neither side
// gets anywhere.
constexpr int turn_bound = 400;
// Awaits the game may spend with the policy's input used up before the
// fight counts as stuck.
constexpr int idle_awaits = 200000;
const data::InstanceId race_of_the_table{"core.human"};

bool tracing()
{
    return std::getenv("QUARN_BALANCE_TRACE") != nullptr;
}

std::string last_message_line()
{
    if (message_log.size() == 0)
        return "";
    std::string text;
    for (const auto& span : message_log.line(message_log.size() - 1).spans)
        text += span.text;
    return text;
}

bool alive(const Character& c)
{
    return c.state() == Character::State::alive;
}

int chebyshev(const Position& a, const Position& b)
{
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

// Seeds the run. The game reseeds its engine from its own seed (after each
// map is drawn, for one), and the start of a game sets that seed at random.
// The game's state when the fights begin (its clock, weather, counters):
// each run starts from it, so that a fight depends on its seed alone and
// not on the fights before it.
GameData& state_at_start()
{
    static GameData state;
    return state;
}

Area& dungeon_at_start()
{
    static Area area;
    return area;
}

void seed_run(int seed)
{
    game_data = state_at_start();
    area_data[dungeon_slot] = dungeon_at_start();
    randomize(seed);
    game_data.random_seed = 1 + rnd(2000000000);
    game_data.random_seed_offset = 0;
}

void restore(Character& c)
{
    chara_clear_status_effects(c);
    c.hp = c.max_hp;
    c.mp = c.max_mp;
    c.sp = c.max_sp;
    c.activity = {};
    c.nutrition = std::max(c.nutrition, 9000);
}

void answer_windows(ScriptedInput& input);

// Reads every spellbook of the starting kit to its end, as a new player
// does before setting out: the read command, and the activity turn by turn.
void read_starting_books(Character& pc)
{
    std::vector<ItemRef> books;
    for (auto item : g_inv.for_chara(pc))
    {
        const auto* kind = the_item_db[static_cast<int>(item->id)];
        if (kind && kind->category == category_spellbook)
            books.push_back(item);
    }
    // Warned that a failed reading could kill, the player reads all the
    // same.
    ScriptedInput input{idle_awaits};
    answer_windows(input);
    for (const auto& book : books)
    {
        for (int copy = 0; copy < 5 && book->number > 0; ++copy)
        {
            pc.activity = {};
            do_read_command(pc, book);
            for (int turns = 0; pc.activity.type != 0 && alive(pc) && turns < 1000; ++turns)
            {
                pc.fov_stamp = msync;
                activity_proc(pc);
            }
            if (!alive(pc))
                return;
        }
        restore(pc);
    }
}

const AbilityData* ability(int id)
{
    return the_ability_db[id];
}

int target_kind(int id)
{
    const auto* a = ability(id);
    return a ? a->range / 1000 * 1000 : 0;
}

bool is_attack_spell(int id)
{
    const auto* a = ability(id);
    return a && a->ability_type >= 1 && a->ability_type <= 3;
}

bool is_heal_spell(int id)
{
    const auto* a = ability(id);
    return a && a->ability_type == 4;
}

// The player's quick keys, as a player sets them up on the spell list and
// in the backpack: its strongest attack spell, its first healing spell, its
// weakest mending potion.
void assign_quick_keys(const Character& pc)
{
    for (auto& v : game_data.skill_shortcuts)
        v = 0;
    int attack = 0;
    int heal = 0;
    for (int id = 400; id < 600; ++id)
    {
        if (spell(id - 400) <= 0)
            continue;
        if (is_attack_spell(id) && (attack == 0 || ability(id)->cost > ability(attack)->cost))
            attack = id;
        if (is_heal_spell(id) && heal == 0)
            heal = id;
    }
    game_data.skill_shortcuts.at(attack_key) = attack;
    game_data.skill_shortcuts.at(heal_key) = heal;
    (void)pc;
}

std::optional<int> potion_in_backpack()
{
    for (const int id : mending_potions)
    {
        for (auto item : g_inv.pc())
        {
            if (item->number > 0 && static_cast<int>(item->id) == id)
                return id;
        }
    }
    return std::nullopt;
}

// A new character of the class, as character making builds it: race and
// class, the attribute roll, the character's set-up and the starting kit,
// all in character making's mode (the kit of a new character, not a
// creature's chance pieces).
void make_new_player(const std::string& class_id, const data::InstanceId& race = race_of_the_table)
{
    auto& pc = cdata.player();
    if (alive(pc) && cell_data.contains(pc.position.x, pc.position.y))
        cell_removechara(pc.position);
    for (auto item : g_inv.for_chara(pc))
        item->remove();
    chara_delete(pc);
    allocate_and_clear_vector(spell, 200);
    allocate_and_clear_vector(spact, 61);
    allocate_and_clear_vector(trait, 500);
    const int mode_of_play = mode;
    const int made_before = cm;
    mode = 1;
    cm = 1;
    race_init_chara(pc, race);
    class_init_chara(pc, data::InstanceId{class_id});
    pc.level = 1;
    for (int i = 0; i < 8; ++i)
    {
        auto& attribute = pc.skills[10 + i];
        const int b = attribute.base_level;
        attribute.base_level = b - (b >= 2 ? rnd(b / 2 + 1) : 0);
    }
    initialize_character(pc);
    initialize_pc_character();
    mode = mode_of_play;
    cm = made_before;
    pc.set_state(Character::State::alive);
    // The player's sprite, once: the screen draws it on every map.
    static bool sprite_made = false;
    if (!sprite_made)
    {
        create_pcpic(pc, true);
        sprite_made = true;
    }
    read_starting_books(pc);
    restore(pc);
    assign_quick_keys(pc);
}

// The dungeon of the fights: a random dungeon of danger level 1, made as
// the world map makes one.
void make_dungeon()
{
    auto& a = area_data[dungeon_slot];
    const auto* definition = the_mapdef_db[data::InstanceId{"core.random_dungeon"}];
    if (!definition)
        throw std::runtime_error{"the map definition core.random_dungeon is missing"};
    area_generate_from_mapdef(a, *definition, game_data.destination_outer_map, 10, 10);
    a.type = 20;
    a.danger_level = 1;
    a.deepest_level = 6;
    a.has_been_conquered = 0;
    a.appearance = 133;
    a.tile_type = 0;
    a.visited_deepest_level = 1;
}

// Enters floor `floor` of the dungeon afresh: the map is generated, its
// creatures placed, the arrival run.
void enter_floor(int floor)
{
    game_data.current_map = dungeon_slot;
    game_data.current_dungeon_level = floor;
    mode = 0;
    levelexitby = 4;
    initialize_map();
}

// The slot of the world's areas that holds the field, the map a step off
// the road on the world map leads to.
int field_slot()
{
    for (int slot = 0; slot < static_cast<int>(AreaData::size); ++slot)
    {
        if (area_data[slot].id == 2)
            return slot;
    }
    throw std::runtime_error{"the world has no field"};
}

// Enters the field at `hour` o'clock, from a plain field tile of the world
// map, with the ambush of monsters of level `level` that a step of
// world-map travel rolled.
void enter_field(int hour, int level)
{
    game_data.date.hour = hour;
    game_data.date.minute = 0;
    game_data.current_map = field_slot();
    game_data.current_dungeon_level = 1;
    game_data.stood_world_map_tile = 0;
    encounter = 1;
    encounterlv = level;
    mode = 0;
    levelexitby = 4;
    initialize_map();
}

// Takes every creature but the player off the floor.
void clear_creatures()
{
    for (int slot = 1; slot < CData::max_chara; ++slot)
    {
        auto& c = cdata[slot];
        if (c.state() == Character::State::empty)
            continue;
        if (alive(c) && cell_data.contains(c.position.x, c.position.y))
            cell_removechara(c.position);
        chara_delete(c);
    }
}

// A free cell three to five steps from the player that it sees; nullopt
// when the floor has none.
std::optional<Position> place_in_sight(const Position& from)
{
    std::vector<Position> cells;
    for (int range : {5, 7})
    {
        for (int y = from.y - range; y <= from.y + range; ++y)
        {
            for (int x = from.x - range; x <= from.x + range; ++x)
            {
                const Position at{x, y};
                if (!cell_data.contains(x, y) || chebyshev(from, at) < 3)
                    continue;
                if (cell_blocks_movement(x, y) || cell_data.at(x, y).chara_plus_one != 0)
                    continue;
                if (!fov_los(from, at))
                    continue;
                cells.push_back(at);
            }
        }
        if (!cells.empty())
            return cells[static_cast<std::size_t>(rnd(static_cast<int>(cells.size())))];
    }
    return std::nullopt;
}

// A floor with the player and one creature of the kind in its sight; null
// when no floor drawn in a few tries had room for it.
Character* set_up_fight(int floor, int legacy_id)
{
    for (int attempt = 0; attempt < 10; ++attempt)
    {
        enter_floor(floor);
        clear_creatures();
        auto& pc = cdata.player();
        const auto at = place_in_sight(pc.position);
        if (!at)
            continue;
        map_set_chara_generation_filter();
        Character* c = chara_create(-1, legacy_id, at->x, at->y);
        if (!c || !alive(*c))
            continue;
        pc.enemy_id = 0;
        return c;
    }
    return nullptr;
}

struct Fighter
{
    FightResult result;
    int foe_slot = 0;
};

const char* direction_towards(const Position& from, const Position& to)
{
    const int dx = (to.x > from.x) - (to.x < from.x);
    const int dy = (to.y > from.y) - (to.y < from.y);
    static const char* names[3][3] = {
        {"northwest", "north", "northeast"}, {"west", "", "east"}, {"southwest", "south", "southeast"}};
    return names[dy + 1][dx + 1];
}

bool in_line(const Position& a, const Position& b)
{
    const int dx = std::abs(a.x - b.x);
    const int dy = std::abs(a.y - b.y);
    return dx == 0 || dy == 0 || dx == dy;
}

// A step towards `to` on a cell that can be entered: the straight one, else
// the one that leaves the least distance.
std::string step_towards(const Position& from, const Position& to)
{
    static const struct
    {
        const char* id;
        int dx, dy;
    } steps[] = {{"north", 0, -1}, {"northeast", 1, -1}, {"east", 1, 0}, {"southeast", 1, 1},
                 {"south", 0, 1}, {"southwest", -1, 1}, {"west", -1, 0}, {"northwest", -1, -1}};
    std::string best;
    int best_distance = INT_MAX;
    for (const auto& s : steps)
    {
        const Position next{from.x + s.dx, from.y + s.dy};
        if (!cell_data.contains(next.x, next.y) || cell_blocks_movement(next.x, next.y))
            continue;
        if (cell_data.at(next.x, next.y).chara_plus_one != 0 && next != to)
            continue;
        const int d = std::abs(next.x - to.x) + std::abs(next.y - to.y) + chebyshev(next, to) * 2;
        if (d < best_distance)
        {
            best_distance = d;
            best = s.id;
        }
    }
    return best.empty() ? "wait" : best;
}

bool can_pay(const Character& pc, int id)
{
    return id != 0 && spell(id - 400) > 0 && pc.mp >= calc_spell_cost_mp(pc, id);
}

// The player's next action, queued as input; true when it is an attack or
// a cast.
struct TracedQueue
{
    void push(const std::string& id)
    {
        if (tracing())
            std::cerr << "    action " << id << "\n";
        keybind::macro_action_queue.push(id);
    }
};

bool queue_action(Character& pc, const Character& foe)
{
    TracedQueue queue;
    const bool adjacent = chebyshev(pc.position, foe.position) <= 1;
    const bool sees = fov_los(pc.position, foe.position);
    if (pc.hp * 3 < pc.max_hp)
    {
        const int heal = game_data.skill_shortcuts.at(heal_key);
        if (can_pay(pc, heal))
        {
            queue.push("shortcut_" + std::to_string(heal_key + 1));
            if (target_kind(heal) == 8000 || target_kind(heal) == 5000)
                queue.push("wait");
            return true;
        }
        if (const auto potion = potion_in_backpack())
        {
            game_data.skill_shortcuts.at(potion_key) = inventory_drink * 10000 + *potion;
            queue.push("shortcut_" + std::to_string(potion_key + 1));
            return false;
        }
    }
    const int attack = game_data.skill_shortcuts.at(attack_key);
    if (can_pay(pc, attack) && sees)
    {
        const int kind = target_kind(attack);
        const bool aimed = kind == 5000 || kind == 8000;
        const bool fits = kind == 8000 ? adjacent : kind == 5000 ? in_line(pc.position, foe.position) : true;
        if (fits)
        {
            queue.push("shortcut_" + std::to_string(attack_key + 1));
            if (aimed)
                queue.push(direction_towards(pc.position, foe.position));
            return true;
        }
    }
    // A shot with a bow, a crossbow or a gun; a throw only without a weapon
    // in hand, whose blows do more.
    bool hand_weapon = false;
    for (const auto& slot : pc.equipment_slots)
    {
        if (slot.type == 5 && slot.equipment && slot.equipment.unwrap()->dice_x > 0)
            hand_weapon = true;
    }
    const auto ranged = can_do_ranged_attack(pc);
    const bool thrown = ranged.result == 1 && attackskill == 111;
    if (ranged.result == 1 && (!thrown || !hand_weapon) && !adjacent && sees)
    {
        queue.push("fire");
        return true;
    }
    if (adjacent)
    {
        queue.push(direction_towards(pc.position, foe.position));
        return true;
    }
    queue.push(step_towards(pc.position, foe.position));
    return false;
}

// What a new player does with a window that pops up in a fight (a random
// event, a message waiting for a key): presses Enter, which takes its first
// choice. The player's own actions come from the action queue before any
// key is read.
void answer_windows(ScriptedInput& input)
{
    for (int n = 0; n < 20000; ++n)
        input.press(snail::Key::enter);
}

// Runs the turn loop from `result` until the foe in `foe_slot` has fallen,
// the player has, or the bound is reached.
FightResult run_fight(TurnResult result, int foe_slot, int legacy_id)
{
    FightResult out;
    auto& pc = cdata.player();
    const auto foe_alive = [&] {
        const auto& c = cdata[foe_slot];
        return alive(c) && c.legacy_id == legacy_id;
    };
    keybind::macro_action_queue.clear();
    ScriptedInput input{idle_awaits};
    answer_windows(input);
    int no_advance = 0;
    bool pending_turn = false;
    bool pending_attack = false;
    try
    {
        for (int steps = 0; steps < 200000; ++steps)
        {
            if (result == TurnResult::pc_died || !alive(pc))
                break;
            if (result == TurnResult::exit_map || result == TurnResult::initialize_map ||
                result == TurnResult::finish_game)
                break;
            if (result == TurnResult::pc_turn || result == TurnResult::pc_turn_no_advance)
            {
                if (!foe_alive())
                {
                    out.won = true;
                    break;
                }
                if (out.turns >= turn_bound)
                    break;
                // An action the game refused takes no turn: after a few,
                // the player waits instead.
                no_advance = result == TurnResult::pc_turn_no_advance ? no_advance + 1 : 0;
                // The last action counts once time has passed for it.
                if (result == TurnResult::pc_turn)
                {
                    out.turns += pending_turn ? 1 : 0;
                    out.attacks += pending_attack ? 1 : 0;
                }
                pending_turn = pending_attack = false;
                keybind::macro_action_queue.clear();
                auto& foe = cdata[foe_slot];
                if (no_advance > 3)
                    keybind::macro_action_queue.push("wait");
                else
                {
                    pending_attack = queue_action(pc, foe);
                    pending_turn = true;
                    if (tracing())
                        std::cerr << "    turn " << out.turns << ": hp " << pc.hp << "/" << pc.max_hp << " mp "
                                  << pc.mp << ", foe hp " << foe.hp << "/" << foe.max_hp << " at distance "
                                  << chebyshev(pc.position, foe.position) << " (" << pc.position.x << ","
                                  << pc.position.y << " / " << foe.position.x << "," << foe.position.y
                                  << "), foe lv " << foe.level << " kind " << foe.legacy_id << " pv " << foe.pv << " protection " << calc_attack_protection(foe).value << ", frames "
                                  << input.frames_played() << " | " << last_message_line() << "\n";
                }
            }
            result = run_turn_step(result);
        }
    }
    catch (const ScriptedInput::Exhausted&)
    {
        out.stuck = true;
        out.won = false;
    }
    // The action that ended the fight.
    out.turns += pending_turn ? 1 : 0;
    out.attacks += pending_attack ? 1 : 0;
    keybind::macro_action_queue.clear();
    if (!alive(pc) || out.stuck)
        out.won = false;
    if (tracing())
        std::cerr << "  fight over: " << (out.won ? "won" : "lost") << (out.stuck ? " (stuck)" : "") << ", "
                  << out.attacks << " attacks, " << out.turns << " turns\n";
    return out;
}

// The player fights one creature of the kind on floor `floor`, as it
// stands (its life, mana, level and kit kept).
FightResult fight_with(int floor, int legacy_id)
{
    Character* foe = set_up_fight(floor, legacy_id);
    if (!foe)
        return FightResult{false, 0, 0, true};
    return run_fight(TurnResult::turn_begin, foe->index, legacy_id);
}

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const auto n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string number(double v)
{
    if (v < 0)
        return "-";
    std::ostringstream out;
    out << std::fixed << std::setprecision(v == static_cast<int>(v) ? 0 : 1) << v;
    return out.str();
}

} // namespace



void start_headless_game(const std::string& profile_id)
{
    log::Logger::instance().init();
    snail::Application::instance();
    const auto dir = profile::get_dir_for(profile_id);
    boost::filesystem::create_directories(dir);
    const auto config = dir / "config.json";
    if (!boost::filesystem::exists(config))
    {
        std::ofstream out{config.native()};
        out << "{\"core\": {\"language\": {\"language\": \"en\"}}}\n";
    }
    profile::ProfileManager::instance().init(profile_id);
    init();
    startup::set_new_game_data();
    initialize_adata();
    startup::set_game_start_data();
    init_fovlist();
    // Nobody watches: no waits, no sound.
    g_config.screen_sound = false;
    g_config.music = false;
    g_config.anime_wait = 0;
    g_config.alert_wait = 0;
    g_config.general_wait = 0;
    g_config.auto_turn_speed = "highest";
    make_dungeon();
    make_new_player(playable_classes().front());
    state_at_start() = game_data;
    dungeon_at_start() = area_data[dungeon_slot];
}

std::vector<std::string> playable_classes()
{
    std::vector<std::string> ids;
    for (const ClassData& c : class_get_available(false))
        ids.push_back(c.id.get());
    return ids;
}

std::vector<Kind> floor_creatures(int floor, int samples, int seed, int min_per_mille)
{
    seed_run(seed);
    std::map<int, int> counts;
    int total = 0;
    for (int n = 0; n < samples; ++n)
    {
        enter_floor(floor);
        for (int slot = CData::first_map_local; slot < CData::max_chara; ++slot)
        {
            const auto& c = cdata[slot];
            if (alive(c) && c.relationship <= -3)
            {
                ++counts[c.legacy_id];
                ++total;
            }
        }
    }
    std::vector<Kind> kinds;
    for (const auto& [legacy_id, count] : counts)
    {
        const int per_mille = total ? count * 1000 / total : 0;
        if (per_mille < min_per_mille)
            continue;
        Kind k;
        k.legacy_id = legacy_id;
        k.per_mille = per_mille;
        for (const auto& [id, data] : the_character_db.storage)
        {
            if (data.legacy_id == legacy_id)
            {
                k.id = id.get();
                k.level = data.level;
            }
        }
        kinds.push_back(k);
    }
    std::sort(kinds.begin(), kinds.end(), [](const Kind& a, const Kind& b) {
        return a.per_mille != b.per_mille ? a.per_mille > b.per_mille : a.legacy_id < b.legacy_id;
    });
    return kinds;
}

NewCharacter new_character(const std::string& class_id, int seed)
{
    seed_run(seed);
    make_new_player(class_id);
    const auto& pc = cdata.player();
    NewCharacter result;
    for (int id = 400; id < 600; ++id)
    {
        if (spell(id - 400) <= 0)
            continue;
        ++result.spells;
        if (is_attack_spell(id))
            ++result.attack_spells;
    }
    result.can_shoot = can_do_ranged_attack(pc).result == 1;
    for (const auto& slot : pc.equipment_slots)
    {
        if (!slot.equipment)
            continue;
        const auto& item = *slot.equipment.unwrap();
        if (slot.type == 5 && item.dice_x > 0)
            result.hand_weapon = true;
        if (slot.type == 4)
            result.body_armour = true;
        if (item.curse_state == CurseState::cursed || item.curse_state == CurseState::doomed)
            ++result.cursed_pieces;
    }
    return result;
}

FightResult fight(const std::string& class_id, int floor, int legacy_id, int seed)
{
    seed_run(seed);
    make_new_player(class_id);
    return fight_with(floor, legacy_id);
}

FightResult field_fight(
    const std::string& class_id, const std::string& race_id, int hour, int legacy_id, int seed)
{
    seed_run(seed);
    make_new_player(class_id, data::InstanceId{race_id});
    for (int attempt = 0; attempt < 10; ++attempt)
    {
        enter_field(hour, 1);
        clear_creatures();
        auto& pc = cdata.player();
        // As the ambush makes its first monsters: the level of the
        // encounter, a creature of bad quality, made where the player
        // stands (and so put beside it).
        flt(calcobjlv(1), calcfixlv(Quality::bad));
        Character* foe = chara_create(-1, legacy_id, pc.position.x, pc.position.y);
        if (!foe || !alive(*foe))
            continue;
        foe->hate = 30;
        pc.enemy_id = 0;
        return run_fight(TurnResult::turn_begin, foe->index, legacy_id);
    }
    return FightResult{false, 0, 0, true};
}

void new_character_alone(const std::string& class_id, int floor, int seed)
{
    seed_run(seed);
    make_new_player(class_id);
    enter_floor(floor);
    clear_creatures();
}

bool play(const std::vector<std::string>& actions)
{
    auto& pc = cdata.player();
    keybind::macro_action_queue.clear();
    for (const auto& a : actions)
        keybind::macro_action_queue.push(a);
    ScriptedInput input{idle_awaits / 10};
    answer_windows(input);
    auto result = TurnResult::pc_turn;
    try
    {
        for (int steps = 0; steps < 10000; ++steps)
        {
            result = run_turn_step(result);
            if (result == TurnResult::pc_died || !alive(pc))
                return false;
            if (result == TurnResult::pc_turn || result == TurnResult::pc_turn_no_advance)
                break;
        }
    }
    catch (const ScriptedInput::Exhausted&)
    {
        keybind::macro_action_queue.clear();
        return false;
    }
    keybind::macro_action_queue.clear();
    return alive(pc);
}

LevelRun level_run(const std::string& class_id, int seed, int bound)
{
    seed_run(seed);
    make_new_player(class_id);
    auto& pc = cdata.player();
    std::vector<std::vector<Kind>> kinds;
    for (int floor = 1; floor <= 3; ++floor)
        kinds.push_back(floor_creatures(floor, 6, seed * 31 + floor, 30));
    LevelRun run;
    int kills = 0;
    for (int fights = 0; kills < bound && fights < bound * 3; ++fights)
    {
        const int floor = pc.level < 2 ? 1 : 1 + kills % 3;
        const auto& pool = kinds.at(static_cast<std::size_t>(floor - 1));
        if (pool.empty())
            break;
        const auto& kind = pool[static_cast<std::size_t>(rnd(static_cast<int>(pool.size())))];
        const auto result = fight_with(floor, kind.legacy_id);
        if (result.won)
            ++kills;
        if (!alive(pc))
        {
            ++run.deaths;
            pc.set_state(Character::State::alive);
        }
        if (pc.level >= 2 && run.kills_to_level2 < 0)
            run.kills_to_level2 = kills;
        if (pc.level >= 3 && run.kills_to_level3 < 0)
        {
            run.kills_to_level3 = kills;
            break;
        }
        restore(pc);
    }
    return run;
}

Table build_table(const Options& options, std::ostream* progress)
{
    Table table;
    std::vector<std::vector<Kind>> kinds;
    for (int floor = 1; floor <= options.floors; ++floor)
        kinds.push_back(floor_creatures(floor, options.samples, options.seed * 7 + floor));
    for (const auto& class_id : playable_classes())
    {
        if (!options.only_class.empty() && class_id != options.only_class)
            continue;
        for (int floor = 1; floor <= options.floors && options.fights > 0; ++floor)
        {
            for (const auto& kind : kinds.at(static_cast<std::size_t>(floor - 1)))
            {
                std::vector<double> attacks, turns;
                int won = 0;
                for (int n = 0; n < options.fights; ++n)
                {
                    const int seed = options.seed * 1000003 + floor * 10007 + kind.legacy_id * 101 + n;
                    const auto r = fight(class_id, floor, kind.legacy_id, seed);
                    won += r.won ? 1 : 0;
                    attacks.push_back(r.attacks);
                    turns.push_back(r.turns);
                }
                FightRow row{class_id, floor, kind.id, options.fights,
                             options.fights ? 100.0 * won / options.fights : 0, median(attacks), median(turns)};
                if (progress)
                    *progress << class_id << " floor " << floor << " " << kind.id << ": " << row.won_pct << " % won, "
                              << row.median_attacks << " attacks" << std::endl;
                table.fights.push_back(row);
            }
        }
        if (options.seeds < 1)
            continue;
        std::vector<double> to2, to3;
        for (int s = 0; s < options.seeds; ++s)
        {
            const auto run = level_run(class_id, options.seed * 7919 + s, options.level_bound);
            to2.push_back(run.kills_to_level2 < 0 ? 1e9 : run.kills_to_level2);
            to3.push_back(run.kills_to_level3 < 0 ? 1e9 : run.kills_to_level3);
        }
        const auto m2 = median(to2);
        const auto m3 = median(to3);
        LevelRow row{class_id, options.seeds, m2 >= 1e9 ? -1 : m2, m3 >= 1e9 ? -1 : m3};
        if (progress)
            *progress << class_id << " kills to level 2: " << row.kills_to_level2 << ", to level 3: "
                      << row.kills_to_level3 << std::endl;
        table.levels.push_back(row);
    }
    // The game's own start-up left the mode of play; nothing more to undo.
    return table;
}

Table build_table_in_processes(const Options& options, int jobs, std::ostream* progress)
{
    std::vector<std::string> classes;
    for (const auto& class_id : playable_classes())
    {
        if (options.only_class.empty() || class_id == options.only_class)
            classes.push_back(class_id);
    }
    if (jobs <= 1 || classes.size() <= 1)
        return build_table(options, progress);
    struct Child
    {
        pid_t pid = -1;
        int out = -1;
        std::string csv;
    };
    std::vector<Child> children(classes.size());
    std::size_t next = 0;
    std::size_t running = 0;
    std::size_t done = 0;
    const auto collect = [&](Child& c) {
        char buffer[4096];
        for (ssize_t n; (n = ::read(c.out, buffer, sizeof buffer)) > 0;)
            c.csv.append(buffer, static_cast<std::size_t>(n));
        ::close(c.out);
        int status = 0;
        ::waitpid(c.pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error{"a process of the balance table failed"};
    };
    std::cout.flush();
    std::cerr.flush();
    while (done < classes.size())
    {
        while (running < static_cast<std::size_t>(jobs) && next < classes.size())
        {
            int fds[2];
            if (::pipe(fds) != 0)
                throw std::runtime_error{"no pipe for the balance table"};
            const pid_t pid = ::fork();
            if (pid < 0)
                throw std::runtime_error{"no process for the balance table"};
            if (pid == 0)
            {
                ::close(fds[0]);
                Options mine = options;
                mine.only_class = classes[next];
                const auto csv = format_csv(build_table(mine, progress));
                for (std::size_t at = 0; at < csv.size();)
                {
                    const auto n = ::write(fds[1], csv.data() + at, csv.size() - at);
                    if (n <= 0)
                        std::_Exit(1);
                    at += static_cast<std::size_t>(n);
                }
                std::cerr.flush();
                std::_Exit(0);
            }
            ::close(fds[1]);
            children[next].pid = pid;
            children[next].out = fds[0];
            ++next;
            ++running;
        }
        // The oldest running child: its output is read to the end, which
        // also waits for it.
        collect(children[done]);
        ++done;
        --running;
    }
    Table table;
    for (const auto& c : children)
    {
        auto part = parse_csv(c.csv);
        table.fights.insert(table.fights.end(), part.fights.begin(), part.fights.end());
        table.levels.insert(table.levels.end(), part.levels.begin(), part.levels.end());
    }
    return table;
}

Table parse_csv(const std::string& csv)
{
    Table table;
    std::istringstream in{csv};
    std::string line;
    std::getline(in, line);
    const auto value = [](const std::string& text) { return text == "-" ? -1.0 : std::stod(text); };
    while (std::getline(in, line))
    {
        std::vector<std::string> f;
        std::istringstream fields{line};
        for (std::string part; std::getline(fields, part, ',');)
            f.push_back(part);
        if (f.size() == 8 && f[0] == "fight")
            table.fights.push_back(
                {f[1], std::stoi(f[2]), f[3], std::stoi(f[4]), value(f[5]), value(f[6]), value(f[7])});
        else if (f.size() == 5 && f[0] == "level")
            table.levels.push_back({f[1], std::stoi(f[2]), value(f[3]), value(f[4])});
        else
            throw std::runtime_error{"not a row of the balance table: " + line};
    }
    return table;
}

std::string format_table(const Table& table, const Options& options)
{
    std::ostringstream out;
    out << "| class | floor | creature | fights | won | median attacks | median turns |\n";
    out << "|---|---:|---|---:|---:|---:|---:|\n";
    for (const auto& r : table.fights)
    {
        out << "| " << r.class_id << " | " << r.floor << " | " << r.creature << " | " << r.fights << " | "
            << number(r.won_pct) << " % | " << number(r.median_attacks) << " | " << number(r.median_turns) << " |\n";
    }
    out << "\n| class | seeds | kills to level 2 | kills to level 3 |\n|---|---:|---:|---:|\n";
    for (const auto& r : table.levels)
    {
        out << "| " << r.class_id << " | " << r.seeds << " | " << number(r.kills_to_level2) << " | "
            << number(r.kills_to_level3) << " |\n";
    }
    out << "\n" << options.fights << " fights a cell, " << options.seeds << " seeds for the levels, seed "
        << options.seed << ".\n";
    return out.str();
}

std::string format_csv(const Table& table)
{
    // One header line, the fight rows' columns; a level row has its own:
    // kind,class,seeds,kills_to_level2,kills_to_level3.
    std::ostringstream out;
    out << "kind,class,floor,creature,fights,won_pct,median_attacks,median_turns\n";
    for (const auto& r : table.fights)
        out << "fight," << r.class_id << "," << r.floor << "," << r.creature << "," << r.fights << ","
            << number(r.won_pct) << "," << number(r.median_attacks) << "," << number(r.median_turns) << "\n";
    for (const auto& r : table.levels)
        out << "level," << r.class_id << "," << r.seeds << "," << number(r.kills_to_level2) << ","
            << number(r.kills_to_level3) << "\n";
    return out.str();
}

} // namespace quarn::balance
