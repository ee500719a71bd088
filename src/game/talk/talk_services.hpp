#pragma once

// The services of the NPC talk menu: what the chosen entry of a
// shopkeeper, a trainer and the other people with a role does. Each runs
// inside the menu and answers with the next talk step (the menu again, with
// the reply in `buff(0)`, or the end of the conversation). They call the
// inventory menu and the merchants' stock, the economy's prices, the
// character sheet and the characters.
//
// `connect_talk_services` puts `talk_service` behind the menu's service
// step and the merchants' stock behind its restock step.

#include <optional>

namespace quarn
{

class Character;

/// Carries out the menu entry `choice` for the NPC; the next talk step.
int talk_service(Character& npc, int choice);

/// The services the player pays for (the inn, identification,
/// restoration, the informer, the bartender, the sister, Return, the
/// caravan, the night's company); none for a choice that is none of them.
std::optional<int> talk_paid_service(Character& npc, int choice);

/// What the prostitute asks for a night: 25 for each level of its
/// charisma skill, a tenth of the player's fame and 100.
int prostitute_price(const Character& npc);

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

/// Puts the quest offer and the escort's farewell behind the talk steps.
void connect_quest_offer_talk();

/// Puts the opening conversation of a new game behind the talk steps.
void connect_game_begin_talk();

void connect_talk_services();

} // namespace quarn
