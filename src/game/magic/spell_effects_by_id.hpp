#pragma once

// The spells and special actions that no ability type describes, run by
// the handler of the effects by id: hexes lifted and items uncursed or
// cursed, restoration and mana, identification and detection, clouds,
// walls, doors, meteors and mines, return, wishes, the four-dimensional
// pocket, harvests and charges, domination, change, vanishing and
// resurrection, and the monsters' swarms, gazes, cheers and finishing
// blows. The handler by id (`proc_magic_by_id`) calls them by their
// effect's id; the dispatcher reaches them through `magic`:
//
//     efid = 429; efp = 500; efstatus = 0;
//     magic(player, player); // maps the surroundings
//
// The screens and menus these effects open (the inventory menu, the
// self-analysis, the list of dead allies, the return's destinations) and
// their animations are called directly.

namespace quarn
{

/// The capacity of the four-dimensional pocket at a power.
int four_dimensional_pocket_capacity(int power);

struct EffectContext;

bool spell_lift_hexes(EffectContext& e); // 406, 407
bool spell_identify(EffectContext& e); // 411
bool spell_uncurse(EffectContext& e); // 412
bool spell_oracle(EffectContext& e); // 413
bool spell_return(EffectContext& e); // 428
bool spell_sense(EffectContext& e); // 429, 430
bool spell_dominate(EffectContext& e); // 435
bool spell_cloud(EffectContext& e); // 436, 437, 455, 456, 634
bool spell_create_terrain(EffectContext& e); // 438, 457
bool spell_restore(EffectContext& e); // 439, 440
bool spell_wish(EffectContext& e); // 441
bool spell_mutation(EffectContext& e); // 454, 632, 1144
bool spell_resurrection(EffectContext& e); // 461
bool spell_pocket(EffectContext& e); // 463
bool spell_harvest(EffectContext& e); // 464
bool spell_meteor(EffectContext& e); // 465
bool spell_gravity(EffectContext& e); // 466
bool spell_mana(EffectContext& e); // 621, 624
bool spell_mirror(EffectContext& e); // 626
bool spell_change(EffectContext& e); // 628
bool spell_draw_charge(EffectContext& e); // 629
bool spell_swarm(EffectContext& e); // 631
bool spell_eye_of_ether(EffectContext& e); // 633
bool spell_insanity(EffectContext& e); // 636
bool spell_dimming(EffectContext& e); // 638, 648
bool spell_curse(EffectContext& e); // 645, 1114
bool spell_scavenge(EffectContext& e); // 651
bool spell_mana_gaze(EffectContext& e); // 652
bool spell_vanish(EffectContext& e); // 653
bool spell_pregnancy(EffectContext& e); // 654
bool spell_cheer(EffectContext& e); // 656
bool spell_mewmewmew(EffectContext& e); // 657
bool spell_vorpal(EffectContext& e); // 658
bool spell_drop_mine(EffectContext& e); // 659

} // namespace quarn
