#pragma once

// Gods: the seven gods a character may follow, named by id in the
// character's `god` ("" for none) and by number 1 to 7 on altars. This
// subsystem owns the player's religion (piety, prayer charge and the gift
// stage `game_data.god_rank`), the gods' talk, switching religion and its
// penalty, the NPCs' religion, prayer with its gifts, the blessing a god
// lays on its follower's skills, the pray and offer commands and the altar
// screen. It calls the effect dispatcher (`magic`) for what a god does to
// the player, the character creation for servants, item creation for the
// artifacts, the animations and the Lua export "core.Impl.God.is_offerable".
//
//     if (core_god::godid2int(cdata.player().god) == altar->param1) { /* own altar */ }

#include <optional>
#include <string>

#include "game/item/item.hpp"

namespace quarn
{

class Character;
enum class TurnResult : int;

namespace core_god
{
/// 1 to 7 for the seven god ids, 0 for the empty id and any other id.
int godid2int(const std::string& id);
/// The god id of a number 1 to 7; "" for any other number.
std::string int2godid(int number);
} // namespace core_god

/// The god's name; for the empty id the name shown for no god.
std::string god_name(const std::string& id);
/// The name of god number 1 to 7; any other number names no god.
std::string god_name(int number);

/// Talk kinds of `txtgod`.
namespace god_talk
{
enum Kind : int
{
    betray = 1,
    take_over = 2,
    fail_to_take_over = 3,
    offer = 4,
    believe = 5,
    receive_gift = 6,
    ready_to_receive_gift = 7,
    ready_to_receive_gift2 = 8,
    kill = 9,
    night = 10,
    welcome = 11,
    random = 12,
};
} // namespace god_talk

/// The god's line of a kind; "" when the god or the line is missing.
std::string txtgod_text(const std::string& id, int kind);
/// Prints the god's line of a kind in orange (an empty orange line when it
/// has none); nothing for the empty id.
void txtgod(const std::string& id, int kind);

/// Changes the player's piety by `amount` (a tenth in the user map), unless
/// it is already above the cap of ability 181; first moves the gift stage
/// on when the piety before the change has reached the next threshold.
void god_modify_piety(int amount);

/// Gives an NPC without a religion a god, or none, once; every NPC met for
/// the first time on one map draws the same.
void set_npc_religion(Character& chara);

/// Makes the god now in the player's `god` the player's religion: piety 0,
/// charge 500, gift stage 0, the gods' special actions, the messages.
void switch_religion();

/// After the altar screen: with `rtval(0)` 0 punishes leaving the old god
/// (if any) and switches to `new_god`; then refreshes the player.
void god_proc_switching_penalty(const std::string& new_god);

/// What the altar's god does to the player after a failed take-over.
void god_fail_to_take_over_penalty();

/// Whether `chara` may offer `item` to its god (the mod decides).
bool god_is_offerable(const ItemRef& item, Character& chara);

/// The player prays to the own god; 9 when the player declines the
/// prompt, else 7.
TurnResult do_pray();

/// Adds the blessing of the character's god to its skill levels.
void god_apply_blessing(Character& chara);

/// The pray command: at another god's altar the altar screen, else a
/// prayer.
TurnResult do_pray_command();

/// Offers one piece of `item` on the altar under the player.
TurnResult do_offer_command(const ItemRef& item);

/// The altar screen of god number `god_number` (0: an altar of no god);
/// on the first line the god-switching routine runs.
void begin_to_believe_god(int god_number);
/// Shows the altar screen; the value of the chosen line, nothing when
/// cancelled.
std::optional<int> show_god_menu(int god_number);


} // namespace quarn
