#pragma once

// Writes save folders in the layouts of the older save formats (15 to 21)
// from one description, so that a conversion step's output can be compared
// with the same save written directly in the next format.
//
// Formats: character item references are int32 (15; activity item -1 and
// AI item 0 for none, equipment type * 10000 + index + 1), int64 index + 1
// (16 to 18) or the item's object id (19 on). Character records get their
// object id at 18 and their skills at 21 (before: sdata files of 600 x 4
// int32 per slot). Item files hold full records for every slot (without id
// before 18), presence bytes from 19; shop files keep only their last 400
// slots from 20. Map files are ten int32 planes up to 16, the cell grid
// from 17. Per-mod "mod_inv"/"mod_cdata" files exist up to 17.

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/eobject.hpp"

namespace quarn::testing::legacy
{

/// Little-endian bytes, with the offsets of the object ids written.
struct Bytes
{
    std::string data;
    std::vector<std::size_t> id_offsets;

    void raw(const void* p, std::size_t n)
    {
        data.append(static_cast<const char*>(p), n);
    }
    void i32(std::int32_t v)
    {
        raw(&v, 4);
    }
    void i64(std::int64_t v)
    {
        raw(&v, 8);
    }
    void u64(std::uint64_t v)
    {
        raw(&v, 8);
    }
    void u8(std::uint8_t v)
    {
        raw(&v, 1);
    }
    void str(const std::string& s)
    {
        u64(s.size());
        data += s;
    }
    void id(const eobject::Id& id)
    {
        id_offsets.push_back(data.size());
        raw(id.data, 16);
    }
    template <std::size_t N>
    void ints(const std::array<int, N>& a)
    {
        for (int v : a)
            i32(v);
    }
    void ints(const std::vector<int>& v)
    {
        u64(v.size());
        for (int x : v)
            i32(x);
    }
};

struct Item
{
    eobject::Id id = eobject::Id::generate();
    std::array<int, 32> fields{}; // fields[0] is the stack size
    std::vector<std::array<int, 2>> enchantments;
};

/// A character slot; item links are flat item indexes, -1 for none.
struct Chara
{
    eobject::Id id;
    std::array<int, 12> head{}; // head[0] is the state
    int ai_item = -1;
    std::string portrait;
    std::array<int, 39> body{};
    std::string god;
    std::array<int, 32> status{}; // status[30] is the activity kind
    int activity_item = -1;
    std::array<int, 33> tail{};
    std::vector<int> growth_buffs;
    std::vector<std::pair<int, int>> equipment; // (type, item link)
    std::vector<int> normal_actions;
    std::vector<int> special_actions;
    std::vector<std::array<int, 3>> buffs;
    std::vector<int> attribute_adjustments;
    std::string flags = std::string(1600, '0');
    std::array<int, 4> target{};
    std::vector<std::array<int, 4>> skills = std::vector<std::array<int, 4>>(600);

    // Raw format-15 values written in place of the links above.
    std::optional<int> activity15;
    std::optional<int> ai15;
    std::optional<std::vector<int>> equipment15;

    Chara& alive()
    {
        head[0] = 1;
        id = eobject::Id::generate();
        return *this;
    }
};

struct Map
{
    int width = 0;
    int height = 0;
    std::vector<int> planes; // 10 planes of width * height, row by row
};

/// A whole save folder.
struct Save
{
    /// "cdata.s1" (57 slots) or a map file such as "cdata_12.s2" (188).
    std::map<std::string, std::vector<Chara>> charas;
    /// "inv.s1", "inv_12.s2", "shop3.s2": flat index to item.
    std::map<std::string, std::map<int, Item>> items;
    /// "map_12.s2"; its header "mdata_12.s2" goes in `files`.
    std::map<std::string, Map> maps;
    /// Per-mod data files, present up to format 17.
    std::map<std::string, std::string> mod_files;
    /// Files every format holds alike.
    std::map<std::string, std::string> files;

    static bool is_global(const std::string& name)
    {
        return name.size() >= 3 && name.substr(name.size() - 3) == ".s1";
    }

    void add_charas(const std::string& name)
    {
        charas[name].resize(is_global(name) ? 57 : 188);
    }

    eobject::Id item_id(const std::string& chara_file, int link) const
    {
        if (link < 0)
            return {};
        const auto name = link >= 1320
            ? (is_global(chara_file) ? std::string{} : "inv_" + chara_file.substr(6))
            : std::string{"inv.s1"};
        const auto f = items.find(name);
        if (f == items.end())
            return {};
        const auto i = f->second.find(link);
        return i == f->second.end() ? eobject::Id{} : i->second.id;
    }

    void write_ref(Bytes& b, const std::string& file, int link, int format) const
    {
        if (format <= 18)
            b.i64(link < 0 ? 0 : link + 1);
        else
            b.raw(item_id(file, link).data, 16);
    }

    Bytes chara_file(const std::string& name, int format) const
    {
        Bytes b;
        for (const auto& c : charas.at(name))
        {
            if (format >= 18)
                b.id(c.id);
            b.ints(c.head);
            if (format == 15)
                b.i32(c.ai15.value_or(c.ai_item < 0 ? 0 : c.ai_item));
            else
                write_ref(b, name, c.ai_item, format);
            b.str(c.portrait);
            b.ints(c.body);
            b.str(c.god);
            b.ints(c.status);
            if (format == 15)
                b.i32(c.activity15.value_or(c.activity_item));
            else
                write_ref(b, name, c.activity_item, format);
            b.ints(c.tail);
            b.ints(c.growth_buffs);
            if (format == 15 && c.equipment15)
            {
                b.ints(*c.equipment15);
            }
            else
            {
                b.u64(c.equipment.size());
                for (const auto& [type, link] : c.equipment)
                {
                    if (format == 15)
                    {
                        b.i32(type * 10000 + link + 1);
                        continue;
                    }
                    b.i32(type);
                    write_ref(b, name, link, format);
                }
            }
            b.ints(c.normal_actions);
            b.ints(c.special_actions);
            b.u64(c.buffs.size());
            for (const auto& buff : c.buffs)
                b.ints(buff);
            b.ints(c.attribute_adjustments);
            b.str(c.flags);
            b.ints(c.target);
            if (format >= 21)
            {
                b.u64(c.skills.size());
                for (const auto& s : c.skills)
                    b.ints(s);
            }
        }
        return b;
    }

    static void item_record(Bytes& b, const Item& item, bool with_id)
    {
        if (with_id)
            b.id(item.id);
        b.ints(item.fields);
        b.u64(item.enchantments.size());
        for (const auto& e : item.enchantments)
            b.ints(e);
    }

    Bytes item_file(const std::string& name, int format) const
    {
        const auto& slots = items.at(name);
        const bool shop = name.rfind("shop", 0) == 0;
        int first = is_global(name) ? 0 : 1320;
        const int end = is_global(name) ? 1320 : 5480;
        if (shop && format >= 20)
            first = 5080;
        Bytes b;
        for (int i = first; i < end; ++i)
        {
            const auto found = slots.find(i);
            if (format >= 19)
            {
                b.u8(found == slots.end() ? 0 : 1);
                if (found != slots.end())
                    item_record(b, found->second, true);
                continue;
            }
            item_record(b, found == slots.end() ? Item{{}, {}, {}} : found->second, format >= 18);
        }
        return b;
    }

    static Bytes map_file(const Map& m, int format)
    {
        Bytes b;
        if (format <= 16)
        {
            for (int v : m.planes)
                b.i32(v);
            return b;
        }
        const auto n = static_cast<std::size_t>(m.width) * m.height;
        const auto plane = [&](int p, std::size_t i) { return m.planes[p * n + i]; };
        b.i32(m.width);
        b.i32(m.height);
        b.u64(n);
        for (std::size_t i = 0; i < n; ++i)
        {
            b.i32(plane(0, i));
            b.i32(plane(2, i));
            b.i32(plane(1, i));
            b.u64(0xF000000000000000ULL);
            b.u64(0xF000000000000000ULL);
            for (int p = 6; p < 10; ++p)
                b.i32(plane(p, i));
        }
        return b;
    }

    /// Every file of the folder in the given format.
    std::map<std::string, Bytes> write(int format) const
    {
        std::map<std::string, Bytes> out;
        for (const auto& [name, bytes] : files)
            out[name].data = bytes;
        if (format <= 17)
        {
            for (const auto& [name, bytes] : mod_files)
                out[name].data = bytes;
        }
        for (const auto& [name, slots] : charas)
        {
            out[name] = chara_file(name, format);
            if (format <= 20)
            {
                Bytes skills;
                for (const auto& c : slots)
                    for (const auto& s : c.skills)
                        skills.ints(s);
                out["s" + name.substr(1)] = skills;
            }
        }
        for (const auto& [name, slots] : items)
            out[name] = item_file(name, format);
        for (const auto& [name, m] : maps)
            out[name] = map_file(m, format);
        return out;
    }
};

} // namespace quarn::testing::legacy
