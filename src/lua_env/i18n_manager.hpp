#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/i18n.hpp"
#include "lua_env/lua_submodule.hpp"

namespace quarn::lua
{

class ModEnv;

/// The localisation environment: every text of every loaded mod lives in
/// its environment table, built by the kernel script "i18n.lua" and filled
/// by the mods' locale files. The lookups hand it a key and a table of
/// arguments and take back the formatted text.
class I18NManager : public LuaSubmodule
{
public:
    /// Binds `parse_fmt`, `rnd` and `Config`, runs the kernel script and
    /// binds the lookups it defines. Throws `Error` when either fails.
    explicit I18NManager(LuaEnv& lua);
    ~I18NManager() override;

    /// Runs the locale file of the mod for the configured language,
    /// "<folder>/locale/<language>/i18n.lua", in the mod's environment; a
    /// mod without a folder or without that file adds nothing. A failing
    /// file throws std::runtime_error with the Lua message.
    void load(const ModEnv& mod);

    /// Runs a locale text given as a string, as `load` runs the file.
    void load_string(std::string_view code, const ModEnv& mod);

    /// Makes `fn` callable from texts as "{ns.name(...)}".
    void register_function(
        const std::string& ns,
        const std::string& name,
        const ProtectedFunction& fn);

    /// The texts of a list entry; empty when `key` holds no list of strings.
    std::vector<std::string> get_list(const std::string& key);

    /// The text of `key` formatted with the arguments, or nothing. A Lua
    /// failure while the text is built throws `Error`.
    template <class... A>
    std::optional<std::string>
    get_optional(const std::string& key, const A&... args)
    {
        const auto packed = i18n::detail::pack(args...);
        return get_optional_packed(key, packed);
    }

    std::optional<std::string>
    get_optional_packed(const std::string& key, i18n::detail::Args args);

    /// The text of a composed data-text key, looked up without arguments.
    std::optional<std::string> get_data_text_optional(const std::string& key);

    /// What one lookup of a list gave (get_optional_many): whether it was
    /// made, its text if any, and the text of the Lua error that failed it.
    struct ListedText
    {
        bool made = false;
        std::optional<std::string> text;
        std::optional<std::string> error;
    };

    /// The texts of the lookups, in their order, each as
    /// `get_optional(key)` gives it (the lookup fetched by name for each
    /// key, with an argument table of its own), for hundreds of keys in each
    /// call into Lua. A failing lookup leaves the others to be made.
    std::vector<ListedText>
    get_optional_many(const std::vector<i18n::ListedLookup>& lookups);

    /// The number of the last call of get_optional_many, unique in the
    /// program's run (0: none made by this manager).
    std::uint64_t last_listed_call() const noexcept
    {
        return _last_listed_call;
    }

    /// Whether that call made again with the same lookups would give the
    /// same texts without a call into Lua: the lookup is still the
    /// kernel's, no text was added since, and every text it gave came
    /// from a plain entry or none (a text that is a function, or a lookup
    /// a script put in place, is asked again at every call).
    bool last_listed_call_would_repeat();

    /// Appends a character (its Lua handle, when it has one) or an item (a
    /// `LuaItem` holding its own copy of the reference) to an argument
    /// table.
    void add_arg(Table args, const Character& chara);
    void add_arg(Table args, const eobject::Ref<Item>& item);

private:
    // The lookup bound under `function_name` called with the key and the
    // arguments (none: an empty table, or nothing for `kernel` itself).
    std::optional<std::string> call_lookup(
        const char* function_name,
        const Function& kernel,
        const std::string& key,
        const Table* args);

    template <class Run>
    void run_locale(const std::string& mod_id, const Table& mod_env, Run&& run);

    // The kernel's lookups, kept from the start: scripts reach the
    // environment, not these.
    Function _kernel_get_optional;
    Function _kernel_get_data_text_optional;
    Function _get_optional_many;

    // The key and condition tables of each call of get_optional_many, as
    // last written.
    // While the same keys are asked again, the lookup is the kernel's,
    // no text was added since and every text came from a plain entry or
    // none, the texts given last are given again.
    struct ListedCall
    {
        std::vector<std::string> keys;
        std::vector<lua_Integer> when;
        Table key_table;
        Table when_table;
        bool plain = false;
        lua_Integer generation = -1;
        std::vector<ListedText> texts;
    };
    Function _texts_generation;
    std::vector<ListedCall> _listed_calls;
    std::uint64_t _last_listed_call = 0;
    std::size_t _last_listed_call_parts = 0;
};

} // namespace quarn::lua
