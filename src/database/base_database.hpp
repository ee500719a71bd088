#pragma once

// The typed databases: each turns the Lua definitions of one prototype
// ("core.item", "core.chara"...) into typed records, once, on first use, and
// keeps them for the rest of the run. Records never move: a reference or
// pointer to one stays valid while later records are added.
//
//     const ItemData* torch = the_item_db[data::InstanceId{"core.torch"}];
//     const ItemData* same = the_item_db[12];       // by legacy id
//     const GodData& god = the_god_db.ensure("core.mezoro"); // or throws
//
// A definition that fails to convert is reported once (log, WARN, tag
// "lua.data", and standard error), in the form
//
//     Error initializing core.trait#t.x: t.x: Expected required field "min"
//
// and remembered: its id never gets a record, and later lookups give null
// without a new report. `ensure` throws lua::Error
// `lua: error: No data entry with ID "<id>" of type "<prototype>" exists.`
//
// How to add a database, with the record `FooData` of prototype "core.foo":
//
// 1. In its header (database/foo_db.hpp), declare the record, the class and
//    its global, and specialise the traits:
//
//        struct FooData { data::InstanceId id; int legacy_id; ... };
//
//        class FooDB;
//        template <>
//        struct data::DatabaseTraits<FooDB>
//        {
//            using DataType = FooData;
//            static constexpr const char* type_id = "core.foo";
//        };
//
//        class FooDB : public data::BaseDatabaseWithLegacyIdTable<FooDB>
//        {
//        public:
//            static FooData convert(const lua::ConfigTable& data, const std::string& id);
//        };
//
//        extern FooDB the_foo_db;
//
//    (derive from data::BaseDatabase<FooDB> when the prototype has no legacy
//    ids). `convert` reads the definition through lua::ConfigTable
//    (database/config_table.hpp) and throws any std::exception for a
//    definition it cannot use.
//
// 2. In its source (database/foo_db.cpp), include database/base_database_impl.hpp,
//    define `convert` and the global, and instantiate the templates once:
//
//        template class data::BaseDatabase<FooDB>;
//        template class data::BaseDatabaseWithLegacyIdTable<FooDB>;
//
// 3. Load it in data::initialize (database/data_initialize.cpp):
//    `the_foo_db.initialize(data_table); the_foo_db.load_all();`.
//
// Game code includes only the database's header; the Lua headers stay in
// the sources.

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "lua_env/data_id.hpp"
#include "lua_env/data_table.hpp"

namespace quarn::lua
{
class ConfigTable;
}

namespace quarn::data
{

/// Specialised for every database class X: `using DataType` (the record)
/// and `static constexpr const char* type_id` (the prototype id text).
template <class X>
struct DatabaseTraits;



/// "Error initializing <prototype>#<id>: <message>".
std::string conversion_failure_text(
    PrototypeId prototype,
    InstanceId id,
    const std::string& message);

/// Writes the failure text to the log (WARN, "lua.data") and to standard
/// error.
void report_conversion_failure(const std::string& failure_text);

/// Throws lua::Error "No data entry with ID "<id>" of type "<prototype>"
/// exists.".
[[noreturn]] void throw_no_data_entry(InstanceId id, PrototypeId prototype);

/// Throws lua::Error "No data entry with legacy ID "<legacy id>" of type
/// "<prototype>" exists.".
[[noreturn]] void throw_no_legacy_data_entry(int legacy_id, PrototypeId prototype);



template <class X>
class BaseDatabase
{
public:
    using Traits = DatabaseTraits<X>;
    using DataType = typename Traits::DataType;

    BaseDatabase() = default;
    virtual ~BaseDatabase() = default;

    BaseDatabase(const BaseDatabase&) = delete;
    BaseDatabase& operator=(const BaseDatabase&) = delete;

    /// The prototype whose entries this database reads.
    static PrototypeId prototype_id()
    {
        static const PrototypeId id{Traits::type_id};
        return id;
    }

    /// Gives the database its own copy of the registry handle.
    void initialize(const lua::DataTable& table)
    {
        data_table = table;
    }

    /// Converts every definition of the prototype not converted yet. The
    /// registry is sealed once the mods' data scripts have run, so once
    /// every definition has its record (or its failure), later calls do
    /// not walk the registry again while the database keeps its registry
    /// handle and its records and failures keep their numbers.
    void load_all();

    /// Converts one definition and stores the record; null when the id has
    /// no definition or its conversion failed (now or before).
    const DataType* retrieve_from_lua(const InstanceId& id);

    /// The record of `id`, converted on first use; null when there is
    /// none.
    const DataType* operator[](const InstanceId& id);

    /// The record of `id`; throws lua::Error when there is none.
    const DataType& ensure(const InstanceId& id);

    /// The handle to the data registry.
    lua::DataTable data_table;
    /// Every record converted so far, by id.
    std::unordered_map<InstanceId, DataType> storage;
    /// Every id whose conversion failed, with the failure's message.
    std::unordered_map<InstanceId, std::string> errors;

private:
    // What was learnt from the registry of `data_table` while its serial
    // number is `_learnt_from`: the ids it does not define (the sealed
    // registry is not asked again; a record stored for one is still
    // found), and the numbers of records and failures when load_all last
    // walked it to its end.
    void forget_unless_learnt_from_current_registry();
    std::uint64_t _learnt_from = 0;
    std::unordered_set<InstanceId> _undefined;
    std::optional<std::pair<std::size_t, std::size_t>> _loaded_records;
};



template <class X>
class BaseDatabaseWithLegacyIdTable : public BaseDatabase<X>
{
public:
    using typename BaseDatabase<X>::DataType;
    using BaseDatabase<X>::operator[];
    using BaseDatabase<X>::ensure;

    /// The record of the entry with that legacy id; null when there is
    /// none.
    const DataType* operator[](int legacy_id);

    /// The record of the entry with that legacy id; throws lua::Error when
    /// no entry has the legacy id, or its entry has no record.
    const DataType& ensure(int legacy_id);

    /// The id of the entry with that legacy id, from the registry; resolved
    /// ids are remembered.
    std::optional<InstanceId> retrieve_legacy_id_from_lua(int legacy_id);

    /// The localised text `property` of the entry with that legacy id, or
    /// the localisation store's "<Unknown ID: ...>" marker when it has
    /// none. For a legacy id that no entry has, the marker names the key
    /// with the legacy id in place of the entry id.
    std::string get_text(int legacy_id, const std::string& property);

    /// The same, or nothing when there is no text.
    std::optional<std::string> get_text_optional(int legacy_id, const std::string& property);

    /// Legacy ids already resolved to entry ids.
    std::unordered_map<int, InstanceId> legacy_id_table;

private:
    std::optional<InstanceId> _find_id(int legacy_id);
};

} // namespace quarn::data
