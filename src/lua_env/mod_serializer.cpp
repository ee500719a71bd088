#include "lua_env/mod_serializer.hpp"

#include <istream>
#include <ostream>

#include "app/log.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/mod_manager.hpp"
#include "lua_env/mod_store_record.hpp"

namespace quarn::lua
{

ModSerializer::ModSerializer(LuaEnv& lua)
    : LuaSubmodule(lua)
{
    safe_script("Serial = require(\"serial\")", _env);
}



ModSerializer::~ModSerializer() = default;



std::string ModSerializer::serialize(const Object& value)
{
    _env.set("_TO_SERIALIZE", value);
    std::optional<std::string> text;
    try
    {
        auto result = safe_script("return Serial.save(_TO_SERIALIZE)", _env);
        text = result.get<Object>(0).string_value();
    }
    catch (...)
    {
        _env.set("_TO_SERIALIZE", nil);
        throw;
    }
    _env.set("_TO_SERIALIZE", nil);
    if (!text)
        throw Error{"Serial.save did not return a string"};
    return *text;
}



Object ModSerializer::deserialize(const std::string& text)
{
    _env.set("_TO_DESERIALIZE", text);
    Object value;
    try
    {
        auto result = safe_script("return Serial.load(_TO_DESERIALIZE)", _env);
        value = result.get<Object>(0);
    }
    catch (...)
    {
        _env.set("_TO_DESERIALIZE", nil);
        throw;
    }
    _env.set("_TO_DESERIALIZE", nil);
    return value;
}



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
    const auto& mods = _lua.get_mod_manager().mod_envs;
    std::vector<ModStoreRecordEntry> entries;
    entries.reserve(mods.size());
    for (const auto& [id, mod] : mods)
    {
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



void ModSerializer::load_mod_store_data(std::istream& in, ModEnv::StoreType type)
{
    const auto entries = read_mod_store_record(in);
    auto& mods = _lua.get_mod_manager().mod_envs;

    // Every store is read before any is installed: a damaged one fails the
    // load and leaves the stores as the caller had them.
    std::vector<std::pair<ModEnv*, Object>> stores;
    std::vector<const ModStoreRecordEntry*> loaded;
    for (const auto& entry : entries)
    {
        const auto it = mods.find(entry.id);
        if (it == mods.end())
        {
            log::warn("lua.mod")
                << "WARNING: skipping mod store loading as mod wasn't loaded: "
                << entry.id;
            continue;
        }
        if (it->second.manifest.version != entry.version)
        {
            log::warn("lua.mod") << "WARNING: skipping mod store loading as mod "
                                    "is upgraded or downgraded: "
                                 << entry.id;
            continue;
        }
        try
        {
            stores.emplace_back(&it->second, deserialize(entry.data));
        }
        catch (const Error& e)
        {
            throw Error{
                "the " + get_store_name(type) + " store data of mod '" +
                entry.id + "' cannot be read: " + e.text()};
        }
        loaded.push_back(&entry);
    }

    for (std::size_t i = 0; i < stores.size(); ++i)
    {
        stores[i].first->set_store(type, stores[i].second);
        log::info("lua.mod") << "Loaded " << get_store_name(type)
                             << " store data for " << loaded[i]->id << " "
                             << loaded[i]->version.to_string();
    }
}

} // namespace quarn::lua
