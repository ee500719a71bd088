// The talk file: sections of NPC lines by language, the choice of a
// character's section, and the talk tags of a line.

#include <fstream>
#include <string>
#include <vector>

#include "app/random.hpp"
#include "app/strutil.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/map/area_data.hpp"
#include "game/talk/talk.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "lua_env/mod_manager.hpp"
#include "text/talk_tone.hpp"

namespace quarn
{

std::string core_talk_file_path()
{
    return lua::resolve_path_for_mod("<core>/locale/<LANGUAGE>/lazy/talk.txt").string();
}

namespace
{

// Stands in the finished text in place of a tag that is not recognised. It holds no braces, so the
// replacement loops move past it.
constexpr const char* unknown_code = "Unknown Code";

std::string talk_file_language_tag()
{
    return i18n::s.get("core.meta.tag");
}

// The whole file into buff(0), each line followed by a line feed; empty
// when the file cannot be read.
void talk_file_load()
{
    // The file is read again on each call and overwrites whatever buff(0) held. A file that cannot
    // be opened leaves it empty, and every later search then returns -1.
    buff(0) = "";
    std::ifstream in{core_talk_file_path(), std::ios::binary};
    std::string line;
    while (in && std::getline(in, line))
        buff(0) += line + "\n";
}

// Gives the byte offset of the first match, or -1. Keys are passed with their closing comma, which
// keeps "%AREA,3," from matching the section "%AREA,33,".
int talk_file_find(const std::string& key)
{
    const auto at = buff(0).find(key + talk_file_language_tag());
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

// Keeps the text from the header line at p(0) up to the next "%END", or to the end of the file if
// there is none. The header stays as the first line, and parse_talk_file removes it. A negative
// p(0) gives an empty text.
void talk_file_cut()
{
    if (p(0) < 0)
    {
        buff(0) = "";
        return;
    }
    const auto from = static_cast<std::size_t>(p(0));
    const auto end = buff(0).find("%END", from);
    buff(0) = buff(0).substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// Without a speaker the tag becomes an empty string, and the tone function, which needs a
// character, is not called.
std::string talk_tag_for(const Character* chara, std::string (*tone)(const Character&, int))
{
    return chara ? tone(*chara, 3) : std::string{};
}

} // namespace



// Does not check whether the section was found. A -1 in p(0) is dealt with by parse_talk_file,
// which turns to the default section.
void read_talk_file(const std::string& name)
{
    talk_file_load();
    p(0) = talk_file_find(name + ",");
    parse_talk_file(nullptr);
}

// The file has to be loaded first, because each pick searches buff(0). Fixed conditions come
// before the random ones, so a bored shopkeeper gives a bored line, never a sales line.
void get_npc_talk(Character& chara)
{
    talk_file_load();
    p(0) = -1;
    const int area = game_data.current_map;
    const auto pick = [](const std::string& key) { p(0) = talk_file_find(key); };
    if (chara.role == 18 && game_data.pending_guest_visits > 0)
    {
        talkref = 1;
        pick("%MAID,");
    }
    else if (chara.interest <= 0)
        pick("%BORED,");
    else if (chara.is_player_or_ally())
        pick("%ALLY_DEFAULT,");
    else if (chara.legacy_id == 335)
        pick("%BITCH,");
    else if (chara.role == 17)
        pick("%SLAVEKEEPER,");
    else if (chara.role == 1015)
        pick("%MOVARO,");
    else
    {
        const bool shopkeeper = chara.role == 2003 || (chara.role >= 1000 && chara.role < 2000);
        // Draws happen only when the tests before them hold. For a non-shopkeeper with impression
        // below 100, away from area 33, personality is chosen in 1 of 2 cases and the area in 1/2
        // x 2/3 = 1 of 3. The remaining 1 of 6 picks nothing and gets the default section.
        if (shopkeeper && rnd(3) != 0)
            pick("%SHOPKEEPER,");
        else if (chara.impression >= 100 && rnd(3) == 0)
            pick("%RUMOR,LOOT,");
        else if (area == 33 && area_data[33].christmas_festival && rnd(3) != 0)
            pick("%FEST,33,");
        else if (rnd(2) == 1)
            pick("%PERSONALITY," + std::to_string(chara.temperament) + ",");
        else if (rnd(3) != 0)
            pick("%AREA," + std::to_string(area) + ",");
    }
    // Reached both when no section was picked and when the picked one is not in the file, such as
    // an area without lines of its own.
    if (p(0) == -1)
        p(0) = talk_file_find("%DEFAULT,");
    parse_talk_file(&chara);
}

void parse_talk_file(const Character* chara)
{
    talk_file_cut();
    // One line or less means an empty cut or a header with nothing below it. The file must be
    // loaded again, because the cut has thrown away the rest of buff(0), including the default
    // section.
    if (strutil::split_lines(buff(0)).size() <= 1)
    {
        talk_file_load();
        p(0) = talk_file_find("%DEFAULT,");
        talk_file_cut();
    }
    auto lines = strutil::split_lines(buff(0));
    // The first line is the section header with its key and must not be spoken.
    if (!lines.empty())
        lines.erase(lines.begin());
    p(0) = rnd(static_cast<int>(lines.size()));
    // The bounds check covers a default section that is missing or empty: there are no lines then,
    // and the result is an empty string.
    s(0) = static_cast<std::size_t>(p(0)) < lines.size() ? lines[static_cast<std::size_t>(p(0))] : std::string{};
    buff(0) = s(0);
    text_replace_tags_in_quest_board(chara);
}

// Tags about the player work without a speaker, while "npc" and the tone tags become empty. Quest
// tags such as "reward" are unknown here and are handled only by text_replace_tags_in_quest_text.
std::string replace_tag(const std::string& name, const Character* chara)
{
    const auto& player = cdata.player();
    if (name == "ref")
        return talkref == 1 ? i18n::s.get("core.talk.tag.ref", game_data.pending_guest_visits)
                            : std::string{unknown_code};
    if (name == "you")
        return talk_tag_for(chara, _kimi);
    if (name == "sex")
        return i18n::s.get_enum("core.ui.sex2", player.sex);
    if (name == "player")
        return player.basename;
    if (name == "aka")
        return player.alias;
    if (name == "npc")
        return chara ? chara->basename : std::string{};
    static const std::pair<const char*, std::string (*)(const Character&, int)> endings[] = {
        {"ある", _aru}, {"が", _ga}, {"か", _ka}, {"かな", _kana}, {"だ", _da}, {"よ", _yo},
        {"だな", _dana}, {"だろ", _daro}, {"る", _ru}, {"のだ", _nda}, {"な", _na}, {"くれ", _kure},
    };
    for (const auto& [tag, tone] : endings)
    {
        if (name == tag)
            return talk_tag_for(chara, tone);
    }
    return unknown_code;
}

void text_replace_tags_in_quest_board(const Character* chara)
{
    // Values may hold tags of their own, so the search starts over at the
    // beginning after each one; the rounds and the length are bounded so
    // that a name holding a tag cannot make the text grow for ever.
    auto& text = buff(0);
    for (int round = 0; round < max_tag_rounds; ++round)
    {
        const auto open = text.find('{');
        if (open == std::string::npos)
            return;
        // The search starts at the opening brace, so a stray "}" earlier in the text is not taken
        // as its partner.
        const auto close = text.find('}', open);
        if (close == std::string::npos)
            return;
        // In "Hi {you}!" the braces are at 3 and 7, so the name starts at 4 and has 7 - 3 - 1 = 3
        // characters.
        const auto name = text.substr(open + 1, close - open - 1);
        auto replaced = text.substr(0, open) + replace_tag(name, chara) + text.substr(close + 1);
        // The new text is built separately and checked before it is stored. If it is too long, the
        // old text stays, with this tag and any later ones still unreplaced.
        if (replaced.size() > max_tag_text_length)
            return;
        text = std::move(replaced);
    }
}

// The quest values must be in place before the call: s(4), s(5), s(10), s(11), s(12) and
// nquestdate. The function overwrites s(0) to s(2) and p(0) to p(2), so callers cannot keep
// anything there.
void text_replace_tags_in_quest_text(const Character* chara)
{
    const auto& player = cdata.player();
    const auto tone = [chara](std::string (*f)(const Character&, int)) {
        return talk_tag_for(chara, f);
    };
    // Each round replaces the first tag and searches from the start again, so tags inside an
    // inserted value are replaced too and use up rounds. After 20 rounds the remaining tags stay
    // as written.
    for (int round = 0; round < 20; ++round)
    {
        const auto open = buff(0).find('{');
        if (open == std::string::npos)
            return;
        const auto close = buff(0).find('}', open);
        if (close == std::string::npos)
            return;
        p(0) = static_cast<int>(open);
        p(1) = static_cast<int>(close - open);
        p(2) = static_cast<int>(buff(0).size());
        s(0) = buff(0).substr(open + 1, close - open - 1);
        s(1) = buff(0).substr(0, open);
        s(2) = buff(0).substr(close + 1);
        const auto& name = s(0);
        // Collected in a variable of its own because name refers to s(0). Writing the value
        // straight into s(0) would change the name while it is still being compared.
        std::string value = unknown_code;
        if (name == "client") value = s(12);
        else if (name == "map") value = s(11);
        else if (name == "ref") value = s(10);
        else if (name == "you") value = tone(_kimi);
        else if (name == "me") value = tone(_ore);
        else if (name == "reward") value = s(5);
        else if (name == "objective") value = s(4);
        else if (name == "deadline") value = nquestdate;
        else if (name == "player") value = player.basename;
        else if (name == "aka") value = player.alias;
        else if (name == "npc") value = chara ? chara->basename : std::string{};
        else if (name == "ある") value = tone(_aru);
        else if (name == "う") value = tone(_u);
        else if (name == "か") value = tone(_ka);
        else if (name == "が") value = tone(_ga);
        else if (name == "かな") value = tone(_kana);
        else if (name == "だ") value = tone(_da);
        else if (name == "よ") value = tone(_yo);
        else if (name == "た") value = tone(_ta);
        else if (name == "だな") value = tone(_dana);
        else if (name == "だろ") value = tone(_daro);
        else if (name == "たのむ") value = tone(_tanomu);
        else if (name == "る") value = tone(_ru);
        else if (name == "のだ") value = tone(_nda);
        else if (name == "な") value = tone(_na);
        else if (name == "くれ") value = tone(_kure);
        s(0) = value;
        buff(0) = s(1) + s(0) + s(2);
    }
}

} // namespace quarn
