/*
 * Builds a map from a custom map file and fills it with the objects the file lists. The file is
 * read first, because the tileset and the object rows are used right after it. Each row then
 * becomes an item, a character or a feat, in row order.
 */
#include <stdexcept>

#include "app/filesystem.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/state/variables.hpp"
#include "saves/custom_map.hpp"
#include "game/item/item_create.hpp"
#include "game/chara/chara.hpp"

namespace quarn
{

namespace
{

constexpr int hidden_medal_feat = 32;
constexpr int up_stairs_feat = 10;
constexpr int down_stairs_feat = 11;
// All 400 rows are visited; a row with id 0 is skipped, so gaps are allowed.
constexpr std::size_t object_rows = 400;

// A name is one file name in the map folder: no separator, no way up.
bool is_plain_map_name(const std::string& name)
{
    // The two dots are refused anywhere, so "a..b" fails as well.
    return !name.empty() && name.find('/') == std::string::npos &&
        name.find('\\') == std::string::npos &&
        name.find("..") == std::string::npos && name.find(':') == std::string::npos;
}

// Holds `nooracle` at 1 for a scope and clears it even when a creation throws. It writes 0, not
// the earlier value, so it must not be nested.
struct NoOracle
{
    NoOracle()
    {
        nooracle = 1;
    }
    ~NoOracle()
    {
        nooracle = 0;
    }
};

} // namespace

void map_initcustom(const std::string& name)
{
    // Checked before `fmapfile` or the map changes.
    if (!is_plain_map_name(name))
    {
        throw std::invalid_argument{"Not a custom map name: \"" + name + "\""};
    }
    fmapfile = lib::filesystem::to_u8string(filesystem::dirs::map() / name);
    custom_map_read(fmapfile);
    map_tileset(map_data.tileset);
    {
        const NoOracle no_oracle;
        for (std::size_t row = 0; row < object_rows; ++row)
        {
            const int id = cmapdata(0, row);
            if (id == 0)
                continue;
            const int x = cmapdata(1, row);
            const int y = cmapdata(2, row);
            const int param = cmapdata(3, row);
            // Column 4 is the row's kind: 0 an item, 1 a character, 2 a feat.
            switch (cmapdata(4, row))
            {
            case 0:
                flt();
                if (auto item = itemcreate_map_inv(id, x, y, 0))
                    item.unwrap()->own_state = param;
                break;
            case 1:
                // The map's people come under a fresh filter, not under
                // whatever the last creation left.
                flt(0, 0);
                chara_create(-1, id, x, y);
                break;
            case 2: {
                // For this kind the id is an index into `cellobjdata`, not the feat itself.
                const int feat_id = cellobjdata(0, static_cast<std::size_t>(id));
                if (mapupdate != 0 && feat_id == hidden_medal_feat)
                    break;
                // One number carries two values: 3012 is passed as 12 and 3.
                cell_featset(
                    x,
                    y,
                    cellobjdata(3, static_cast<std::size_t>(id)),
                    feat_id,
                    param % 1000,
                    param / 1000);
                // Packed position: x 7, y 12 is stored as 12007.
                if (feat_id == up_stairs_feat)
                    map_data.stair_up_pos = y * 1000 + x;
                if (feat_id == down_stairs_feat)
                    map_data.stair_down_pos = y * 1000 + x;
                break;
            }
            default: break;
            }
        }
    }
    map_data.is_user_map = 1;
}

} // namespace quarn
