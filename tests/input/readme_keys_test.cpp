// The README's key table says what the default key bindings are: every row
// names actions in backticks and, for each of them in the same order, the
// keys that keybindings.json starts with, as the key bindings menu names
// them. Actions are parted by " / ", keys of one action by ", ".

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "input/keybind.hpp"

using namespace quarn;

namespace
{

std::vector<std::string> split(const std::string& text, const std::string& by)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true)
    {
        const auto at = text.find(by, from);
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            return parts;
        from = at + by.size();
    }
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The named default keys of an action (an unnamed key is a fixed binding
// that the menu does not list).
std::string default_keys(const Action& action)
{
    std::string keys;
    for (const auto& keybind : action.default_keybinds)
    {
        const auto name = keybind.to_string();
        if (name.empty() || name.rfind("<unbindable", 0) == 0)
            continue;
        keys += (keys.empty() ? "" : ", ") + name;
    }
    return keys;
}

} // namespace

TEST(ReadmeKeyTable, EveryRowGivesTheDefaultKeysOfItsActions)
{
    std::ifstream in{std::string{QUARN_SOURCE_DIR} + "/README.md"};
    ASSERT_TRUE(in) << "README.md not found";
    ActionMap actions;
    initialize_keybind_actions(actions);

    const std::regex id{"`([a-z_0-9]+)`"};
    int rows = 0;
    std::string line;
    while (std::getline(in, line))
    {
        if (line.rfind("| ", 0) != 0)
            continue;
        const auto cells = split(line, " | ");
        if (cells.size() != 3)
            continue;
        std::vector<std::string> ids;
        for (std::sregex_iterator it{cells[1].begin(), cells[1].end(), id}, end; it != end; ++it)
            ids.push_back((*it)[1]);
        if (ids.empty())
            continue;
        ++rows;
        std::string keys_cell = cells[2];
        if (!keys_cell.empty() && keys_cell.back() == '|')
            keys_cell.pop_back();
        const auto keys = split(trimmed(keys_cell), " / ");
        ASSERT_EQ(keys.size(), ids.size()) << line;
        for (std::size_t i = 0; i < ids.size(); ++i)
        {
            const auto action = actions.find(ids[i]);
            ASSERT_NE(action, actions.end()) << "no action " << ids[i] << " in: " << line;
            EXPECT_EQ(trimmed(keys[i]), default_keys(action->second)) << ids[i] << " in: " << line;
        }
    }
    EXPECT_GT(rows, 10) << "the README's key table was not found";
}

// The help's first topic tells how to open the help again and warns that
// F1, the help of character making, saves in play: each language's text
// names the keys the bindings start with (a player pressed F1 for the help
// in play and quick-saved).
TEST(ReadmeKeyTable, TheHelpsFirstTopicNamesTheHelpAndQuickSaveKeys)
{
    ActionMap actions;
    initialize_keybind_actions(actions);
    for (const std::string language : {"en", "jp"})
    {
        const auto path = std::string{QUARN_SOURCE_DIR} + "/runtime/mod/core-0.2.6/locale/" + language + "/lazy/manual.txt";
        std::ifstream in{path, std::ios::binary};
        ASSERT_TRUE(in) << path;
        std::string first_topic;
        int topics = 0;
        for (std::string line; std::getline(in, line) && topics < 2;)
        {
            if (line.find("{}") != std::string::npos)
                ++topics;
            else if (topics == 1)
                first_topic += line + "\n";
        }
        for (const std::string id : {"help", "quicksave", "quickload"})
        {
            const auto keys = default_keys(actions.at(id));
            EXPECT_NE(first_topic.find(keys), std::string::npos) << language << ": " << id << " (" << keys << ")\n" << first_topic;
        }
    }
}
