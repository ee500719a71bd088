#include "app/random.hpp"

#include <algorithm>
#include <chrono>
#include <random>
#include <stdexcept>
#include <utility>

namespace quarn
{

namespace detail
{

constinit xoshiro256::xoshiro256_engine engine{};



namespace
{

std::uint32_t seed_from_os()
{
    try
    {
        std::random_device device{"/dev/urandom"};
        return device();
    }
    catch (const std::exception&)
    {
        // Without a random device (a bare chroot, for example) the program
        // still has to start: the clock gives a seed that differs per run.
        return static_cast<std::uint32_t>(
            std::chrono::steady_clock::now().time_since_epoch().count());
    }
}



struct EngineSeeder
{
    EngineSeeder()
    {
        // The 32-bit value is widened with zeros.
        engine.seed(std::uint64_t{seed_from_os()});
    }
};

const EngineSeeder engine_seeder;

} // namespace



void throw_empty_choice()
{
    throw std::out_of_range{"choice: the container is empty"};
}



std::vector<std::string> shuffled_copy(const std::vector<std::string>& v)
{
    // Forward Fisher-Yates with one distribution draw per position, so the
    // sequence of draws is fixed for a given engine state.
    auto copy = v;
    if (copy.size() < 2)
    {
        return copy;
    }
    using distribution = std::uniform_int_distribution<std::size_t>;
    distribution dist;
    for (std::size_t i = 0; i + 1 < copy.size(); ++i)
    {
        const auto j = dist(engine, distribution::param_type{i, copy.size() - 1});
        if (j != i)
        {
            std::swap(copy[i], copy[j]);
        }
    }
    return copy;
}

} // namespace detail



int roll(int dice, int faces, int bonus)
{
    if (dice <= 0)
    {
        dice = 1;
    }
    if (faces <= 0)
    {
        faces = 1;
    }
    if (faces > 32768)
    {
        faces = 32768;
    }
    // Sums wrap around as 32-bit integers instead of overflowing.
    if (faces == 1)
    {
        return static_cast<int>(
            static_cast<unsigned>(dice) + static_cast<unsigned>(bonus));
    }
    auto sum = static_cast<unsigned>(bonus);
    for (int i = 0; i < dice; ++i)
    {
        sum += static_cast<unsigned>(1 + rnd(faces));
    }
    return static_cast<int>(sum);
}



int roll_max(int dice, int faces, int bonus)
{
    return static_cast<int>(
        static_cast<unsigned>(dice) * static_cast<unsigned>(faces) +
        static_cast<unsigned>(bonus));
}



int roundmargin(int a, int b)
{
    // Distances in 64 bits: a and b may lie further apart than an int holds.
    if (a > b)
    {
        const auto d = std::min<std::int64_t>(std::int64_t{a} - b, 32768);
        return static_cast<int>(a - rnd(d));
    }
    if (a < b)
    {
        const auto d = std::min<std::int64_t>(std::int64_t{b} - a, 32768);
        return static_cast<int>(a + rnd(d));
    }
    return a;
}

} // namespace quarn
