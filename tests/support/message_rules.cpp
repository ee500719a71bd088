#include "support/message_rules.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

namespace quarn::text_rules
{

namespace
{

// One character of the line with the byte offset it starts at.
struct Char
{
    char32_t c;
    std::size_t at;
};

std::vector<Char> decode(std::string_view s)
{
    std::vector<Char> out;
    std::size_t i = 0;
    while (i < s.size())
    {
        const auto b = static_cast<unsigned char>(s[i]);
        int n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        if (i + static_cast<std::size_t>(n) > s.size())
            n = 1;
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n; ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back({c, i});
        i += static_cast<std::size_t>(n);
    }
    return out;
}

bool is_kana(char32_t c)
{
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0xFF66 && c <= 0xFF9F);
}
bool is_kanji(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || c == 0x3005;
}
bool is_japanese(char32_t c)
{
    return is_kana(c) || is_kanji(c) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFFEF);
}
bool is_alpha(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool is_digit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
bool is_lower(char c)
{
    return c >= 'a' && c <= 'z';
}
bool is_upper(char c)
{
    return c >= 'A' && c <= 'Z';
}
bool is_alnum(char c)
{
    return is_alpha(c) || is_digit(c);
}

std::string lowered(std::string_view s)
{
    std::string out{s};
    for (auto& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The sentences of a line, each with its end mark ("." "!" "?" in English,
// "。" "？" "！" in Japanese) and without the blanks before it; a last piece
// without an end mark stands as it is.
std::vector<std::string_view> sentences_of(std::string_view text, bool japanese)
{
    std::vector<std::string_view> out;
    std::size_t from = 0;
    while (from < text.size())
    {
        std::size_t end = std::string_view::npos;
        std::size_t mark_size = 1;
        if (japanese)
        {
            for (const std::string_view mark : {"。", "？", "！"})
            {
                const auto at = text.find(mark, from);
                if (at < end)
                {
                    end = at;
                    mark_size = mark.size();
                }
            }
        }
        else
        {
            end = text.find_first_of(".!?", from);
        }
        const auto next = end == std::string_view::npos ? text.size() : end + mark_size;
        auto sentence = text.substr(from, next - from);
        while (sentence.starts_with(' '))
            sentence.remove_prefix(1);
        if (!sentence.empty())
            out.push_back(sentence);
        from = next;
    }
    return out;
}

// A word of the line: a run of ASCII letters (with inner apostrophes and
// hyphens) and where it starts.
struct Word
{
    std::string_view text;
    std::size_t at;
};

std::vector<Word> words_of(std::string_view s)
{
    std::vector<Word> out;
    std::size_t i = 0;
    while (i < s.size())
    {
        if (!is_alnum(s[i]))
        {
            ++i;
            continue;
        }
        const auto start = i;
        while (i < s.size() &&
               (is_alnum(s[i]) || ((s[i] == '\'' || s[i] == '-') && i + 1 < s.size() && is_alpha(s[i + 1]))))
            ++i;
        out.push_back({s.substr(start, i - start), start});
    }
    return out;
}

class Checker
{
public:
    Checker(std::string_view line, bool japanese)
        : _line(line)
        , _japanese(japanese)
        , _chars(decode(line))
    {
    }

    std::vector<Fault> run_speech()
    {
        auto faults = run();
        if (_japanese)
            speech_closing_stop();
        for (auto& f : _faults)
            faults.push_back(std::move(f));
        return faults;
    }

    std::vector<Fault> run()
    {
        raw_text();
        doubled_stop();
        repeated_name();
        named_twice();
        if (_japanese)
        {
            english_in_japanese();
            half_width_question();
            japanese_separator();
            unseen_topic();
        }
        else
        {
            japanese_in_english();
            count_and_noun();
            agreement();
            capital_at_start();
            spacing();
            english_separator();
            spelling();
        }
        return std::move(_faults);
    }

private:
    std::string_view _line;
    bool _japanese;
    std::vector<Char> _chars;
    std::vector<Fault> _faults;
    std::set<std::string> _seen;

    // One fault a rule: the first place it is broken is enough to read.
    void fault(const std::string& rule, std::string detail)
    {
        if (_seen.insert(rule).second)
            _faults.push_back({rule, std::move(detail)});
    }

    std::string around(std::size_t at) const
    {
        const auto from = at > 12 ? at - 12 : 0;
        auto text = std::string{_line.substr(from, 28)};
        // Not cut inside a character.
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
            text.pop_back();
        if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0)
            text.pop_back();
        return "\"" + text + "\"";
    }

    void raw_text()
    {
        // A character or an item handed to a text's plain {$1} prints as
        // the Lua object it is ("LuaCharacter(0770...)").
        for (const auto* mark : {"{", "}", "<Unknown", "$1", "$2", "%s", "%d", "LuaCharacter(", "LuaItem("})
        {
            if (const auto at = _line.find(mark); at != std::string_view::npos)
            {
                fault("raw_text", std::string{"unfilled "} + mark + " at " + around(at));
                return;
            }
        }
        // A locale key or data id: lower-case parts joined by at least
        // two dots ("core.ui.inv.title"), or the core mod's prefix.
        std::size_t i = 0;
        while (i < _line.size())
        {
            if (!is_lower(_line[i]) || (i > 0 && (is_alnum(_line[i - 1]) || _line[i - 1] == '_')))
            {
                ++i;
                continue;
            }
            std::size_t j = i;
            int dots = 0;
            bool letter_after_dot = false;
            while (j < _line.size() && (is_lower(_line[j]) || is_digit(_line[j]) || _line[j] == '_' || _line[j] == '.'))
            {
                if (_line[j] == '.' && j + 1 < _line.size() && (is_lower(_line[j + 1]) || _line[j + 1] == '_'))
                {
                    ++dots;
                    letter_after_dot = true;
                }
                ++j;
            }
            const auto token = _line.substr(i, j - i);
            if ((dots >= 2 && letter_after_dot) || token.starts_with("core.") )
            {
                if (token.find('.') + 1 < token.size())
                {
                    fault("raw_text", "raw id " + std::string{token});
                    return;
                }
            }
            i = j;
        }
    }

    void doubled_stop()
    {
        for (std::size_t i = 0; i + 1 < _line.size(); ++i)
        {
            if (_line[i] == '.' && _line[i + 1] == '.' && (i == 0 || _line[i - 1] != '.') &&
                (i + 2 >= _line.size() || _line[i + 2] != '.'))
            {
                fault("doubled_stop", "\"..\" at " + around(i));
                return;
            }
        }
        for (const auto* twice : {"。。", "。.", "！。", "？。", "!.", "?."})
        {
            if (const auto at = _line.find(twice); at != std::string_view::npos)
            {
                fault("doubled_stop", std::string{twice} + " at " + around(at));
                return;
            }
        }
    }

    // A run of characters told twice without a break: a name or a noun
    // phrase put in twice ("2個の畑人参2個の畑人参", "2 apples2 apples"), or
    // a word doubled ("the the").
    void repeated_name()
    {
        const auto n = _chars.size();
        for (std::size_t len = 3; len * 2 <= n; ++len)
        {
            for (std::size_t i = 0; i + len * 2 <= n; ++i)
            {
                bool same = true;
                for (std::size_t k = 0; k < len && same; ++k)
                    same = _chars[i + k].c == _chars[i + len + k].c;
                if (!same)
                    continue;
                // Laughter and sounds repeat kana ("ニャーニャー"), a bar
                // repeats marks: a name holds a kanji, a digit or letters.
                int letters = 0;
                bool kanji = false;
                bool marks_only = false;
                for (std::size_t k = 0; k < len; ++k)
                {
                    const auto c = _chars[i + k].c;
                    if (is_kanji(c))
                        kanji = true;
                    // A cry said twice ("助けて！助けて！") is meant.
                    if (c == U'！' || c == U'？' || c == U'。' || c == '!' || c == '?')
                        marks_only = true;
                    if (c < 0x80 && is_alpha(static_cast<char>(c)))
                        ++letters;
                }
                bool has_text = false;
                for (std::size_t k = 0; k < len; ++k)
                {
                    const auto c = _chars[i + k].c;
                    if (is_kana(c) || is_kanji(c) || (c < 0x80 && is_alpha(static_cast<char>(c))))
                        has_text = true;
                }
                if (marks_only || !has_text || !(kanji || letters >= 4 || len >= 6))
                    continue;
                const auto from = _chars[i].at;
                const auto to = i + len < n ? _chars[i + len].at : _line.size();
                const auto run = std::string{_line.substr(from, to - from)};
                // A run across a sentence's end is one act told twice ("The
                // snail touches you. The snail touches you."), which a fast
                // creature's two acts in one turn give; inside a sentence
                // it is a name written twice.
                const bool across_sentences =
                    run.find_first_of(".!?") != std::string::npos || run.find("\u2026") != std::string::npos;
                fault(across_sentences ? "repeated_sentence" : "repeated_name", "\"" + run + "\" told twice");
                return;
            }
        }
        if (_japanese)
            return;
        const auto words = words_of(_line);
        for (std::size_t i = 0; i + 1 < words.size(); ++i)
        {
            const auto& a = words[i];
            const auto& b = words[i + 1];
            if (a.text.size() < 2 || is_digit(a.text[0]) || lowered(a.text) != lowered(b.text) ||
                _line.substr(a.at + a.text.size(), b.at - a.at - a.text.size()) != " ")
                continue;
            // Sounds and cries are doubled on purpose ("Heh heh", "Mew
            // mew"); the little words never are.
            static const std::set<std::string> little = {
                "the", "a", "an", "of", "to", "in", "is", "you", "your", "and", "for", "on", "at", "with", "it",
            };
            if (!little.count(lowered(a.text)))
                continue;
            fault("repeated_name", "\"" + std::string{a.text} + "\" twice");
            return;
        }
    }

    // One sentence that names the one it is about twice, a blow and its
    // wound: "You stab the putit and wound the putit.", "あなたはスライムを
    // 刺し、スライムに傷を負わせた。". A sentence about two of the same name
    // ("the putit hits the putit") reads the same way and is the same fault.
    // So is a question that names again the one the sentence before it
    // began with: "The hare is stronger than you. Really attack the hare?"
    void named_twice()
    {
        if (asked_about_again())
            return;
        named_twice_in_a_sentence();
    }

    bool asked_about_again()
    {
        const std::string_view text = _line;
        if (_japanese)
        {
            // "Xは…。…Xを…？"
            const auto sentences = sentences_of(text, true);
            for (std::size_t i = 0; i + 1 < sentences.size(); ++i)
            {
                const auto told = sentences[i];
                const auto asked = sentences[i + 1];
                if (!told.ends_with("。") || !asked.ends_with("？"))
                    continue;
                const auto topic_end = told.find("は");
                if (topic_end == std::string_view::npos || topic_end == 0)
                    continue;
                const auto topic = told.substr(0, topic_end);
                if (topic == "あなた")
                    continue;
                for (const std::string_view particle : {"を", "に", "と"})
                    if (asked.find(std::string{topic} + std::string{particle}) != std::string_view::npos)
                    {
                        fault("named_twice", "\"" + std::string{topic} + "\" asked about again");
                        return true;
                    }
            }
            return false;
        }
        const auto sentences = sentences_of(text, false);
        for (std::size_t i = 0; i + 1 < sentences.size(); ++i)
        {
            // A statement about one, then a question: "Buy what? How many
            // do you buy?" asks twice and names no one.
            auto asked = sentences[i + 1];
            if (!asked.ends_with('?') || sentences[i].ends_with('?'))
                continue;
            asked.remove_suffix(1);
            const auto told = lowered(sentences[i]);
            // The last one to four words of the question, as the sentence
            // before begins.
            for (std::size_t from = asked.size(); from > 0;)
            {
                from = asked.rfind(' ', from - 1);
                if (from == std::string_view::npos)
                    break;
                const auto named = asked.substr(from + 1);
                const auto tail = lowered(named);
                if (std::count(tail.begin(), tail.end(), ' ') > 3)
                    break;
                // A name: a proper one, or a common one with its article.
                const bool a_name = is_upper(named.front()) ||
                    tail.starts_with("the ") || tail.starts_with("a ") || tail.starts_with("an ");
                if (a_name && told.starts_with(tail + " "))
                {
                    fault("named_twice", "\"" + std::string{asked.substr(from + 1)} + "\" asked about again");
                    return true;
                }
            }
        }
        return false;
    }

    void named_twice_in_a_sentence()
    {
        const std::string_view text = _line;
        if (_japanese)
        {
            // "XはYを...、Yに" or "XはYめがけて...、Yに".
            for (std::size_t topic = text.find("は"); topic != std::string_view::npos;
                 topic = text.find("は", topic + 1))
            {
                const auto from = topic + std::string_view{"は"}.size();
                const auto comma = text.find("、", from);
                const auto stop = text.find("。", from);
                if (comma == std::string_view::npos || (stop != std::string_view::npos && stop < comma))
                    continue;
                for (const std::string_view mark : {"を", "めがけて"})
                {
                    const auto at = text.substr(from, comma - from).find(mark);
                    if (at == std::string_view::npos || at == 0)
                        continue;
                    const auto victim = text.substr(from, at);
                    const auto rest = text.substr(comma + std::string_view{"、"}.size());
                    for (const std::string_view particle : {"に", "を"})
                    {
                        if (rest.starts_with(victim) && rest.substr(victim.size()).starts_with(particle))
                        {
                            fault("named_twice", "\"" + std::string{victim} + "\" named twice");
                            return;
                        }
                    }
                }
            }
            return;
        }
        for (auto sentence : sentences_of(text, false))
        {
            if (sentence.find_last_of(".!?") == sentence.size() - 1)
                sentence.remove_suffix(1);
            // The one named after the first verb, up to "and" or "but", and
            // named again at the sentence's end.
            const auto the = sentence.find(" the ");
            if (the == std::string_view::npos)
                continue;
            const auto name_from = the + 5;
            auto joint = sentence.find(" and ", name_from);
            const auto but = sentence.find(" but ", name_from);
            if (but < joint)
                joint = but;
            if (joint == std::string_view::npos)
                continue;
            const auto name = sentence.substr(name_from, joint - name_from);
            if (name.empty() || name.find(',') != std::string_view::npos)
                continue;
            const auto again = std::string{" the "} + std::string{name};
            if (sentence.ends_with(again) && sentence.size() - again.size() > joint)
            {
                fault("named_twice", "\"the " + std::string{name} + "\" named twice");
                return;
            }
        }
    }

    // Latin words that Japanese texts keep: key names, the abbreviations
    // of the sheet, units, and the names of the game, its mods and its font.
    static bool kept_in_japanese(std::string_view word)
    {
        static const std::set<std::string_view> kept = {
            "MOD", "Mod", "PV", "DV", "Lv", "HP", "MP", "SP", "Enter", "Shift", "Esc", "NumLock",
            "PgUp", "PgDn", "BackSpace", "Tab", "Ctrl", "Alt", "Space", "ID", "Quarn", "vantor",
            "VL", "JP", "EN", "BGM", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10",
            "F11", "F12", "Lua", "OK", "ON", "OFF", "No", "Page", "Rank", "kg", "cm", "FPS",
            // Words the game's rules write in both languages: the news
            // mark, the auto-turn label and the damage popups.
            "News", "AUTO", "TURN", "miss", "evade",
        };
        return kept.count(word) > 0;
    }

    void english_in_japanese()
    {
        // Markup tags ("<red>") are no text.
        std::string text{_line};
        for (auto open = text.find('<'); open != std::string::npos; open = text.find('<', open))
        {
            const auto close = text.find('>', open);
            if (close == std::string::npos)
                break;
            text.replace(open, close - open + 1, " ");
        }
        const auto words = words_of(text);
        for (std::size_t i = 0; i < words.size(); ++i)
        {
            auto word = words[i].text;
            // A level or a count glued to its letters ("Lv5", "F11").
            while (!word.empty() && is_digit(word.back()))
                word.remove_suffix(1);
            while (!word.empty() && is_digit(word.front()))
                word.remove_prefix(1);
            if (word.size() < 2 || kept_in_japanese(word) || kept_in_japanese(words[i].text))
                continue;
            const bool name_like = is_upper(word[0]) &&
                std::all_of(word.begin() + 1, word.end(), [](char c) { return is_lower(c) || c == '\'' || c == '-'; });
            const auto at = words[i].at;
            const bool bracketed = at > 0 && text[at - 1] == '[';
            // A player may name a character in Latin letters: a name is
            // written as one ("Lyra", "Dawn Shadow"), no plain word is.
            if (name_like && !bracketed)
                continue;
            fault("english_in_japanese", "\"" + std::string{words[i].text} + "\" at " + around(at));
            return;
        }
    }

    // One out of sight is named 何か, which takes が: 「何かが倒れた。」.
    void unseen_topic()
    {
        static constexpr std::string_view unseen = "何かは";
        for (auto at = _line.find(unseen); at != std::string_view::npos; at = _line.find(unseen, at + 1))
        {
            const auto before = _line.substr(0, at);
            if (before.empty() || before.ends_with("。") || before.ends_with("！") || before.ends_with("？") ||
                before.ends_with(" "))
            {
                fault("unseen_topic", "\"何かは\" at " + around(at));
                return;
            }
        }
    }

    void half_width_question()
    {
        for (std::size_t i = 1; i < _chars.size(); ++i)
        {
            if (_chars[i].c == '?' && _chars[i - 1].c >= 0x80)
            {
                fault("half_width_question", "\"?\" at " + around(_chars[i - 1].at));
                return;
            }
        }
    }

    // A line that a character says, as the talk window shows it: it ends
    // with a stop, as the story's lines do ("どれも最高の品だわ。").
    void speech_closing_stop()
    {
        std::size_t last = _chars.size();
        while (last > 0 && (_chars[last - 1].c == ' ' || _chars[last - 1].c == 0x3000))
            --last;
        if (last == 0)
            return;
        const auto end = _chars[last - 1].c;
        static const std::u32string_view stops = U"。！？!?…‥♪～〜ー」』）)★♡";
        if (stops.find(end) == std::u32string_view::npos)
            fault("speech_closing_stop", "speech without a closing stop at " + around(_chars[last - 1].at));
    }

    // A count in brackets run into the next sentence: "カルマ変動(1)町の女".
    void japanese_separator()
    {
        for (std::size_t i = 0; i + 1 < _chars.size(); ++i)
        {
            const auto c = _chars[i].c;
            if (c != ')' && c != U'）')
                continue;
            std::size_t k = i;
            bool digits = false;
            while (k > 0)
            {
                --k;
                const auto d = _chars[k].c;
                if ((d >= '0' && d <= '9') || (d >= U'０' && d <= U'９'))
                    digits = true;
                else if (d == '+' || d == '-' || d == U'＋' || d == U'－')
                    continue;
                else
                    break;
            }
            const auto opened = _chars[k].c;
            const auto next = _chars[i + 1].c;
            if (digits && (opened == '(' || opened == U'（') && (is_kanji(next) || (next >= 0x30A0 && next <= 0x30FF)))
            {
                fault("missing_separator", "a count in brackets runs on at " + around(_chars[i].at));
                return;
            }
        }
    }

    void japanese_in_english()
    {
        for (const auto& ch : _chars)
        {
            if (is_japanese(ch.c))
            {
                fault("japanese_in_english", "Japanese at " + around(ch.at));
                return;
            }
        }
    }

    static bool takes_a(std::string_view word)
    {
        const auto w = lowered(word);
        for (const auto* start : {"uni", "use", "usu", "one", "eu", "ura", "uri", "u-", "e-", "once"})
            if (w.starts_with(start))
                return true;
        return w.size() == 1 && w != "a" && w != "e" && w != "i" && w != "o" && w != "u";
    }

    void count_and_noun()
    {
        if (const auto at = _line.find("(s)"); at != std::string_view::npos)
            fault("count_and_noun", "a plural left open at " + around(at));
        const auto words = words_of(_line);
        static const std::set<std::string> units = {
            "item", "piece", "coin", "turn", "hour", "day", "minute", "point", "time", "kind",
            "floor", "level", "page", "night", "week", "month", "year", "second", "stack", "copy",
            "bolt", "arrow", "bullet", "potion", "scroll", "monster", "step", "round",
        };
        for (std::size_t i = 0; i + 1 < words.size(); ++i)
        {
            const auto a = lowered(words[i].text);
            const auto b = lowered(words[i + 1].text);
            const auto gap = _line.substr(words[i].at + words[i].text.size(),
                                          words[i + 1].at - words[i].at - words[i].text.size());
            if (gap != " ")
                continue;
            const auto at = words[i].at;
            if ((a == "a" || a == "an") && is_digit(b[0]))
                fault("count_and_noun", "an article before a count at " + around(at));
            else if (a == "a" && std::string_view{"aeiou"}.find(b[0]) != std::string_view::npos && !takes_a(b))
                fault("count_and_noun", "\"a\" before a vowel at " + around(at));
            else if (a == "an" && is_alpha(b[0]) && std::string_view{"aeiouh"}.find(b[0]) == std::string_view::npos &&
                     !(b.size() == 1))
                fault("count_and_noun", "\"an\" before a consonant at " + around(at));
            else if (a == "an" && b[0] == 'h' && !b.starts_with("hon") && !b.starts_with("hou") && !b.starts_with("heir"))
                fault("count_and_noun", "\"an\" before a consonant at " + around(at));
            if (a == "1" && b.size() > 2 && b.back() == 's' && !b.ends_with("ss") && !b.ends_with("us") &&
                (at == 0 || (_line[at - 1] != '.' && _line[at - 1] != '/')))
                fault("count_and_noun", "1 with a plural at " + around(at));
            // "1 gold pieces", "2 gold piece".
            if (is_digit(a[0]) && std::all_of(a.begin(), a.end(), [](char c) { return is_digit(c); }) &&
                (at == 0 || (_line[at - 1] != '.' && _line[at - 1] != '/' && _line[at - 1] != '-')))
            {
                auto noun = b;
                if ((b == "gold" || b == "platinum") && i + 2 < words.size())
                    noun = lowered(words[i + 2].text);
                const bool plural = noun.size() > 2 && noun.back() == 's' && !noun.ends_with("ss");
                const auto single = plural ? noun.substr(0, noun.size() - 1) : noun;
                if (a != "1" && !plural && units.count(noun) && !(b == "gold" && noun != "piece" && noun != "coin"))
                    fault("count_and_noun", "a count with a singular at " + around(at));
                if (a == "1" && plural && noun != b && units.count(single))
                    fault("count_and_noun", "1 with a plural at " + around(at));
            }
        }
        // A unit of money with neither a count nor an article.
        static const std::set<std::string> determiners = {
            "a", "one", "1", "the", "each", "per", "every", "that", "this", "your", "his", "her",
            "its", "their", "my", "single", "another", "any", "no", "which",
        };
        for (std::size_t i = 0; i + 1 < words.size(); ++i)
        {
            const auto a = lowered(words[i].text);
            const auto b = lowered(words[i + 1].text);
            if (!((a == "gold" && b == "piece") || (a == "platinum" && b == "coin")))
                continue;
            // An item's name alone ("Gold piece") is a label.
            if (i > 0 && !determiners.count(lowered(words[i - 1].text)))
                fault("count_and_noun", "no count or article at " + around(words[i].at));
        }
    }

    void agreement()
    {
        const auto words = words_of(_line);
        for (std::size_t i = 0; i + 1 < words.size(); ++i)
        {
            if (lowered(words[i].text) != "you")
                continue;
            const auto next = lowered(words[i + 1].text);
            if ((next == "is" || next == "was" || next == "has" || next == "does") &&
                _line.substr(words[i].at + 3, words[i + 1].at - words[i].at - 3) == " " &&
                // "You" as a subject opens the line or a sentence ("Facing
                // you is madness" reads right).
                (i == 0 || _line.substr(0, words[i].at).find_last_not_of(' ') == std::string_view::npos ||
                 std::string_view{".!?"}.find(_line[_line.substr(0, words[i].at).find_last_not_of(' ')]) != std::string_view::npos))
            {
                fault("agreement", "\"you " + next + "\" at " + around(words[i].at));
                return;
            }
        }
    }

    // The first letter after the line's start or after a stop that ends a
    // sentence, past blanks, brackets and quotes.
    void capital_at_start()
    {
        auto check_from = [&](std::size_t i, const char* where) {
            while (i < _line.size() && (_line[i] == ' ' || _line[i] == '(' || _line[i] == '[' ||
                                        _line[i] == '"' || _line[i] == '\'' || _line[i] == '*'))
                ++i;
            // "(x3)" is a factor.
            if (i + 1 < _line.size() && _line[i] == 'x' && is_digit(_line[i + 1]))
                return false;
            if (i < _line.size() && is_lower(_line[i]))
            {
                fault("capital_at_start", std::string{"lower case "} + where + " at " + around(i));
                return true;
            }
            return false;
        };
        // A label ("gold", "(more)") is no sentence: a line starts with a
        // capital when it holds a sentence's stop.
        // A sound opens some lines ("*splash* You slog...").
        if (_line.find_first_of(".!?") != std::string_view::npos && !_line.starts_with("*") &&
            check_from(0, "at the start"))
            return;
        static const std::set<std::string> abbreviations = {"e.g", "i.e", "etc", "vs", "mr", "mrs", "dr", "st", "lv", "no", "approx"};
        for (std::size_t i = 0; i + 1 < _line.size(); ++i)
        {
            const char c = _line[i];
            if (c != '.' && c != '!' && c != '?')
                continue;
            std::size_t j = i + 1;
            // A stop inside a bracket or a quote closes it first: what
            // follows a quoted question ("Who?" she asks) goes on.
            if (j < _line.size() && _line[j] == '"')
            {
                if (c != '.')
                    continue;
                ++j;
            }
            while (j < _line.size() && _line[j] == ')')
                ++j;
            if (j >= _line.size() || _line[j] != ' ')
                continue;
            if (c == '.')
            {
                if (i > 0 && _line[i - 1] == '.')
                    continue;
                std::size_t w = i;
                while (w > 0 && (is_alpha(_line[w - 1]) || _line[w - 1] == '.'))
                    --w;
                if (abbreviations.count(lowered(_line.substr(w, i - w))))
                    continue;
            }
            if (check_from(j, "after a stop"))
                return;
        }
    }

    void spacing()
    {
        const auto inner_start = _line.find_first_not_of(' ');
        if (inner_start == std::string_view::npos)
            return;
        const auto inner = _line.substr(inner_start, _line.find_last_not_of(' ') - inner_start + 1);
        if (const auto at = inner.find("  "); at != std::string_view::npos)
        {
            fault("spacing", "a doubled blank at " + around(inner_start + at));
            return;
        }
        for (std::size_t i = 0; i + 1 < inner.size(); ++i)
        {
            const char next = inner[i + 1];
            if (inner[i] == ' ' && (next == '.' || next == ',' || next == '!' || next == '?' || next == ';' || next == ':') &&
                !inner.substr(i + 1).starts_with("..."))
            {
                fault("spacing", "a blank before a stop at " + around(inner_start + i));
                return;
            }
        }
        // Two sentences without a blank: "done.The door".
        for (std::size_t i = 1; i + 1 < inner.size(); ++i)
        {
            const char c = inner[i];
            if ((c == '.' || c == '!' || c == '?') && is_lower(inner[i - 1]) && is_upper(inner[i + 1]))
            {
                fault("spacing", "sentences joined at " + around(inner_start + i));
                return;
            }
        }
    }

    void english_separator()
    {
        bool open = false;
        for (std::size_t i = 0; i < _line.size(); ++i)
        {
            const char c = _line[i];
            const char next = i + 1 < _line.size() ? _line[i + 1] : ' ';
            const char before = i > 0 ? _line[i - 1] : ' ';
            if (c == '"')
            {
                if (open && is_alnum(next))
                {
                    fault("missing_separator", "a closing quote runs on at " + around(i));
                    return;
                }
                if (!open && (is_alnum(before) || before == '.' || before == '!' || before == '?'))
                {
                    fault("missing_separator", "an opening quote runs on at " + around(i));
                    return;
                }
                open = !open;
            }
            else if ((c == ')' || c == ']') && is_alpha(next))
            {
                fault("missing_separator", "a closing bracket runs on at " + around(i));
                return;
            }
            // "shop(Temporal)"; a short mark ("Fame(Lv)") is a heading's.
            else if (c == '(' && is_alpha(before) && !_line.substr(i).starts_with("(s)") &&
                     i + 4 < _line.size() && is_alpha(_line[i + 1]) && is_alpha(_line[i + 2]) && is_alpha(_line[i + 3]))
            {
                fault("missing_separator", "a bracket glued to a word at " + around(i));
                return;
            }
        }
        const auto words = words_of(_line);
        for (std::size_t i = 0; i < words.size(); ++i)
        {
            const auto w = words[i].text;
            // "MistLyra": two words run together, the second capitalised.
            for (std::size_t k = 1; k + 1 < w.size(); ++k)
            {
                if (is_lower(w[k - 1]) && is_upper(w[k]) && is_lower(w[k + 1]) && !kept_in_japanese(w) &&
                    !(k == 2 && w.starts_with("Mc")) && !(k == 3 && w.starts_with("Mac")))
                {
                    fault("missing_separator", "\"" + std::string{w} + "\" runs two words together");
                    return;
                }
            }
            // "2 Enemy strength": a count and a heading without a break.
            if (i + 1 < words.size() && std::all_of(w.begin(), w.end(), [](char c) { return is_digit(c); }))
            {
                const auto next = words[i + 1].text;
                const auto gap = _line.substr(words[i].at + w.size(), words[i + 1].at - words[i].at - w.size());
                if (gap == " " && next.size() > 1 && is_upper(next[0]) && is_lower(next[1]) && i + 2 < words.size() &&
                    is_lower(words[i + 2].text[0]) && words[i + 2].at == words[i + 1].at + next.size() + 1)
                {
                    fault("missing_separator", "a count runs into \"" + std::string{next} + "\"");
                    return;
                }
            }
        }
    }

    void spelling()
    {
        if (lowered(_line).find("travell") != std::string::npos)
            fault("spelling", "\"traveller\": the game writes \"traveler\"");
    }
};

} // namespace

std::vector<Fault> check_line(std::string_view line, bool japanese)
{
    return Checker{line, japanese}.run();
}

std::vector<Fault> check_speech_line(std::string_view line, bool japanese)
{
    return Checker{line, japanese}.run_speech();
}

} // namespace quarn::text_rules
