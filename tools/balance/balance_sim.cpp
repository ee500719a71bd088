#include "balance_sim.hpp"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <ostream>
#include <sstream>

#include <boost/filesystem/operations.hpp>

#include "app/filesystem.hpp"
#include "app/init.hpp"
#include "app/init_stages.hpp"
#include "app/log.hpp"
#include "app/profile.hpp"
#include "app/random.hpp"
#include "config/config.hpp"
#include "database/ability_db.hpp"
#include "database/character_db.hpp"
#include "database/class_db.hpp"
#include "database/item_db.hpp"
#include "game/activity/activity.hpp"
#include "game/ai/ai.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/character.hpp"
#include "game/draw.hpp"
#include "game/combat/attack.hpp"
#include "game/combat/calc_attack.hpp"
#include "game/combat/calc_skill.hpp"
#include "game/combat/combat_steps.hpp"
#include "game/command/read.hpp"
#include "game/command/spell_cast.hpp"
#include "game/game_data.hpp"
#include "game/inventory.hpp"
#include "game/item/randomgen.hpp"
#include "game/item.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/turn/turn_sequence.hpp"
#include "game/variables.hpp"
#include "media/application.hpp"

namespace quarn::balance
{

namespace
{

constexpr int map_size = 12;
constexpr Position player_at{5, 5};
// The creature comes into sight four cells away: a shooter or a caster
// has a few turns before it closes in, a fighter waits for it.
constexpr Position creature_at{9, 5};
constexpr int turn_cost = 10000;
// A fight that has not ended after this many actions of the player counts
// as lost: neither side can hurt the other. A caster whose mana is spent
// needs a few hundred blows of its staff to finish a slow ooze, a fight it
// wins in the game.
constexpr int action_bound = 1000;
constexpr int category_spellbook = 54000;
const data::InstanceId race_of_the_table{"core.human"};

// QUARN_BALANCE_DEBUG prints each new character, each creature and each
// fight's end; QUARN_BALANCE_TRACE also every action of a fight.
bool debugging()
{
    return std::getenv("QUARN_BALANCE_DEBUG") != nullptr;
}

bool tracing()
{
    return std::getenv("QUARN_BALANCE_TRACE") != nullptr;
}

bool alive(const Character& c)
{
    return c.state() == Character::State::alive;
}

void clear_ground()
{
    for (auto item : g_inv.ground())
        item->remove();
}

// An empty, lit dungeon floor of danger level 1 where both sides see each
// other.
void prepare_floor(int floor)
{
    for (int slot = 1; slot < CData::max_chara; ++slot)
    {
        if (cdata[slot].state() != Character::State::empty)
            chara_delete(cdata[slot]);
    }
    clear_ground();
    map_data.width = map_size;
    map_data.height = map_size;
    map_data.type = 20;
    map_data.turn_cost = turn_cost;
    map_data.current_dungeon_level = floor;
    game_data.current_dungeon_level = floor;
    cell_data.init(map_size, map_size);
}

// Starts a seeded run. The game reseeds its engine from its own seed and a
// count of reseeds (after each drawing of the map, for one), and both are
// set by the start of a game at random: a run that left them as they were
// would depend on the machine's start and on every run before it.
void seed_run(int seed)
{
    randomize(seed);
    game_data.random_seed = 1 + rnd(2000000000);
    game_data.random_seed_offset = 0;
}

void rest(Character& c)
{
    chara_clear_status_effects(c);
    c.hp = c.max_hp;
    c.mp = c.max_mp;
    c.sp = c.max_sp;
    c.activity = {};
}

// Reads every spellbook of the starting kit to the end, as a new player
// does before setting out: the real read command, turn after turn.
void read_starting_books(Character& pc)
{
    std::vector<ItemRef> books;
    for (auto item : g_inv.for_chara(pc))
    {
        const auto* kind = the_item_db[static_cast<int>(item->id)];
        if (kind && kind->category == category_spellbook)
            books.push_back(item);
    }
    for (const auto& book : books)
    {
        for (int copy = 0; copy < 5 && book->number > 0; ++copy)
        {
            pc.activity = {};
            do_read_command(pc, book);
            // The activity goes on turn after turn, as the turn loop runs it.
            for (int turns = 0; pc.activity.type != 0 && alive(pc) && turns < 1000; ++turns)
            {
                pc.fov_stamp = msync;
                activity_proc(pc);
            }
            if (!alive(pc))
                return;
            // Every copy is read, as a player would: a failed reading
            // teaches nothing, and each one that succeeds adds to the
            // spell's stock.
        }
        rest(pc);
    }
    prepare_floor(1);
    cell_setchara(pc, player_at.x, player_at.y);
}

void describe(const Character& pc)
{
    std::cerr << "player " << pc.class_.get() << " hp " << pc.max_hp << " mp " << pc.max_mp << " pv " << pc.pv
              << " dv " << pc.dv << " speed " << pc.current_speed << " attributes";
    for (int i = 10; i < 18; ++i)
        std::cerr << " " << pc.skills.level(i);
    std::cerr << "\n  kit:";
    for (auto item : g_inv.for_chara(pc))
        std::cerr << " " << static_cast<int>(item->id) << (item->body_part ? "*" : "") << "(" << item->dice_x << "d"
                  << item->dice_y << " skill " << item->skill << " lv " << pc.skills.level(item->skill) << ")";
    std::cerr << "\n  spells:";
    for (int i = 0; i < 200; ++i)
        if (spell(i) > 0)
            std::cerr << " " << 400 + i << " x" << spell(i) << " (" << calc_spell_success_rate(pc, 400 + i) << "%)";
    std::cerr << "\n";
}

void describe_foe(const Character& c)
{
    // The protection takes its value's percent off a blow, then its dice.
    const auto protection = calc_attack_protection(c);
    std::cerr << "foe " << c.legacy_id << " lv " << c.level << " quality " << static_cast<int>(c.quality) << " hp "
              << c.max_hp << " pv " << c.pv << " dv " << c.dv << " speed " << c.current_speed << " evasion skill "
              << c.skills.level(173) << " protection " << protection.value << " (" << protection.dice_count << "d"
              << protection.dice_faces << ")\n";
}

// A new player of the class, as character making builds it: the race and
// class, rolled attributes, the character's set-up and the starting kit.
void make_new_player(const std::string& class_id)
{
    auto& pc = cdata.player();
    if (alive(pc))
        cell_removechara(pc.position);
    for (auto item : g_inv.for_chara(pc))
        item->remove();
    chara_delete(pc);
    allocate_and_clear_vector(spell, 200);
    allocate_and_clear_vector(spact, 61);
    allocate_and_clear_vector(trait, 500);
    // Character making runs in its own mode, as the new-game menu sets it
    // for the character being made: the starting kit is of the plainest
    // material, never cursed, and holds every piece of the class's set
    // (armour and all). In the mode of play a new character would get the
    // kit of a creature of the dungeon: a third of the pieces, a weapon
    // of any material (a cloth dagger of 1d2 that hurts nothing) and now
    // and then a cursed one.
    const int mode_of_play = mode;
    const int made_before = cm;
    mode = 1;
    cm = 1;
    race_init_chara(pc, race_of_the_table);
    class_init_chara(pc, data::InstanceId{class_id});
    pc.level = 1;
    // The attribute roll of character making.
    for (int i = 0; i < 8; ++i)
    {
        auto& ability = pc.skills[10 + i];
        const int b = ability.base_level;
        ability.base_level = b - (b >= 2 ? rnd(b / 2 + 1) : 0);
    }
    initialize_character(pc);
    initialize_pc_character();
    mode = mode_of_play;
    cm = made_before;
    // The player's sprite, once (a screen update, a teleport, draws it); the
    // start-up makes the first player, so that no run draws for it.
    static bool sprite_made = false;
    if (!sprite_made)
    {
        create_pcpic(pc, true);
        sprite_made = true;
    }
    pc.position = player_at;
    cell_setchara(pc, player_at.x, player_at.y);
    read_starting_books(pc);
    rest(pc);
    if (debugging())
        describe(pc);
}

Character* make_creature(int legacy_id)
{
    // The level and quality a floor draws for the creatures it makes.
    flt(0, 0);
    Character* c = chara_create(-1, legacy_id, creature_at.x, creature_at.y);
    if (!c)
        return nullptr;
    // One on one: the creature fights, whatever its mood on a floor.
    c->relationship = -3;
    c->enemy_id = 0;
    c->hate = 30;
    c->fov_stamp = msync;
    if (debugging())
        describe_foe(*c);
    return c;
}

const AbilityData* ability(int id)
{
    return the_ability_db[id];
}

bool can_cast(const Character& pc, int id)
{
    return spell(id - 400) > 0 && pc.mp >= calc_spell_cost_mp(pc, id);
}

// The spell the player casts now: a heal when below a third of its life,
// else the strongest attack spell it can pay for; 0 for none.
int spell_to_cast(const Character& pc)
{
    int heal = 0;
    int attack = 0;
    for (int id = 400; id < 600; ++id)
    {
        if (!can_cast(pc, id))
            continue;
        const auto* a = ability(id);
        if (!a)
            continue;
        if (a->ability_type == 4 && heal == 0)
            heal = id;
        if ((a->ability_type == 1 || a->ability_type == 2 || a->ability_type == 3) &&
            (attack == 0 || a->cost > ability(attack)->cost))
            attack = id;
    }
    if (heal != 0 && pc.hp * 3 < pc.max_hp)
        return heal;
    return attack;
}

void player_acts(Character& pc, Character& foe)
{
    pc.enemy_id = foe.index;
    foe.fov_stamp = msync;
    tlocx = foe.position.x;
    tlocy = foe.position.y;
    if (const int id = spell_to_cast(pc))
    {
        efid = id;
        const int mp_before = pc.mp;
        const int foe_hp_before = foe.hp;
        const bool cast = do_cast_command() == TurnResult::turn_end;
        if (tracing())
            std::cerr << "    cast " << id << (cast ? "" : " (not cast)") << ": mp " << mp_before << " -> " << pc.mp
                      << ", foe hp " << foe_hp_before << " -> " << foe.hp << "\n";
        // A cast that does not go through (a foe out of sight or reach)
        // takes no turn, and the player walks up or strikes instead, as a
        // player does: trying again and again, it would stand there while
        // a foe that keeps its place never comes to it.
        if (cast)
            return;
    }
    const int dx = foe.position.x - pc.position.x;
    const int dy = foe.position.y - pc.position.y;
    const bool adjacent = std::abs(dx) <= 1 && std::abs(dy) <= 1;
    // A blow when the foe is next to it and it holds a hand weapon; a shot
    // with a bow or a crossbow otherwise (a throw only without a weapon in
    // hand); else a step towards the foe.
    bool hand_weapon = false;
    for (const auto& slot : pc.equipment_slots)
    {
        if (slot.type == 5 && slot.equipment && slot.equipment.unwrap()->dice_x > 0)
            hand_weapon = true;
    }
    if (adjacent && hand_weapon)
    {
        if (tracing())
            std::cerr << "    blow: hp " << pc.hp << "/" << pc.max_hp << " mp " << pc.mp << "/" << pc.max_mp
                      << ", foe hp " << foe.hp;
        const int foe_hp = foe.hp;
        try_to_melee_attack(pc, foe);
        if (tracing())
            std::cerr << " -> " << foe.hp << " (" << foe_hp - foe.hp << ")\n";
        return;
    }
    const auto ranged = can_do_ranged_attack(pc);
    const bool thrown = ranged.result == 1 && attackskill == 111;
    if (ranged.result == 1 && (!thrown || !hand_weapon))
    {
        do_ranged_attack(pc, foe, ranged.weapon, ranged.ammo);
        return;
    }
    if (adjacent)
    {
        try_to_melee_attack(pc, foe);
        return;
    }
    // A step towards the foe on the open floor.
    const Position next{pc.position.x + (dx > 0) - (dx < 0), pc.position.y + (dy > 0) - (dy < 0)};
    if (cell_data.at(next.x, next.y).chara_plus_one == 0)
    {
        cell_removechara(pc.position);
        pc.position = next;
        cell_setchara(pc, next.x, next.y);
    }
}

// One fight to the end; true when the player won. The player and the
// creature must stand on the floor.
bool fight(Character& pc, Character& foe)
{
    pc.energy = 0;
    foe.energy = 0;
    int actions = 0;
    while (alive(pc) && alive(foe) && actions < action_bound)
    {
        // The turn loop's gauge: fill until the player's turn comes.
        const int player_speed = effective_speed(pc);
        const int fills = (turn_cost - pc.energy) / player_speed + 1;
        pc.energy += fills * player_speed;
        foe.energy += fills * effective_speed(foe);
        for (Character* c : {&pc, &foe})
        {
            while (c->energy >= turn_cost && alive(pc) && alive(foe))
            {
                c->energy -= turn_cost;
                if (c->is_player())
                {
                    ++actions;
                    player_acts(pc, foe);
                }
                else
                {
                    foe.fov_stamp = msync;
                    foe.enemy_id = 0;
                    const int pc_hp = pc.hp;
                    const int foe_hp = foe.hp;
                    npc_turn(foe);
                    if (tracing())
                        std::cerr << "    foe turn: player hp " << pc_hp << " -> " << pc.hp << ", foe hp " << foe_hp
                                  << " -> " << foe.hp << "\n";
                }
                break;
            }
        }
    }
    if (debugging())
        std::cerr << "  fight: " << actions << " actions, player hp " << pc.hp << "/" << pc.max_hp << " mp " << pc.mp << "/"
                  << pc.max_mp << " at "
                  << pc.position.x << "," << pc.position.y << ", foe hp " << foe.hp << "/" << foe.max_hp << " at "
                  << foe.position.x << "," << foe.position.y << "\n";
    return alive(pc) && !alive(foe);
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
    auto& stages = startup::stages();
    stages.set_new_game_data();
    stages.initialize_adata();
    stages.set_game_start_data();
    stages.init_fovlist();
    // No waits, no sound and no sprite of the player: the fights are not
    // watched.
    g_config.screen_sound = false;
    g_config.music = false;
    combat_steps().create_pcpic = [](Character&, bool) {};
    g_config.anime_wait = 0;
    g_config.alert_wait = 0;
    g_config.general_wait = 0;
    // Reading a book takes turns; the fastest auto-turn speed does not draw
    // each of them.
    g_config.auto_turn_speed = "highest";
    g_config.skip_overcasting_warning = true;
    cast_steps().yes_no = [] { return true; };
    cast_steps().ask_direction = [] { return true; };
    game_data.current_map = 3;
    prepare_floor(1);
    make_new_player(playable_classes().front());
    prepare_floor(1);
}

std::vector<std::string> playable_classes()
{
    std::vector<std::string> ids;
    for (const ClassData& c : class_get_available(false))
        ids.push_back(c.id.get());
    return ids;
}

std::vector<Creature> creatures_up_to_level(int level)
{
    std::vector<Creature> found;
    for (const auto& [id, c] : the_character_db.storage)
    {
        if (c.fltselect == 0 && c.rarity > 0 && c.level <= level)
            found.push_back({c.legacy_id, id.get(), c.level});
    }
    std::sort(found.begin(), found.end(), [](const Creature& a, const Creature& b) {
        return a.level != b.level ? a.level < b.level : a.legacy_id < b.legacy_id;
    });
    return found;
}

NewCharacter new_character(const std::string& class_id, int seed)
{
    seed_run(seed);
    prepare_floor(1);
    make_new_player(class_id);
    const auto& pc = cdata.player();
    NewCharacter result;
    for (int id = 400; id < 600; ++id)
    {
        if (spell(id - 400) <= 0)
            continue;
        ++result.spells;
        if (const auto* a = ability(id); a && a->ability_type >= 1 && a->ability_type <= 3)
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

double won_share(const std::string& class_id, int creature_legacy_id, int fights, int seed)
{
    seed_run(seed);
    int won = 0;
    for (int n = 0; n < fights; ++n)
    {
        prepare_floor(1);
        make_new_player(class_id);
        Character* foe = make_creature(creature_legacy_id);
        if (!foe)
            continue;
        if (fight(cdata.player(), *foe))
            ++won;
    }
    prepare_floor(1);
    return fights > 0 ? static_cast<double>(won) / fights : 0.0;
}

int kills_to_level_two(const std::string& class_id, int seed, int bound)
{
    seed_run(seed);
    const auto creatures = creatures_up_to_level(1);
    if (creatures.empty())
        return -1;
    prepare_floor(1);
    make_new_player(class_id);
    auto& pc = cdata.player();
    for (int kills = 0; kills < bound;)
    {
        Character* foe =
            make_creature(creatures[static_cast<std::size_t>(rnd(static_cast<int>(creatures.size())))].legacy_id);
        if (!foe)
            return -1;
        if (!fight(pc, *foe))
            return -1;
        ++kills;
        if (debugging())
        {
            std::cerr << "  kill " << kills << ": experience " << pc.experience << "/" << pc.required_experience
                      << ", spells";
            for (int i = 0; i < 200; ++i)
                if (spell(i) > 0)
                    std::cerr << " " << 400 + i << " x" << spell(i) << " (mp " << calc_spell_cost_mp(pc, 400 + i) << ")";
            std::cerr << "\n";
        }
        if (pc.experience >= pc.required_experience)
            return kills;
        clear_ground();
        rest(pc);
    }
    return -1;
}

KillsToLevelTwo kills_to_level_two_runs(const std::string& class_id, int seed, int runs)
{
    KillsToLevelTwo result;
    for (int run = 0; run < runs; ++run)
        result.runs.push_back(kills_to_level_two(class_id, seed + run));
    // The runs that did not get there count as the most kills.
    std::sort(result.runs.begin(), result.runs.end(), [](int a, int b) {
        return (a < 0 ? INT_MAX : a) < (b < 0 ? INT_MAX : b);
    });
    if (!result.runs.empty())
        result.median = result.runs[result.runs.size() / 2];
    return result;
}

Table build_table(int fights, int seed, int level_runs, std::ostream* progress)
{
    Table table;
    table.fights = fights;
    table.creatures = creatures_up_to_level(3);
    const char* only = std::getenv("QUARN_BALANCE_CLASS");
    for (const auto& class_id : playable_classes())
    {
        if (only && class_id != only)
            continue;
        ClassRow row;
        row.class_id = class_id;
        for (const auto& c : table.creatures)
        {
            row.won.push_back(won_share(class_id, c.legacy_id, fights, seed + c.legacy_id));
            if (progress)
                *progress << class_id << " against " << c.id << ": " << row.won.back() << std::endl;
        }
        auto kills = kills_to_level_two_runs(class_id, seed + 1000, level_runs);
        row.kills_to_level_two = kills.median;
        row.kills_of_runs = std::move(kills.runs);
        if (progress)
        {
            *progress << class_id << " kills to level 2:";
            for (const int k : row.kills_of_runs)
                *progress << " " << k;
            *progress << std::endl;
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::string format_table(const Table& table)
{
    const auto percent = [](double share) { return std::to_string(static_cast<int>(share * 100 + 0.5)) + " %"; };
    const auto kills = [](int k) { return k < 0 ? std::string{"not reached"} : std::to_string(k); };
    std::ostringstream out;
    out << "| class (level 1) |";
    for (const auto& c : table.creatures)
        out << " " << c.id << " (lv " << c.level << ") |";
    out << " floor 1 | floors 2–3 | kills to level 2 | runs |\n|---|";
    for (std::size_t i = 0; i < table.creatures.size() + 3; ++i)
        out << "---:|";
    out << "---|\n";
    for (const auto& row : table.rows)
    {
        out << "| " << row.class_id << " |";
        double floor1 = 0, deeper = 0;
        int floor1_cells = 0, deeper_cells = 0;
        for (std::size_t i = 0; i < row.won.size(); ++i)
        {
            out << " " << percent(row.won[i]) << " |";
            const bool first_floor = i < table.creatures.size() && table.creatures[i].level <= 1;
            (first_floor ? floor1 : deeper) += row.won[i];
            ++(first_floor ? floor1_cells : deeper_cells);
        }
        out << " " << (floor1_cells ? percent(floor1 / floor1_cells) : "-") << " |";
        out << " " << (deeper_cells ? percent(deeper / deeper_cells) : "-") << " |";
        out << " " << kills(row.kills_to_level_two) << " |";
        for (std::size_t i = 0; i < row.kills_of_runs.size(); ++i)
            out << (i ? ", " : " ") << kills(row.kills_of_runs[i]);
        out << " |\n";
    }
    return out.str();
}

} // namespace quarn::balance
