#pragma once

// Forward declarations of the Lua binding layer. Game headers include this
// one only, so that the Lua headers stay out of widely included files.

struct lua_State;

namespace quarn::lua
{
class State;
class Reference;
class Object;
class Table;
class Function;
class ProtectedFunction;
class Result;
class Error;
struct ThisState;
class VariadicArgs;
enum class Type;
enum class CallStatus;
} // namespace quarn::lua
