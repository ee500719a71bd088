#include <optional>
#include <stdexcept>
#include <string>

#include "game/state/game_data.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/world/world.hpp"
#include "lua_env/api/modules/modules.hpp"
#include "lua_env/enums.hpp"
#include "text/place_titles.hpp"
#include "text/random_title.hpp"

namespace quarn::lua::api::modules::module_World
{

namespace
{

constexpr int world_ranking_count = 20;
constexpr int world_deadline_count = 9;
constexpr int world_joining_value = 1000;

// Ranking ids are 0 to 19; any other is refused before anything changes.
void world_check_ranking(int id)
{
    if (id < 0 || id >= world_ranking_count)
        throw std::out_of_range{"array::at"};
}

int* world_membership_flag(const std::string& guild)
{
    if (guild == "mages")
        return &game_data.belongs_to_mages_guild;
    if (guild == "fighters")
        return &game_data.belongs_to_fighters_guild;
    if (guild == "thieves")
        return &game_data.belongs_to_thieves_guild;
    return nullptr;
}

} // namespace

/// The id of the deferred event the game is running now (0 when none).
int World_deferred_event_id()
{
    return event_processing_event();
}

/// Queues the deferred event `id` with its parameters (0 when nil), which the
/// game runs when the events queued before it have run.
void World_add_deferred_event(int id, std::optional<int> param1, std::optional<int> param2)
{
    event_add(id, param1.value_or(0), param2.value_or(0));
}

/// Whether the player belongs to the guild: "mages", "fighters" or "thieves".
bool World_belongs_to_guild(const std::string& guild)
{
    const int* flag = world_membership_flag(guild);
    return flag && *flag == 1;
}

/// Makes the player a member of the guild ("mages", "fighters" or "thieves"),
/// leaving any other; another name leaves every guild.
void World_join_guild(const std::string& guild)
{
    auto& d = game_data;
    d.belongs_to_mages_guild = 0;
    d.belongs_to_fighters_guild = 0;
    d.belongs_to_thieves_guild = 0;
    d.mages_guild_quota = 0;
    d.thieves_guild_quota = 0;
    d.joining_mages_guild = 0;
    d.joining_fighters_guild = 0;
    d.joining_thieves_guild = 0;
    d.mages_guild_quota_recurring = 0;
    d.fighters_guild_quota_recurring = 0;
    d.thieves_guild_quota_recurring = 0;
    if (guild == "mages")
    {
        d.joining_mages_guild = world_joining_value;
        d.belongs_to_mages_guild = 1;
    }
    else if (guild == "fighters")
    {
        d.joining_fighters_guild = world_joining_value;
        d.belongs_to_fighters_guild = 1;
    }
    else if (guild == "thieves")
    {
        d.joining_thieves_guild = world_joining_value;
        d.belongs_to_thieves_guild = 1;
    }
}

/// The title of the player's place in the ranking `id` (0 to 19).
std::string World_ranking_title(int id)
{
    world_check_ranking(id);
    return ranktitle(id);
}

/// Moves the player's place in the ranking `id` by `amount` (a smaller number
/// is a better place), not past `limit`.
void World_modify_ranking(int id, int amount, int limit)
{
    world_check_ranking(id);
    // Only the first nine rankings have a deadline, which a gain renews.
    if (amount > 0 && id >= world_deadline_count)
        throw std::out_of_range{"array::at"};
    quarn::modrank(id, amount, limit);
}

/// A random title of the kind.
std::string World_random_title(const std::string& kind)
{
    return random_title(LuaEnums::RandomTitleTypeTable.ensure_from_string(kind));
}

void bind(const Table& module)
{
    module.set_function("deferred_event_id", overload(&World_deferred_event_id));
    module.set_function("add_deferred_event", overload(&World_add_deferred_event));
    module.set_function("belongs_to_guild", overload(&World_belongs_to_guild));
    module.set_function("join_guild", overload(&World_join_guild));
    module.set_function("ranking_title", overload(&World_ranking_title));
    module.set_function("modify_ranking", overload(&World_modify_ranking));
    module.set_function("random_title", overload(&World_random_title));
    // `data` (the live game data) is set once the usertypes exist; see
    // classes::bind_api.
}

} // namespace quarn::lua::api::modules::module_World
