/*
 * Gives call statuses their message text and builds the layer's exception, which holds its text
 * both with and without the prefix.
 */
#include "lua_env/binding/error.hpp"

namespace quarn::lua
{

namespace
{
constexpr const char* prefix = "lua: error: ";
}

const char* call_status_name(CallStatus status)
{
    switch (status)
    {
    case CallStatus::ok: return "ok";
    case CallStatus::yielded: return "yielded";
    case CallStatus::runtime: return "runtime error";
    case CallStatus::memory: return "memory error";
    case CallStatus::handler: return "error in error handling";
    case CallStatus::gc: return "error in a finaliser";
    case CallStatus::syntax: return "syntax error";
    case CallStatus::file: return "file error";
    }
    // Reached only by a value that matches no enumerator, such as a cast of 9.
    return "unknown error";
}

// Leaves the status empty, which marks an error not tied to a call status.
Error::Error(const std::string& text)
    : std::runtime_error(prefix + text)
    , _text(text)
{
}

Error::Error(const std::string& text, CallStatus status)
    : std::runtime_error(prefix + text)
    , _text(text)
    , _status(status)
{
}

} // namespace quarn::lua
