#pragma once

// The characters subsystem: the 245 slots of `cdata` and what a character
// is and becomes. It owns the slot queries, creation from a character kind,
// placement on the current map's cells, the refresh that rebuilds every
// derived value, skills and skill experience, levels, speed, races and
// classes. It calls the map's cells (game/map), the skill formulas
// (game/combat/formulas_skill), the data records (database/), the items,
// the message window, the sounds, traits, gods and buffs directly.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lua_env/data_id.hpp"
#include "game/chara/character.hpp"

namespace quarn
{

struct RaceData;
struct ClassData;

// ---- Slots ----

/// The first empty map-local slot (57-244), or -1.
int chara_get_free_slot();

/// The first empty slot from 1 up to the ally limit, or 0 when there is no
/// room. The limit grows with the player's ability 17: 2, then level / 5 +
/// 1, at most 15.
int chara_get_free_slot_ally();

/// The first map-local character in state 1 or 2 of that kind; null when
/// none is there or no loaded mod defines the kind.
Character* chara_find(data::InstanceId id);

/// The first ally slot (1-15) alive with that kind, or -1.
int chara_find_ally(CharaId id);

/// -3 when exactly one of the two is aggressive, else 0.
int relation_between(const Character& a, const Character& b);

// ---- Skills ----

void chara_init_skill(Character& c, int id, int initial_level);
void chara_init_common_skills(Character& c);
void chara_gain_skill(Character& c, int id, int initial_level, int spell_stock = 0);
int randskill();
int randattb();
void gain_special_action();
void modify_potential(Character& c, int id, int delta);
void modify_karma(Character& c, int delta);

// ---- Ether disease and body measures ----

/// The player's ether disease moves by `delta` (growth is sped up by
/// `game_data.ether_disease_speed`); each thousand crossed takes or gives
/// back one ether-disease trait level, then the player is refreshed.
void modify_ether_disease_stage(int delta);
/// Scales the weight by `percent`, kept above the height's lower limit; a
/// gain is refused above the upper limit unless `force`.
void modify_weight(Character& c, int percent, bool force = false);
void modify_height(Character& c, int percent);

// ---- Skill experience ----

void chara_gain_skill_exp(
    Character& c,
    int id,
    int amount,
    int attribute_divisor = 0,
    int character_divisor = 0);
void chara_gain_fixed_skill_exp(Character& c, int id, int amount);

void chara_gain_exp_digging(Character& c);
void chara_gain_exp_literacy(Character& c);
void chara_gain_exp_negotiation(Character& c, int gold);
void chara_gain_exp_lock_picking(Character& c);
void chara_gain_exp_detection(Character& c);
void chara_gain_exp_casting(Character& c, int spell);
void chara_gain_exp_mana_capacity(Character& c);
void chara_gain_exp_healing_and_meditation(Character& c);
void chara_gain_exp_stealth(Character& c);
void chara_gain_exp_investing(Character& c);
void chara_gain_exp_weight_lifting(Character& c);
void chara_gain_exp_magic_device(Character& c);
void chara_gain_exp_fishing(Character& c);
void chara_gain_exp_memorization(Character& c, int spell);
void chara_gain_exp_crafting(Character& c, int skill, int difficulty);
void chara_gain_exp_disarm_trap(Character& c);

// ---- Creation and removal ----

/// Creates a character in `slot` (-1: any free map-local slot) of kind
/// `chara_id` (0 or -1: drawn at random under the generation filter) and
/// places it at (x, y) (x -3: at random; x -1: not placed). The placed
/// character, or the scratch character of slot 56; null otherwise.
Character* chara_create(int slot, int chara_id, int x, int y);

/// A kind drawn under the generation filter, weighted by rarity and level;
/// 0 when none qualifies.
CharaId _get_random_npc_id();

void chara_db_set_stats(Character& c, CharaId id);
void initialize_character(Character& c);
void chara_add_quality_parens(Character& c);
void initialize_pc_character();

// What the character kinds tell by legacy id; the neutral value for an id
// of no kind.
int chara_db_get_item_type(CharaId id);
std::string chara_db_get_filter(CharaId id);
std::string chara_db_get_name(CharaId id);
/// Calls the kind's corpse-eating export with the eater, when it has one.
void chara_db_invoke_eating_effect(Character& eater, CharaId id);
/// Sets the special-equipment requests of the few kinds that carry them.
void chara_db_get_special_equipments(CharaId id);
/// Prints the kind's talk line of `kind` (100 random, 102 dying, 104
/// welcome home, or its own "text_" + kind), when there is one.
void chara_db_get_talk(CharaId id, int kind);

/// Empties a slot: every item the character owns is removed and the record
/// reset, keeping its slot number.
void chara_delete(Character& c);

// ---- Placement ----

/// Puts the character on a free cell at or near (`cxinit`, `cyinit`), or at
/// random; true when it stands on a cell afterwards.
bool chara_place(Character& c);

// ---- Refresh ----

void chara_refresh(Character& c);

// ---- Levels and growth ----

void gain_level(Character& c);
void update_required_experience(Character& c);
void grow_primary_skills(Character& c);
void gain_new_body_part(Character& c);
void earn_gold(Character& c, int amount);
void earn_platinum(Character& c, int amount);

// ---- Speed ----

void refresh_speed(Character& c);
void refresh_speed_correction_value(Character& c);

// ---- Races and classes ----

void race_init_chara(Character& c, data::InstanceId race);
std::vector<std::reference_wrapper<const RaceData>> race_get_available(bool is_extra);
void gain_race_feat();

void class_init_chara(Character& c, data::InstanceId class_id);
std::string class_get_name(data::InstanceId class_id);
int class_get_equipment_type(data::InstanceId class_id);
int class_get_item_type(data::InstanceId class_id);
std::vector<std::reference_wrapper<const ClassData>> class_get_available(bool is_extra);

} // namespace quarn
