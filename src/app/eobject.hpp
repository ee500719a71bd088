#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <boost/uuid/uuid.hpp>

// Game objects live in cells of a pool and are held through counted handles.
// An object is reset when its last handle goes and its cell is then reused.
// Everything here belongs to the game thread: the counts are plain integers
// and nothing is locked.

namespace quarn::eobject
{

/// Access through an empty OptionalRef.
class bad_optional_error : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};



/// A 16-byte uuid naming an object; the nil id (all zero) names none.
class Id : public boost::uuids::uuid
{
public:
    constexpr Id() noexcept
        : boost::uuids::uuid{}
    {
    }

    constexpr Id(const boost::uuids::uuid& uuid) noexcept
        : boost::uuids::uuid(uuid)
    {
    }

    /// A new random version-4 uuid.
    static Id generate();

    /// The 36-character lower-case form with dashes.
    std::string to_string() const;
};

struct IdHash
{
    std::size_t operator()(const Id& id) const noexcept;
};



template <typename T>
class Pool;
template <typename T>
class Ref;
template <typename T>
class OptionalRef;



namespace internal
{

template <typename T>
struct MemoryCell
{
    std::uint64_t strong = 0;
    std::uint64_t weak = 0;
    T object{};
};

template <typename T>
std::uint64_t ref_count(const MemoryCell<T>* cell) noexcept
{
    return cell->strong;
}

template <typename T>
std::uint64_t weak_ref_count(const MemoryCell<T>* cell) noexcept
{
    return cell->weak;
}

template <typename T>
void inc_ref_count(MemoryCell<T>* cell) noexcept
{
    ++cell->strong;
}

template <typename T>
void dec_ref_count(MemoryCell<T>* cell) noexcept
{
    --cell->strong;
}

template <typename T>
void inc_weak_ref_count(MemoryCell<T>* cell) noexcept
{
    ++cell->weak;
}

template <typename T>
void dec_weak_ref_count(MemoryCell<T>* cell) noexcept
{
    --cell->weak;
}

/// Handles read from a save with the ids they named, in reading order,
/// until the loader resolves them. Empty between loads.
template <typename T>
std::vector<std::pair<OptionalRef<T>*, Id>>& _pending_ids()
{
    static std::vector<std::pair<OptionalRef<T>*, Id>> pending;
    return pending;
}

} // namespace internal



/// A counted handle to a pooled object. It is never empty in use; only a
/// moved-from Ref is null. Two Refs are equal when they hold the same cell.
template <typename T>
class Ref
{
public:
    using cell_type = internal::MemoryCell<T>;

    Ref(const Ref& other) noexcept
        : _cell(other._cell)
    {
        if (_cell)
        {
            internal::inc_ref_count(_cell);
        }
    }

    Ref(Ref&& other) noexcept
        : _cell(std::exchange(other._cell, nullptr))
    {
    }

    Ref& operator=(const Ref& other) noexcept
    {
        // Taken first: releasing our own count clears `other` when it is
        // this very handle.
        cell_type* const cell = other._cell;
        if (cell)
        {
            internal::inc_ref_count(cell);
        }
        dec_ref_count();
        _cell = cell;
        return *this;
    }

    Ref& operator=(Ref&& other) noexcept
    {
        if (this != &other)
        {
            dec_ref_count();
            _cell = std::exchange(other._cell, nullptr);
        }
        return *this;
    }

    ~Ref()
    {
        dec_ref_count();
    }

    T* operator->() const noexcept
    {
        return &_cell->object;
    }

    T& operator*() const noexcept
    {
        return _cell->object;
    }

    T* get() const noexcept
    {
        return _cell ? &_cell->object : nullptr;
    }

    cell_type* cell() const noexcept
    {
        return _cell;
    }

    /// Gives back this handle's strong count and leaves the handle null.
    /// The last strong count resets the object in place; the cell is then
    /// free for the next creation.
    void dec_ref_count() noexcept
    {
        cell_type* cell = std::exchange(_cell, nullptr);
        if (!cell)
        {
            return;
        }
        internal::dec_ref_count(cell);
        if (internal::ref_count(cell) > 0)
        {
            return;
        }
        Pool<T>::finalize(cell);
        internal::dec_weak_ref_count(cell);
        if (internal::weak_ref_count(cell) == 0)
        {
            Pool<T>::destroy(cell);
        }
    }

    friend bool operator==(const Ref& a, const Ref& b) noexcept
    {
        return a._cell == b._cell;
    }

protected:
    Ref() noexcept = default;

    // Adopts a strong count the caller already holds.
    explicit Ref(cell_type* cell) noexcept
        : _cell(cell)
    {
    }

    cell_type* _cell = nullptr;

    friend class Pool<T>;
    friend class OptionalRef<T>;
};



/// A handle that may be empty. A non-empty one holds a strong count under
/// the rules of Ref.
template <typename T>
class OptionalRef : private Ref<T>
{
    using base = Ref<T>;

public:
    using cell_type = typename base::cell_type;

    OptionalRef() noexcept = default;

    OptionalRef(std::nullptr_t) noexcept
    {
    }

    OptionalRef(const Ref<T>& ref) noexcept
        : base(ref)
    {
    }

    OptionalRef(Ref<T>&& ref) noexcept
        : base(std::move(ref))
    {
    }

    OptionalRef(const OptionalRef&) noexcept = default;
    OptionalRef(OptionalRef&&) noexcept = default;
    OptionalRef& operator=(const OptionalRef&) noexcept = default;
    OptionalRef& operator=(OptionalRef&&) noexcept = default;

    OptionalRef& operator=(const Ref<T>& ref) noexcept
    {
        base::operator=(ref);
        return *this;
    }

    OptionalRef& operator=(Ref<T>&& ref) noexcept
    {
        base::operator=(std::move(ref));
        return *this;
    }

    OptionalRef& operator=(std::nullptr_t) noexcept
    {
        reset();
        return *this;
    }

    explicit operator bool() const noexcept
    {
        return this->_cell != nullptr;
    }

    bool has_value() const noexcept
    {
        return this->_cell != nullptr;
    }

    /// The handle itself; throws bad_optional_error when empty.
    const Ref<T>& unwrap() const&
    {
        if (!this->_cell)
        {
            throw bad_optional_error{
                "OptionalRef::unwrap(): attempt to unwrap null reference."};
        }
        return *this;
    }

    Ref<T> unwrap() &&
    {
        if (!this->_cell)
        {
            throw bad_optional_error{
                "OptionalRef::unwrap(): attempt to unwrap null reference."};
        }
        return std::move(static_cast<base&>(*this));
    }

    T* operator->() const
    {
        if (!this->_cell)
        {
            throw bad_optional_error{
                "OptionalRef::operator->(): attempt to access member of null "
                "reference"};
        }
        return &this->_cell->object;
    }

    /// The object, or null when empty; never throws.
    T* get() const noexcept
    {
        return base::get();
    }

    cell_type* cell() const noexcept
    {
        return this->_cell;
    }

    void reset() noexcept
    {
        base::dec_ref_count();
    }

    /// Records `id` for this handle while a save is read; the loader later
    /// assigns the object registered under it (see resolve_pending_ids).
    /// The handle itself is left unchanged.
    void load_id(const Id& id)
    {
        internal::_pending_ids<T>().emplace_back(this, id);
    }

    friend bool
    operator==(const OptionalRef& a, const OptionalRef& b) noexcept
    {
        return a._cell == b._cell;
    }

    friend bool operator==(const OptionalRef& a, const Ref<T>& b) noexcept
    {
        return a._cell == b.cell();
    }
};



/// The pool of one type: blocks of 256 cells, filled first-fit, never freed
/// while the program runs. It outlives every handle, including those that
/// globals release during static destruction.
template <typename T>
class Pool
{
public:
    using cell_type = internal::MemoryCell<T>;
    static constexpr std::size_t block_size = 256;

    static Pool& instance()
    {
        static Pool* const pool = new Pool();
        return *pool;
    }

    /// A handle to a cell whose object is in its default (cleared) state,
    /// counts 1 and 1. The object is not placed anywhere and has no id.
    Ref<T> create()
    {
        // First fit, from the first cell that may be free: every cell
        // before it is in use (a load creates thousands of items, each of
        // which looked at every cell in use before).
        for (std::size_t b = _first_maybe_free / block_size; b < _blocks.size(); ++b)
        {
            auto& block = _blocks[b];
            for (std::size_t i = b == _first_maybe_free / block_size ? _first_maybe_free % block_size : 0;
                 i < block_size;
                 ++i)
            {
                cell_type& cell = block[i];
                if (cell.strong == 0 && cell.weak == 0)
                {
                    _first_maybe_free = b * block_size + i + 1;
                    return _take(cell);
                }
            }
        }
        // A block that cannot be appended is freed by its owner before the
        // failure propagates.
        auto block = std::make_unique<cell_type[]>(block_size);
        _blocks.push_back(std::move(block));
        _first_maybe_free = (_blocks.size() - 1) * block_size + 1;
        return _take(_blocks.back()[0]);
    }

    /// Resets the object of a cell whose strong count reached 0.
    static void finalize(cell_type* cell)
    {
        cell->object.clear();
    }

    /// Called when the weak count reaches 0: the cell, with both counts 0,
    /// is free, and the next create looks from it on if it is the first.
    static void destroy(cell_type* cell) noexcept
    {
        instance()._freed(cell);
    }

    std::size_t block_count() const noexcept
    {
        return _blocks.size();
    }

private:
    Pool() = default;

    Ref<T> _take(cell_type& cell) noexcept
    {
        cell.strong = 1;
        cell.weak = 1;
        return Ref<T>{&cell};
    }

    void _freed(cell_type* cell) noexcept
    {
        const std::less<const cell_type*> before;
        for (std::size_t b = 0; b < _blocks.size(); ++b)
        {
            const cell_type* first = _blocks[b].get();
            if (!before(cell, first) && before(cell, first + block_size))
            {
                _first_maybe_free = std::min(_first_maybe_free, b * block_size + static_cast<std::size_t>(cell - first));
                return;
            }
        }
    }

    std::vector<std::unique_ptr<cell_type[]>> _blocks;
    std::size_t _first_maybe_free = 0;
};

} // namespace quarn::eobject



template <>
struct std::hash<quarn::eobject::Id>
{
    std::size_t operator()(const quarn::eobject::Id& id) const noexcept
    {
        return quarn::eobject::IdHash{}(id);
    }
};
