#include "game/wish/wish.hpp"

#include <array>
#include <cctype>
#include <memory>
#include <stdexcept>

#include "game/audio/audio.hpp"
#include "game/state/variables.hpp"
#include "game/wish/wish_granting.hpp"
#include "game/net/net.hpp"
#include "i18n/i18n.hpp"
#include "i18n/language.hpp"
#include "lua_env/i18n_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "saves/save_game.hpp"
#include "text/message.hpp"
#include "text/text_convert.hpp"

namespace quarn
{

namespace
{

constexpr std::size_t wish_hook_count = 8;

std::array<std::vector<lua::WrappedFunction>, wish_hook_count>& wish_hook_lists()
{
    static std::array<std::vector<lua::WrappedFunction>, wish_hook_count> lists;
    return lists;
}

// Copies every message printed while it lives. Each wish owns its own, so
// a wish started by a hook of another leaves the outer one's copy alone.
class WishLogCopy : public LogObserver
{
public:
    WishLogCopy()
    {
        subscribe_log(this);
    }

    void update(const std::string& text) override
    {
        copied += text;
    }

    std::string copied;
};

// True when a hook of the stage granted the wish.
bool wish_run_hooks(WishHook hook)
{
    // A copy: a hook may add hooks while it runs.
    const auto hooks = wish_hook_lists().at(static_cast<std::size_t>(hook));
    for (const auto& fn : hooks)
    {
        if (fn.call_with_result<bool>(false, std::string{inputlog(0)}))
            return true;
    }
    return false;
}

std::string wish_text()
{
    return std::string{inputlog(0)};
}

bool wish_words_match(const std::string& text, WishMatchType type, const std::string& word)
{
    switch (type)
    {
    case WishMatchType::prefix: return text.compare(0, word.size(), word) == 0;
    case WishMatchType::suffix:
        return text.size() >= word.size() &&
            text.compare(text.size() - word.size(), word.size(), word) == 0;
    case WishMatchType::include: return text.find(word) != std::string::npos;
    case WishMatchType::perfect: return text == word;
    }
    // A standard exception, not a bare string: the callers' handlers (the
    // Lua bindings among them) catch std::exception and report its text.
    throw std::logic_error{"wish_match: unknown match type"};
}

bool wish_names_kind(const std::string& text, const std::string& kind)
{
    return wish_match(text, WishMatchType::include, "core.wish.general_wish." + kind, {kind});
}

void wish_say(const std::string& text, ColorIndex color = ColorIndex::none)
{
    txt(text, color);
}

bool process_wish(Character& wisher, const std::optional<std::string>& given, std::unique_ptr<WishLogCopy>& copy)
{
    wish_say(i18n::s.get("core.wish.what_do_you_wish_for"), ColorIndex::orange);
    const std::string wish = given ? *given : ask_wish_text();
    inputlog(0) = wish;
    wish_say(i18n::s.get("core.wish.your_wish", wish));
    save_set_autosave();
    // From here on what the wish prints is what it announces.
    copy = std::make_unique<WishLogCopy>();
    // The text box is shared: a prompt shown while the wish was told (a
    // full message window's "more") may have cleared it.
    inputlog(0) = wish;

    if (wish_run_hooks(WishHook::first))
        return true;
    if (inputlog(0).empty() || inputlog(0) == " ")
    {
        wish_say(i18n::s.get("core.common.nothing_happens"));
        return false;
    }
    if (i18n::language() == "en")
    {
        for (auto& ch : inputlog(0))
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    snd("core.ding2");

    if (wish_run_hooks(WishHook::before_classic_special) || grant_special_wishing(wish_text()) ||
        wish_run_hooks(WishHook::after_classic_special))
    {
        return true;
    }
    const bool skill_wish = wish_names_kind(inputlog(0), "skill");
    const bool item_wish = wish_names_kind(inputlog(0), "item");
    if (!skill_wish && !item_wish && grant_character_wish(wish_text()))
    {
        return true;
    }
    if (wish_run_hooks(WishHook::before_classic_item) || (!skill_wish && grant_item_wish(wisher)) ||
        wish_run_hooks(WishHook::after_classic_item))
    {
        return true;
    }
    if (wish_run_hooks(WishHook::before_classic_skill) || grant_skill_wish() ||
        wish_run_hooks(WishHook::after_classic_skill))
    {
        return true;
    }
    return wish_run_hooks(WishHook::last);
}

} // namespace



bool what_do_you_wish_for(Character& wisher, const std::optional<std::string>& text)
{
    std::unique_ptr<WishLogCopy> copy;
    const bool granted = process_wish(wisher, text, copy);
    if (granted && copy)
    {
        net_send_wish(i18n::s.get("core.wish.your_wish", inputlog(0)), cnven(copy->copied));
    }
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



} // namespace quarn
