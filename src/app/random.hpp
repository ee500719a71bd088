#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

namespace quarn
{

namespace xoshiro256
{

// xoshiro256**: four 64-bit state words, one 64-bit output per draw.
// It satisfies the uniform random bit generator requirements, so the
// standard distributions can draw from it too.
class xoshiro256_engine
{
public:
    using result_type = std::uint64_t;

    static constexpr result_type min()
    {
        return 0;
    }
    static constexpr result_type max()
    {
        return ~result_type{0};
    }

    constexpr explicit xoshiro256_engine(std::uint64_t seed_value = 0)
    {
        seed(seed_value);
    }

    constexpr xoshiro256_engine(
        std::uint64_t s0,
        std::uint64_t s1,
        std::uint64_t s2,
        std::uint64_t s3)
        : _s{s0, s1, s2, s3}
    {
    }

    // The four state words are the first four outputs of splitmix64
    // started at `x`.
    constexpr void seed(std::uint64_t x)
    {
        for (auto& word : _s)
        {
            word = splitmix64(x);
        }
    }

    constexpr result_type operator()()
    {
        const auto result = rotl(_s[1] * 5, 7) * 9;
        const auto t = _s[1] << 17;
        _s[2] ^= _s[0];
        _s[3] ^= _s[1];
        _s[1] ^= _s[2];
        _s[0] ^= _s[3];
        _s[2] ^= t;
        _s[3] = rotl(_s[3], 45);
        return result;
    }

    constexpr std::uint64_t state_word(std::size_t i) const
    {
        return _s[i];
    }

    friend constexpr bool operator==(
        const xoshiro256_engine&,
        const xoshiro256_engine&) = default;

    // One step of splitmix64: advances `state` by its increment and returns
    // the mixed value.
    static constexpr std::uint64_t splitmix64(std::uint64_t& state)
    {
        state += 0x9E3779B97F4A7C15ULL;
        auto z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

private:
    static constexpr std::uint64_t rotl(std::uint64_t x, int k)
    {
        return (x << k) | (x >> (64 - k));
    }

    std::uint64_t _s[4]{};
};

} // namespace xoshiro256



namespace detail
{

// The one engine of the game. Game thread only; it takes no lock. It is
// usable from the very start (constant-initialised) and is reseeded from
// the operating system's random device before `main` runs.
extern xoshiro256::xoshiro256_engine engine;

[[noreturn]] void throw_empty_choice();

std::vector<std::string> shuffled_copy(const std::vector<std::string>& v);

} // namespace detail



// Reseeds the engine. Callers holding an int seed widen it with its sign.
inline void randomize(std::int64_t seed)
{
    detail::engine.seed(static_cast<std::uint64_t>(seed));
}



// An integer from 0 to n - 1, uniform; 0 without drawing when n < 2.
template <typename T>
inline T rnd(T n)
{
    static_assert(
        std::is_integral_v<T> && !std::is_same_v<T, bool>,
        "rnd needs an integer type");
    if (n < 2)
    {
        return 0;
    }
    const auto un = static_cast<std::uint64_t>(n);
    constexpr auto all = ~std::uint64_t{0};
    // floor(2^64 / n) without 128-bit arithmetic.
    const auto bucket = all / un + (all % un == un - 1 ? 1 : 0);
    while (true)
    {
        const auto q = detail::engine() / bucket;
        if (q < un)
        {
            return static_cast<T>(q);
        }
    }
}



inline int rnd_capped(int n)
{
    return rnd(n < 32768 ? n : 32768);
}



inline bool one_in(int n)
{
    return rnd(n) == 0;
}



inline bool coinflip()
{
    return rnd(2) == 0;
}



// An integer from a to b - 1; a without drawing when b - a < 2.
inline int between(int a, int b)
{
    // The distance is taken in 64 bits so that far-apart bounds do not
    // overflow.
    const auto d = static_cast<std::int64_t>(b) - a;
    return static_cast<int>(a + rnd(d));
}



// A random element of a non-empty container with `size()` and `operator[]`.
template <typename Container>
inline auto choice(Container&& c)
{
    const auto size = static_cast<std::int64_t>(c.size());
    if (size == 0)
    {
        detail::throw_empty_choice();
    }
    return c[static_cast<std::size_t>(rnd(size))];
}

template <typename T>
inline T choice(std::initializer_list<T> list)
{
    const auto size = static_cast<std::int64_t>(list.size());
    if (size == 0)
    {
        detail::throw_empty_choice();
    }
    return *(list.begin() + rnd(size));
}



// Appends `n` elements of `v`, in random order and none twice, to `out`.
// `n` larger than the size of `v` appends all of them.
template <typename OutputIterator>
OutputIterator
sample(const std::vector<std::string>& v, OutputIterator out, std::size_t n)
{
    const auto shuffled = detail::shuffled_copy(v);
    if (n > shuffled.size())
    {
        n = shuffled.size();
    }
    for (std::size_t i = 0; i < n; ++i)
    {
        *out = shuffled[i];
        ++out;
    }
    return out;
}



int roll(int dice, int faces, int bonus);
int roll_max(int dice, int faces, int bonus);
int roundmargin(int a, int b);

} // namespace quarn
