// The quest board a town gets when its map file has none.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_fixture.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/quest/quest.hpp"
#include "game/state/variables.hpp"

using namespace quarn;

namespace
{

constexpr int board_feat_id = 23;

class QuestBoardPlaceTest : public quarn::testing::MapTest
{
protected:
    static std::vector<std::pair<int, int>> boards()
    {
        std::vector<std::pair<int, int>> found;
        for (int y = 0; y < map_data.height; ++y)
            for (int x = 0; x < map_data.width; ++x)
            {
                cell_check(x, y);
                if (cellfeat == board_feat_id)
                    found.emplace_back(x, y);
            }
        return found;
    }
};

TEST_F(QuestBoardPlaceTest, TheBoardStandsOnTheFreeCellNearestTheMiddle)
{
    struct Case
    {
        std::vector<std::string> rows;
        std::vector<std::pair<int, int>> expected;
    };
    const std::vector<Case> cases{
        {{".....", ".....", ".....", ".....", "....."}, {{2, 2}}},
        // A wall in the middle: the first open cell of the next ring.
        {{".....", ".###.", ".#p#.", ".###.", "....."}, {{0, 0}}},
        // A door is a feat already: the board takes another cell.
        {{"###", "#+.", "###"}, {{2, 1}}},
        // A map with a board keeps its own and gets no second one.
        {{"....", "....", "...."}, {{0, 0}}},
        // Nowhere to stand: no board, and no failure.
        {{"###", "#p#", "###"}, {}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(i);
        draw(cases[i].rows);
        if (i == 3)
            cell_featset(0, 0, tile_board, board_feat_id, 0, 0);
        EXPECT_EQ(place_quest_board(), !cases[i].expected.empty());
        EXPECT_EQ(boards(), cases[i].expected);
    }
}

TEST_F(QuestBoardPlaceTest, ACharacterInTheMiddleMovesTheBoardAside)
{
    open(3, 3);
    cell_setchara(cdata.player(), 1, 1);
    ASSERT_TRUE(place_quest_board());
    EXPECT_EQ(boards(), (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(cell_data.at(1, 1).chara_plus_one, cdata.player().index + 1);
}

} // namespace
