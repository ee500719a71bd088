/*
 * Pins the random engine and the helpers built on it to exact numbers. The edge tests solve for an
 * engine whose next output is a chosen value, copy it into the global detail::engine, call a
 * helper, and then count how far the engine has moved. The other tests mostly seed through
 * quarn::randomize and check ranges, repeatability or coverage. Since detail::engine is shared by
 * the whole process, a test whose result depends on the draws sets it first.
 */
#include "app/random.hpp"

#include <climits>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using quarn::xoshiro256::xoshiro256_engine;
namespace detail = quarn::detail;

static_assert(std::uniform_random_bit_generator<xoshiro256_engine>);

namespace
{

// Undoes a left rotation by k. k must lie in 1..63, because 0 would shift by the full 64 bits,
// which is undefined.
constexpr std::uint64_t rotr(std::uint64_t x, int k)
{
    return (x >> k) | (x << (64 - k));
}

// Multiplicative inverse of an odd number modulo 2^64 (Newton's iteration).
constexpr std::uint64_t inverse(std::uint64_t a)
{
    // An odd a is its own inverse modulo 8, so x starts with 3 correct bits, and each step doubles
    // them: 6, 12, 24, 48, 96. Five steps cover 64 bits and the sixth changes nothing. For a = 5
    // the first step gives x = -115, and 5 * -115 = -575 is 1 modulo 64. An even a has no inverse.
    std::uint64_t x = a;
    for (int i = 0; i < 6; ++i)
    {
        x *= 2 - a * x;
    }
    return x;
}

// An engine whose next draw is `first`: the output depends on s1 alone, so
// s1 is solved from it; the other words are arbitrary.
xoshiro256_engine engine_drawing_first(std::uint64_t first)
{
    // The engine's output is rotl(s1 * 5, 7) * 9, undone here from the outside in. A `first` of 0
    // gives s1 = 0; the nonzero other words then keep the state from being all zero, which the
    // engine could never leave.
    const auto s1 = rotr(first * inverse(9), 7) * inverse(5);
    return xoshiro256_engine{0x1234, s1, 0x5678, 0x9ABC};
}

// How many draws took `before` to `after` (at most 8), or -1.
int draws_between(xoshiro256_engine before, const xoshiro256_engine& after)
{
    // `before` is a copy, so stepping it leaves the caller's engine alone. The comparison comes
    // ahead of the draw, so an engine that has not moved gives 0.
    for (int n = 0; n <= 8; ++n)
    {
        if (before == after)
        {
            return n;
        }
        before();
    }
    return -1;
}

constexpr std::uint64_t max64 = ~std::uint64_t{0};
// 95 % of the way up: for a small n this draw gives n - 1 without a redraw.
constexpr std::uint64_t near_top = 0xF333333333333333ULL;

} // namespace



TEST(RandomEngine, SeedingTakesTheFirstFourSplitmix64Outputs)
{
    xoshiro256_engine e{0};
    EXPECT_EQ(e.state_word(0), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(e.state_word(1), 0x6E789E6AA1B965F4ULL);
    EXPECT_EQ(e.state_word(2), 0x06C45D188009454FULL);
    EXPECT_EQ(e.state_word(3), 0xF88BB8A8724C81ECULL);

    // Seeding the global engine must give the same state as constructing one from the same seed.
    quarn::randomize(0);
    EXPECT_EQ(detail::engine, e);
}

TEST(RandomEngine, DrawsFollowTheReferenceXoshiro256StarStarSequence)
{
    // The first two values can be checked by hand: s1 = 2 gives 2 * 5 = 10, rotated left by 7 is
    // 1280, times 9 is 11520. The step then turns s1 into 2 ^ 3 ^ 1 = 0, so the second draw is 0.
    xoshiro256_engine e{1, 2, 3, 4};
    const std::uint64_t expected[] = {
        11520ULL,
        0ULL,
        1509978240ULL,
        1215971899390074240ULL,
        1216172134540287360ULL,
        607988272756665600ULL,
        16172922978634559625ULL,
        8476171486693032832ULL,
        10595114339597558777ULL,
        2904607092377533576ULL,
    };
    for (auto value : expected)
    {
        EXPECT_EQ(e(), value);
    }
}

TEST(RandomEngine, SeedZeroDrawsThroughTheGlobalEngine)
{
    quarn::randomize(0);
    EXPECT_EQ(detail::engine(), 0x99EC5F36CB75F2B4ULL);
    EXPECT_EQ(detail::engine(), 0xBF6E1F784956452AULL);
    EXPECT_EQ(detail::engine(), 0x1A5F849D4933E6E0ULL);
}

TEST(RandomEngine, IntSeedIsWidenedWithItsSign)
{
    // Widening without the sign would seed with 0xFFFFFFFF instead of 64 one bits.
    quarn::randomize(-1);
    EXPECT_EQ(detail::engine, xoshiro256_engine{max64});
    quarn::randomize(std::int64_t{INT_MIN});
    EXPECT_EQ(
        detail::engine, xoshiro256_engine{0xFFFFFFFF80000000ULL});
}

TEST(RandomEngine, SameSeedRepeatsTheRndSequence)
{
    const auto draw_twenty = [] {
        std::vector<int> v;
        for (int i = 0; i < 20; ++i)
        {
            v.push_back(quarn::rnd(1000));
        }
        return v;
    };
    quarn::randomize(20240601);
    const auto first = draw_twenty();
    quarn::randomize(20240601);
    EXPECT_EQ(draw_twenty(), first);
    quarn::randomize(20240602);
    EXPECT_NE(draw_twenty(), first);
}



struct RndCase
{
    std::int64_t n;
    std::uint64_t first_draw;
    // -1: the first draw is refused and the result is that of the next.
    std::int64_t expected;
    // Compared only when `expected` is not -1.
    int draws;
};

TEST(RandomRnd, BucketsAndRedrawsAtTheEdges)
{
    // The rows cut the 2^64 draws into n buckets of floor(2^64 / n) and refuse what is left at the
    // top. For n = 2000000000 a bucket holds 9223372036 draws, so the buckets end at
    // 18446744072000000000: the draw just below gives 1999999999, and that number itself is
    // refused.
    const RndCase cases[] = {
        // Below 2 nothing is drawn.
        {1, 0, 0, 0},
        {0, 0, 0, 0},
        {-5, 0, 0, 0},
        // Two is the top bit of one draw, never a redraw.
        {2, 0, 0, 1},
        {2, 0x7FFFFFFFFFFFFFFFULL, 0, 1},
        {2, 0x8000000000000000ULL, 1, 1},
        {2, max64, 1, 1},
        // Powers of two split 2^64 exactly.
        {32768, max64, 32767, 1},
        {3, 0, 0, 1},
        {3, max64 - 1, 2, 1},
        // 3 * floor(2^64 / 3) is 2^64 - 1: the largest draw is refused.
        {3, max64, -1, 0},
        {2000000000, 18446744071999999999ULL, 1999999999, 1},
        {2000000000, 18446744072000000000ULL, -1, 0},
        {2000000000, max64, -1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "n=" << c.n << " draw=" << c.first_draw);
        const auto start = engine_drawing_first(c.first_draw);
        detail::engine = start;
        const auto result = quarn::rnd(c.n);
        if (c.expected >= 0)
        {
            EXPECT_EQ(result, c.expected);
            EXPECT_EQ(draws_between(start, detail::engine), c.draws);
        }
        else
        {
            // Saved before the global engine is overwritten. A refused draw must act as if it had
            // been skipped: rnd on an engine one step further has to give the same result and end
            // in the same state.
            const auto after_redraw = detail::engine;
            auto skipped = start;
            skipped();
            detail::engine = skipped;
            EXPECT_EQ(result, quarn::rnd(c.n));
            EXPECT_EQ(detail::engine, after_redraw);
        }
    }
}

TEST(RandomRnd, KeepsTheArgumentType)
{
    quarn::randomize(7);
    static_assert(std::is_same_v<decltype(quarn::rnd(std::size_t{5})), std::size_t>);
    static_assert(std::is_same_v<decltype(quarn::rnd(short{5})), short>);
    for (int i = 0; i < 200; ++i)
    {
        const auto v = quarn::rnd(std::uint64_t{1} << 40);
        EXPECT_LT(v, std::uint64_t{1} << 40);
    }
}

TEST(RandomRnd, CoversTheWholeRange)
{
    quarn::randomize(99);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i)
    {
        const auto v = quarn::rnd(7);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 7);
        seen.insert(v);
    }
    // With the bounds asserted above, seven distinct values can only be 0 to 6.
    EXPECT_EQ(seen.size(), 7U);
}



struct HelperCase
{
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and have to spell out
    // their arguments.
    int (*call)();
    std::uint64_t first_draw;
    int expected;
    int draws;
};

TEST(RandomHelpers, ResultsAndDrawsAtTheEdges)
{
    // Some rows show rules that are easy to break. roll treats a dice count below 1 as one die, so
    // roll(-4, 6, 2) on draw 0 is 1 + 2 = 3, while roll_max(0, 6, 1) is just 1. roll and
    // roundmargin draw from at most 32768 values, but roll_max(1, 100000, 0) stays 100000. The far
    // end is excluded: between(3, 8) reaches 7 and roundmargin(20, 10) stops at 11.
    const HelperCase cases[] = {
        {"roll(2, 1, 3)", [] { return quarn::roll(2, 1, 3); }, 0, 5, 0},
        {"roll(3, 0, 0)", [] { return quarn::roll(3, 0, 0); }, 0, 3, 0},
        {"roll(0, 6, 0) low", [] { return quarn::roll(0, 6, 0); }, 0, 1, 1},
        {"roll(0, 6, 0) high", [] { return quarn::roll(0, 6, 0); }, near_top, 6, 1},
        {"roll(-4, 6, 2)", [] { return quarn::roll(-4, 6, 2); }, 0, 3, 1},
        {"roll(1, 100000, 0)", [] { return quarn::roll(1, 100000, 0); }, max64, 32768, 1},
        {"roll_max(2, 6, 1)", [] { return quarn::roll_max(2, 6, 1); }, 0, 13, 0},
        {"roll_max(0, 6, 1)", [] { return quarn::roll_max(0, 6, 1); }, 0, 1, 0},
        {"roll_max(1, 100000, 0)", [] { return quarn::roll_max(1, 100000, 0); }, 0, 100000, 0},
        {"roundmargin(10, 10)", [] { return quarn::roundmargin(10, 10); }, 0, 10, 0},
        {"roundmargin(10, 11)", [] { return quarn::roundmargin(10, 11); }, 0, 10, 0},
        {"roundmargin(0, 100000)", [] { return quarn::roundmargin(0, 100000); }, max64, 32767, 1},
        {"roundmargin(100000, 0)", [] { return quarn::roundmargin(100000, 0); }, max64, 100000 - 32767, 1},
        {"roundmargin(20, 10)", [] { return quarn::roundmargin(20, 10); }, near_top, 11, 1},
        {"roundmargin(INT_MAX, INT_MIN)", [] { return quarn::roundmargin(INT_MAX, INT_MIN); }, 0, INT_MAX, 1},
        {"between(5, 6)", [] { return quarn::between(5, 6); }, 0, 5, 0},
        {"between(5, 5)", [] { return quarn::between(5, 5); }, 0, 5, 0},
        {"between(3, 8)", [] { return quarn::between(3, 8); }, near_top, 7, 1},
        {"between(INT_MIN, INT_MAX)", [] { return quarn::between(INT_MIN, INT_MAX); }, 0, INT_MIN, 1},
        {"rnd_capped(100000)", [] { return quarn::rnd_capped(100000); }, max64, 32767, 1},
        {"rnd_capped(10)", [] { return quarn::rnd_capped(10); }, near_top, 9, 1},
        {"one_in(1)", [] { return int{quarn::one_in(1)}; }, max64, 1, 0},
        {"one_in(0)", [] { return int{quarn::one_in(0)}; }, max64, 1, 0},
        {"one_in(3) hit", [] { return int{quarn::one_in(3)}; }, 0, 1, 1},
        {"one_in(3) miss", [] { return int{quarn::one_in(3)}; }, near_top, 0, 1},
        {"coinflip() top bit 0", [] { return int{quarn::coinflip()}; }, 0x7FFFFFFFFFFFFFFFULL, 1, 1},
        {"coinflip() top bit 1", [] { return int{quarn::coinflip()}; }, 0x8000000000000000ULL, 0, 1},
        {"choice({42})", [] { return quarn::choice({42}); }, 0, 42, 0},
        {"choice({1, 2, 3})", [] { return quarn::choice({1, 2, 3}); }, near_top, 3, 1},
        {"choice(vector)", [] { return quarn::choice(std::vector<int>{4, 5}); }, max64, 5, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto start = engine_drawing_first(c.first_draw);
        detail::engine = start;
        EXPECT_EQ(c.call(), c.expected);
        // The number of draws is part of the contract: one draw more or less would shift every
        // later result of a seeded sequence.
        EXPECT_EQ(draws_between(start, detail::engine), c.draws);
    }
}

TEST(RandomHelpers, RollStaysWithinItsBounds)
{
    quarn::randomize(5);
    for (int i = 0; i < 500; ++i)
    {
        // Three dice of six give 3 to 18, so with -2 the bounds are 1 and 16.
        const auto r = quarn::roll(3, 6, -2);
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 16);
        const auto m = quarn::roundmargin(50, 40);
        ASSERT_GT(m, 40);
        ASSERT_LE(m, 50);
    }
}

TEST(RandomHelpers, ChoiceOfAnEmptyContainerThrows)
{
    EXPECT_THROW(quarn::choice(std::vector<int>{}), std::out_of_range);
}



TEST(RandomSample, AppendsDistinctElementsOfTheInput)
{
    const std::vector<std::string> v{"a", "b", "c", "d"};
    for (std::uint64_t seed = 0; seed < 50; ++seed)
    {
        quarn::randomize(static_cast<std::int64_t>(seed));
        // The element already there shows that sample appends through the iterator: 1 kept + 3
        // picked = 4.
        std::vector<std::string> out{"kept"};
        quarn::sample(v, std::back_inserter(out), 3);
        ASSERT_EQ(out.size(), 4U);
        EXPECT_EQ(out[0], "kept");
        const std::set<std::string> picked(out.begin() + 1, out.end());
        EXPECT_EQ(picked.size(), 3U);
        for (const auto& s : picked)
        {
            EXPECT_TRUE(s == "a" || s == "b" || s == "c" || s == "d") << s;
        }
    }
}

TEST(RandomSample, EdgeCounts)
{
    const std::vector<std::string> v{"a", "b", "c", "d"};
    std::vector<std::string> out;
    quarn::randomize(1);
    quarn::sample(v, std::back_inserter(out), 0);
    EXPECT_TRUE(out.empty());

    // More than there are: every element once.
    quarn::sample(v, std::back_inserter(out), 10);
    EXPECT_EQ(std::set<std::string>(out.begin(), out.end()).size(), 4U);
    EXPECT_EQ(out.size(), 4U);

    // Still holds the four elements of the call before.
    out.clear();
    quarn::sample(std::vector<std::string>{}, std::back_inserter(out), 1);
    EXPECT_TRUE(out.empty());
}

TEST(RandomSample, SameSeedSameOrderAndEveryOrderOccurs)
{
    const std::vector<std::string> v{"a", "b", "c"};
    const auto run = [&](std::int64_t seed) {
        // Reseeding inside the lambda makes each run depend on its seed alone.
        quarn::randomize(seed);
        std::vector<std::string> out;
        quarn::sample(v, std::back_inserter(out), 3);
        return out;
    };
    EXPECT_EQ(run(11), run(11));
    std::set<std::vector<std::string>> orders;
    for (std::int64_t seed = 0; seed < 200; ++seed)
    {
        orders.insert(run(seed));
    }
    // Three elements have 3! = 6 orders, and the fixed seeds make the outcome the same on each
    // run.
    EXPECT_EQ(orders.size(), 6U);
}
