#pragma once

// Character portraits ("core.portrait"), with every portrait id in natural
// order for stepping through them in the appearance menu.

#include <optional>
#include <set>
#include <string>

#include <boost/filesystem/path.hpp>

#include "app/natural_order.hpp"
#include "database/base_database.hpp"
#include "database/extent.hpp"

namespace quarn
{

struct PortraitData
{
    data::InstanceId id;
    /// "core.portrait#" and the id.
    PictureKey key;
    /// 80 x 112 unless the source table says otherwise; always 80 x 112 at
    /// (0, 0) for a picture file.
    Extent rect;
    std::optional<boost::filesystem::path> filepath;
};

class _PortraitDBBase;

template <>
struct data::DatabaseTraits<_PortraitDBBase>
{
    using DataType = PortraitData;
    static constexpr const char* type_id = "core.portrait";
};

class _PortraitDBBase : public data::BaseDatabase<_PortraitDBBase>
{
public:
    static PortraitData convert(const lua::ConfigTable& data, const std::string& id);
};

class PortraitDB : public _PortraitDBBase
{
public:
    /// Adds the id of every converted portrait to the sorted table.
    void cache_sorted_portrait_table();

    /// The portrait after `current` in natural order, wrapping to the
    /// first; `current` itself when it is no portrait, "" without any.
    std::string get_next_portrait(const std::string& current) const;

    /// The same, backwards.
    std::string get_previous_portrait(const std::string& current) const;

    std::set<std::string, lib::basic_natural_order_comparator<std::string>> sorted_portrait_table;
};

extern PortraitDB the_portrait_db;

} // namespace quarn
