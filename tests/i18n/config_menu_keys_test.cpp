// The option menu composes its text keys from the option schema and the
// action table; every such key of the core mod exists in both languages.

#include <fstream>
#include <sstream>

#include "config/config.hpp"
#include "input/keybind.hpp"
#include "lua_env/config_manager.hpp"
#include "store_fixture.hpp"

using namespace quarn;

namespace
{

class ConfigMenuKeys : public quarn::testing::StoreTest
{
protected:
    std::vector<std::string> names(const lua::Table& table)
    {
        std::vector<std::string> out;
        for (std::size_t i = 1; i <= table.length(); ++i)
            out.push_back(table.get<std::string>(static_cast<int>(i)));
        return out;
    }

    /// The keys that the menu looks up and that are missing.
    std::vector<std::string> missing_keys(const std::string& language)
    {
        use_language(language);
        add_mod_folder(core_mod_folder());
        i18n::s.init();
        std::ifstream in{(core_mod_folder() / "config-schema.lua").string()};
        std::stringstream schema;
        schema << in.rdbuf();
        auto& store = lua::lua->get_config_manager();
        store.load_schema(schema.str(), "config-schema.lua", "core");

        std::vector<std::string> wanted{
            "core.config.menu.name",
            "core.config.menu.keybindings.name",
            "core.config.menu.mods.name",
            "core.config.common.yes_no.default.yes",
            "core.config.common.yes_no.default.no",
            "core.keybind.select",
            "core.keybind.shortcut",
        };
        for (const auto& section : names(store.get_children_keys("core")))
        {
            const auto key = "core." + section;
            if (store.is_hidden(key))
                continue;
            const auto locale = "core.config.menu." + section;
            wanted.push_back(locale + ".name");
            wanted.push_back(locale + ".doc");
            for (const auto& option : names(store.get_children_keys(key)))
            {
                if (store.is_hidden(key + "." + option))
                    continue;
                wanted.push_back(locale + "." + option + ".name");
                wanted.push_back(locale + "." + option + ".doc");
                if (store.is_enum_option(key + "." + option))
                {
                    for (const auto& value : names(store.get_enum(key + "." + option)))
                        wanted.push_back(locale + "." + option + ".enum." + value);
                }
            }
        }
        initialize_keybind_actions(keybind::actions);
        for (const auto& [id, action] : keybind::actions)
        {
            if (action.category != ActionCategory::selection && action.category != ActionCategory::shortcut)
                wanted.push_back("core.keybind." + id);
            wanted.push_back(keybind_category_locale_key(action.category));
        }
        EXPECT_GT(wanted.size(), 250u) << "the schema was not walked";
        std::vector<std::string> missing;
        for (const auto& key : wanted)
        {
            if (!i18n::s.get_optional(key))
                missing.push_back(key);
        }
        return missing;
    }
};

} // namespace

TEST_F(ConfigMenuKeys, EveryTextOfTheShownOptionsAndActionsExistsInBothLanguages)
{
    for (const auto* language : {"en", "jp"})
    {
        SCOPED_TRACE(language);
        std::string list;
        for (const auto& key : missing_keys(language))
            list += "\n  " + key;
        EXPECT_TRUE(list.empty()) << "missing:" << list;
    }
}
