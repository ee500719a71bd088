/*
 * Turns ids into typed records on demand. A lookup tries the stored records first, then reads the
 * definition from the registry, runs the database's own convert and stores either the record or
 * the failure. Legacy numbers are translated to ids first and then take the same path. The
 * registry handle has to be set through initialize before definitions can be found, and what was
 * learnt about one registry is dropped when the handle's serial number changes.
 */
#pragma once

// The bodies of the typed database templates. Include this only from the
// source file of a database, which instantiates the templates for its own
// class (see database/base_database.hpp).

#include <exception>
#include <string>

#include "database/base_database.hpp"
#include "lua_env/config_table.hpp"
#include "database/data_text.hpp"
#include "lua_env/binding/binding.hpp"

namespace quarn::data
{

template <class X>
void BaseDatabase<X>::forget_unless_learnt_from_current_registry()
{
    if (_learnt_from == data_table.serial())
    {
        return;
    }
    _learnt_from = data_table.serial();
    // Only the knowledge about the registry goes; records and failures stay, so pointers already
    // handed out remain valid.
    _undefined.clear();
    _loaded_records = std::nullopt;
}

template <class X>
void BaseDatabase<X>::load_all()
{
    forget_unless_learnt_from_current_registry();
    // An empty optional equals no pair, so the first call always walks. After a walk ending with
    // 200 records and 3 failures, the next call returns here as long as both counts are still 200
    // and 3.
    if (_loaded_records == std::pair{storage.size(), errors.size()})
    {
        return;
    }
    const auto table = data_table.get_table(prototype_id());
    if (!table)
    {
        // Nothing is marked as loaded here, so a later call looks for the table again.
        return;
    }
    // Collect the ids first: converting runs Lua code (metamethods,
    // functions of the definitions) that must not meet a traversal in
    // progress.
    std::vector<InstanceId> ids;
    table->for_each([&](const lua::Object& key, const lua::Object&) {
        ids.emplace_back(lua::to_string_unchecked(key));
    });
    for (const auto& id : ids)
    {
        // An earlier lookup may have stored the record already. Ids that failed before are turned
        // away inside retrieve_from_lua, so they are not reported twice.
        if (storage.find(id) == storage.end())
        {
            retrieve_from_lua(id);
        }
    }
    _loaded_records = std::pair{storage.size(), errors.size()};
}

template <class X>
auto BaseDatabase<X>::retrieve_from_lua(const InstanceId& id) -> const DataType*
{
    forget_unless_learnt_from_current_registry();
    if (errors.find(id) != errors.end() || _undefined.find(id) != _undefined.end())
    {
        return nullptr;
    }
    auto definition = data_table.raw(prototype_id(), id);
    if (!definition)
    {
        // Only once the registry can answer: a database without one yet
        // asks again when it has one.
        if (data_table.storage())
            _undefined.insert(id);
        return nullptr;
    }
    // A failing definition is contained here: it costs its own record only, and load_all goes on
    // with the next id.
    try
    {
        const lua::ConfigTable data{std::move(*definition), id.get()};
        auto record = X::convert(data, id.get());
        // emplace keeps a record that is already there, for instance if convert itself looked up
        // the same id; the pointer then leads to that first record.
        const auto [it, inserted] = storage.emplace(id, std::move(record));
        return &it->second;
    }
    catch (const std::exception& e)
    {
        report_conversion_failure(conversion_failure_text(prototype_id(), id, e.what()));
        errors.emplace(id, e.what());
        return nullptr;
    }
}

template <class X>
auto BaseDatabase<X>::operator[](const InstanceId& id) -> const DataType*
{
    if (const auto it = storage.find(id); it != storage.end())
    {
        return &it->second;
    }
    return retrieve_from_lua(id);
}

template <class X>
auto BaseDatabase<X>::ensure(const InstanceId& id) -> const DataType&
{
    if (const DataType* record = (*this)[id])
    {
        return *record;
    }
    throw_no_data_entry(id, prototype_id());
}



template <class X>
std::optional<InstanceId> BaseDatabaseWithLegacyIdTable<X>::retrieve_legacy_id_from_lua(
    int legacy_id)
{
    auto id = this->data_table.instance_id_of_legacy_id(this->prototype_id(), legacy_id);
    // Only numbers that were found are remembered; an unknown one is asked of the registry again
    // each time.
    if (id)
    {
        legacy_id_table.insert_or_assign(legacy_id, *id);
    }
    return id;
}

template <class X>
std::optional<InstanceId> BaseDatabaseWithLegacyIdTable<X>::_find_id(int legacy_id)
{
    if (const auto it = legacy_id_table.find(legacy_id); it != legacy_id_table.end())
    {
        return it->second;
    }
    return retrieve_legacy_id_from_lua(legacy_id);
}

template <class X>
auto BaseDatabaseWithLegacyIdTable<X>::operator[](int legacy_id) -> const DataType*
{
    const auto id = _find_id(legacy_id);
    if (!id)
    {
        return nullptr;
    }
    return (*this)[*id];
}

template <class X>
auto BaseDatabaseWithLegacyIdTable<X>::ensure(int legacy_id) -> const DataType&
{
    const auto id = _find_id(legacy_id);
    if (!id)
    {
        throw_no_legacy_data_entry(legacy_id, this->prototype_id());
    }
    // The id overload throws its own message when the entry exists but its conversion failed.
    return ensure(*id);
}

template <class X>
std::string BaseDatabaseWithLegacyIdTable<X>::get_text(
    int legacy_id,
    const std::string& property)
{
    const auto id = _find_id(legacy_id);
    return data_text(
        this->prototype_id().get(),
        id ? id->get() : std::to_string(legacy_id),
        property);
}

template <class X>
std::optional<std::string> BaseDatabaseWithLegacyIdTable<X>::get_text_optional(
    int legacy_id,
    const std::string& property)
{
    const auto id = _find_id(legacy_id);
    if (!id)
    {
        return std::nullopt;
    }
    return data_text_optional(this->prototype_id().get(), id->get(), property);
}

} // namespace quarn::data
