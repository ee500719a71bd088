// The pictures of places and features fit what they are: a world-map
// entrance shows the kind of place its area is and what its name says (a
// forest is drawn as a forest, a cave as a cave), the random dungeons and
// the buildings of the towns show the pictures the rules give them by
// number, and the map tiles the rules or the tool's table name (the fields
// a harvest grows on, the statues) show that thing.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "content_support.hpp"
#include "game/map/area_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/place_titles.hpp"

using namespace quarn;
using namespace quarn_test::content;

namespace
{

// What the world-map chip `chip` shows, or a failure naming it.
std::optional<std::vector<std::string>> world_chip(int chip, const std::string& what)
{
    const auto lines = pictures().at("world", chip);
    if (lines.empty())
    {
        ADD_FAILURE() << what << ": world-map chip " << chip << " has no line in the picture table";
        return std::nullopt;
    }
    const auto shown = pictures().subjects(*lines.front());
    if (!shown)
        ADD_FAILURE() << what << ": world-map chip " << chip << " is drawn from \""
                      << Pictures::source_text(*lines.front()) << "\", which picture_subjects.txt does not describe";
    return shown;
}

void expect_shows(const std::vector<std::string>& shown, const Subjects& allowed, const std::string& what, int chip,
    const std::string& reason)
{
    bool any = false;
    for (const auto& s : shown)
        any = any || allowed.count(s);
    EXPECT_TRUE(any) << what << ": appearance " << chip << " shows " << joined(shown) << ", " << reason;
}

// The places of each kind of map, by the area's type.
const std::map<int, Subjects>& type_subjects()
{
    static const std::map<int, Subjects> table{
        {3, {"town", "house", "castle", "shrine", "dome", "station", "hill"}},
        {5, {"house", "castle", "farm", "warehouse", "town"}},
        {20, {"cave", "gate", "crypt", "stairs"}},
        {21, {"tower"}},
        {22, {"forest"}},
        {23, {"castle", "fort"}},
    };
    return table;
}

// Words of a place's English name and what the place must then show.
const std::map<std::string, Subjects>& name_subjects()
{
    static const std::map<std::string, Subjects> table{
        {"Forest", {"forest"}},
        {"Woods", {"forest"}},
        {"Cave", {"cave"}},
        {"Caves", {"cave"}},
        {"Crypt", {"crypt"}},
        {"Tower", {"tower"}},
        {"Spire", {"tower"}},
        {"Fort", {"fort", "castle"}},
        {"Castle", {"castle"}},
        {"Maze", {"maze"}},
        {"Farm", {"farm"}},
        {"Ranch", {"farm"}},
        {"Shrine", {"shrine"}},
        {"Mountain", {"hill"}},
        {"Station", {"station"}},
    };
    return table;
}

void expect_fits_name(const std::vector<std::string>& shown, const std::string& name, const std::string& what, int chip)
{
    std::istringstream words(name);
    for (std::string w; words >> w;)
    {
        if (auto it = name_subjects().find(w); it != name_subjects().end())
            expect_shows(shown, it->second, what, chip, "where its name says \"" + name + "\"");
    }
}

struct ContentPlaces : ::testing::Test
{
    static void SetUpTestSuite()
    {
        start_game();
    }
};

TEST_F(ContentPlaces, EveryEntranceOnTheWorldMapShowsItsKindOfPlace)
{
    ASSERT_EQ(pictures().faults(), std::vector<std::string>{});
    int places = 0;
    for (int index = 0; index < 450; ++index)
    {
        const auto& area = area_data[index];
        if (area.id == 0 || area.appearance == 0)
            continue;
        ++places;
        const std::string name = mapname(index, false);
        const std::string what = "area " + std::to_string(index) + " (" + name + ")";
        const auto shown = world_chip(area.appearance, what);
        if (!shown)
            continue;
        if (auto it = type_subjects().find(static_cast<int>(area.type)); it != type_subjects().end())
            expect_shows(*shown, it->second, what, area.appearance, "which no place of its kind shows");
        expect_fits_name(*shown, name, what, area.appearance);
    }
    EXPECT_GT(places, 20);
}

// The rules roll a random dungeon's kind and give it the entrance of that
// kind (133 a cave, 137 a tower, 135 a forest, 140 a fort), and its name
// ends in the kind's word.
TEST_F(ContentPlaces, ARandomDungeonShowsTheEntranceOfItsKind)
{
    struct Case
    {
        int type;
        int chip;
    };
    for (const auto& c : {Case{20, 133}, Case{21, 137}, Case{22, 135}, Case{23, 140}})
    {
        const std::string suffix = i18n::s.get_enum("core.map.dezoz.suffix", c.type);
        const std::string what = "a random dungeon of type " + std::to_string(c.type) + " (\"..." + suffix + "\")";
        const auto shown = world_chip(c.chip, what);
        if (!shown)
            continue;
        expect_shows(*shown, type_subjects().at(c.type), what, c.chip, "which no dungeon of its kind shows");
        expect_fits_name(*shown, suffix, what, c.chip);
    }
}

// The buildings the towns put up (farms, watchtowers...) stand on the
// world map as chip 363 plus the kind's picture offset, and are named by
// their kind.
TEST_F(ContentPlaces, TheBuildingsOfTheTownsShowTheirKind)
{
    const std::map<int, Subjects> kinds{{1, {"farm"}}, {2, {"tower"}}, {3, {"windmill"}}, {4, {"shrine"}},
        {5, {"well"}}, {6, {"warehouse"}}};
    for (const auto& [kind, subjects] : kinds)
    {
        const int chip = 363 + bdref(0, kind);
        const std::string what = i18n::s.get_enum("core.map.misc_location", kind);
        const auto shown = world_chip(chip, "a town's building, " + what);
        if (shown)
            expect_shows(*shown, subjects, "a town's building, " + what, chip, "which is no picture of one");
    }
}

// Map tiles whose name (the rules', or the tool's own line) says what they
// are: the crop fields of a harvest (30 and 31, soil of kind 2), the
// statues, graves, trees and doors of the tool's lines.
TEST_F(ContentPlaces, MapTilesShowWhatTheirNamesSay)
{
    struct Word
    {
        const char* word;
        Subjects subjects;
    };
    // A name's words, each without its plural "s" ("statues_2": statue).
    const std::vector<Word> words{{"statue", {"statue"}}, {"grave", {"grave"}}, {"door", {"door"}},
        {"stairs", {"stairs"}}, {"tree", {"tree", "forest"}}, {"wood", {"forest", "tree"}},
        {"forest", {"forest", "tree"}}, {"fountain", {"fountain"}}, {"altar", {"altar", "shrine"}}};
    const auto names_word = [](const std::string& id, const std::string& word) {
        std::istringstream parts(id);
        for (std::string part; std::getline(parts, part, '_');)
        {
            if (part == word || (part.size() > 1 && part.back() == 's' && part != "stairs" && part.substr(0, part.size() - 1) == word))
                return true;
        }
        return false;
    };
    for (const int chip : {30, 31})
    {
        const auto lines = pictures().at("map1", chip);
        ASSERT_FALSE(lines.empty());
        const auto shown = pictures().subjects(*lines.front());
        EXPECT_TRUE(shown && std::find(shown->begin(), shown->end(), "field") != shown->end())
            << "map chip " << chip << ", a field the harvest's crops grow on, is drawn from \""
            << Pictures::source_text(*lines.front()) << "\" and shows "
            << (shown ? joined(*shown) : "what the subject table does not say");
    }
    for (const char* category : {"map1", "world"})
    {
        for (int chip = 0; chip < 825; ++chip)
        {
            for (const auto* e : pictures().at(category, chip))
            {
                if (e->cell != chip)
                    continue; // a range is checked at its first chip
                for (const auto& w : words)
                {
                    if (!names_word(e->id, w.word))
                        continue;
                    const auto shown = pictures().subjects(*e);
                    if (!shown)
                    {
                        ADD_FAILURE() << category << " " << e->id << " (line " << e->line << ") is drawn from \""
                                      << Pictures::source_text(*e) << "\", which picture_subjects.txt does not describe";
                        break;
                    }
                    for (const auto& s : *shown)
                    {
                        EXPECT_TRUE(w.subjects.count(s))
                            << category << " " << e->id << " (line " << e->line << ", \"" << Pictures::source_text(*e)
                            << "\") shows " << joined(*shown) << ", where its name says " << w.word;
                    }
                    break;
                }
            }
        }
    }
}

} // namespace
