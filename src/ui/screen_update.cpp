#include "ui/screen_update.hpp"

#include "game/variables.hpp"

namespace quarn
{

// The map view and HUD are composed by the map view drawing; until it is
// in place only the one-shot flag is honoured.
void update_screen()
{
    screenupdate = 0;
}

} // namespace quarn
