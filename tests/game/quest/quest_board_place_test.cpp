// A town's quest board comes with its map file: linking the quest givers of
// a map puts no board on it.
#include <string>
#include <utility>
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

TEST_F(QuestBoardPlaceTest, LinkingTheQuestGiversLeavesTheMapsBoardsAsTheyAre)
{
    // A map without a board stays without; one with a board keeps it where
    // it stands.
    draw({".....", ".....", ".....", ".....", "....."});
    quest_on_map_initialize();
    EXPECT_EQ(boards(), (std::vector<std::pair<int, int>>{}));

    cell_featset(4, 0, tile_board, board_feat_id, 0, 0);
    quest_on_map_initialize();
    EXPECT_EQ(boards(), (std::vector<std::pair<int, int>>{{4, 0}}));
}

} // namespace
