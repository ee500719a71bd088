#pragma once

// The stored layout of the character record (see archive.hpp): the fixed
// part of 512 bytes, the vectors, the 1600 flags, the target and the skills.
// The five name lines (base name, alias, race, class, talk file) are not
// part of the record: they travel in the character name files.

#include <string>

#include "game/chara/character.hpp"
#include "saves/archive.hpp"

namespace quarn::serialization
{

template <typename Archive>
void serialize(Archive& ar, Character& c);

/// Name line k (0 base name, 1 alias, 2 race id, 3 class id, 4 talk file).
std::string name_line(const Character& c, int k);
void set_name_line(Character& c, int k, const std::string& text);

int chara_level(const Character& c);

} // namespace quarn::serialization

#include "saves/chara_record_impl.hpp"
