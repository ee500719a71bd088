// The wordings of the talk tones: for each operation 14 lists, one for each
// talk type (0 to 6) and sex (0, 1) at talk type x 2 + sex.

#include "text/talk_tone.hpp"

#include <string>
#include <vector>

#include "app/random.hpp"
#include "game/chara/character.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

using ToneLists = std::vector<std::vector<const char*>>;

// Every underscore function below ends here and differs from the others only in the table it
// passes, so the range check and the mark are handled once for all of them. A table passed in must
// hold 14 lists with at least one wording in each, because neither is checked here.
std::string tone_pick(const ToneLists& lists, const Character& chara, int mark)
{
    // Talk type 3 with sex 1 gives 3 * 2 + 1 = 7, the eighth list; talk type 6 with sex 1 gives
    // 13, the last one.
    int variant = chara.talk_type * 2 + chara.sex;
    // Both parts are checked rather than the finished index, since a bad pair can still add up to
    // a valid one: talk type 2 with sex 2 would give 6 and speak as talk type 3 with sex 0.
    if (chara.talk_type < 0 || chara.talk_type > 6 || chara.sex < 0 || chara.sex > 1)
        variant = 0;
    // The subscript is unchecked, so it relies on the fallback to 0 above and on the table having
    // all 14 lists.
    const auto& list = lists[static_cast<std::size_t>(variant)];
    // A lone wording is taken directly; choice is asked only when there are alternatives. Two
    // calls for the same speaker can therefore differ, so keep the returned string if the same
    // wording has to appear twice.
    std::string picked = list.size() == 1 ? list[0] : choice(list);
    // The mark text is appended for the default mark 0 as well, and the number goes to the lookup
    // without a range check.
    return picked + i18n::s.get_enum("core.ui.mark", mark);
}

// These tables are filled during program start-up, so the functions that read them must not be
// called from the initialiser of a global in another source file, where the order is not fixed.
// The order of the lists is the index: inserting or removing one shifts the speech of every later
// talk type.
const ToneLists tones_ka{
    {"ですか"},
    {"ですか"},
    {"かよ", "か"},
    {"かい"},
    {"かい", "なの"},
    {"なの"},
    {"か…", "かよ…"},
    {"なの…"},
    {"かのう", "であるか"},
    {"であるか"},
    {"でござるか"},
    {"でござりまするか"},
    {"ッスか"},
    {"かにゃ", "かニャン"}};

// These endings carry the copula themselves ("です", "だ"), so the text in front stops at the noun.
const ToneLists tones_da{
    {"です", "ですね"},
    {"ですわ", "です"},
    {"だぜ", "だ"},
    {"ね", "よ"},
    {"だよ"},
    {"だわ", "よ"},
    {"だ…", "さ…"},
    {"よ…", "ね…"},
    {"じゃ", "でおじゃる"},
    {"じゃ", "でおじゃるぞ"},
    {"でござる", "でござるよ"},
    {"でござりまする"},
    {"ッス"},
    {"みゃん", "ミャ"}};

const ToneLists tones_nda{
    {"のです", "んです"},
    {"のですわ", "のです"},
    {"", "んだ"},
    {"の"},
    {"んだよ", "んだ"},
    {"わ", "のよ"},
    {"…", "んだ…"},
    {"の…", "わ…"},
    {"のじゃ", "のだぞよ"},
    {"のじゃわ", "のだぞよ"},
    {"のでござる"},
    {"のでございます"},
    {"んだッス"},
    {"のニャ", "のにゃん"}};

// The explanatory "の" is part of the wording, so the text in front ends in a plain form without
// it.
const ToneLists tones_noka{
    {"のですか", "んですか"},
    {"のですか", "んですか"},
    {"のか", "のだな"},
    {"の", "のかい"},
    {"のかい", "の"},
    {"の"},
    {"のか…"},
    {"の…"},
    {"のかのう", "のだな"},
    {"のかね", "のだな"},
    {"のでござるか"},
    {"のでございます"},
    {"のッスか"},
    {"にゃんか", "ニャン"}};

const ToneLists tones_kana{
    {"でしょうか", "ですか"},
    {"かしら", "でしょう"},
    {"か", "かい"},
    {"か", "かい"},
    {"かな", "かなぁ"},
    {"かな", "かなー"},
    {"かな…", "か…"},
    {"かな…", "か…"},
    {"かのう", "かの"},
    {"かのう", "かの"},
    {"でござるか"},
    {"でございますか"},
    {"ッスか"},
    {"かにゃん", "かニャ"}};

// With one wording in each list, a speaker addresses the listener by the same pronoun at every
// call.
const ToneLists tones_kimi{
    {"貴方"},
    {"貴方"},
    {"お前"},
    {"お前"},
    {"君"},
    {"君"},
    {"君"},
    {"君"},
    {"お主"},
    {"お主"},
    {"そこもと"},
    {"そなた様"},
    {"アンタ"},
    {"あにゃた"}};

// The wording includes the verb's last syllable, so the caller writes the stem alone: "食べ" becomes
// "食べます" for talk type 0 and "食べるぜ" or "食べるぞ" for talk type 1 of sex 0.
const ToneLists tones_ru{
    {"ます", "ますよ"},
    {"ますわ", "ますの"},
    {"るぜ", "るぞ"},
    {"るわ", "るよ"},
    {"るよ", "るね"},
    {"るの", "るわ"},
    {"る…", "るが…"},
    {"る…", "るわ…"},
    {"るぞよ", "るぞ"},
    {"るぞよ", "るぞ"},
    {"るでござる", "るでござるよ"},
    {"るのでございます"},
    {"るッス"},
    {"るのニャ", "るにゃん"}};

// These are whole request phrases, not endings, so no verb stem is needed in front.
const ToneLists tones_tanomu{
    {"お願いします", "頼みます"},
    {"お願いしますわ", "頼みますわ"},
    {"頼む", "頼むな"},
    {"頼むよ", "頼む"},
    {"頼むね", "頼むよ"},
    {"頼むわ", "頼むね"},
    {"頼む…", "頼むぞ…"},
    {"頼むわ…", "頼むよ…"},
    {"頼むぞよ"},
    {"頼むぞよ"},
    {"頼み申す", "頼むでござる"},
    {"お頼み申し上げます"},
    {"頼むッス"},
    {"おねがいにゃ", "おねがいニャン"}};

// As with the second-person table, one wording in each list keeps a speaker's word for himself or
// herself the same throughout a text.
const ToneLists tones_ore{
    {"私"},
    {"私"},
    {"俺"},
    {"あたし"},
    {"僕"},
    {"わたし"},
    {"自分"},
    {"自分"},
    {"麻呂"},
    {"わらわ"},
    {"拙者"},
    {"手前"},
    {"あっし"},
    {"みゅー"}};

// These wordings join two clauses, so the caller's text normally goes on after them.
const ToneLists tones_ga{
    {"ですが", "ですけど"},
    {"ですが", "ですけど"},
    {"が", "がな"},
    {"が"},
    {"けど", "が"},
    {"が", "けど"},
    {"が…", "けど…"},
    {"が…", "けど…"},
    {"であるが"},
    {"であるが"},
    {"でござるが"},
    {"でございますが"},
    {"ッスけど", "ッスが"},
    {"ニャけど", "にゃが"}};

const ToneLists tones_dana{
    {"ですね"},
    {"ですわね", "ですね"},
    {"だな"},
    {"だね", "ね"},
    {"だね"},
    {"ね"},
    {"だな…"},
    {"だね…", "ね…"},
    {"であるな"},
    {"であるな"},
    {"でござるな"},
    {"でございますね"},
    {"ッスね"},
    {"にゃ", "みゃ"}};

// These follow a verb in its "て" form: "待って" becomes "待ってください" or "待ってくれ".
const ToneLists tones_kure{
    {"ください", "くださいよ"},
    {"くださいな", "ください"},
    {"くれ", "くれよ"},
    {"くれ", "よ"},
    {"ね", "よ"},
    {"ね", "ね"},
    {"くれ…", "…"},
    {"よ…", "…"},
    {"つかわせ", "たもれ"},
    {"つかわせ", "たもれ"},
    {"頂きたいでござる"},
    {"くださいませ"},
    {"くれッス"},
    {"にゃ", "みゃ"}};

const ToneLists tones_daro{
    {"でしょう"},
    {"でしょう"},
    {"だろ"},
    {"だろうね"},
    {"だろうね"},
    {"でしょ"},
    {"だろ…"},
    {"でしょ…"},
    {"であろう"},
    {"であろうな"},
    {"でござろうな"},
    {"でございましょう"},
    {"ッスね"},
    {"にゃ", "みゃ"}};

const ToneLists tones_yo{
    {"ですよ", "です"},
    {"ですよ", "です"},
    {"ぜ", "ぞ"},
    {"わ", "よ"},
    {"よ", "ぞ"},
    {"わよ", "わ"},
    {"…", "ぞ…"},
    {"わ…", "…"},
    {"であろう", "でおじゃる"},
    {"であろうぞ", "でおじゃる"},
    {"でござろう"},
    {"でございますわ"},
    {"ッスよ", "ッス"},
    {"にゃぁ", "みゃぁ"}};

// The whole verb is in the wording, because its polite form "あります" and plain form "ある" share only
// the first syllable.
const ToneLists tones_aru{
    {"あります", "ありますね"},
    {"あります", "ありますわ"},
    {"ある", "あるな"},
    {"あるね", "あるよ"},
    {"あるね", "あるよ"},
    {"あるわ", "あるわね"},
    {"ある…", "あるぞ…"},
    {"あるわ…"},
    {"あろう", "おじゃる"},
    {"あろう", "おじゃる"},
    {"あるでござる", "あるでござるな"},
    {"ござます"},
    {"あるッスよ", "あるッス"},
    {"あにゅ", "あみぅ"}};

// This is the counterpart of the "る" table for verbs that end in "う": the stem "思" becomes "思います"
// for talk type 0 and "思うぜ" or "思うぞ" for talk type 1 of sex 0.
const ToneLists tones_u{
    {"います", "いますよ"},
    {"いますわ", "います"},
    {"うぜ", "うぞ"},
    {"うわ", "うよ"},
    {"うよ", "う"},
    {"うわ", "う"},
    {"う…", "うぞ…"},
    {"うわ…", "う…"},
    {"うぞよ", "うぞ"},
    {"うぞよ", "うぞ"},
    {"うでござる", "うでござるよ"},
    {"うでございます"},
    {"うッスよ", "うッス"},
    {"うにぁ", "うみぁ"}};

const ToneLists tones_na{
    {"ですね", "です"},
    {"ですわ", "ですね"},
    {"ぜ", "な"},
    {"ね", "な"},
    {"ね", "なぁ"},
    {"わ", "わね"},
    {"…", "な…"},
    {"…", "わ…"},
    {"でおじゃるな", "のう"},
    {"でおじゃるな", "のう"},
    {"でござるな"},
    {"でございますわ"},
    {"ッスね", "ッス"},
    {"ニァ", "ミァ"}};

// Past endings for a stem that takes both "ました" and "た", such as "食べ"; a stem whose plain past
// changes its sound does not fit.
const ToneLists tones_ta{
    {"ました", "ましたね"},
    {"ました", "ましたわ"},
    {"た", "たな"},
    {"たね", "たよ"},
    {"たね", "たよ"},
    {"たよ", "たね"},
    {"た…", "たぞ…"},
    {"たわ…"},
    {"たぞよ", "たぞな"},
    {"たぞよ"},
    {"たでござる"},
    {"ましてございます"},
    {"たッスよ", "たッス"},
    {"たにゃぁ", "たみゃぁ"}};

} // namespace



std::string _ka(const Character& chara, int mark)
{
    return tone_pick(tones_ka, chara, mark);
}

std::string _da(const Character& chara, int mark)
{
    return tone_pick(tones_da, chara, mark);
}

std::string _nda(const Character& chara, int mark)
{
    return tone_pick(tones_nda, chara, mark);
}

std::string _noka(const Character& chara, int mark)
{
    return tone_pick(tones_noka, chara, mark);
}

std::string _kana(const Character& chara, int mark)
{
    return tone_pick(tones_kana, chara, mark);
}

std::string _kimi(const Character& chara, int mark)
{
    return tone_pick(tones_kimi, chara, mark);
}

std::string _ru(const Character& chara, int mark)
{
    return tone_pick(tones_ru, chara, mark);
}

std::string _tanomu(const Character& chara, int mark)
{
    return tone_pick(tones_tanomu, chara, mark);
}

std::string _ore(const Character& chara, int mark)
{
    return tone_pick(tones_ore, chara, mark);
}

std::string _ga(const Character& chara, int mark)
{
    return tone_pick(tones_ga, chara, mark);
}

std::string _dana(const Character& chara, int mark)
{
    return tone_pick(tones_dana, chara, mark);
}

std::string _kure(const Character& chara, int mark)
{
    return tone_pick(tones_kure, chara, mark);
}

std::string _daro(const Character& chara, int mark)
{
    return tone_pick(tones_daro, chara, mark);
}

std::string _yo(const Character& chara, int mark)
{
    return tone_pick(tones_yo, chara, mark);
}

std::string _aru(const Character& chara, int mark)
{
    return tone_pick(tones_aru, chara, mark);
}

std::string _u(const Character& chara, int mark)
{
    return tone_pick(tones_u, chara, mark);
}

std::string _na(const Character& chara, int mark)
{
    return tone_pick(tones_na, chara, mark);
}

std::string _ta(const Character& chara, int mark)
{
    return tone_pick(tones_ta, chara, mark);
}

} // namespace quarn
