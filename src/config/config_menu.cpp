/*
 * Turns the option schema held by the config manager into a flat list of menu pages, and lets the
 * rows on those pages change options. config_build_menu handles core first, then the keybindings
 * page, then the mods, using one ConfigScreenCreator that appends to a shared page list. Rows link
 * to pages by their index in that list, so a build appends pages but does not remove or reorder
 * them. Value rows hold a copy of the option read at build time; their change methods update the
 * copy and hand it to config_set.
 */
#include "config/config_menu.hpp"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "app/natural_order.hpp"
#include "config/config.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "lua_env/config_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/mod_manager.hpp"
#include "ui/platform.hpp"

namespace quarn
{

namespace
{

constexpr int config_menu_section_width = 370;
constexpr int config_menu_option_width = 440;
constexpr int config_menu_row_height = 19;

// Copies a Lua array of strings in order. Lua arrays start at 1, hence the inclusive upper bound;
// an empty table gives an empty vector.
std::vector<std::string> config_menu_strings(const lua::Table& table)
{
    std::vector<std::string> out;
    const auto n = table.length();
    for (std::size_t i = 1; i <= n; ++i)
        out.push_back(table.get<std::string>(static_cast<int>(i)));
    return out;
}

// Walks the schema and appends the pages it gives; lives for one build.
class ConfigScreenCreator
{
public:
    explicit ConfigScreenCreator(lua::ConfigManager& store)
        : _store(store)
    {
    }

    // Appends a page for key, then a submenu page for each visible child that has children, and
    // returns whether any child gave a shown option. A false result does not take back pages
    // already appended: they keep their indices, and the mod loop in config_build_menu just adds
    // no row for them. Without children nothing is appended.
    bool visit_section_children(const std::string& key, const std::string& locale_key)
    {
        const auto children = children_of(key);
        if (children.empty())
            return false;
        const int kept = _current;
        // Read before push_back, so n is the position the new page will get. It serves as
        // _current, as the link target for key and as the page's own index.
        const int n = static_cast<int>(pages.size());
        _current = n;
        page_of_key[key] = n;
        // The height counts the child keys before hidden ones are skipped: 4 keys give 165 + 19 *
        // 4 = 241.
        pages.push_back(std::make_unique<ConfigMenu>(
            i18n::s.get(locale_key + ".name"),
            config_menu_section_width,
            165 + config_menu_row_height * static_cast<int>(children.size()),
            n));

        bool shown_any = false;
        for (const auto& name : children)
        {
            const auto child = key + "." + name;
            const auto child_locale = locale_key + "." + name;
            if (_store.is_hidden(child))
                continue;
            const auto grandchildren = children_of(child);
            // A child with no keys beneath it gets neither a page nor a row.
            if (grandchildren.empty())
                continue;

            const int parent = _current;
            const int m = static_cast<int>(pages.size());
            _current = m;
            page_of_key[child] = m;
            pages.push_back(std::make_unique<ConfigMenuSubmenu>(
                i18n::s.get(child_locale + ".name"),
                config_menu_option_width,
                165 + config_menu_row_height * static_cast<int>(grandchildren.size()),
                m));
            bool shown = false;
            for (const auto& g : grandchildren)
            {
                if (visit_config_item(child + "." + g, child_locale + "." + g))
                    shown = true;
            }
            // Must come before the link is added, or the row would land on the submenu it is meant
            // to open.
            _current = parent;

            if (shown)
            {
                pages[static_cast<std::size_t>(_current)]->items.push_back(
                    std::make_unique<ConfigMenuItemSection>(child, child_locale, page_of_key[child]));
                shown_any = true;
            }
        }
        _current = kept;
        return shown_any;
    }

    // Adds the row for one option to the page at _current and returns whether the item counts as
    // shown. A nested section recurses into visit_section_children; a key of no known kind throws.
    bool visit_config_item(const std::string& key, const std::string& locale_key)
    {
        if (_store.is_hidden(key))
            return false;
        auto& page = pages[static_cast<std::size_t>(_current)]->items;
        if (_store.is_boolean_option(key))
        {
            // The locale text is itself a key prefix, so an option can choose its own pair of
            // words. Without one, the lookup for yes becomes
            // "core.config.common.yes_no.default.yes".
            const auto prefix = i18n::s.get_optional(locale_key + ".yes_no")
                                    .value_or("core.config.common.yes_no.default");
            page.push_back(std::make_unique<ConfigMenuItemBoolean>(
                key,
                locale_key,
                _store.get<bool>(key),
                i18n::s.get(prefix + ".yes"),
                i18n::s.get(prefix + ".no")));
            return true;
        }
        if (_store.is_integer_option(key))
        {
            page.push_back(std::make_unique<ConfigMenuItemInteger>(
                key,
                locale_key,
                _store.get<int>(key),
                _store.get_min(key),
                _store.get_max(key),
                _store.get_step(key)));
            return true;
        }
        if (_store.is_enum_option(key))
        {
            const auto current = _store.get<std::string>(key);
            std::vector<ConfigMenuItemChoice::Choice> choices;
            int index = -1;
            for (const auto& value : config_menu_strings(_store.get_enum(key)))
            {
                // Testing index < 0 keeps the first match when the schema lists a value twice.
                if (value == current && index < 0)
                    index = static_cast<int>(choices.size());
                choices.push_back({value, locale_key + ".enum." + value});
            }
            auto row = std::make_unique<ConfigMenuItemChoice>(key, locale_key, index, std::move(choices));
            // A stored value outside the enum list keeps index -1 and is kept as text, so the row
            // can still show it until a listed choice replaces it.
            if (index < 0)
                row->unlisted_value = current;
            page.push_back(std::move(row));
            return true;
        }
        if (_store.is_string_option(key))
            return true;
        if (_store.is_section(key))
        {
            const int kept = _current;
            const bool shown = visit_section_children(key, locale_key);
            _current = kept;
            return shown;
        }
        throw std::runtime_error{"Unknown config def item"};
    }

    std::vector<std::string> children_of(const std::string& key)
    {
        return config_menu_strings(_store.get_children_keys(key));
    }

    ConfigMenuPages pages;
    std::unordered_map<std::string, int> page_of_key = [] {
        std::unordered_map<std::string, int> map;
        map.max_load_factor(1.0f);
        return map;
    }();

private:
    lua::ConfigManager& _store;
    // Index of the page that receives new option rows. Methods that move it put it back before
    // they return.
    int _current = 0;
};

} // namespace



// The name is read through the member locale_key, since the parameter has been moved from by then;
// locale_key must therefore be declared before name in the class.
ConfigMenuItemBase::ConfigMenuItemBase(std::string key_, std::string locale_key_)
    : key(std::move(key_))
    , locale_key(std::move(locale_key_))
    , name(i18n::s.get(locale_key + ".name"))
{
}

// Does nothing by default; the boolean, integer and choice rows override it to store a new value.
void ConfigMenuItemBase::change(int)
{
}

std::string ConfigMenuItemBase::get_message()
{
    return {};
}

std::optional<int> ConfigMenuItemBase::submenu()
{
    return std::nullopt;
}

// Looked up on each call, unlike name, which is fixed at construction. A row without a ".doc" text
// gets the shared one.
std::string ConfigMenuItemBase::get_desc() const
{
    if (auto doc = i18n::s.get_optional(locale_key + ".doc"))
        return *doc;
    return i18n::s.get("core.config.common.no_desc");
}



ConfigMenuItemBoolean::ConfigMenuItemBoolean(
    std::string key_,
    std::string locale_key_,
    bool value_,
    std::string yes,
    std::string no)
    : ConfigMenuItemBase(std::move(key_), std::move(locale_key_))
    , value(value_)
    , yes_text(std::move(yes))
    , no_text(std::move(no))
{
}

// Sets rather than toggles: a delta of 1 gives true and any other gives false, so repeating a
// direction keeps the value. The option is written even when unchanged.
void ConfigMenuItemBoolean::change(int delta)
{
    value = delta == 1;
    config_set<bool>(key, value);
}

std::string ConfigMenuItemBoolean::get_message()
{
    return value ? yes_text : no_text;
}



ConfigMenuItemInteger::ConfigMenuItemInteger(
    std::string key_,
    std::string locale_key_,
    int value_,
    int min_,
    int max_,
    int step_)
    : ConfigMenuItemBase(std::move(key_), std::move(locale_key_))
    , value(value_)
    , min(min_)
    , max(max_)
    , step(step_)
{
}

void ConfigMenuItemInteger::change(int delta)
{
    // The sum is made in long long so that a value near the int limits cannot overflow before it
    // is clamped. With value 95, step 10 and max 100, a delta of 1 gives 105, stored as 100.
    const long long v = std::max<long long>(static_cast<long long>(value) + static_cast<long long>(delta) * step, min);
    value = static_cast<int>(std::min<long long>(v, max));
    config_set<int>(key, value);
}

std::string ConfigMenuItemInteger::get_message()
{
    return std::to_string(value);
}



ConfigMenuItemChoice::ConfigMenuItemChoice(
    std::string key_,
    std::string locale_key_,
    int index_,
    std::vector<Choice> choices_)
    : ConfigMenuItemBase(std::move(key_), std::move(locale_key_))
    , index(index_)
    , choices(std::move(choices_))
{
}

void ConfigMenuItemChoice::change(int delta)
{
    if (choices.empty())
        return;
    const int last = static_cast<int>(choices.size()) - 1;
    // Stops at the ends instead of wrapping: with 4 choices, index 3 plus 1 stays 3. From the
    // unlisted state, -1 plus 1 gives 0, and -1 minus 1 gives -2, clamped to 0.
    index = std::min(std::max(index + delta, 0), last);
    unlisted_value.clear();
    config_set<std::string>(key, choices[static_cast<std::size_t>(index)].value);
}

// Prefers the translated choice text and falls back to the raw value when the locale has none.
std::string ConfigMenuItemChoice::get_message()
{
    if (index < 0 || index >= static_cast<int>(choices.size()))
        return unlisted_value;
    const auto& choice = choices[static_cast<std::size_t>(index)];
    if (const auto text = i18n::s.get_optional(choice.locale_key))
        return *text;
    return choice.value;
}



ConfigMenuItemSection::ConfigMenuItemSection(std::string key_, std::string locale_key_, int page_)
    : ConfigMenuItemBase(std::move(key_), std::move(locale_key_))
    , page(page_)
{
}

std::optional<int> ConfigMenuItemSection::submenu()
{
    return page;
}



ConfigMenu::ConfigMenu(std::string title_, int width_, int height_, int own_index_)
    : title(std::move(title_))
    , width(width_)
    , height(height_)
    , own_index(own_index_)
{
}

void ConfigMenu::draw() const
{
}

// Adds the restart notice in opaque black, placed relative to the window's left and bottom edges.
void ConfigMenuSubmenu::draw() const
{
    auto& c = ui::platform();
    c.font(12 + sizefix - 2 * en, 0);
    c.mes(wx + 40, wy + wh - 70, i18n::s.get("core.config.common.require_restart"), {0, 0, 0, 255});
}



// Reads schemas and current values as it goes, so both must be loaded first, and later changes
// made elsewhere do not reach rows already built. Page 0 is the top page, made by the core walk or
// by the fallback, and the keybindings and mods links rely on that.
ConfigMenuPages config_build_menu()
{
    ConfigScreenCreator creator{lua::lua->get_config_manager()};
    creator.visit_section_children("core", "core.config.menu");
    if (creator.pages.empty())
    {
        // A core schema without sections still gets its top page.
        creator.pages.push_back(std::make_unique<ConfigMenu>(
            i18n::s.get("core.config.menu.name"), config_menu_section_width, 165, 0));
    }
    // An alias, not a copy: later creator calls append to the same vector that is indexed here.
    auto& pages = creator.pages;

    const int keybindings = static_cast<int>(pages.size());
    pages.push_back(std::make_unique<ConfigMenuKeybindings>("", 0, 0, keybindings));
    pages[0]->items.push_back(std::make_unique<ConfigMenuItemSection>(
        "core.keybindings", "core.config.menu.keybindings", keybindings));

    // A copy, so sorting for display leaves the mod manager's load order alone.
    auto mods = lua::lua->get_mod_manager().load_order;
    std::sort(mods.begin(), mods.end(), lib::basic_natural_order_comparator<std::string>{});
    if (mods.size() > 1)
    {
        const int mods_page = static_cast<int>(pages.size());
        // The base is one row less than 165, which offsets the skipped "core" entry: core plus two
        // mods give 146 + 19 * 3 = 203, the same as 165 + 19 * 2.
        pages.push_back(std::make_unique<ConfigMenu>(
            i18n::s.get("core.config.menu.mods.name"),
            config_menu_section_width,
            146 + config_menu_row_height * static_cast<int>(mods.size()),
            mods_page));
        bool any = false;
        for (const auto& mod : mods)
        {
            if (mod == "core")
                continue;
            const auto locale_key = mod + ".config.menu";
            if (!creator.visit_section_children(mod, locale_key))
                continue;
            auto target = mod;
            const auto children = creator.children_of(mod);
            // A single section leads straight to its options.
            if (children.size() == 1 && creator.page_of_key.contains(mod + "." + children[0]))
                target = mod + "." + children[0];
            // The target already has a recorded page here, so operator[] finds it and does not
            // insert a zero, which would link to the top page.
            pages[static_cast<std::size_t>(mods_page)]->items.push_back(
                std::make_unique<ConfigMenuItemSection>(target, locale_key, creator.page_of_key[target]));
            any = true;
        }
        if (any)
        {
            pages[0]->items.push_back(
                std::make_unique<ConfigMenuItemSection>("core.mods", "core.config.menu.mods", mods_page));
        }
    }
    // The explicit move is needed because pages is a reference to a member, and its unique_ptr
    // elements cannot be copied.
    return std::move(pages);
}

} // namespace quarn
