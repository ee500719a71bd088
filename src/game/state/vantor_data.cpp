#include "game/state/vantor_data.hpp"

namespace quarn
{

VantorData vantor_data;

} // namespace quarn
