#include "app/config_mirror.hpp"

namespace quarn
{

Config g_config;

} // namespace quarn
