// The binding layer against hand-written Lua C API code doing the same work:
// calling a Lua function with three arguments from C++, a Lua loop calling a
// bound method on a usertype, and a Lua loop reading and writing a field.
// Prints the time ratio (layer / hand-written) of each pair.
//
// The same work includes the instruction budget: every state of the layer
// runs a count hook every 1000 instructions, which bounds a runaway mod
// script, and while any count hook is set Lua 5.3 checks for it before
// every instruction (about a tenth of the method loop's instructions). The
// hand-written code runs under a count hook of the same interval that only
// counts, so that the limit of 1.30 judges the layer's own work: pushing the
// arguments, reading the result, the stack and state checks and the
// budget's bookkeeping. What the hook itself costs is printed beside it,
// the hand-written code with it against the same code without.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <map>
#include <string>

#include "lua_env/binding/binding.hpp"
#include "run_length.hpp"

namespace lua = quarn::lua;

namespace
{

constexpr int loop_count = 1000;

struct Counter
{
    long long total = 0;
    void add(int n)
    {
        total += n;
    }
};

struct Point
{
    int x = 0;
    int y = 0;
};

const char* const loop_method = R"lua(
local c, n = ...
for i = 1, n do c:add(i) end
)lua";

const char* const loop_field = R"lua(
local p, n = ...
for i = 1, n do p.x = p.x + 1 end
)lua";

const char* const add3 = "return function(a, b, c) return a + b + c end";


// ---- hand-written C API code ------------------------------------------------

int raw_counter_add(lua_State* L)
{
    auto* c = static_cast<Counter*>(luaL_checkudata(L, 1, "RawCounter"));
    c->add(static_cast<int>(luaL_checkinteger(L, 2)));
    return 0;
}

int raw_point_index(lua_State* L)
{
    auto* p = static_cast<Point*>(luaL_checkudata(L, 1, "RawPoint"));
    const char* key = luaL_checkstring(L, 2);
    if (std::strcmp(key, "x") == 0)
        lua_pushinteger(L, p->x);
    else if (std::strcmp(key, "y") == 0)
        lua_pushinteger(L, p->y);
    else
        lua_pushnil(L);
    return 1;
}

int raw_point_newindex(lua_State* L)
{
    auto* p = static_cast<Point*>(luaL_checkudata(L, 1, "RawPoint"));
    const char* key = luaL_checkstring(L, 2);
    const int v = static_cast<int>(luaL_checkinteger(L, 3));
    if (std::strcmp(key, "x") == 0)
        p->x = v;
    else if (std::strcmp(key, "y") == 0)
        p->y = v;
    else
        return luaL_error(L, "no field %s", key);
    return 0;
}

// The hand-written side of the budget: a count hook of the layer's interval
// that adds up what it is told.
long long raw_instructions_counted = 0;

void raw_count_hook(lua_State* L, lua_Debug*)
{
    raw_instructions_counted += lua_gethookcount(L);
}

struct RawFixture
{
    lua_State* L = luaL_newstate();

    explicit RawFixture(bool counted)
    {
        if (counted)
            lua_sethook(L, &raw_count_hook, LUA_MASKCOUNT, quarn::lua::detail::budget_hook_interval);
        luaL_openlibs(L);
        luaL_newmetatable(L, "RawCounter");
        lua_newtable(L);
        lua_pushcfunction(L, raw_counter_add);
        lua_setfield(L, -2, "add");
        lua_setfield(L, -2, "__index");
        lua_pop(L, 1);

        luaL_newmetatable(L, "RawPoint");
        lua_pushcfunction(L, raw_point_index);
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, raw_point_newindex);
        lua_setfield(L, -2, "__newindex");
        lua_pop(L, 1);
    }
    ~RawFixture()
    {
        lua_close(L);
    }

    int load(const char* code)
    {
        if (luaL_loadstring(L, code) != LUA_OK)
            throw std::runtime_error(lua_tostring(L, -1));
        return luaL_ref(L, LUA_REGISTRYINDEX);
    }
};

void raw_call(benchmark::State& st, bool counted)
{
    RawFixture f{counted};
    const int chunk = f.load(add3);
    lua_rawgeti(f.L, LUA_REGISTRYINDEX, chunk);
    lua_call(f.L, 0, 1);
    const int fn = luaL_ref(f.L, LUA_REGISTRYINDEX);
    long long sum = 0;
    int i = 0;
    for (auto _ : st)
    {
        lua_rawgeti(f.L, LUA_REGISTRYINDEX, fn);
        lua_pushinteger(f.L, ++i);
        lua_pushinteger(f.L, 2);
        lua_pushinteger(f.L, 3);
        if (lua_pcall(f.L, 3, 1, 0) != LUA_OK)
        {
            st.SkipWithError(lua_tostring(f.L, -1));
            break;
        }
        sum += lua_tointeger(f.L, -1);
        lua_pop(f.L, 1);
    }
    benchmark::DoNotOptimize(sum);
}

void raw_loop(benchmark::State& st, const char* code, bool counter, bool counted)
{
    RawFixture f{counted};
    const int chunk = f.load(code);
    Counter c;
    Point p;
    for (auto _ : st)
    {
        lua_rawgeti(f.L, LUA_REGISTRYINDEX, chunk);
        if (counter)
        {
            auto* ud = static_cast<Counter*>(lua_newuserdata(f.L, sizeof(Counter)));
            *ud = c;
            luaL_setmetatable(f.L, "RawCounter");
        }
        else
        {
            auto* ud = static_cast<Point*>(lua_newuserdata(f.L, sizeof(Point)));
            *ud = p;
            luaL_setmetatable(f.L, "RawPoint");
        }
        lua_pushinteger(f.L, loop_count);
        if (lua_pcall(f.L, 2, 0, 0) != LUA_OK)
        {
            st.SkipWithError(lua_tostring(f.L, -1));
            break;
        }
    }
    st.SetItemsProcessed(st.iterations() * loop_count);
}

void raw_call_three_arguments(benchmark::State& st)
{
    raw_call(st, true);
}

void raw_method_loop(benchmark::State& st)
{
    raw_loop(st, loop_method, true, true);
}

void raw_field_loop(benchmark::State& st)
{
    raw_loop(st, loop_field, false, true);
}

// The same without the count hook.
void bare_call_three_arguments(benchmark::State& st)
{
    raw_call(st, false);
}

void bare_method_loop(benchmark::State& st)
{
    raw_loop(st, loop_method, true, false);
}

void bare_field_loop(benchmark::State& st)
{
    raw_loop(st, loop_field, false, false);
}


// ---- the binding layer --------------------------------------------------------

struct LayerFixture
{
    lua::State state;

    LayerFixture()
    {
        state.open_libraries();
        state.new_usertype<Counter>("Counter").method("add", &Counter::add);
        state.new_usertype<Point>("Point").member("x", &Point::x).member("y", &Point::y);
    }
};

void layer_call_three_arguments(benchmark::State& st)
{
    LayerFixture f;
    lua::Function fn{f.state.safe_script(add3).get<lua::Object>()};
    long long sum = 0;
    int i = 0;
    for (auto _ : st)
        sum += fn.call<long long>(++i, 2, 3);
    benchmark::DoNotOptimize(sum);
}

void layer_protected_call_three_arguments(benchmark::State& st)
{
    LayerFixture f;
    lua::ProtectedFunction fn{f.state.safe_script(add3).get<lua::Object>()};
    long long sum = 0;
    int i = 0;
    for (auto _ : st)
    {
        auto result = fn.call(++i, 2, 3);
        if (!result.valid())
        {
            st.SkipWithError(result.error().c_str());
            break;
        }
        sum += result.get<long long>();
    }
    benchmark::DoNotOptimize(sum);
}

template <class T>
void layer_loop(benchmark::State& st, const char* code)
{
    LayerFixture f;
    auto chunk = f.state.load(code);
    T object;
    for (auto _ : st)
    {
        auto result = chunk.function.call(object, loop_count);
        if (!result.valid())
        {
            st.SkipWithError(result.error().c_str());
            break;
        }
    }
    st.SetItemsProcessed(st.iterations() * loop_count);
}

void layer_method_loop(benchmark::State& st)
{
    layer_loop<Counter>(st, loop_method);
}

void layer_field_loop(benchmark::State& st)
{
    layer_loop<Point>(st, loop_field);
}


/// Keeps every run's time per iteration, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> times;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs)
        {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min")
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
            // A single repetition has no aggregates.
            else if (run.run_type == Run::RT_Iteration)
                times.emplace(run.run_name.function_name, run.GetAdjustedRealTime());
        }
    }
};

} // namespace

// The machine may be shared: each benchmark runs several times and the
// fastest run counts, the figure least disturbed by other work.
double fastest(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

#define QUARN_BENCH(name)                                 \
    BENCHMARK(name)                                       \
        ->Apply(quarn::bench::repeated<25, 20>)           \
        ->ReportAggregatesOnly(true)                      \
        ->ComputeStatistics("min", fastest)

QUARN_BENCH(raw_call_three_arguments);
QUARN_BENCH(bare_call_three_arguments);
QUARN_BENCH(layer_call_three_arguments);
QUARN_BENCH(layer_protected_call_three_arguments);
QUARN_BENCH(raw_method_loop);
QUARN_BENCH(bare_method_loop);
QUARN_BENCH(layer_method_loop);
QUARN_BENCH(raw_field_loop);
QUARN_BENCH(bare_field_loop);
QUARN_BENCH(layer_field_loop);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool within = true;
    struct Pair
    {
        const char* name;
        const char* of;
        const char* against;
        bool limited;
    };
    // The typed call is the layer's form of the three-argument call; the
    // form that keeps every result in a result object is shown beside it.
    const Pair layer_pairs[] = {
        {"call_three_arguments", "layer_call_three_arguments", "raw_call_three_arguments", true},
        {"protected_call_three_arguments", "layer_protected_call_three_arguments", "raw_call_three_arguments", false},
        {"method_loop", "layer_method_loop", "raw_method_loop", true},
        {"field_loop", "layer_field_loop", "raw_field_loop", true},
    };
    const Pair hook_pairs[] = {
        {"call_three_arguments", "raw_call_three_arguments", "bare_call_three_arguments", false},
        {"method_loop", "raw_method_loop", "bare_method_loop", false},
        {"field_loop", "raw_field_loop", "bare_field_loop", false},
    };
    const auto print = [&](const Pair& pair) {
        const auto of = reporter.times.find(pair.of);
        const auto against = reporter.times.find(pair.against);
        if (of == reporter.times.end() || against == reporter.times.end() || against->second <= 0)
            return;
        const double ratio = of->second / against->second;
        const bool over = ratio > 1.3;
        if (pair.limited)
            within = within && !over;
        std::cout << "  " << pair.name << ": " << ratio
                  << (!pair.limited ? "  (for information)" : over ? "  (over the limit)" : "")
                  << "\n";
    };
    std::cout << "\nratio layer / hand-written, both under the budget's count hook (limit 1.30):\n";
    for (const auto& pair : layer_pairs)
        print(pair);
    std::cout << "ratio hand-written with the count hook / without it:\n";
    for (const auto& pair : hook_pairs)
        print(pair);
    return quarn::bench::judged_status(within);
}
