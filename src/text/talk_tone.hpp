#pragma once

// The Japanese sentence endings and pronouns that a speaker's way of
// speaking gives to tagged talk and quest texts. Each operation picks one
// wording by the speaker's `talk_type` (0 to 6) and `sex` (0 male, 1
// female) and appends the mark "core.ui.mark._<mark>":
//
//     buff(0) = "..." + _da(npc, 3);
//
// A speaker whose talk type or sex lies outside those ranges speaks as
// talk type 0 of sex 0 (the polite wording); no other list is read.

#include <string>

namespace quarn
{

class Character;

std::string _ka(const Character& chara, int mark = 0);
std::string _da(const Character& chara, int mark = 0);
std::string _nda(const Character& chara, int mark = 0);
std::string _noka(const Character& chara, int mark = 0);
std::string _kana(const Character& chara, int mark = 0);
std::string _kimi(const Character& chara, int mark = 0);
std::string _ru(const Character& chara, int mark = 0);
std::string _tanomu(const Character& chara, int mark = 0);
std::string _ore(const Character& chara, int mark = 0);
std::string _ga(const Character& chara, int mark = 0);
std::string _dana(const Character& chara, int mark = 0);
std::string _kure(const Character& chara, int mark = 0);
std::string _daro(const Character& chara, int mark = 0);
std::string _yo(const Character& chara, int mark = 0);
std::string _aru(const Character& chara, int mark = 0);
std::string _u(const Character& chara, int mark = 0);
std::string _na(const Character& chara, int mark = 0);
std::string _ta(const Character& chara, int mark = 0);

} // namespace quarn
