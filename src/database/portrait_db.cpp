/*
 * Converts portrait definitions and steps through the portraits in natural order. Stepping uses a
 * separate sorted set of ids, so cache_sorted_portrait_table has to run after the records are
 * loaded; until then both step functions return "".
 */
#include "database/portrait_db.hpp"

#include "database/base_database_impl.hpp"
#include "database/picture_source.hpp"

namespace quarn
{

template class data::BaseDatabase<_PortraitDBBase>;

PortraitDB the_portrait_db;

namespace
{
constexpr int portrait_width = 80;
constexpr int portrait_height = 112;
} // namespace

PortraitData _PortraitDBBase::convert(const lua::ConfigTable& data, const std::string& id)
{
    const auto source = data::read_picture_source(data, id);
    int width = portrait_width;
    int height = portrait_height;
    // A size is looked for only when the picture lies in the sheet, and each side falls back on
    // its own: a "width" of 96 alone gives 96 x 112.
    if (!source.file)
    {
        width = source.width.value_or(portrait_width);
        height = source.height.value_or(portrait_height);
    }
    return PortraitData{
        data::InstanceId{id},
        PictureKey{"core.portrait#" + id},
        Extent{source.x, source.y, width, height, width, 0},
        source.file};
}

void PortraitDB::cache_sorted_portrait_table()
{
    // Ids are only added, so a second call makes no duplicates but keeps ids no longer in storage.
    for (const auto& [id, record] : storage)
        sorted_portrait_table.insert(id.get());
}

std::string PortraitDB::get_next_portrait(const std::string& current) const
{
    if (sorted_portrait_table.empty())
        return "";
    auto it = sorted_portrait_table.find(current);
    // The set finds by equivalence in natural order, which need not mean identical text, hence the
    // second test.
    if (it == sorted_portrait_table.end() || *it != current)
        return current;
    ++it;
    // With ids a, b and c, the one after c is a.
    return it == sorted_portrait_table.end() ? *sorted_portrait_table.begin() : *it;
}

std::string PortraitDB::get_previous_portrait(const std::string& current) const
{
    if (sorted_portrait_table.empty())
        return "";
    auto it = sorted_portrait_table.find(current);
    if (it == sorted_portrait_table.end() || *it != current)
        return current;
    if (it == sorted_portrait_table.begin())
        return *sorted_portrait_table.rbegin();
    return *std::prev(it);
}

} // namespace quarn
