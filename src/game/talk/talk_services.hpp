#pragma once

// The services of the NPC talk menu: what the chosen entry of a
// shopkeeper, a trainer and the other people with a role does. Each runs
// inside the menu and answers with the next talk step (the menu again, with
// the reply in `buff(0)`, or the end of the conversation). They call the
// inventory menu and the merchants' stock, the economy's prices, the
// character sheet and the characters.

#include <optional>
#include <string>

#include "game/item/item.hpp"

namespace quarn
{

class Character;

// ---- Pieces the service steps share ----

/// Adds the choice (`id`, `label`) to the talk window's list.
void talk_add_choice(int id, const std::string& label);
/// The same with the label looked up by key.
void talk_add_choice_key(int id, const char* key);
/// A window of `line` with the single choice "more".
void talk_more_step(Character& npc, const std::string& line);
/// A window of `line` with the consent entry (when offered) and the
/// refusal entry; true on consent.
bool talk_confirm(Character& npc, const std::string& line, bool offer_consent,
    const char* consent_key, const char* refusal_key);
/// The living map character of the data id; none when it is not here or
/// no mod defines that kind.
Character* talk_find_chara(const char* data_id);
/// Whether a scene plays and the player cut it.
bool talk_scene_skipped();
/// The NPC's thanks and its refusal, left in `buff(0)`.
void talk_thanks(const Character& npc);
void talk_refusal(const Character& npc);
/// The allies list for an operation (0 call back, 1 sell, 2 the pet
/// arena's fighters, 4 investigate): the chosen slot, or -1.
int talk_ctrl_ally(int operation);

/// Carries out the menu entry `choice` for the NPC; the next talk step.
int talk_service(Character& npc, int choice);

/// The services the player pays for (the inn, identification,
/// restoration, the informer, the bartender, the sister, Return, the
/// caravan, the night's company); none for a choice that is none of them.
std::optional<int> talk_paid_service(Character& npc, int choice);

/// What the prostitute asks for a night: 25 for each level of its
/// charisma skill, a tenth of the player's fame and 100.
int prostitute_price(const Character& npc);

/// How far a trainer raises a skill's potential: 15 - potential / 15,
/// within 2 to 15.
int trainer_training_amount(int potential);
/// How far a visiting adventurer raises it: the same, but at most 5 for
/// an attribute (ids below 18).
int adventurer_training_amount(int skill, int potential);

/// The items the menu found for the quest hand-overs, kept while the
/// conversation runs: the package of a delivery to this client and the
/// item its own quest asks for.
struct TalkHandOverItems
{
    OptionalItemRef delivery;
    OptionalItemRef requested;
};
TalkHandOverItems& talk_hand_over_items();

/// The choice ids of the menu that lead to the services.
namespace talk_choice
{
inline constexpr int buy = 10;
inline constexpr int sell = 11;
inline constexpr int invest = 12;
inline constexpr int train = 17;
inline constexpr int trade = 20;
inline constexpr int learn = 30;
inline constexpr int attack_shop = 31;
inline constexpr int reload_ammo = 54;
inline constexpr int reserve_spellbook = 55;
} // namespace talk_choice

/// The escort's farewell when the escort quest is done; the talk ends.
int talk_escort_finished(Character& npc);

/// A house visitor's conversation, by its role; the next talk step.
int talk_house_visitor(Character& visitor);
/// The plain visitor's greeting.
int talk_hv_visitor(Character& visitor);
/// A visiting adventurer's conversation.
void talk_hv_adventurer(Character& visitor);

/// The entries that change the party and the household (ally orders,
/// marriage, adventurers, slaves and horses, servants, the movaro's offer);
/// none for a choice that is none of them.
std::optional<int> talk_household_service(Character& npc, int choice);

/// The entries of the quest hand-overs, the arenas, the guards and the
/// maid; none for a choice that is none of them.
std::optional<int> talk_arena_guard_maid_service(Character& npc, int choice);

/// The quest offer of record `rq`.
int talk_quest_offer(Character& npc);

/// The opening conversation of a new game.
int talk_game_begin(Character& npc);

} // namespace quarn
