#pragma once

// Where the Lua API calls into parts of the game that are not built yet.
// Each is a replaceable function object that its owner installs when it
// lands; until then each does what its comment says.

#include <functional>
#include <optional>
#include <string>

namespace quarn
{
class Character;
}

namespace quarn::lua::api::seams
{

/// Gives the current map's quest givers their quest records (quests).
/// Left out until the quests connect it: nothing happens.
std::function<void()>& quest_on_map_initialize();

/// Marks every living map character as a quest target and makes it
/// aggressive (quests). Left out until the quests connect it.
std::function<void()>& quest_place_target();

/// Places the random dungeons of the world map and prepares it (world
/// set-up). Left out until the world set-up connects it.
std::function<void()>& initialize_world_map();

/// Changes ranking `id` (0 to 19) by `amount` up to `limit` and reports it
/// in the message window (the world's rankings). Left out until the world
/// connects it: the ranking stays as it is.
std::function<void(int id, int amount, int limit)>& modrank();

} // namespace quarn::lua::api::seams
