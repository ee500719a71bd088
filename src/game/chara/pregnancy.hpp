#pragma once

// Rules of the characters that the turn loop, map entry and effects run:
// pregnancy and the births of aliens, the gifts a love miracle leaves,
// the refilling of a map with monsters, and the harm that negatively
// enchanted equipment does its wearer each turn.
//
//     get_pregnant(chara);   // unless its equipment prevents it
//     proc_pregnant(chara);  // each turn check: now and then an alien is born

namespace quarn
{

class Character;

void get_pregnant(Character& chara);
void proc_pregnant(Character& chara);
void lovemiracle(Character& chara);
void monster_respawn();
/// Every equipped item with negative enchantments acts on its wearer, in
/// body-part order.
void proc_negative_enchantments(Character& chara);

} // namespace quarn
