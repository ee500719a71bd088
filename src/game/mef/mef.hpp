#pragma once

// Map effects: the webs, mists, acid pools, fires, spilt potions and lit
// bombs lying on the cells of the current map. It owns the table `mef`
// (9 fields of 200 slots, the used slots a prefix of the table) and the
// cells' links to it (`Cell::mef_plus_one`); the turn loop updates the
// table once a turn and applies the effect under a character before it
// acts, movement asks whether a web holds, melee whether a mist misleads.
// It calls combat (damage and the kill credit), the characters' conditions
// (wetness, hostility), the items (burning, the potions' effects), the
// deferred events (a bomb going off), the map's sight and the messages.
//
//     mef_add(x, y, mef_fire, 24, rnd(15) + 20, 50, owner, 0, 0, 0);
//     mef_update();                       // once a turn
//     if (cell.mef_plus_one != 0) mef_proc(chara);

namespace quarn
{

class Character;

/// The fields of one slot of `mef`.
enum MefField : int
{
    mef_type = 0, // 0 marks a free slot
    mef_image = 1, // chip + 10000 x colour
    mef_x = 2,
    mef_y = 3,
    mef_turns = 4, // -1 lasts until removed
    mef_power = 5,
    mef_owner = 6, // slot of its maker, negative for none
    mef_item_id = 7, // a spilt potion's kind
    mef_curse_state = 8, // and its curse state
};

/// The kinds of map effect.
enum MefKind : int
{
    mef_web = 1,
    mef_mist = 2,
    mef_acid = 3,
    mef_ether_mist = 4,
    mef_fire = 5,
    mef_potion = 6,
    mef_bomb = 7,
};

inline constexpr int max_mefs = 200;

/// The most times one spreading fire starts its tries over after it met a
/// blocking cell; past it that fire spreads no further in this update.
inline constexpr int max_fire_spread_restarts = 8;

/// Builds the drawing table `mefsubref`.
void initialize_mef();

/// Places an effect on (x, y), replacing the cell's own effect; a full
/// table drops a random one. A fire is not placed on water. A cell off
/// the grid raises std::out_of_range.
void mef_add(int x, int y, int type, int image, int turns, int power, int owner,
             int item_id, int curse_state, int color);

/// Removes the effect of `slot` (a bomb goes off); the last used slot
/// moves into it.
void mef_delete(int slot);

/// Marks every slot free; the cells' links are the caller's.
void mef_clear_all();

/// The turn's update: rain puts out fires, fires spread, bombs count down,
/// effects run out.
void mef_update();

/// The effect of the cell under the character on it.
void mef_proc(Character& chara);

/// Whether the effect on the character's cell holds it in place (a web).
bool mef_proc_from_movement(Character& chara);

/// Whether a melee attack on the target misses for the effect on its cell
/// (a mist of illusion).
bool mef_proc_from_physical_attack(const Character& attacker, const Character& target);

} // namespace quarn
