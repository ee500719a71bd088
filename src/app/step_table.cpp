/*
 * Keeps one list of registered tables and walks it in order, to gather empty members as
 * "table.member" or to run the guards.
 */
#include "app/step_table.hpp"

#include "app/log.hpp"

namespace quarn::step_table
{

void log_unconnected(std::string_view table, std::string_view member)
{
    log::error("wiring") << table << "." << member << " is not connected";
}

std::vector<Registered>& registry()
{
    // Built on the first call, so static initialisers elsewhere can already use it.
    static std::vector<Registered> tables;
    return tables;
}

std::vector<std::string> all_empty_members()
{
    std::vector<std::string> out;
    for (auto& r : registry())
    {
        for (auto& m : r.empty_members())
            out.push_back(r.name + "." + m);
    }
    return out;
}

void guard_all_tables()
{
    for (auto& r : registry())
        r.guard();
}

} // namespace quarn::step_table
