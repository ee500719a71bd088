// The dungeons whose floors are random but for their deepest floor or a few
// special floors, and the pet arena, where the allies sent in fight a group
// drawn for the match.

#include "app/log.hpp"
#include "app/random.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/character.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/state/game_data.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "game/mapgen/fixed_places.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/mapgen/player_placement.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/state/variables.hpp"

namespace quarn
{

namespace
{

constexpr int fixed_dungeon_boss_bgm = 66;
constexpr int pyramid_bgm = 61;
constexpr int pet_arena_bgm = 81;
constexpr int guardian_event = 29;
constexpr int endless_dungeon = 42;

// The test is for equality, so only the level that matches the area's deepest_level counts. The
// instance number doubles as the index into area_data.
bool on_deepest_floor(int instance)
{
    return game_data.current_dungeon_level == area_data[instance].deepest_level;
}

void build_boss_floor(const char* file)
{
    map_initcustom(file);
    map_data.max_crowd_density = 0;
    map_data.bgm = fixed_dungeon_boss_bgm;
    map_placeplayer();
}

// Runs after the random floor exists, since the leader needs a cell on it. Off the deepest floor,
// or once novice_knight is above 1, nothing is added.
void add_novice_knight_group(int instance)
{
    if (!on_deepest_floor(instance) || game_data.novice_knight > 1)
        return;
    flt(0, 0);
    const Character* leader = fixed_place_chara(242, -3, 0);
    // The followers are placed around the leader's cell, so without a leader the whole group is
    // dropped.
    if (!leader)
        return;
    const Position at = leader->position;
    auto follow = [&at](int legacy_id) {
        flt(0, 0);
        fixed_place_chara(legacy_id, at.x, at.y);
    };
    for (int n = 0; n < 5; ++n)
        follow(240);
    // Each round asks for two followers, so this adds up to 20 to the five above, 26 characters
    // with the leader.
    for (int n = 0; n < 10; ++n)
    {
        follow(238);
        follow(237);
    }
}

void add_minotaur_king(int instance)
{
    if (!on_deepest_floor(instance) || game_data.minotaur_king > 1)
        return;
    flt(0, 0);
    fixed_place_chara(300, -3, 0);
}

void build_pyramid_floor(int level)
{
    if (level == 20)
    {
        map_initcustom("sqPyramid");
        map_data.max_crowd_density = 40;
        map_data.bgm = pyramid_bgm;
        map_placeplayer();
        // The density of 40 gives 41 creation attempts. The player is placed first, and an attempt
        // that yields nobody is not repeated.
        fixed_place_filtered_population(map_data.max_crowd_density + 1);
    }
    else if (level == 21)
    {
        map_initcustom("sqPyramid2");
        map_data.max_crowd_density = 0;
        map_data.bgm = pyramid_bgm;
        map_placeplayer();
    }
}

// A sealed level of 0 means not chosen yet. With danger_level 50 the first visit fixes it at 54:
// on level 53 the area is marked unconquered, while on 54 or deeper the guardian event is queued
// instead.
void mark_guardian_floor(int instance)
{
    auto& area = area_data[instance];
    if (game_data.void_sealed_level == 0)
        game_data.void_sealed_level = area.danger_level + 4;
    if (game_data.current_dungeon_level < game_data.void_sealed_level)
        area.has_been_conquered = 0;
    else
        event_add(guardian_event, 0, 0);
}

// The pet arena's draw keeps drawing until enough opponents are placed;
// past this many tries the match goes on with those placed.
constexpr int max_pet_arena_draws = 200;

void build_pet_arena()
{
    map_initcustom("arena_2");
    map_data.max_crowd_density = 0;
    map_data.bgm = pet_arena_bgm;
    for (int i = 1; i < 16; ++i)
    {
        auto& ally = cdata[i];
        // A blank slot stays blank: giving it a state would bring an empty
        // record to life.
        if (ally.state() == Character::State::empty)
            continue;
        // Allies picked in followerin take part; the others are put out of play as pet_dead with
        // their position reset.
        if (followerin(i) != 0)
        {
            ally.set_state(Character::State::alive);
        }
        else
        {
            ally.set_state(Character::State::pet_dead);
            ally.position = Position{0, 0};
        }
    }
    map_placeplayer();
    petarenawin = 0;
    // These slots mean something else in build_arena, where arenaop(1) is a creature id or a level
    // limit; here it is the number of opponents.
    const int kind = arenaop(0);
    const int wanted = arenaop(1);
    const int level = arenaop(2);
    int placed = 0;
    int draws = 0;
    // The count goes up in the loop header, so failed and rejected draws use up tries too and the
    // loop must end. A wanted number below 1 skips both the draw and the warning.
    for (; wanted >= 1 && placed < wanted && draws < max_pet_arena_draws; ++draws)
    {
        flt(level, calcfixlv(Quality::good));
        Character* c = fixed_place_chara(0, -3, 0);
        if (!c)
            continue;
        // The creature was made on a random cell. Its mark there has to go before it is moved or
        // removed, or the cell would still name it as occupant.
        if (cell_data.contains(c->position.x, c->position.y))
            cell_data.at(c->position.x, c->position.y).chara_plus_one = 0;
        f = 1;
        // Only kind 0 has a lower limit: for level 25 the half is 12, so a level 11 creature is
        // rejected and a level 12 one stays.
        if (kind == 0 && c->level < level / 2)
            f = 0;
        if (c->relationship == -3 && f == 1)
        {
            map_place_chara_on_pet_arena(*c, true);
            if (placed == 0)
                enemyteam = c->index;
            ++placed;
        }
        else
        {
            f = 0;
            // A rejected draw is removed at once, so it does not stay on the map beside the chosen
            // opponents.
            chara_vanquish(*c);
        }
    }
    if (wanted >= 1 && placed < wanted)
    {
        log::warn("mapgen") << "The pet arena placed " << placed << " of " << wanted
                            << " opponents after " << draws << " draws";
        // A smaller group than wanted still leaves petarenawin at 0; it becomes 1 here only when
        // there is nobody to fight.
        if (placed == 0)
            petarenawin = 1;
    }
    for (int i = CData::first_map_local; i < CData::max_chara; ++i)
    {
        if (cdata[i].relationship == -3)
            cdata[i].set_flag(CharaFlag::has_been_used_stethoscope);
    }
}

} // namespace

// Returns false for an instance it does not handle, which lets build_fixed_place try the halls
// next. Random floors are generated before their special creatures are added, because those need a
// finished map to stand on.
bool build_fixed_dungeon(int instance)
{
    const int level = game_data.current_dungeon_level;
    switch (instance)
    {
    case 13:
    case 26: generate_random_dezoz(); return true;
    case 16:
    case 17:
    case 18:
    case 19: {
        // Indexed by instance - 16, so the order must follow the cases: instance 18 reads entry 2,
        // "roguet1".
        static const char* const boss_files[] = {"firet1", "undeadt1", "roguet1", "d_1"};
        if (on_deepest_floor(instance))
            build_boss_floor(boss_files[instance - 16]);
        else
            generate_random_dezoz();
        return true;
    }
    case 28:
        generate_random_dezoz();
        add_novice_knight_group(instance);
        return true;
    case 37: build_pyramid_floor(level); return true;
    case 38:
        generate_random_dezoz();
        add_minotaur_king(instance);
        return true;
    case 40: build_pet_arena(); return true;
    case endless_dungeon:
        generate_random_dezoz();
        mark_guardian_floor(instance);
        return true;
    default: return false;
    }
}

} // namespace quarn
