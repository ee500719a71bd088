#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "lua_env/lua_submodule.hpp"
#include "lua_env/mod_env.hpp"

namespace quarn::lua
{

/// Writes the mods' stores of one kind into a save and reads them back.
/// The save code makes one for each save or load of a store kind and hands
/// it the stream of its archive. The conversion of a store to text is the
/// kernel's `Serial` module, which reads data only and never runs the text.
class ModSerializer : public LuaSubmodule
{
public:
    explicit ModSerializer(LuaEnv& lua);
    ~ModSerializer() override;

    /// Writes the store record of every loaded mod. The record is built
    /// whole before anything is written; a failure to serialize or to write
    /// throws, so that the save fails instead of keeping a broken record.
    void save_mod_store_data(std::ostream& out, ModEnv::StoreType type);

    /// Reads a store record and installs each loaded mod's store of that
    /// kind (mods that are gone, or loaded in another version, are skipped
    /// with a warning). A damaged record or store text throws before any
    /// store is installed.
    void load_mod_store_data(std::istream& in, ModEnv::StoreType type);

    /// The same in two steps: the record read and each store's value made
    /// from its text (a damaged one throws, nothing is installed), then the
    /// values installed, which fails on nothing the record holds. The mods
    /// must stay loaded between the two.
    struct ReadStore
    {
        ModEnv* mod;
        std::string id;
        semver::Version version;
        Object store;
    };
    using ReadStores = std::vector<ReadStore>;
    ReadStores read_mod_store_data(std::istream& in, ModEnv::StoreType type);
    void install_mod_store_data(const ReadStores& stores, ModEnv::StoreType type);

    /// One value as a length-prefixed text.
    void save(const Object& value, std::ostream& out);
    /// The value of a length-prefixed text.
    Object load(std::istream& in);

    /// The text `Serial.save` makes of a value, and the value of a text.
    std::string serialize(const Object& value);
    Object deserialize(const std::string& text);
};

} // namespace quarn::lua
