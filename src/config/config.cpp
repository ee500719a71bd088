#include "config/config.hpp"

namespace quarn
{

Config g_config;

} // namespace quarn
