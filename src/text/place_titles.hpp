#pragma once

// Titles that name places and positions: shopkeepers' titles, area names
// and what the player sees there, the floor label of the current map, the
// random dungeons' names, the player's guild and ranking titles. The
// random-dungeon name parts (`mapnamerd`) and the ranking titles (`rankn`)
// are built once at start-up from the localisation store.

#include <string>

#include "app/quarn_vector.hpp"

namespace quarn
{

/// Per ranking 0 to 8: the days before an unrefreshed rank decays.
extern quarn_vector1<int> ranknorma;

std::string sngeneral(const std::string& name);
std::string sninn(const std::string& name);
std::string sntrade(const std::string& name);
std::string sngoods(const std::string& name);
std::string snbakery(const std::string& name);
std::string snmagic(const std::string& name);
std::string snarmor(const std::string& name);
std::string sntrainer(const std::string& name);
std::string snfish(const std::string& name);
std::string snblack(const std::string& name);
std::string snfood(const std::string& name);

/// Fills `mapnamerd` (5 danger rows of two prefixes).
void initialize_dezoz_names();
/// Fills `rankn` (titles of rankings 0 to 8 but 7) and `ranknorma`.
void initialize_rankn();

std::string mapname_dungeon(int area);
/// The area's name, or with `describe` what the player sees there. Throws
/// std::out_of_range for an area index outside 0 to 499.
std::string mapname(int area, bool describe = false);
/// The floor label of the current map; the argument has no effect.
std::string maplevel(int unused = 0);
std::string guildname();
/// The title of the player's value in ranking 0 to 19 (empty for rankings
/// without titles). Throws std::out_of_range outside 0 to 19.
std::string ranktitle(int ranking);
/// The title band of a ranking value (smaller is better).
int rank_band(int value);

} // namespace quarn
