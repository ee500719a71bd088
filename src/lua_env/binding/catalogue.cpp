/*
 * Keeps two lists for the life of the program: descriptions of what was bound to Lua, and names of
 * usertypes keyed by address. record_in_catalogue packs its arguments into an entry and appends
 * it; the flag from enabled() is not consulted here, so heeding it is up to the callers.
 */
#include "lua_env/binding/catalogue.hpp"

#include "lua_env/binding/function.hpp"

namespace quarn::lua::catalogue
{

namespace
{

// Built on first use, so recording works even during the start-up of other static objects.
std::vector<Entry>& all_entries() noexcept
{
    static std::vector<Entry> list;
    return list;
}

std::vector<std::pair<const void*, std::string>>& all_usertypes() noexcept
{
    static std::vector<std::pair<const void*, std::string>> list;
    return list;
}

} // namespace

bool& enabled() noexcept
{
    static bool on = false;
    return on;
}

void record(Entry entry)
{
    all_entries().push_back(std::move(entry));
}

// This is the live list: a later record() may move its elements, so don't hold iterators across
// one.
const std::vector<Entry>& entries() noexcept
{
    return all_entries();
}

void name_usertype(const void* key, std::string_view name)
{
    all_usertypes().emplace_back(key, std::string{name});
}

const std::vector<std::pair<const void*, std::string>>& usertypes() noexcept
{
    return all_usertypes();
}

// The first match wins, so a key named twice keeps its earlier name here; an unknown key gives an
// empty string.
std::string usertype_name(const void* key)
{
    for (const auto& [k, name] : all_usertypes())
    {
        if (k == key)
            return name;
    }
    return {};
}

} // namespace quarn::lua::catalogue



namespace quarn::lua::detail
{

void record_in_catalogue(
    const void* owner,
    std::string_view name,
    catalogue::Kind kind,
    std::vector<catalogue::Describe> signatures,
    const std::source_location& where,
    bool writable,
    bool readable)
{
    catalogue::Entry entry;
    entry.owner = owner;
    entry.name = std::string{name};
    entry.kind = kind;
    entry.writable = writable;
    entry.readable = readable;
    entry.signatures = std::move(signatures);
    entry.file = where.file_name();
    entry.line = where.line();
    catalogue::record(std::move(entry));
}

} // namespace quarn::lua::detail
