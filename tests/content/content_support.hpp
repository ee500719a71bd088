#pragma once

// What the content checks share: the core mod as the running game holds
// it (the whole start-up of a headless game, once a process, from a
// program folder of its own), and what each picture of the asset tool's
// picture table shows (picture_subjects.txt beside this file, written by
// looking at the pictures the tool draws).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "balance/balance_test_support.hpp"
#include "config/config.hpp"
#include "game/map/map_entry.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"
#include "ui/scripted_input.hpp"
#include "support/picture_table.hpp"

namespace quarn_test::content
{

using picture_table::Entry;

inline void start_game()
{
    quarn::testing::start_balance_game();
    // The places are entered with no one at the keys: no page of help on
    // a first arrival.
    quarn::g_config.extra_help = false;
}

using Subjects = std::set<std::string>;

inline std::string joined(const std::vector<std::string>& words)
{
    std::string out;
    for (const auto& w : words)
        out += (out.empty() ? "" : " ") + w;
    return out;
}

inline std::string bare(const std::string& id)
{
    return id.rfind("core.", 0) == 0 ? id.substr(5) : id;
}

// Enters floor `level` of the place `area` as the game enters a map; a
// window that opens on the way (a page of help, a scene, a talk) is
// answered with Enter.
inline void enter_place(int area, int level)
{
    using namespace quarn;
    game_data.current_map = area;
    game_data.current_dungeon_level = level;
    mode = 0;
    levelexitby = 4;
    ScriptedInput input{200000};
    for (int n = 0; n < 2000; ++n)
        input.press(snail::Key::enter);
    try
    {
        initialize_map();
    }
    catch (const ScriptedInput::Exhausted&)
    {
        ADD_FAILURE() << "entering area " << area << ", floor " << level << " waited for keys on and on";
    }
}

// The lines of the picture table, and what their sources show.
class Pictures
{
public:
    Pictures()
    {
        entries_ = picture_table::read_entries(picture_table::table_path(), faults_);
        const auto path = std::filesystem::path(QUARN_SOURCE_DIR) / "tests" / "content" / "picture_subjects.txt";
        std::ifstream in(path);
        if (!in)
            faults_.push_back("cannot read " + path.string());
        std::string raw;
        for (int n = 1; std::getline(in, raw); ++n)
        {
            const std::string line = raw.substr(0, raw.find('#'));
            const auto colon = line.find(" : ");
            if (line.find_first_not_of(" \t") == std::string::npos)
                continue;
            if (colon == std::string::npos)
            {
                faults_.push_back(path.filename().string() + " line " + std::to_string(n) + ": no \" : \"");
                continue;
            }
            std::istringstream words(line.substr(colon + 3));
            std::vector<std::string> subjects;
            for (std::string w; words >> w;)
                subjects.push_back(w);
            subjects_[normalised(line.substr(0, colon))] = subjects;
        }
    }

    const std::vector<std::string>& faults() const
    {
        return faults_;
    }

    // The lines of a category (item, effect, chara, map1, world...)
    // covering the cell.
    std::vector<const Entry*> at(const std::string& category, int cell) const
    {
        std::vector<const Entry*> found;
        for (const auto& e : entries_)
        {
            if (e.category == category && e.cell <= cell && cell <= e.last)
                found.push_back(&e);
        }
        return found;
    }

    // The entry of a kind by its id without the mod's prefix.
    const Entry* of(const std::string& category, const std::string& id) const
    {
        for (const auto& e : entries_)
        {
            if (e.category == category && e.id == id)
                return &e;
        }
        return nullptr;
    }

    // The subjects the source of a line shows, or none when the subject
    // table has no line for it.
    std::optional<std::vector<std::string>> subjects(const Entry& e) const
    {
        for (const auto& key : keys(e))
        {
            if (auto it = subjects_.find(key); it != subjects_.end())
                return it->second;
        }
        return std::nullopt;
    }

    // The source of a line as the subject table names it.
    static std::string source_text(const Entry& e)
    {
        return keys(e).front();
    }

private:
    static std::string normalised(const std::string& text)
    {
        std::istringstream words(text);
        std::string out;
        for (std::string w; words >> w;)
            out += (out.empty() ? "" : " ") + w;
        return out;
    }

    // The keys to look a line's source up by, the most particular first:
    // an atlas tile with the shift or cut that picks its part and, for a
    // map range, its variants; a drawing with its style, then without.
    static std::vector<std::string> keys(const Entry& e)
    {
        std::string base;
        for (const auto& w : e.source)
            base += (base.empty() ? "" : " ") + w;
        const auto option = [&](const char* name) {
            auto it = e.options.find(name);
            return it == e.options.end() ? std::string{} : " " + std::string{name} + "=" + it->second;
        };
        if (!e.source.empty() && e.source[0] == "draw")
        {
            const std::string style = option("style");
            if (style.empty())
                return {base};
            return {base + style, base};
        }
        std::string key = base + option("dx") + option("dy") + (e.options.count("cut") ? " cut" : "") + option("variants");
        return {key};
    }

    std::vector<Entry> entries_;
    std::map<std::string, std::vector<std::string>> subjects_;
    std::vector<std::string> faults_;
};

inline const Pictures& pictures()
{
    static const Pictures table;
    return table;
}

} // namespace quarn_test::content
