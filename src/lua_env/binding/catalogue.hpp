#pragma once

// A record of what the binding layer registers: every function set into a
// table and every member of a usertype, with the Lua kinds of its arguments
// and results and the source line that registered it. The Lua API
// reference (docs/lua-api.md) is written from it by scripts/lua-api-doc,
// through the tool tools/lua_api. Nothing is recorded unless that tool
// turns the record on before it makes the Lua environment; the game never
// does.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quarn::lua::catalogue
{

enum class Kind
{
    function,
    method,
    field,
    property,
    metamethod,
    constructor,
};

/// The Lua kinds of one way of calling: "integer", "number", "string",
/// "boolean", "table", "function", "any", a usertype's name, "..." for any
/// number of further arguments; a kind followed by "|nil" may be nil. A
/// field's or property's kind is its one result.
struct Signature
{
    std::vector<std::string> arguments;
    std::vector<std::string> results;
};

/// Gives a signature when asked, once every usertype has its name.
using Describe = Signature (*)();

struct Entry
{
    /// The table (as `lua_topointer` gives it) or the usertype's key.
    const void* owner = nullptr;
    std::string name;
    Kind kind = Kind::function;
    /// For a field or property: whether it can be assigned.
    bool writable = false;
    /// For a property: whether it can be read.
    bool readable = true;
    std::vector<Describe> signatures;
    std::string file;
    unsigned line = 0;
};

/// Whether registrations are recorded; off unless a tool turns it on.
bool& enabled() noexcept;

void record(Entry entry);
const std::vector<Entry>& entries() noexcept;

void name_usertype(const void* key, std::string_view name);

/// The usertypes in the order they were registered: key and name.
const std::vector<std::pair<const void*, std::string>>& usertypes() noexcept;

/// The name of the usertype of `key`; empty when none was registered.
std::string usertype_name(const void* key);

} // namespace quarn::lua::catalogue
