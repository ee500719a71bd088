#pragma once

// The read side of the data registry: the storage table that the mods'
// data scripts filled, with the definition table of every entry by
// prototype id and instance id, and the legacy integer ids of the entries.
// Copies are cheap enough to hand one to every typed database; each copy
// holds a reference of its own into the Lua registry, which it lets go of
// safely even after the Lua state has closed.

#include <cstdint>
#include <memory>
#include <optional>

#include "lua_env/data_id.hpp"
#include "lua_env/binding/fwd.hpp"

namespace quarn::lua
{

class DataTable
{
public:
    /// Holds no storage: every lookup is empty.
    DataTable() noexcept;
    explicit DataTable(const Table& storage);

    DataTable(const DataTable& other);
    DataTable(DataTable&& other) noexcept;
    DataTable& operator=(const DataTable& other);
    DataTable& operator=(DataTable&& other) noexcept;
    ~DataTable();

    /// The definition table of one entry; empty when the prototype or the
    /// entry is missing or is not a table.
    std::optional<Table> raw(data::PrototypeId prototype, data::InstanceId id) const;

    /// Every entry of one prototype, by instance id; empty when missing.
    std::optional<Table> get_table(data::PrototypeId prototype) const;

    /// The instance id that an entry of the prototype declared as its
    /// legacy id; empty when there is none.
    std::optional<data::InstanceId> instance_id_of_legacy_id(
        data::PrototypeId prototype,
        int legacy_id) const;

    /// The storage table; null when this holds none or its state closed.
    const Table* storage() const noexcept;

    void set_storage(const Table& storage);

    /// A number that this handle gets anew, never given before, whenever it
    /// is made, assigned or given another storage: what was learnt from the
    /// registry under one number holds while the number does.
    std::uint64_t serial() const noexcept
    {
        return _serial;
    }

private:
    std::unique_ptr<Table> _storage;
    std::uint64_t _serial;
};

} // namespace quarn::lua
