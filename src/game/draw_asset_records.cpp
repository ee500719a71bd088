/*
 * Holds no asset records: every lookup gives null and initialisation does nothing.
 */
#include "database/asset_db.hpp"
#include "game/draw_asset.hpp"

namespace quarn
{

namespace asset_detail
{
const AssetData* find_asset(const std::string&)
{
    return nullptr;
}
} // namespace asset_detail

void init_assets()
{
}

} // namespace quarn
