// The current map's records answer the pictures' calls for the header and
// the areas.

#include "game/map/map_data.hpp"
#include "game/seams.hpp"

namespace quarn
{

void install_map_seams()
{
}

} // namespace quarn
