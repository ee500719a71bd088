#pragma once
// Stand-in until the shared either header lands; replaced by it then.
#include <variant>
namespace either
{
namespace detail
{
template <typename L> struct left_holder { L value; };
template <typename R> struct right_holder { R value; };
}
template <typename L, typename R>
class either
{
public:
    static either left_of(const L& l) { return either{detail::left_holder<L>{l}}; }
    static either right_of(const R& r) { return either{detail::right_holder<R>{r}}; }
    bool is_left() const { return _v.index() == 0; }
    bool is_right() const { return _v.index() == 1; }
    const L& left() const { return std::get<0>(_v).value; }
    const R& right() const { return std::get<1>(_v).value; }
    L& left() { return std::get<0>(_v).value; }
    R& right() { return std::get<1>(_v).value; }
private:
    template <typename H> explicit either(H h) : _v(std::move(h)) {}
    std::variant<detail::left_holder<L>, detail::right_holder<R>> _v;
};
}
