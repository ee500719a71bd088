// The material table, the random choice of a material and the gain and
// loss of materials with their messages.

#include <array>
#include <string>

#include "app/random.hpp"
#include "game/audio/audio.hpp"
#include "app/enums.hpp"
#include "game/gather/gather.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

// Keeps the material definitions and the player's stock of each. initialize_craft_material_data
// must run first, because it copies the constant table into matref and matspot and loads the names
// that the other functions read. A caller that wants a random material sets atxspot, calls
// random_material with its limits and gives the returned id to matgetmain. Stock is kept in mat,
// indexed by material id.
constexpr int material_rows = 400;
constexpr int material_spot_anywhere = 18;
constexpr int material_draws = 500;

// A row with two kinds, such as {15, 10}, has no 0 of its own. The cleared slots after it in
// matspot end the list instead.
struct MaterialRow
{
    int level;
    int rarity;
    int icon;
    std::array<int, 2> spots; // ended by the first 0
};

// By material id: the level a search must reach, one chance in the rarity,
// the item picture of the materials list and the spot kinds. The pictures
// are cells of the game's own item sheet that show the material (ores,
// herbs, bones, coins, paper, wood, wool, a candle, cloth); none is a cell
// an item kind draws in.
constexpr std::array<MaterialRow, material_count> material_table{{
    {0, 1, 240, {18, 0}},   {1, 80, 434, {18, 0}},  {1, 10, 239, {18, 0}},  {1, 10, 239, {18, 0}},
    {1, 10, 436, {16, 0}},  {1, 10, 354, {13, 0}},  {1, 70, 239, {18, 0}},  {1, 40, 241, {14, 0}},
    {10, 40, 241, {14, 0}}, {1, 10, 241, {14, 0}},  {4, 50, 354, {13, 0}},  {8, 30, 354, {13, 0}},
    {1, 10, 354, {13, 0}},  {1, 10, 242, {15, 0}},  {1, 20, 242, {15, 0}},  {1, 20, 242, {15, 0}},
    {1, 10, 242, {15, 0}},  {12, 20, 242, {15, 0}}, {1, 80, 243, {16, 0}},  {5, 15, 244, {16, 0}},
    {12, 15, 354, {13, 0}}, {15, 45, 241, {16, 0}}, {20, 100, 241, {14, 0}},{12, 20, 470, {18, 0}},
    {15, 40, 242, {15, 0}}, {4, 20, 354, {13, 0}},  {5, 10, 241, {14, 0}},  {5, 10, 241, {14, 0}},
    {5, 10, 241, {14, 0}},  {7, 50, 242, {15, 0}},  {10, 150, 470, {18, 0}},{1, 20, 244, {16, 0}},
    {8, 40, 244, {16, 0}},  {4, 20, 471, {10, 0}},  {25, 200, 354, {15, 10}},{8, 40, 470, {12, 0}},
    {8, 40, 354, {12, 0}},  {12, 60, 471, {10, 0}}, {4, 30, 470, {18, 0}},  {3, 20, 243, {16, 0}},
    {1, 200, 437, {18, 0}}, {1, 1000, 437, {18, 0}},{3, 20, 242, {15, 0}},  {1, 20, 470, {18, 0}},
    {25, 150, 244, {18, 0}},{3, 20, 245, {18, 0}},  {2, 20, 239, {10, 0}},  {10, 20, 239, {10, 0}},
    {1, 10, 241, {18, 0}},  {5, 50, 246, {12, 0}},  {1, 30, 242, {9, 0}},   {40, 200, 241, {14, 0}},
    {8, 50, 241, {14, 0}},  {6, 20, 247, {10, 0}},  {1, 50, 354, {12, 0}},
}};

// The cast does no range check: a negative id would turn into a huge index, so callers must pass a
// valid material id.
std::size_t material_index(int id)
{
    return static_cast<std::size_t>(id);
}

// The codes match the verbs in the checks of search_material_spot. Other codes, 0 and 4 among
// them, get the general verb.
const char* material_verb_key(int verb)
{
    switch (verb)
    {
    case 1: return "core.activity.material.get_verb.dig_up";
    case 2: return "core.activity.material.get_verb.fish_up";
    case 3: return "core.activity.material.get_verb.harvest";
    case 5: return "core.activity.material.get_verb.find";
    default: return "core.activity.material.get_verb.get";
    }
}

} // namespace



// The arrays are cleared to 400 entries but only the first material_count are filled. Ids above
// that keep cleared values.
void initialize_craft_material_data()
{
    matref.allocate_and_clear(5, material_rows);
    matspot.allocate_and_clear(5, material_rows);
    allocate_and_clear_vector(matname, material_rows);
    allocate_and_clear_vector(matdesc, material_rows);
    for (int id = 0; id < material_count; ++id)
    {
        const auto& row = material_table[material_index(id)];
        matref(0, id) = row.level;
        matref(1, id) = row.rarity;
        matref(2, id) = row.icon;
        for (std::size_t k = 0; k < row.spots.size(); ++k)
            matspot(static_cast<int>(k), id) = row.spots[k];
        matname(material_index(id)) = i18n::s.get_enum_property("core.material", "name", id);
        matdesc(material_index(id)) = i18n::s.get_enum_property("core.material", "desc", id);
    }
}



// Draws ids at random until one passes the level, rarity and spot tests and then its own rarity
// roll. Both limits rise by one on draws 0, 10, 20 and so on, unless that draw hits id 0, so they
// gain at most 50. Starting from rarity 0, the commonest materials, at rarity 10, can pass on draw
// 90 at the earliest, and those above 50 cannot come up. After 500 failed draws the answer is
// material 0.
int random_material(int level, int rarity)
{
    const int spot = atxspot;
    for (int n = 0; n < material_draws; ++n)
    {
        const int id = rnd(material_count);
        if (id == 0)
            continue;
        if (n % 10 == 0)
        {
            ++level;
            ++rarity;
        }
        if (matref(0, material_index(id)) > level || matref(1, material_index(id)) > rarity)
            continue;
        bool accepted = false;
        // Looks through all five slots of matspot and stops at the first 0, which ends the list.
        for (int k = 0; k < 5; ++k)
        {
            const int where = matspot(k, id);
            if (where == 0)
                break;
            if (where == spot || where == material_spot_anywhere)
            {
                accepted = true;
                break;
            }
        }
        if (!accepted)
            continue;
        // A material of rarity 20 that passed the limits is still kept only one time in twenty;
        // otherwise the drawing goes on.
        const int r = matref(1, id);
        if (r < 2 || rnd(r) == 0)
            return id;
    }
    return 0;
}



void matgetmain(int material, int amount, int verb)
{
    // A reference into the stock, so the number in brackets in the message is the total after the
    // gain.
    auto& count = mat(material_index(material));
    count += amount;
    snd("core.alert1");
    const auto verb_text = i18n::s.get(material_verb_key(verb));
    seams::print_message(
        i18n::s.get("core.activity.material.get", verb_text, amount, matname(material_index(material))) + "(" +
            std::to_string(count) + ") ",
        ColorIndex::blue);
}

// Callers must first make sure that at least this amount is held, since the subtraction has no
// lower bound. The second message shows what remains.
void matdelmain(int material, int amount)
{
    auto& count = mat(material_index(material));
    count -= amount;
    seams::print_message(i18n::s.get("core.activity.material.lose", matname(material_index(material)), amount));
    seams::print_message(i18n::s.get("core.activity.material.lose_total", count), ColorIndex::blue);
}

} // namespace quarn
