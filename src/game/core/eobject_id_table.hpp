#pragma once

#include <unordered_map>

#include "game/core/eobject.hpp"

namespace quarn::eobject
{

/// Registered objects by id. The table holds a strong handle to every
/// registered object, so it stays alive until its entry is replaced or
/// erased. Destroyed at program exit, releasing what it holds.
template <typename T>
class IdTable
{
public:
    static IdTable& instance()
    {
        static IdTable table;
        return table;
    }

    /// Stores `ref` under its object's id, replacing (and releasing) an
    /// entry of the same id.
    void add(Ref<T> ref)
    {
        const Id id = ref->object_id;
        auto it = _table.find(id);
        if (it != _table.end())
        {
            it->second = std::move(ref);
        }
        else
        {
            _table.emplace(id, std::move(ref));
        }
    }

    /// The registered object, or empty.
    OptionalRef<T> get(const Id& id) const
    {
        auto it = _table.find(id);
        if (it == _table.end())
        {
            return {};
        }
        return it->second;
    }

    /// Erases the entry of `id`, releasing its handle.
    void remove(Id id)
    {
        _table.erase(id);
    }

    std::size_t size() const noexcept
    {
        return _table.size();
    }

private:
    IdTable()
    {
        _table.max_load_factor(1.0f);
    }

    std::unordered_map<Id, Ref<T>, IdHash> _table;
};



/// The id a saved reference is written with: the object's id, or the nil id
/// for an empty reference.
template <typename T>
Id saved_id(const OptionalRef<T>& ref)
{
    return ref ? ref->object_id : Id{};
}



/// After a save has been read: gives every recorded reference, in reading
/// order, the object registered under its id (empty when none is, and for
/// the nil id). Then keeps in the list the references of a non-nil id for
/// which `wait(reference)` holds, for a later pass once the rest of the
/// objects are read (resolving one twice gives the same result when no
/// object changed), and drops the others.
template <typename T, typename Wait>
void resolve_pending_ids_keeping(const Wait& wait)
{
    auto& pending = internal::_pending_ids<T>();
    const auto& table = IdTable<T>::instance();
    std::vector<std::pair<OptionalRef<T>*, Id>> waiting;
    for (const auto& [ref, id] : pending)
    {
        // The nil id is an empty reference as written (most of a map's
        // references: its characters' empty equipment slots), looked up
        // in no table. An object of a damaged save read with the nil id
        // so no longer fills every empty reference.
        if (id.is_nil())
        {
            *ref = OptionalRef<T>{};
            continue;
        }
        *ref = table.get(id);
        if (wait(static_cast<const OptionalRef<T>*>(ref)))
            waiting.emplace_back(ref, id);
    }
    pending = std::move(waiting);
}

/// The same, emptying the list: the pass that ends a load.
template <typename T>
void resolve_pending_ids()
{
    resolve_pending_ids_keeping<T>([](const OptionalRef<T>*) { return false; });
}

} // namespace quarn::eobject
