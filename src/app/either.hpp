/*
 * Wraps a two-way std::variant whose index alone records which side is held. Values enter through
 * the static factories, which wrap them in a holder for the private constructors, and leave
 * through accessors that check the index.
 */
#pragma once

#include <utility>
#include <variant>

// A result that holds either a left value (by convention the failure, an
// error text) or a right value (the result). Reading the side that is not
// held throws std::bad_variant_access.
namespace either
{

namespace detail
{

// Separate wrapper types keep the two sides distinct even when L and R are the same, as in
// either<int, int>; with bare values the two private constructors would then have identical
// signatures.
template <typename L>
struct left_holder
{
    L value;
};

template <typename R>
struct right_holder
{
    R value;
};

} // namespace detail



template <typename L, typename R>
class either
{
public:
    using left_type = L;
    using right_type = R;


    static either left_of(const L& value)
    {
        return either{detail::left_holder<L>{value}};
    }

    static either left_of(L&& value)
    {
        return either{detail::left_holder<L>{std::move(value)}};
    }

    static either right_of(const R& value)
    {
        return either{detail::right_holder<R>{value}};
    }

    static either right_of(R&& value)
    {
        return either{detail::right_holder<R>{std::move(value)}};
    }


    // Not simply the opposite of is_right: if an assignment throws while changing sides, the
    // variant can be left without a value and both return false.
    bool is_left() const noexcept
    {
        return _storage.index() == 0;
    }

    bool is_right() const noexcept
    {
        return _storage.index() == 1;
    }


    const L& left() const&
    {
        return std::get<0>(_storage).value;
    }

    L& left() &
    {
        return std::get<0>(_storage).value;
    }

    // Yields a reference into this object, not a new value, so it must be moved from or copied
    // before a temporary either is destroyed.
    L&& left() &&
    {
        return std::move(std::get<0>(_storage).value);
    }

    const R& right() const&
    {
        return std::get<1>(_storage).value;
    }

    R& right() &
    {
        return std::get<1>(_storage).value;
    }

    R&& right() &&
    {
        return std::move(std::get<1>(_storage).value);
    }


private:
    using storage_type =
        std::variant<detail::left_holder<L>, detail::right_holder<R>>;

    explicit either(detail::left_holder<L>&& holder)
        : _storage(std::in_place_index<0>, std::move(holder))
    {
    }

    explicit either(detail::right_holder<R>&& holder)
        : _storage(std::in_place_index<1>, std::move(holder))
    {
    }

    storage_type _storage;
};

} // namespace either
