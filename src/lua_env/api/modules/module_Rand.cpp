#include "app/random.hpp"
#include "lua_env/api/modules/modules.hpp"

namespace quarn::lua::api::modules::module_Rand
{

// Every draw comes from the game's one engine, so that script and game
// draws share one sequence.

/// An integer from 0 to n - 1; 0 when n is below 2.
int Rand_rnd(int n)
{
    return rnd(n);
}

/// As `rnd` with n capped at 32768.
int Rand_rnd_capped(int n)
{
    return rnd_capped(n);
}

/// True once in n draws.
bool Rand_one_in(int n)
{
    return one_in(n);
}

/// True or false, even odds.
bool Rand_coinflip()
{
    // One engine output; its highest bit decides.
    return quarn::detail::engine() < (std::uint64_t{1} << 63);
}

/// An integer from min to max - 1; min when max - min is below 2.
int Rand_between(int min, int max)
{
    return between(min, max);
}

/// One element of the list, at random; nil for an empty list.
Object Rand_choice(Table t)
{
    const auto length = static_cast<std::uint32_t>(t.length());
    if (length == 0)
        return Object{};
    const auto index = length == 1 ? 1 : 1 + rnd(static_cast<std::int64_t>(length));
    return t.get<Object>(static_cast<long long>(index));
}

void bind(const Table& module)
{
    module.set_function("rnd", overload(&Rand_rnd));
    module.set_function("rnd_capped", overload(&Rand_rnd_capped));
    module.set_function("one_in", overload(&Rand_one_in));
    module.set_function("coinflip", overload(&Rand_coinflip));
    module.set_function("between", overload(&Rand_between));
    module.set_function("choice", overload(&Rand_choice));
}

} // namespace quarn::lua::api::modules::module_Rand
