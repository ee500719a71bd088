#pragma once

// One Lua state. It is created with a panic handler that throws `Error`
// instead of aborting, and with a token shared by all its references: when
// the state closes, references released afterwards do nothing.

#include <string>
#include <string_view>

#include "lua_env/binding/usertype.hpp"

namespace quarn::lua
{

/// A chunk loaded (not yet run): the function, or the error.
struct LoadResult
{
    CallStatus status = CallStatus::ok;
    ProtectedFunction function;
    std::string error;

    bool valid() const noexcept
    {
        return status == CallStatus::ok;
    }
};

/// What a runner with a handler does with a failed result.
using ScriptHandler = Result (*)(lua_State*, Result);

/// Gives the failed result back to the caller, who tests its status.
Result script_pass_on_error(lua_State* L, Result result);

/// Throws `Error` with the call status and the Lua error text.
Result script_throw_on_error(lua_State* L, Result result);


/// A new table in the state of `L` (the calling state of a bound function,
/// where result tables are built).
inline Table create_table(lua_State* L, int array_size = 0, int hash_size = 0)
{
    lua_createtable(L, array_size, hash_size);
    return Table::pop_from(L);
}


class State
{
public:
    State();
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    lua_State* lua_state() const noexcept
    {
        return _L;
    }

    /// Opens base, package, coroutine, debug, io, math, os, string, table
    /// and utf8.
    void open_libraries();

    /// A full garbage collection.
    void collect_garbage();

    /// Memory in use, in bytes.
    std::size_t memory_used() const;

    /// The most memory the state may hold, in bytes (0, the start: no
    /// limit). An allocation past it fails with Lua's memory error, whose
    /// text then names the limit.
    void set_memory_limit(std::size_t bytes) noexcept;
    std::size_t memory_limit() const noexcept;

    /// The instructions that one call from C++ into Lua may run, nested
    /// calls back into Lua included (0, the start: no budget). A spent
    /// budget ends the call with a Lua error saying so, naming what the
    /// running note says runs.
    void set_instruction_budget(long long instructions) noexcept;
    long long instruction_budget() const noexcept;
    /// Counted in steps of the hook interval, for the current (or last)
    /// outermost call.
    long long instructions_used() const noexcept;
    /// The most that one outermost call has used since the state began.
    long long instructions_peak() const noexcept;

    /// The table whose string fields `event` and `handler` say what runs;
    /// the error of a spent budget names them.
    void set_running_note(const Table& note);

    Table globals() const;
    Table registry() const;
    Table create_table(int array_size = 0, int hash_size = 0) const;

    /// A table with a metatable whose `__index` is `fallback` (and no
    /// `__newindex`): code run in it reads what it does not define from the
    /// fallback, and every global it assigns lands in the table itself.
    Table create_environment(const Reference& fallback) const;

    template <class F>
    ProtectedFunction create_function(F&& f) const
    {
        detail::push_function(_L, std::forward<F>(f));
        return ProtectedFunction{Reference::pop_from(_L)};
    }

    template <class T>
    Usertype<T> new_usertype(std::string_view name)
    {
        return Usertype<T>(_L, name);
    }

    /// Loads Lua text (never a precompiled chunk: Lua does not check
    /// bytecode, and a crafted chunk in a mod could corrupt the state or
    /// read and write outside it). The chunk name defaults to the text
    /// itself, as Lua names strings.
    LoadResult load(std::string_view code, std::string_view chunk_name = {}) const;

    /// Loads a file of Lua text, named after its path.
    LoadResult load_file(const std::string& path) const;

    /// Runners. The forms without a handler raise `Error` (with the call
    /// status and the Lua error text) when the code fails to load or run;
    /// the handler forms give the failed result to the handler. With an
    /// environment, the chunk's `_ENV` is that table.
    Result safe_script(std::string_view code) const;
    Result safe_script(std::string_view code, const Table& env) const;
    Result safe_script(
        std::string_view code,
        const Table& env,
        ScriptHandler handler) const;
    Result safe_script_file(const std::string& path) const;
    Result safe_script_file(const std::string& path, const Table& env) const;
    Result safe_script_file(
        const std::string& path,
        const Table& env,
        ScriptHandler handler) const;

    /// Runs a loaded chunk in `env` (the global environment when null).
    Result run(const LoadResult& chunk, const Table* env, ScriptHandler handler) const;

private:
    lua_State* _L;
    detail::StateToken* _token;
};

} // namespace quarn::lua
