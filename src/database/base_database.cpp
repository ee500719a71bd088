/*
 * Builds and emits the messages of the typed databases outside the templates, so that these bodies
 * are compiled once and not for every database class.
 */
#include "database/base_database.hpp"

#include <iostream>

#include "app/log.hpp"
#include "lua_env/binding/error.hpp"

namespace quarn::data
{

std::string conversion_failure_text(
    PrototypeId prototype,
    InstanceId id,
    const std::string& message)
{
    return "Error initializing " + prototype.get() + "#" + id.get() + ": " + message;
}

void report_conversion_failure(const std::string& failure_text)
{
    log::warn("lua.data") << failure_text;
    // std::endl flushes, so the text is out even if the program ends abruptly soon after.
    std::cerr << failure_text << std::endl;
}

void throw_no_data_entry(InstanceId id, PrototypeId prototype)
{
    throw lua::Error{
        "No data entry with ID \"" + id.get() + "\" of type \"" + prototype.get() +
        "\" exists."};
}

void throw_no_legacy_data_entry(int legacy_id, PrototypeId prototype)
{
    throw lua::Error{
        "No data entry with legacy ID \"" + std::to_string(legacy_id) + "\" of type \"" +
        prototype.get() + "\" exists."};
}

} // namespace quarn::data
