/*
 * Owns at most one handle to the Lua storage table and answers lookups by following nested keys
 * down from it. The lookups start at storage(), so a handle with no storage, or with one whose
 * state has closed, gives an empty result before Lua is touched. Each constructor, assignment to
 * another handle and set_storage() also draws a new serial.
 */
#include "lua_env/data_table.hpp"

#include "lua_env/binding/binding.hpp"

namespace quarn::lua
{

namespace
{
// Shared by all handles and raised before use, so the first serial is 1 and 0 is never given out.
std::uint64_t last_serial = 0;
}

DataTable::DataTable() noexcept
    : _serial(++last_serial)
{
}

DataTable::DataTable(const Table& storage)
    : _storage(std::make_unique<Table>(storage))
    , _serial(++last_serial)
{
}

DataTable::DataTable(const DataTable& other)
    : _storage(other._storage ? std::make_unique<Table>(*other._storage) : nullptr)
    , _serial(++last_serial)
{
}

DataTable::DataTable(DataTable&& other) noexcept
    : _storage(std::move(other._storage))
    , _serial(++last_serial)
{
    // The source has lost its storage, so what was learnt under its old number no longer holds.
    // With the counter at 7, the new handle gets 8 and the source 9.
    other._serial = ++last_serial;
}

DataTable& DataTable::operator=(const DataTable& other)
{
    if (this != &other)
    {
        _storage = other._storage ? std::make_unique<Table>(*other._storage) : nullptr;
        _serial = ++last_serial;
    }
    return *this;
}

DataTable& DataTable::operator=(DataTable&& other) noexcept
{
    if (this != &other)
    {
        _storage = std::move(other._storage);
        _serial = ++last_serial;
        other._serial = ++last_serial;
    }
    return *this;
}

DataTable::~DataTable() = default;

std::optional<Table> DataTable::raw(data::PrototypeId prototype, data::InstanceId id) const
{
    const Table* storage = this->storage();
    if (!storage)
    {
        return std::nullopt;
    }
    auto table = storage->get_optional<Table>(
        "_instance_storages", prototype.get(), id.get());
    // The kind is checked as well as the presence: a value that is not a table counts as missing.
    if (!table || table->get_type() != Type::table)
    {
        return std::nullopt;
    }
    return table;
}

std::optional<Table> DataTable::get_table(data::PrototypeId prototype) const
{
    const Table* storage = this->storage();
    if (!storage)
    {
        return std::nullopt;
    }
    auto table = storage->get_optional<Table>("_instance_storages", prototype.get());
    if (!table || table->get_type() != Type::table)
    {
        return std::nullopt;
    }
    return table;
}

std::optional<data::InstanceId> DataTable::instance_id_of_legacy_id(
    data::PrototypeId prototype,
    int legacy_id) const
{
    const Table* storage = this->storage();
    if (!storage)
    {
        return std::nullopt;
    }
    // The legacy id is itself a key: for 5 this reads the "id" field of entry 5 in the prototype's
    // table.
    const auto id = storage->get_optional<std::string>(
        "_by_legacy_id_tables", prototype.get(), legacy_id, "id");
    if (!id)
    {
        return std::nullopt;
    }
    return data::InstanceId{*id};
}

const Table* DataTable::storage() const noexcept
{
    // The pointer stays owned by this handle, so a later set_storage() or assignment leaves it
    // dangling.
    return _storage && _storage->valid() ? _storage.get() : nullptr;
}

void DataTable::set_storage(const Table& storage)
{
    _storage = std::make_unique<Table>(storage);
    _serial = ++last_serial;
}

} // namespace quarn::lua
