/*
 * Checks which quests the board lists and in what order, and how it rates a quest's difficulty by
 * colour and stars. The listing reads global quest, character and map state, which the first test
 * fills and then resets.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/quest/quest.hpp"
#include "game/menu/quest_board.hpp"

namespace quarn
{
namespace
{

TEST(QuestBoard, ListsOpenQuestsOfLivingClientsByDifficulty)
{
    game_data = GameData{};
    quest_data.clear();
    game_data.current_map = 5;
    // Has to match the number of rows filled in below.
    game_data.number_of_existing_quests = 7;
    struct Row
    {
        int client;
        int area;
        int type;
        int difficulty;
        int progress;
    };
    const Row rows[] = {
        {60, 5, QuestType::hunt, 20, 0},
        {61, 5, QuestType::supply, 5, 0},
        {62, 5, QuestType::hunt, 20, 0},
        {63, 5, QuestType::hunt, 1, 1},   // taken
        {64, 6, QuestType::hunt, 1, 0},   // another town
        {65, 5, QuestType::hunt, 1, 0},   // client gone
        {66, 5, QuestType::none, 1, 0},   // no quest
    };
    for (int i = 0; i < 7; ++i)
    {
        auto& q = quest_data[i];
        q.client_index = rows[i].client;
        q.client_area = rows[i].area;
        q.type = rows[i].type;
        q.difficulty = rows[i].difficulty;
        q.progress = rows[i].progress;
        // Slot 65 is left untouched, so its quest counts as clientless only while nothing else has
        // filled that slot.
        if (rows[i].client != 65)
            cdata[rows[i].client].set_state(Character::State::alive);
    }
    // The result holds indices into quest_data: row 1 has difficulty 5, then rows 0 and 2 tie at
    // 20 and keep their index order.
    EXPECT_EQ(quest_board_entries(), (std::vector<int>{1, 0, 2}));
    for (int slot = 60; slot <= 66; ++slot)
        cdata[slot].set_state(Character::State::empty);
    quest_data.clear();
    game_data = GameData{};
}

TEST(QuestBoard, DifficultyColoursAndStars)
{
    const snail::Color green{0, 155, 0, 255}, blue{0, 0, 205, 255}, brown{140, 80, 0, 255}, red{205, 0, 0, 255};
    const std::pair<int, snail::Color> colours[] = {{10, green}, {11, blue}, {15, blue}, {16, brown}, {20, brown}, {21, red}};
    // Against a level of 10, each upper edge belongs to its own band: 10 is green, 15 blue, 20
    // brown, and 21 is already red.
    for (const auto& [difficulty, colour] : colours)
        EXPECT_EQ(quest_board_difficulty_color(difficulty, 10), colour) << difficulty;
    EXPECT_EQ(quest_board_stars(0), 1);
    EXPECT_EQ(quest_board_stars(49), 10);
    EXPECT_EQ(quest_board_stars(50), 11);
}

} // namespace
} // namespace quarn
