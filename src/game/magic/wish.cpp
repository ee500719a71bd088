/*
 * Runs one wish as a chain of steps that stops at the first one to grant it. The entry point hands
 * the wish to process_wish, which obtains the text and then alternates between Lua hook lists and
 * built-in stages in a fixed order. Hooks are stored in one shared table indexed by WishHook,
 * while the stages and the prompt are replaceable functions that wish_seams returns by reference.
 * Word tests go through wish_match, which joins a localised list with fixed words.
 */
#include "game/magic/wish.hpp"

#include <array>
#include <cctype>

#include "game/audio.hpp"
#include "i18n/i18n.hpp"
#include "lua_env/i18n_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "text/message.hpp"

namespace quarn
{

namespace
{

constexpr std::size_t wish_hook_count = 8;

// The table is a function-local static, so it is built on first use and a hook can be added at any
// point of start-up.
std::array<std::vector<lua::WrappedFunction>, wish_hook_count>& wish_hook_lists()
{
    static std::array<std::vector<lua::WrappedFunction>, wish_hook_count> lists;
    return lists;
}

// True when a hook of the stage granted the wish.
bool wish_run_hooks(WishHook hook, const std::string& text)
{
    // A copy: a hook may add hooks while it runs.
    const auto hooks = wish_hook_lists().at(static_cast<std::size_t>(hook));
    for (const auto& fn : hooks)
    {
        if (fn.call_with_result<bool>(false, text))
            return true;
    }
    return false;
}

bool wish_run_stage(
    const std::function<bool(Character&, const std::string&)>& stage,
    Character& wisher,
    const std::string& text)
{
    // Calling an empty std::function would throw, so an unset stage is tested first and counts as
    // not granting.
    return stage && stage(wisher, text);
}

bool wish_words_match(const std::string& text, WishMatchType type, const std::string& word)
{
    switch (type)
    {
    case WishMatchType::prefix: return text.compare(0, word.size(), word) == 0;
    case WishMatchType::suffix:
        // The length test must come first: with text "ring" and word "earring", 4 - 7 wraps around
        // and compare would throw std::out_of_range.
        return text.size() >= word.size() &&
            text.compare(text.size() - word.size(), word.size(), word) == 0;
    case WishMatchType::include: return text.find(word) != std::string::npos;
    case WishMatchType::perfect: return text == word;
    }
    return false;
}

// The English kind is passed as an extra word, so "skill" and "item" are recognised in every
// language.
bool wish_names_kind(const std::string& text, const std::string& kind)
{
    return wish_match(text, WishMatchType::include, "core.wish.general_wish." + kind, {kind});
}

bool process_wish(Character& wisher, const std::optional<std::string>& given)
{
    txt(i18n::s.get("core.wish.what_do_you_wish_for"));
    std::string text = given ? *given : wish_seams::ask_text()();
    txt(i18n::s.get("core.wish.your_wish", text));

    // These hooks run before the empty check and the lower-casing, so they see the text exactly as
    // entered and can even grant an empty wish.
    if (wish_run_hooks(WishHook::first, text))
        return true;
    if (text.empty() || text == " ")
    {
        txt(i18n::s.get("core.common.nothing_happens"));
        return false;
    }
    if (i18n::s.get("core.meta.tag") == "EN")
    {
        // Works byte by byte; the cast to unsigned char is needed because tolower is undefined for
        // negative char values.
        for (auto& ch : text)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    snd("core.ding2");

    auto& stages = wish_seams::stages();
    if (wish_run_hooks(WishHook::before_classic_special, text) ||
        wish_run_stage(stages.special, wisher, text) ||
        wish_run_hooks(WishHook::after_classic_special, text))
    {
        return true;
    }
    // A text containing "skill" skips both the character and the item stage, while one containing
    // "item" skips only the character stage. Otherwise a name matched earlier could take the wish
    // before the intended stage.
    const bool skill_wish = wish_names_kind(text, "skill");
    if (!skill_wish && !wish_names_kind(text, "item") &&
        wish_run_stage(stages.character, wisher, text))
    {
        return true;
    }
    // The hooks around the item stage still run for a skill wish; only the stage itself is
    // skipped.
    if (wish_run_hooks(WishHook::before_classic_item, text) ||
        (!skill_wish && wish_run_stage(stages.item, wisher, text)) ||
        wish_run_hooks(WishHook::after_classic_item, text))
    {
        return true;
    }
    if (wish_run_hooks(WishHook::before_classic_skill, text) ||
        wish_run_stage(stages.skill, wisher, text) ||
        wish_run_hooks(WishHook::after_classic_skill, text))
    {
        return true;
    }
    return wish_run_hooks(WishHook::last, text);
}

} // namespace



bool what_do_you_wish_for(Character& wisher, const std::optional<std::string>& text)
{
    const bool granted = process_wish(wisher, text);
    if (granted)
        wish_seams::send_wish()(i18n::s.get("core.wish.your_wish", text.value_or("")));
    return granted;
}



bool wish_match(
    const std::string& text,
    WishMatchType type,
    const std::string& key,
    const std::vector<std::string>& extra_words)
{
    std::vector<std::string> words;
    if (lua::lua)
        words = lua::lua->get_i18n_manager().get_list(key);
    words.insert(words.end(), extra_words.begin(), extra_words.end());
    for (const auto& word : words)
    {
        if (wish_words_match(text, type, word))
            return true;
    }
    return false;
}



void wish_add(WishHook hook, lua::WrappedFunction function)
{
    wish_hook_lists().at(static_cast<std::size_t>(hook)).push_back(std::move(function));
}



namespace wish_seams
{

WishStages& stages()
{
    static WishStages s;
    return s;
}

std::function<std::string()>& ask_text()
{
    static std::function<std::string()> f = [] { return std::string{}; };
    return f;
}

std::function<void(const std::string&)>& send_wish()
{
    static std::function<void(const std::string&)> f = [](const std::string&) {};
    return f;
}

} // namespace wish_seams

} // namespace quarn
