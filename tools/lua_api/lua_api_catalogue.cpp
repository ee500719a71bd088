// Prints, as JSON, what the game offers to Lua: every module of the API
// table (`api_table.core`) with its functions and values, every usertype
// with its fields, properties, methods and metamethods, and every event the
// game fires. It makes the one Lua environment as the game does, with the
// binding layer's catalogue turned on, and reads the registrations back.
// scripts/lua-api-doc turns the output into docs/lua-api.md.
//
// Run from the program folder's copy (it finds data/ beside itself).

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/filesystem.hpp"
#include "lua_env/api_manager.hpp"
#include "lua_env/binding/binding.hpp"
#include "lua_env/binding/catalogue.hpp"
#include "lua_env/event_catalogue.hpp"
#include "lua_env/lua_env.hpp"

using namespace quarn;
using namespace quarn::lua;

namespace
{

// Turns text into a JSON string literal, quotes included. Quotes, backslashes and control
// characters are escaped; bytes from 0x80 up are copied as they stand, so UTF-8 input comes out as
// the same UTF-8.
std::string quoted(std::string_view text)
{
    std::string out = "\"";
    // The loop variable has to be unsigned: where plain char is signed, a UTF-8 byte such as 0xC3
    // would be -61, fall below 0x20 and be written as an escape.
    for (const unsigned char c : text)
    {
        switch (c)
        {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20)
            {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            }
            else
            {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// A JSON array of strings in the given order; an empty vector gives `[]`.
std::string list(const std::vector<std::string>& items)
{
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? ", " : "") + quoted(items[i]);
    return out + "]";
}

const char* kind_name(catalogue::Kind kind)
{
    switch (kind)
    {
    case catalogue::Kind::function: return "function";
    case catalogue::Kind::method: return "method";
    case catalogue::Kind::field: return "field";
    case catalogue::Kind::property: return "property";
    case catalogue::Kind::metamethod: return "metamethod";
    case catalogue::Kind::constructor: return "constructor";
    }
    // Reached only by a value outside the kinds above. The switch has no default, so a compiler
    // can warn when a new kind is added without a name.
    return "?";
}

// One catalogue entry as a JSON object. An entry holds a list of signatures, since one name can
// have several.
std::string entry_json(const catalogue::Entry& entry)
{
    std::ostringstream out;
    out << "{\"name\": " << quoted(entry.name) << ", \"kind\": " << quoted(kind_name(entry.kind))
        << ", \"writable\": " << (entry.writable ? "true" : "false")
        << ", \"readable\": " << (entry.readable ? "true" : "false")
        << ", \"file\": " << quoted(entry.file) << ", \"line\": " << entry.line
        << ", \"signatures\": [";
    for (std::size_t i = 0; i < entry.signatures.size(); ++i)
    {
        // A stored signature is a callable; calling it here yields the argument and result names.
        const auto signature = entry.signatures[i]();
        out << (i ? ", " : "") << "{\"arguments\": " << list(signature.arguments)
            << ", \"results\": " << list(signature.results) << "}";
    }
    out << "]}";
    return out.str();
}

/// The last registration of `name` on `owner` (a later one replaces an
/// earlier one in Lua too).
const catalogue::Entry* find_entry(const void* owner, const std::string& name)
{
    // The scan runs to the end without a break, so the last match wins. The result points at the
    // catalogue's entry, not at a copy, and is null when nothing matches.
    const catalogue::Entry* found = nullptr;
    for (const auto& entry : catalogue::entries())
    {
        if (entry.owner == owner && entry.name == name)
            found = &entry;
    }
    return found;
}

/// The usertype whose values have the metatable at `index`; empty if none.
std::string usertype_of_value(lua_State* L, int index)
{
    // Without a metatable lua_getmetatable pushes nothing, so this return leaves the stack as it
    // was.
    if (!lua_getmetatable(L, index))
        return {};
    std::string found;
    for (const auto& [key, name] : catalogue::usertypes())
    {
        // A usertype's catalogue key is also the registry key of its metatable. After this push
        // the candidate is at -1 and the value's metatable at -2; a missing registry entry is nil
        // and compares unequal.
        lua_rawgetp(L, LUA_REGISTRYINDEX, key);
        const bool same = lua_rawequal(L, -1, -2);
        // Popped before the break, so that on both ways out of the loop only the value's metatable
        // is left for the last pop.
        lua_pop(L, 1);
        if (same)
        {
            found = name;
            break;
        }
    }
    lua_pop(L, 1);
    return found;
}

/// A Lua function's parameters and where it is defined.
std::string lua_function_json(lua_State* L, const std::string& name, const Object& fn)
{
    fn.push(L);
    lua_Debug ar{};
    // The `>` option of lua_getinfo pops the function it examines. The copy is spent on that, and
    // the original stays on top for lua_getlocal below.
    lua_pushvalue(L, -1);
    lua_getinfo(L, ">Su", &ar);
    std::vector<std::string> params;
    for (int i = 1; i <= ar.nparams; ++i)
    {
        // With a null activation record lua_getlocal reads the function on top of the stack, gives
        // parameter names only and pushes nothing. It returns null when the function carries no
        // debug names, and such a parameter is left out.
        if (const char* param = lua_getlocal(L, nullptr, i))
            params.emplace_back(param);
    }
    lua_pop(L, 1);
    std::string source = ar.source ? ar.source : "";
    // Lua marks a chunk loaded from a file with a leading `@`: "@a/b.lua" becomes "a/b.lua". Other
    // sources are kept unchanged.
    if (!source.empty() && source[0] == '@')
        source.erase(0, 1);
    std::ostringstream out;
    out << "{\"name\": " << quoted(name) << ", \"kind\": \"lua_function\", \"parameters\": "
        << list(params) << ", \"vararg\": " << (ar.isvararg ? "true" : "false")
        << ", \"file\": " << quoted(source) << ", \"line\": " << ar.linedefined << "}";
    return out.str();
}

// Describes a member that is not a function. Only strings show their value; numbers and booleans
// show just their type, and userdata shows its usertype's name where one is found. print_module
// handles functions before it gets here, so they don't fall into the default case.
std::string value_json(lua_State* L, const std::string& name, const Object& value)
{
    std::ostringstream out;
    out << "{\"name\": " << quoted(name) << ", \"kind\": \"value\", \"type\": ";
    switch (value.get_type())
    {
    case Type::string:
        out << "\"string\", \"value\": " << quoted(*value.string_value());
        break;
    case Type::number:
    case Type::integer: out << "\"number\""; break;
    case Type::boolean: out << "\"boolean\""; break;
    case Type::userdata:
    {
        value.push(L);
        const auto type = usertype_of_value(L, -1);
        lua_pop(L, 1);
        out << quoted(type.empty() ? "userdata" : type);
        break;
    }
    default: out << "\"table\""; break;
    }
    out << "}";
    return out.str();
}

std::vector<std::pair<std::string, Object>> sorted_entries(const Table& table)
{
    std::vector<std::pair<std::string, Object>> entries;
    table.for_each([&](const Object& key, const Object& value) {
        // Keys that are not strings, such as array indices, are dropped.
        if (key.get_type() == Type::string)
            entries.emplace_back(*key.string_value(), value);
    });
    // Lua promises no order for walking a table, so sorting keeps the output the same from run to
    // run.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.first < b.first;
    });
    return entries;
}

/// The usertype whose class table is `table`; empty if none.
std::string usertype_of_class(State& state, const Table& table)
{
    for (const auto& [key, name] : catalogue::usertypes())
    {
        // A table counts as a class when the global named after a usertype is that table.
        if (state.globals().raw_get<Object>(name) == table)
            return name;
    }
    return {};
}

// Writes one module with its members in name order. The caller passes `first` as true for the
// first module printed, which leaves out the separating comma.
void print_module(State& state, const std::string& name, const Table& module, bool first)
{
    lua_State* L = state.lua_state();
    std::cout << (first ? "" : ",\n") << "  {\"name\": " << quoted(name) << ", \"members\": [";
    bool first_member = true;
    for (const auto& [key, value] : sorted_entries(module))
    {
        std::string json;
        if (value.get_type() == Type::function)
        {
            value.push(L);
            const bool native = lua_iscfunction(L, -1);
            lua_pop(L, 1);
            if (native)
            {
                // Native functions are catalogued under the address of their module table. One
                // without an entry is still listed, with no signatures, so it doesn't vanish from
                // the output.
                if (const auto* entry = find_entry(module.pointer(), key))
                    json = entry_json(*entry);
                else
                    json = "{\"name\": " + quoted(key) + ", \"kind\": \"function\", \"signatures\": []}";
            }
            else
            {
                json = lua_function_json(L, key, value);
            }
        }
        else
        {
            json = value_json(L, key, value);
        }
        std::cout << (first_member ? "\n    " : ",\n    ") << json;
        first_member = false;
    }
    std::cout << "]}";
}

void print_usertype(const void* key, const std::string& name, bool first)
{
    std::cout << (first ? "" : ",\n") << "  {\"name\": " << quoted(name) << ", \"members\": [";
    // Registration order; a name registered again replaces the first.
    std::vector<const catalogue::Entry*> members;
    for (const auto& entry : catalogue::entries())
    {
        if (entry.owner != key)
            continue;
        const auto same = std::find_if(members.begin(), members.end(), [&](const auto* m) {
            return m->name == entry.name;
        });
        // The newer entry takes over the older one's place: registering a, b, then a again prints
        // the second a, then b.
        if (same != members.end())
            *same = &entry;
        else
            members.push_back(&entry);
    }
    bool first_member = true;
    for (const auto* entry : members)
    {
        std::cout << (first_member ? "\n    " : ",\n    ") << entry_json(*entry);
        first_member = false;
    }
    std::cout << "]}";
}

std::string fields_json(const std::vector<EventField>& fields)
{
    std::string out = "[";
    for (std::size_t i = 0; i < fields.size(); ++i)
    {
        // The std::string in the middle is needed because two character pointers can't be added.
        out += (i ? ", " : "") + std::string{"{\"name\": "} + quoted(fields[i].name) +
            ", \"kind\": " + quoted(fields[i].kind) + ", \"meaning\": " + quoted(fields[i].meaning) +
            "}";
    }
    return out + "]";
}

// Writes only the elements; main prints the brackets around them.
void print_events()
{
    bool first = true;
    for (const auto& event : game_events())
    {
        std::cout << (first ? "\n  " : ",\n  ") << "{\"id\": " << quoted(event.id)
                  << ", \"fires\": " << quoted(event.fires)
                  << ", \"fields\": " << fields_json(event.fields)
                  << ", \"instances\": " << quoted(event.instances)
                  << ", \"result\": " << fields_json(event.result) << "}";
        first = false;
    }
}

} // namespace

int main()
{
    try
    {
        // Must come before the LuaEnv is made, because the bindings register while it is built and
        // would otherwise not be recorded.
        catalogue::enabled() = true;
        lua::lua = std::make_unique<LuaEnv>();
        auto& state = *lua::lua->get_state();
        const auto core = lua::lua->get_api_manager().get_core_api_table();

        std::cout << "{\"program_folder\": "
                  << quoted(lib::filesystem::to_u8string(filesystem::dirs::exe()))
                  << ",\n\"modules\": [\n";
        bool first = true;
        std::vector<std::string> classes_in_core;
        for (const auto& [name, value] : sorted_entries(core))
        {
            // Only tables directly under core are looked at; a function or plain value there is
            // skipped.
            if (value.get_type() != Type::table)
                continue;
            const Table table{value};
            if (const auto usertype = usertype_of_class(state, table); !usertype.empty())
            {
                // Classes are collected here and printed after the modules, since the modules
                // array is still being written.
                classes_in_core.push_back(usertype);
                continue;
            }
            print_module(state, name, table, first);
            // Cleared only once a module is printed, so a class skipped ahead of it causes no
            // stray comma.
            first = false;
        }
        std::cout << "],\n\"classes_in_core\": " << list(classes_in_core) << ",\n\"classes\": [\n";
        first = true;
        for (const auto& [key, name] : catalogue::usertypes())
        {
            print_usertype(key, name, first);
            first = false;
        }
        std::cout << "],\n\"events\": [";
        print_events();
        std::cout << "]}\n";
        lua::lua.reset();
        return 0;
    }
    catch (const std::exception& e)
    {
        // Output is written as it is made, so standard output may already hold part of the JSON;
        // exit code 1 marks it as incomplete.
        std::cerr << "Error: " << e.what() << '\n';
        return 1;
    }
}
