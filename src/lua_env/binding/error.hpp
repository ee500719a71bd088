#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "lua_env/binding/fwd.hpp"

namespace quarn::lua
{

/// Outcome of a protected call or of loading a chunk (the values of Lua's
/// own status codes).
enum class CallStatus
{
    ok = 0,
    yielded = 1,
    runtime = 2,
    syntax = 3,
    memory = 4,
    gc = 5,
    handler = 6,
    file = 7,
};

/// Text naming a status, as error messages show it ("runtime error"...).
const char* call_status_name(CallStatus status);


/// The error type of the binding layer. Its message is "lua: error: "
/// followed by the text it was given. An error that came out of a failed
/// Lua call also keeps the original Lua error value, so that it can travel
/// back into Lua unchanged when it crosses a C++ boundary.
class Error : public std::runtime_error
{
public:
    explicit Error(const std::string& text);
    Error(const std::string& text, CallStatus status);

    /// The text without the "lua: error: " prefix.
    const std::string& text() const noexcept
    {
        return _text;
    }

    /// The status of the failed call this error reports, if any.
    std::optional<CallStatus> status() const noexcept
    {
        return _status;
    }

    /// The original Lua error value (an empty pointer if there is none).
    const std::shared_ptr<Reference>& lua_value() const noexcept
    {
        return _value;
    }

    void set_lua_value(std::shared_ptr<Reference> value)
    {
        _value = std::move(value);
    }

private:
    std::string _text;
    std::optional<CallStatus> _status;
    std::shared_ptr<Reference> _value;
};

} // namespace quarn::lua
