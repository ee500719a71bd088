#pragma once

// The casino tests' room: the menu tests' English screen, the shared game
// state with a wearable item kind for every category that prizes are drawn
// from, and the real screen under the text adventure; the take menu is the
// real one.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/casino/casino.hpp"
#include "game/casino/casino_card.hpp"
#include "game/casino/txtadv_screen.hpp"
#include "game/item/item_fixture.hpp"
#include "i18n/i18n.hpp"
#include "media/hsp_routines.hpp"
#include "ui/english_menu_screen.hpp"

namespace quarn_casino_test
{

using namespace quarn;

class CasinoTest : public quarn::testing::ItemTest, protected quarn_test::EnglishMenuScreen
{
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(set_up());
        // The lobby's map chips are tinted on a real screen, and the text
        // adventure is drawn over a real screen update.
        quarn_test::open_test_window();
        the_asset_db.storage.insert_or_assign(
            data::InstanceId{"core.map"}, AssetData{data::InstanceId{"core.map"}, 2});
        quarn::testing::prepare_screen_update();
        jp = 0;
        inf_msgh = 72;
        inf_verh = 16;
        vfix = 0;

        fsetwear.vector() = {10000, 24000, 25000, 12000, 16000, 20000, 19000, 18000, 22000, 14000, 32000, 34000};
        for (const int category : fsetwear.vector())
            add(kind(category / 100, category));
        add(kind(559, 52000));
        // The take menu lists the kinds below the highest legacy id.
        maxitemid = 800;
        allocate_and_clear_vector(mat, 100);
        allocate_and_clear_vector(matname, 100);
        matname(1) = "lucky chip";
        atxinfon.vector().assign(5, std::string{});
        atxbg = atxbgbk = "bg14";
        cdata.player().hp = 100;
    }

    void TearDown() override
    {
        policy_input.reset();
        tear_down();
        atbuff.clear();
        maxitemid = 0;
        noteunsel();
        ItemTest::TearDown();
    }

    void push(std::initializer_list<std::string> actions)
    {
        screen->push(actions);
    }

    void push_many(const std::string& action, int n)
    {
        for (int i = 0; i < n; ++i)
            screen->push({action});
    }

    /// Plays every choice by `policy`, which gives the action for the list
    /// on the screen.
    void play_by(std::function<std::string()> policy)
    {
        policy_input.reset();
        policy_input = std::make_unique<quarn_test::ListPass>([policy](int& cursor) {
            const auto action = policy();
            cursor = action == "enter" ? cs : action.rfind("select_", 0) == 0 ? std::stoi(action.substr(7)) - 1 : -1;
            return action;
        });
    }

    /// The texts of the choices on the screen.
    static std::vector<std::string> choices()
    {
        std::vector<std::string> texts;
        for (int i = 0; i < listmax; ++i)
            texts.push_back(listn(0, i));
        return texts;
    }

    static std::vector<int> choice_values()
    {
        std::vector<int> values;
        for (int i = 0; i < listmax; ++i)
            values.push_back(list(0, i));
        return values;
    }

    /// The text lines on the screen, colour codes kept.
    // The text lines of the last page of the text adventure drawn over the
    // screen (its texts at x 170, after the last screen update, which
    // draws the HUD's clock), each with its colour.
    std::vector<std::pair<std::string, std::string>> last_page() const
    {
        const auto& calls = screen->calls;
        auto from = calls.begin();
        for (auto it = calls.begin(); it != calls.end(); ++it)
            if (it->rfind("draw clock ", 0) == 0)
                from = it;
        std::vector<std::pair<std::string, std::string>> page;
        for (auto it = from; it != calls.end(); ++it)
        {
            if (it->rfind("mes 170 ", 0) != 0)
                continue;
            const auto open = it->find('[');
            const auto close = it->rfind("] ");
            page.emplace_back(it->substr(open + 1, close - open - 1), it->substr(close + 2));
        }
        return page;
    }

    static std::vector<std::string> lines()
    {
        notesel(atbuff);
        std::vector<std::string> out;
        for (int j = 0; j < noteinfo(); ++j)
        {
            std::string line;
            noteget(line, j);
            out.push_back(line);
        }
        return out;
    }

    static std::string text(const std::string& key)
    {
        return i18n::s.get(key);
    }

private:
    std::unique_ptr<quarn_test::ListPass> policy_input;
};

} // namespace quarn_casino_test
