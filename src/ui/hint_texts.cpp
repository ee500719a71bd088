/*
 * Builds the language-dependent shared texts in one pass, copying the key names into the hint
 * strings, so a key or language changed later shows only after another call of text_set().
 */
#include "ui/hint_texts.hpp"

#include "legacy/globals.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

// One attack type with its three words in each language; `type` picks the column of `_melee`, so
// the order of the rows is free.
struct HintMeleeWords
{
    int type;
    const char* jp_other;
    const char* jp_party;
    const char* jp_part;
    const char* other;
    const char* party;
    const char* part;
};

// Row 2 stays empty in both languages.
constexpr HintMeleeWords hint_melee_words[] = {
    {0, "殴って", "殴られた。", "手", "punch", "punch", "hand"},
    {3, "噛み付いて", "噛み付かれた。", "牙", "bite", "bite", "fang"},
    {4, "睨んで", "睨まれた。", "眼", "gaze", "gaze", "eye"},
    {1, "引っ掻き", "引っ掻かれた。", "爪", "claw", "claw", "claw"},
    {5, "刺し", "刺された。", "針", "sting", "sting", "needle"},
    {6, "触って", "触られた。", "手", "touch", "touch", "hand"},
    {7, "胞子を撒き散らし", "胞子を飛ばされた。", "胞子", "attack", "attack", "spore"},
};

} // namespace



void text_set()
{
    strhint1 = i18n::s.get("core.ui.hint.cursor");
    strhint2 = key_pageup + "," + key_pagedown + i18n::s.get("core.ui.hint.page");
    strhint3 = i18n::s.get("core.ui.hint.close");
    strhint3b = i18n::s.get("core.ui.hint.back");
    strhint4 = i18n::s.get("core.ui.hint.enter");
    strhint5 = key_identify + i18n::s.get("core.ui.hint.known_info");
    strhint5b = key_mode + i18n::s.get("core.ui.hint.mode");
    strhint7 = i18n::s.get("core.ui.hint.shortcut");

    // Three word forms by types 0 to 7. Clearing comes first, because the loop fills only the
    // types listed above.
    _melee.allocate_and_clear(3, 8);
    for (const auto& w : hint_melee_words)
    {
        const auto type = static_cast<std::size_t>(w.type);
        _melee(0, type) = jp ? w.jp_other : w.other;
        _melee(1, type) = jp ? w.jp_party : w.party;
        _melee(2, type) = jp ? w.jp_part : w.part;
    }
}

} // namespace quarn
