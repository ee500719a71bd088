#pragma once

namespace quarn::lua::api::modules::module_Internal
{

/// Opens the temporary inventory (no stock file) in the shop mode and fills
/// it with the strange scientist's rewards of the day: the travelling case
/// and the purse, then the known kinds (and the story foods whose quests are
/// done) drawn from a seed of the day, kept only above great quality. The
/// random engine is reseeded afterwards.
void Internal_fill_strange_scientist_rewards();

} // namespace quarn::lua::api::modules::module_Internal
