#pragma once

// The asset tool's reviewed picture table (tools/assetgen/data/pictures.txt)
// read the way the tool reads it: "category cell id source... # name", a
// map line covering a range "first-last" of chips, options being words
// with "=" and the flags. Shared by the tests of the table itself and the
// content checks that ask what each picture shows.

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace quarn_test::picture_table
{

struct Entry
{
    std::string category;
    std::string id;
    int cell = -1;
    int last = -1; // the last chip of a map range, else the cell
    std::vector<std::string> source; // words that are no options
    std::map<std::string, std::string> options;
    int line = 0;
};

inline std::filesystem::path table_path()
{
    return std::filesystem::path(QUARN_SOURCE_DIR) / "tools" / "assetgen" / "data" / "pictures.txt";
}

// Every line of the table in file order; what cannot be read is added to
// `faults`.
inline std::vector<Entry> read_entries(const std::filesystem::path& path, std::vector<std::string>& faults)
{
    std::vector<Entry> entries;
    std::ifstream in(path);
    if (!in)
        faults.push_back("cannot read " + path.string());
    std::string raw;
    for (int n = 1; std::getline(in, raw); ++n)
    {
        std::istringstream words(raw.substr(0, raw.find('#')));
        Entry e;
        std::string cell;
        if (!(words >> e.category))
            continue;
        e.line = n;
        words >> cell;
        const auto dash = cell.find('-');
        const std::string first = cell.substr(0, dash), last = dash == std::string::npos ? first : cell.substr(dash + 1);
        if (!(words >> e.id) || first.empty() || last.empty() || (first + last).find_first_not_of("0123456789") != std::string::npos)
        {
            faults.push_back("line " + std::to_string(n) + ": no cell and id");
            continue;
        }
        e.cell = std::stoi(first);
        e.last = std::stoi(last);
        if (e.last < e.cell)
            faults.push_back("line " + std::to_string(n) + ": an empty range of cells");
        for (std::string w; words >> w;)
        {
            if (auto eq = w.find('='); eq != std::string::npos)
                e.options[w.substr(0, eq)] = w.substr(eq + 1);
            else if (w == "tall" || w == "flip" || w == "cut" || w == "grey" || w == "ears" || w == "sprite")
                e.options[w] = "1";
            else
                e.source.push_back(w);
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

// category -> id -> entry; a second entry of one id is a fault.
using Table = std::map<std::string, std::map<std::string, Entry>>;

inline Table read_table(const std::filesystem::path& path, std::vector<std::string>& faults)
{
    Table table;
    for (auto& e : read_entries(path, faults))
    {
        const int line = e.line;
        const std::string category = e.category, id = e.id;
        if (!table[category].emplace(id, std::move(e)).second)
            faults.push_back("line " + std::to_string(line) + ": a second entry for " + category + " " + id);
    }
    return table;
}

} // namespace quarn_test::picture_table
