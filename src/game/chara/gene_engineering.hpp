#pragma once

// Gene engineering: what a donor character passes on to a target when the
// gene machine merges them, one body part of the donor's kind and up to two
// skills the donor knows. The functions only decide; the gene machine
// applies the result and the ally list shows it beforehand. The choice
// depends only on the donor's kind and the target:
//
//     const int slot = transplant_body_parts(target, donor);  // 100 + slot index, -1 none
//     // rtval(0): the body part type to put there
//     if (gain_skills_by_geen_engineering(target, donor) > 0)
//         ;  // rtval(0): the first skill, rtval(1): a second one or -1
//
// Both draw from the random engine seeded with the donor's kind and reseed
// it from the game's seed afterwards.

namespace quarn
{

class Character;

/// The number of candidate draws found (0: nothing to learn); above 0,
/// `rtval(0)` is the first skill id and `rtval(1)` a second one or -1.
int gain_skills_by_geen_engineering(const Character& target, const Character& donor);

/// 100 + the index of the target's equipment slot that receives a new body
/// part, or -1; on success `rtval(0)` is the body part type. `s(1)` is left
/// holding the donor kind's filter.
int transplant_body_parts(const Character& target, const Character& donor);

} // namespace quarn
