#include "database/asset_db.hpp"
#include "ui/draw_asset.hpp"
#include "media/hsp.hpp"
#include "media/hsp_routines.hpp"

// The asset records, as the asset drawing reads them.

namespace quarn
{

namespace asset_detail
{
const AssetData* find_asset(const std::string& id)
{
    return the_asset_db[data::InstanceId{id}];
}
} // namespace asset_detail

void init_assets()
{
    for (const auto& [id, asset] : the_asset_db.storage)
    {
        if (asset.load_type != AssetLoadType::buffer)
            continue;
        // A whole sheet is read into its buffer when the buffer is first
        // used.
        if (asset.file)
        {
            snail::hsp::buffer_deferred(
                asset.window_id, asset.width, asset.height, [file = *asset.file, x = asset.x, y = asset.y] {
                    picload(file, x, y, false);
                });
        }
        else
        {
            asset_load(id.get());
        }
    }
    for (const auto& [id, asset] : the_asset_db.storage)
    {
        if (asset.load_type == AssetLoadType::startup && asset.file)
            asset_load(id.get());
    }
}

} // namespace quarn
