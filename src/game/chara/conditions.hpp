#pragma once

// What happens to a character beyond its stats: leaving the map, moving
// between slots and joining the party; how it stands towards the player's
// side; its own talk lines; riding; revival; buffs and status ailments.
//
// These rules call the map's cells, the Lua handle manager (through the
// handle seams of game/seams.hpp), the buff records of the data layer and
// the message window; combat, the AI, the turn loop, the commands and map
// entry call them by name.

#include <optional>
#include <string>

#include "lua_env/data_id.hpp"
#include "app/enums.hpp"
#include "game/chara/relocation.hpp"
#include "game/item/item.hpp"
#include <vector>

namespace quarn
{

class Character;
struct Buff;

// ---- Removal, copy and relocation ----

/// Takes a character off the map and out of the party, shop and crowd
/// without a death; its record stays until the slot is reused. Nothing
/// happens to the player.
void chara_vanquish(Character& chara);

/// Places a copy of `source` on a free neighbouring cell in a free
/// map-local slot; that slot, or -1 when there was no slot or no cell.
int chara_copy(const Character& source);

/// The character joins the party in the first free ally slot the player's
/// charisma allows; the new ally, or null when the party is full.
Character* new_ally_joins(Character& chara);

/// The number of ally slots a charisma level allows (2 to 15).
int ally_slot_limit(int charisma);

// ---- Hostility, noise and impressions ----

/// Both stand on the hostile side (-2 and below), the unconcerned side
/// (-1) or the friendly side (0 and above).
bool belong_to_same_team(const Character& a, const Character& b);

/// The target's reaction to a hostile act by the player or an ally.
void chara_act_hostile_action(Character& attacker, Character& target);

/// Guards and their kind turn on the player.
void go_hostile();

void turn_aggro(Character& target, Character& source, int hate);

/// A noise at the source: sleepers within `distance` may wake (one in
/// `wake_chance`) and, when `may_anger`, rarely get angry.
void make_sound(Character& source, int distance, int wake_chance, bool may_anger);

/// During the day most sleeping map characters wake.
void wake_up();

void incognitobegin();
void incognitoend();

/// The level 0 to 8 of an impression value.
int chara_impression_level(int impression);

/// Raises (scaled by the current level) or lowers the impression.
void chara_modify_impression(Character& chara, int delta);

// ---- Custom talk ----

/// Says one line of the kind (100 calm, 101 aggro, 102 dying, 103 killing,
/// 104 welcome, 106 opening line into `buff`); false when there is none.
/// A talk file or user text that lacks a usable block is reported in the
/// log and counts as nothing to say.
bool chara_custom_talk(Character& chara, int kind);

/// The line picked from a talk text for a kind, under the language tag;
/// empty when the text has no usable block for it.
std::optional<std::string> custom_talk_pick(
    const std::vector<std::string>& lines,
    int kind,
    const std::string& language_tag);

// ---- Riding and small rules ----

void ride_begin(int index);
void ride_end();
void chara_get_wet(Character& chara, int turns);
/// The armour skill of the worn weight: 169 heavy, 170 medium, 171 light.
int chara_armor_class(const Character& chara);
int chara_breed_power(const Character& chara);
/// Every body part of type `body` drops what it wears.
void lost_body_part(int index);
/// The item becomes what the NPC means to use, when it is a potion, a
/// scroll or food.
void chara_set_ai_item(Character& chara, ItemRef item);

// ---- Revival ----

void chara_set_revived_status(Character& chara);
void do_chara_revival(Character& chara);
void revive_character(Character& chara);
void revive_player(Character& chara);
/// Ends every temporary condition but fear, wetness, insanity and the
/// buff of legacy id 13.
void chara_clear_status_effects(Character& chara);
void chara_clear_status_effects_b(Character& chara);

// ---- Buffs ----

int buff_calc_duration(data::InstanceId id, int power);
std::string buff_get_description(data::InstanceId id, int power);
void buff_apply(Character& chara, data::InstanceId id, int power);
bool buff_has(const Character& chara, data::InstanceId id);
/// The first slot holding the buff; null when none does.
Buff* buff_find(Character& chara, data::InstanceId id);
const Buff* buff_find(const Character& chara, data::InstanceId id);
void buff_add(
    Character& target,
    data::InstanceId id,
    int power,
    int turns,
    const Character* doer = nullptr);
void buff_delete(Character& chara, int slot);

// ---- Status ailments ----

/// The character's counter of the ailment; throws for a value of no ailment.
int& ailment_field(Character& chara, StatusAilment ailment);
void status_ailment_damage(Character& chara, StatusAilment ailment, int power);
void status_ailment_heal(Character& chara, StatusAilment ailment, int amount = 0);

} // namespace quarn
