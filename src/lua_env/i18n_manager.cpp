#include "lua_env/i18n_manager.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include <boost/filesystem/operations.hpp>

#include "app/random.hpp"
#include "i18n/format_lua.hpp"
#include "i18n/language.hpp"
#include "lua_env/api_manager.hpp"
#include "lua_env/host.hpp"
#include "lua_env/handle_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/mod_env.hpp"

namespace quarn::lua
{

namespace
{

// Binds the kernel's lookups into the manager environment, where the
// program reads them by name at every call.
constexpr const char* bind_lookups_code = R"lua(
get_optional = I18N.get_optional
get_data_text_optional = I18N.get_data_text_optional
get_list = I18N.get_list
i18n = I18N.interface
format = I18N.format
)lua";

// The text functions every locale file may call: the name of a character
// and of an item (with an optional number of pieces). An argument left out
// (a character without a handle) names nothing. A mod replaces them with
// `register_function`.
//
// English texts whose subject is a character agree with it through the
// verb endings below: the player (slot 0) is "you" and takes the plain
// form, anyone else the third person.
//
//     "{name($1)} start{s($1)} to eat."      you start / the putit starts
//     "{name($1)} finish{s($1, true)}."      you finish / it finishes
//     "{name($1)} tr{ies($1)} to run."       you try / it tries
//     "{name($1)} {verb($1, $2)} it."        you hack at / it hacks at
//     "{name($1)} {is($1)} hurt."            you are / it is (has, was, does)
//     "{your($1)} wounds close."             your / the putit's
//     "{name($1)} nod{s($1)} {his($1)} head." your / his / her
//     "{itemname($1)} {is($1)} roasted."     4 strips are / a strip is
//
// Counts and articles:
//
//     "{$1} hour{plural($1)} pass."          1 hour / 3 hours
//     "{a($1)} seed is planted."             a herb seed / an apple seed
//
// Japanese texts put the topic particle after a name through `wa`: one out
// of sight is named "something" (何か), which is no topic and takes が:
//
//     "{name($1)}{wa($1)}倒れた。"          黄昏蝙蝠は倒れた / 何かが倒れた
//     "{$1}{wa($1)}{$2}を拾った。"          a name handed in as text
constexpr const char* core_text_functions_code = R"lua(
local item_name_with_number = item_name_with_number
local function is_you(chara)
   return chara ~= nil and chara.index == 0
end
-- A stack of more than one item takes the plural verb, as "you" does.
local function is_many(thing)
   if thing == nil then return false end
   local ok, number = pcall(function() return thing.number end)
   return ok and type(number) == "number" and number > 1
end
local function plain_form(subject)
   return is_you(subject) or is_many(subject)
end
local function person(you, other)
   return function(subject)
      if plain_form(subject) then return you end
      return other
   end
end
core = {
   name = function(chara)
      if chara == nil then return "" end
      return chara.name
   end,
   itemname = function(item, number)
      if item == nil then return "" end
      if number == nil then return item.name end
      return item_name_with_number(item, number)
   end,
   s = function(subject, es)
      if plain_form(subject) then return "" end
      if es then return "es" end
      return "s"
   end,
   -- A verb handed in as an argument ("punch", "hack at"): its first word
   -- takes the ending of the third person.
   verb = function(subject, phrase)
      if phrase == nil then return "" end
      phrase = tostring(phrase)
      if plain_form(subject) then return phrase end
      local first, rest = phrase:match("^(%S+)(.*)$")
      if first == nil then return phrase end
      if first:match("[^aeiou]y$") then
         first = first:sub(1, -2) .. "ies"
      elseif first:match("[sxzo]$") or first:match("[cs]h$") then
         first = first .. "es"
      else
         first = first .. "s"
      end
      return first .. rest
   end,
   plural = function(count, es)
      if tonumber(count) == 1 then return "" end
      if es then return "es" end
      return "s"
   end,
   -- The word with "a" or "an" before it, by its first sound.
   a = function(word)
      if word == nil then return "" end
      word = tostring(word)
      local lower = word:lower()
      local vowel = lower:match("^[aeiou]") ~= nil
      if lower:match("^uni") or lower:match("^use") or lower:match("^eu") or lower:match("^one") then
         vowel = false
      elseif lower:match("^hour") or lower:match("^honest") or lower:match("^honou?r") then
         vowel = true
      end
      return (vowel and "an " or "a ") .. word
   end,
   ies = person("y", "ies"),
   is = person("are", "is"),
   has = person("have", "has"),
   was = person("were", "was"),
   does = person("do", "does"),
   his = function(chara)
      if is_you(chara) then return "your" end
      local ok, sex = pcall(function() return chara.sex end)
      if ok and sex == "female" then return "her" end
      return "his"
   end,
   your = function(chara)
      if is_you(chara) then return "your" end
      if chara == nil then return "" end
      return chara.name .. "'s"
   end,
   -- A character, or a name already made into text (the pick-up's owner).
   wa = function(chara)
      local name = chara
      if type(chara) == "table" or type(chara) == "userdata" then
         if is_you(chara) then return "は" end
         name = chara.name
      elseif type(chara) ~= "string" then
         return "は"
      end
      if name == get_optional("core.chara.something") then return "が" end
      return "は"
   end,
}
)lua";

/// Stores `value` one past the table's length.
template <class V>
void append(const Table& table, V&& value)
{
    table.raw_set(
        static_cast<lua_Integer>(table.raw_length()) + 1,
        std::forward<V>(value));
}

/// Sets `_MOD_ID` for the run of one mod's locale text and clears it again
/// however the run ends.
class RunningMod
{
public:
    RunningMod(const Table& env, const std::string& mod_id)
        : _env(env)
    {
        _env.raw_set("_MOD_ID", mod_id);
    }
    ~RunningMod()
    {
        try
        {
            _env.raw_set("_MOD_ID", nil);
        }
        catch (...)
        {
        }
    }
    RunningMod(const RunningMod&) = delete;
    RunningMod& operator=(const RunningMod&) = delete;

private:
    const Table& _env;
};

} // namespace


I18NManager::I18NManager(LuaEnv& lua)
    : LuaSubmodule(lua)
{
    _env.set_function("parse_fmt", [](std::string_view text, ThisState L) {
        return fmt::parse_fmt(text, L);
    });
    _env.set_function(
        "rnd", [](lua_Integer n) -> lua_Integer { return quarn::rnd(n); });
    _env.raw_set(
        "Config",
        lua.get_api_manager().get_core_api_table().get<Object>("Config"));

    safe_script_file(
        lua.get_data_dir() / "script" / "kernel" / "i18n.lua", _env);
    safe_script(bind_lookups_code, _env);
    const auto kernel = _env.raw_get<Table>("I18N");
    _kernel_get_optional = Function{kernel.raw_get<Object>("get_optional")};
    _kernel_get_data_text_optional =
        Function{kernel.raw_get<Object>("get_data_text_optional")};
    _get_optional_many = Function{kernel.raw_get<Object>("get_optional_many")};
    _texts_generation = Function{kernel.raw_get<Object>("generation")};
    lua.host().bind_text_functions(_env);
    safe_script(core_text_functions_code, _env);
}

I18NManager::~I18NManager() = default;


template <class Run>
void I18NManager::run_locale(
    const std::string& mod_id,
    const Table& mod_env,
    Run&& run)
{
    mod_env.get<Table>("QUARN").set("i18n", _env.raw_get<Object>("i18n"));
    std::string error;
    {
        RunningMod running{_env, mod_id};
        const Result result = run();
        if (!result.valid())
        {
            error = result.error();
            if (error.empty())
            {
                error = "locale file of mod '" + mod_id + "' failed";
            }
        }
    }
    if (!error.empty())
    {
        throw std::runtime_error(error);
    }
}


void I18NManager::load(const ModEnv& mod)
{
    if (!mod.manifest.path)
    {
        return;
    }
    const auto path =
        *mod.manifest.path / "locale" / i18n::language() / "i18n.lua";
    boost::system::error_code ec;
    const auto status = boost::filesystem::status(path, ec);
    if (ec || !boost::filesystem::exists(status))
    {
        return;
    }
    run_locale(mod.manifest.id, mod.env, [&] {
        return safe_script_file(path, mod.env, script_pass_on_error);
    });
}


void I18NManager::load_string(std::string_view code, const ModEnv& mod)
{
    run_locale(mod.manifest.id, mod.env, [&] {
        return safe_script(code, mod.env, script_pass_on_error);
    });
}


void I18NManager::register_function(
    const std::string& ns,
    const std::string& name,
    const ProtectedFunction& fn)
{
    if (_env.raw_get<Object>(ns).get_type() == Type::nil)
    {
        _env.raw_set(ns, state().create_table());
    }
    _env.raw_get<Table>(ns).set(name, fn);
}


std::vector<std::string> I18NManager::get_list(const std::string& key)
{
    const Function get_list{_env.raw_get<Object>("get_list")};
    const Result result = get_list.call(key);
    std::vector<std::string> list;
    if (result.return_count() < 1 || result.type(0) != Type::table)
    {
        return list;
    }
    const auto table = result.get<Table>(0);
    const auto length = table.raw_length();
    for (std::size_t i = 1; i <= length; ++i)
    {
        const auto value = table.raw_get<Object>(static_cast<lua_Integer>(i));
        if (value.get_type() != Type::string)
        {
            return {};
        }
        list.push_back(*value.string_value());
    }
    return list;
}


std::optional<std::string> I18NManager::get_optional_packed(
    const std::string& key,
    i18n::detail::Args args)
{
    if (args.empty())
    {
        return call_lookup("get_optional", _kernel_get_optional, key, nullptr);
    }
    using Kind = i18n::detail::Arg::Kind;
    const Table table = state().create_table();
    for (const auto& arg : args)
    {
        switch (arg.kind())
        {
        case Kind::integer:
            append(table, static_cast<lua_Integer>(arg.integer()));
            break;
        case Kind::unsigned_integer:
        {
            const auto value = arg.unsigned_integer();
            if (value <= static_cast<std::uint64_t>(
                             std::numeric_limits<lua_Integer>::max()))
            {
                append(table, static_cast<lua_Integer>(value));
            }
            else
            {
                append(table, static_cast<lua_Number>(value));
            }
            break;
        }
        case Kind::string: append(table, arg.string()); break;
        case Kind::character: add_arg(table, arg.character()); break;
        case Kind::item: add_arg(table, arg.item()); break;
        case Kind::lua_value:
            if (arg.lua_value().valid())
            {
                append(table, arg.lua_value());
            }
            break;
        }
    }
    return call_lookup("get_optional", _kernel_get_optional, key, &table);
}


std::optional<std::string>
I18NManager::get_data_text_optional(const std::string& key)
{
    return call_lookup(
        "get_data_text_optional", _kernel_get_data_text_optional, key, nullptr);
}


std::vector<I18NManager::ListedText> I18NManager::get_optional_many(
    const std::vector<i18n::ListedLookup>& lookups)
{
    // A few hundred lookups a call: the call's instruction budget is shared
    // by fewer of them.
    constexpr std::size_t per_call = 256;
    std::vector<ListedText> texts(lookups.size());
    lua_State* L = state().lua_state();
    static std::uint64_t listed_calls_made = 0;
    _last_listed_call = ++listed_calls_made;
    _last_listed_call_parts = (lookups.size() + per_call - 1) / per_call;
    for (std::size_t first = 0, call = 0; first < lookups.size();
         first += per_call, ++call)
    {
        const std::size_t end = std::min(lookups.size(), first + per_call);
        const std::size_t count = end - first;
        if (_listed_calls.size() <= call)
        {
            _listed_calls.resize(call + 1);
        }
        // The tables of the call before at this place are kept, and only
        // what changed is written into them: a load asks for the same keys
        // as the load before, and each new string is work for Lua's
        // collector.
        auto& kept = _listed_calls[call];
        const bool fresh = kept.keys.size() != count;
        bool changed = fresh;
        if (fresh)
        {
            kept.keys.assign(count, {});
            kept.when.assign(count, 0);
            kept.key_table = state().create_table();
            kept.when_table = state().create_table();
        }
        for (std::size_t i = first; i < end; ++i)
        {
            const std::size_t j = i - first;
            const auto position = static_cast<lua_Integer>(j + 1);
            const int before = lookups[i].after_missing;
            lua_Integer when = 0;
            if (before >= 0 && static_cast<std::size_t>(before) >= first)
            {
                when = static_cast<lua_Integer>(before) -
                    static_cast<lua_Integer>(first) + 1;
            }
            else if (before >= 0)
            {
                // Known from an earlier call.
                const auto& earlier = texts[static_cast<std::size_t>(before)];
                when = earlier.made && !earlier.text ? 0 : -1;
            }
            if (fresh || kept.keys[j] != lookups[i].key)
            {
                changed = true;
                kept.keys[j] = lookups[i].key;
                kept.key_table.raw_set(position, kept.keys[j]);
            }
            if (fresh || kept.when[j] != when)
            {
                changed = true;
                kept.when[j] = when;
                kept.when_table.raw_set(position, when);
            }
        }

        const int top = lua_gettop(L);
        bool plain = false;
        lua_Integer generation = -1;
        try
        {
            const bool kernel_lookup =
                _env.raw_get<Object>("get_optional") == _kernel_get_optional;
            if (kernel_lookup)
            {
                generation = _texts_generation.call<lua_Integer>();
            }
            if (kernel_lookup && !changed && kept.plain &&
                generation == kept.generation)
            {
                std::copy(
                    kept.texts.begin(),
                    kept.texts.end(),
                    texts.begin() + static_cast<std::ptrdiff_t>(first));
                continue;
            }
            const Result result =
                _get_optional_many.call(kept.key_table, kept.when_table);
            if (result.type(0) != Type::table || result.type(1) != Type::table)
            {
                throw Error("the lookup of a list gave no tables");
            }
            plain = kernel_lookup && result.type(2) == Type::boolean &&
                result.get<bool>(2);
            // Read where they lie: no reference made for each value.
            lua_pushvalue(L, result.stack_index(0));
            lua_pushvalue(L, result.stack_index(1));
        }
        catch (const Error& e)
        {
            lua_settop(L, top);
            kept.plain = false;
            // The call itself failed (its budget spent, the memory refused):
            // its lookups show as failed.
            for (std::size_t i = first; i < end; ++i)
            {
                texts[i].made = true;
                texts[i].error = e.text();
            }
            continue;
        }
        const int found = lua_gettop(L) - 1;
        const int failed = found + 1;
        for (std::size_t i = first; i < end; ++i)
        {
            const auto position = static_cast<lua_Integer>(i - first + 1);
            auto& listed = texts[i];
            const int type = lua_rawgeti(L, found, position);
            listed.made = type != LUA_TNIL;
            if (type == LUA_TSTRING)
            {
                std::size_t length = 0;
                const char* text = lua_tolstring(L, -1, &length);
                listed.text.emplace(text, length);
            }
            lua_pop(L, 1);
            if (lua_rawgeti(L, failed, position) == LUA_TTABLE)
            {
                lua_rawgeti(L, -1, 1);
                listed.error = detail::error_text_at(L, -1);
                lua_pop(L, 1);
            }
            lua_pop(L, 1);
        }
        lua_settop(L, top);
        kept.plain = plain;
        kept.generation = generation;
        kept.texts.clear();
        if (plain)
        {
            kept.texts.assign(
                texts.begin() + static_cast<std::ptrdiff_t>(first),
                texts.begin() + static_cast<std::ptrdiff_t>(end));
        }
    }
    return texts;
}


bool I18NManager::last_listed_call_would_repeat()
{
    if (_last_listed_call == 0)
    {
        return false;
    }
    try
    {
        if (_env.raw_get<Object>("get_optional") != _kernel_get_optional)
        {
            return false;
        }
        const auto generation = _texts_generation.call<lua_Integer>();
        for (std::size_t call = 0; call < _last_listed_call_parts; ++call)
        {
            const auto& kept = _listed_calls[call];
            if (!kept.plain || kept.generation != generation)
            {
                return false;
            }
        }
        return true;
    }
    catch (const Error&)
    {
        return false;
    }
}


std::optional<std::string> I18NManager::call_lookup(
    const char* function_name,
    const Function& kernel,
    const std::string& key,
    const Table* args)
{
    // Fetched by name at every call: a script may have replaced it.
    const Function lookup{_env.raw_get<Object>(function_name)};
    // Without arguments the kernel's own lookup is given none (it reads
    // nil as no arguments); anything else gets an empty table, as ever.
    const Result result = args ? lookup.call(key, *args)
        : lookup == kernel     ? lookup.call(key)
                               : lookup.call(key, state().create_table());
    if (result.return_count() < 1 || result.type(0) != Type::string)
    {
        return std::nullopt;
    }
    return result.get<std::string>(0);
}


void I18NManager::add_arg(Table args, const Character& chara)
{
    // A character without a handle is left out.
    if (const auto handle = _lua.get_handle_manager().get_handle(chara))
    {
        append(args, *handle);
    }
}


void I18NManager::add_arg(Table args, const eobject::Ref<Item>& item)
{
    _lua.host().append_item(args, item);
}

} // namespace quarn::lua
