/*
 * Turns Lua values into text and back through the Lua module "serial", and uses that to save and
 * restore the stores of all mods. Each call passes its value to a short Lua snippet through a
 * temporary global in the serializer's own environment. Saving collects every store as text before
 * writing one record. Loading is split into reading, which may fail, and installing, which only
 * assigns the finished values.
 */
#include "lua_env/mod_serializer.hpp"

#include <istream>
#include <ostream>

#include "app/log.hpp"
#include "lua_env/config_table.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/mod_manager.hpp"
#include "lua_env/mod_store_record.hpp"

namespace quarn::lua
{

ModSerializer::ModSerializer(LuaEnv& lua)
    : LuaSubmodule(lua)
{
    // `Serial` becomes a global of this environment, and the snippets in `serialize` and
    // `deserialize` depend on it. A failure to load the module surfaces here, during construction.
    safe_script("Serial = require(\"serial\")", _env);
}



ModSerializer::~ModSerializer() = default;



namespace
{

/// The first result of `code` run in the serializer's environment while the
/// global `name` holds `value`; `name` is cleared again however the run
/// ends.
template <class V>
Object run_with_global(
    ModSerializer& serializer,
    const char* name,
    const V& value,
    std::string_view code)
{
    const Table& env = serializer.env();
    // `name` must be the very global that `code` mentions; the two are tied together only by the
    // callers' literals.
    env.set(name, value);
    Object result;
    try
    {
        result = serializer.safe_script(code, env).get<Object>(0);
    }
    catch (...)
    {
        // Without clearing it, the global would keep the value reachable and Lua could not collect
        // it.
        env.set(name, nil);
        throw;
    }
    env.set(name, nil);
    return result;
}

} // namespace



std::string ModSerializer::serialize(const Object& value)
{
    const auto saved =
        run_with_global(*this, "_TO_SERIALIZE", value, "return Serial.save(_TO_SERIALIZE)");
    // A number is stored as its text, as Lua would turn it into a string.
    if (saved.get_type() == Type::integer || saved.get_type() == Type::number)
        return to_string_unchecked(saved);
    // Any other result, such as nil or a table, has no string value and ends in the error below,
    // so nothing unusable reaches a save.
    const auto text = saved.string_value();
    if (!text)
        throw Error{"Serial.save did not return a string"};
    return *text;
}



Object ModSerializer::deserialize(const std::string& text)
{
    return run_with_global(
        *this, "_TO_DESERIALIZE", text, "return Serial.load(_TO_DESERIALIZE)");
}



// The length in front lets `load` stop exactly at the end of this value, so other data may follow
// in the same stream.
void ModSerializer::save(const Object& value, std::ostream& out)
{
    write_length_prefixed(out, serialize(value));
}



Object ModSerializer::load(std::istream& in)
{
    return deserialize(read_length_prefixed(in, "the store"));
}



void ModSerializer::save_mod_store_data(std::ostream& out, ModEnv::StoreType type)
{
    // All environments are covered, not just those of enabled mods, so the store of "script" is
    // saved as well.
    const auto& mods = _lua.get_mod_manager().mod_envs;
    std::vector<ModStoreRecordEntry> entries;
    entries.reserve(mods.size());
    for (const auto& [id, mod] : mods)
    {
        // The stores are serialized before the stream is touched: if one holds a value that cannot
        // be saved, the exception leaves `out` without a partial record.
        entries.push_back(ModStoreRecordEntry{
            mod.manifest.id, mod.manifest.version, serialize(mod.get_store(type))});
    }

    write_mod_store_record(out, entries);

    for (const auto& entry : entries)
    {
        log::info("lua.mod") << "Saved " << get_store_name(type)
                             << " store data for " << entry.id << " "
                             << entry.version.to_string();
    }
}



ModSerializer::ReadStores ModSerializer::read_mod_store_data(std::istream& in, ModEnv::StoreType type)
{
    const auto entries = read_mod_store_record(in);
    auto& mods = _lua.get_mod_manager().mod_envs;

    // Every store is read before any is installed: a damaged one fails the
    // load and leaves the stores as the caller had them.
    ReadStores loaded;
    for (const auto& entry : entries)
    {
        // Entries are matched by id, so their order in the record does not matter. A mod that has
        // a store now but no entry is not touched.
        const auto it = mods.find(entry.id);
        if (it == mods.end())
        {
            log::warn("lua.mod")
                << "WARNING: skipping mod store loading as mod wasn't loaded: "
                << entry.id;
            continue;
        }
        // Any difference counts, even 1.0.0 against 1.0.1. The saved data is then left out and the
        // mod keeps its current store.
        if (it->second.manifest.version != entry.version)
        {
            log::warn("lua.mod") << "WARNING: skipping mod store loading as mod "
                                    "is upgraded or downgraded: "
                                 << entry.id;
            continue;
        }
        try
        {
            // The pointer leads into `mod_envs`. It survives the adding of other mods but not the
            // removal of this one, so the result should be installed before mods are taken away.
            loaded.push_back(ReadStore{&it->second, entry.id, entry.version, deserialize(entry.data)});
        }
        catch (const Error& e)
        {
            throw Error{
                "the " + get_store_name(type) + " store data of mod '" +
                entry.id + "' cannot be read: " + e.text()};
        }
    }
    return loaded;
}



// Nothing is parsed at this point. `type` must be the one given to `read_mod_store_data`, because
// the entries do not record which store they came from.
void ModSerializer::install_mod_store_data(const ReadStores& stores, ModEnv::StoreType type)
{
    for (const auto& [mod, id, version, store] : stores)
    {
        mod->set_store(type, store);
        log::info("lua.mod") << "Loaded " << get_store_name(type)
                             << " store data for " << id << " "
                             << version.to_string();
    }
}



// A caller with several records can instead call the two steps itself and read all of them before
// installing the first.
void ModSerializer::load_mod_store_data(std::istream& in, ModEnv::StoreType type)
{
    install_mod_store_data(read_mod_store_data(in, type), type);
}

} // namespace quarn::lua
