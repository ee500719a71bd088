#include "saves/map_record.hpp"

#include "game/variables.hpp"

namespace quarn::saves
{

void map_pack_header()
{
}
void map_unpack_header()
{
}
int map_width()
{
    return mdata(0);
}
int map_height()
{
    return mdata(1);
}
void write_cells(serialization::binary::OArchive&)
{
}
void read_cells(serialization::binary::IArchive&, int, int)
{
}
void clear_cell_map_effects()
{
}
void clear_cell_blood()
{
}
void init_cells(int, int)
{
}
void load_tile_grid(const std::vector<int>&)
{
}
void area_clear(int)
{
}
void area_pack()
{
}
void area_unpack()
{
}
void quest_pack()
{
}
void quest_unpack()
{
}

} // namespace quarn::saves
