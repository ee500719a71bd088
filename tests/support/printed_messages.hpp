#pragma once

// The texts the message window printed while it lives, each as its caller
// gave it (the message log's observer): the real output of the game's
// messages, for tests that check what the player was told. And what the
// message window needs to print for real: the test window, the font and the
// window's pictures on a small sheet of buffer 3.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config/config.hpp"
#include "database/asset_db.hpp"
#include "media/hsp.hpp"
#include "media/media_support.hpp"
#include "game/state/variables.hpp"
#include "text/message.hpp"
#include "text/message_log.hpp"

namespace quarn_test
{

inline void prepare_message_window()
{
    using quarn::AssetData;
    using quarn::data::InstanceId;
    open_test_window();
    quarn::g_config.font_file = "VL-Gothic-Regular.ttf";
    fresh_buffer(3, 1024, 200);
    for (const auto& asset : {AssetData{InstanceId{"core.message_window_contents"}, 3, 0, 0, 192, 60},
             AssetData{InstanceId{"core.message_symbol"}, 3, 0, 60, 12, 14, 10, 1},
             AssetData{InstanceId{"core.label_more"}, 3, 0, 80, 120, 22},
             AssetData{InstanceId{"core.label_more_scratch"}, 3, 0, 110, 120, 22}})
        quarn::the_asset_db.storage.emplace(asset.id, asset);
    quarn::snail::hsp::gsel(0);
}

/// The texts of the message log's lines as they stand, each line's spans
/// joined.
inline std::vector<std::string> message_log_lines()
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < quarn::message_log.size(); ++i)
    {
        std::string line;
        for (const auto& span : quarn::message_log.line(i).spans)
            line += span.text;
        lines.push_back(line);
    }
    return lines;
}

/// Takes the window's pictures out of the asset table again.
inline void forget_message_window()
{
    for (const char* id :
         {"core.message_window_contents", "core.message_symbol", "core.label_more", "core.label_more_scratch"})
        quarn::the_asset_db.storage.erase(quarn::data::InstanceId{id});
}

/// The message window made ready while the object lives, for a fixture
/// whose rules print (a Lua script's reported error, a wish's texts).
struct TestMessageWindow
{
    TestMessageWindow()
    {
        prepare_message_window();
    }
    ~TestMessageWindow()
    {
        forget_message_window();
    }
    TestMessageWindow(const TestMessageWindow&) = delete;
    TestMessageWindow& operator=(const TestMessageWindow&) = delete;
};

/// A log observer that hears the message window from its making to its
/// end.
class ListeningLogObserver : public quarn::LogObserver
{
public:
    ListeningLogObserver()
    {
        quarn::subscribe_log(this);
    }

    ~ListeningLogObserver() override
    {
        quarn::unsubscribe_log(this);
    }

    ListeningLogObserver(const ListeningLogObserver&) = delete;
    ListeningLogObserver& operator=(const ListeningLogObserver&) = delete;
};

class PrintedMessages : public ListeningLogObserver
{
public:
    std::vector<std::string> texts;
    /// The colour each text was printed in, as the window chose it.
    std::vector<quarn::snail::Color> colors;

    PrintedMessages()
        : _into(texts)
    {
    }

    /// Collects into a list of the caller's own.
    explicit PrintedMessages(std::vector<std::string>& into)
        : _into(into)
    {
    }

    void update(const std::string& text) override
    {
        _into.push_back(text);
        colors.push_back(quarn::Message::instance().color);
    }

    /// Whether text `i` was printed in the colour of `c`.
    bool in_color(std::size_t i, quarn::ColorIndex c) const
    {
        const auto want = quarn::text_color(c);
        const auto& got = colors.at(i);
        return got.r == want.r && got.g == want.g && got.b == want.b;
    }

private:
    std::vector<std::string>& _into;
};

/// Hands each text the message window prints to `read` as the window
/// prints it, while the window's colour for it is `Message::instance().color`
/// and the game state is as the rule left it before printing.
class ReadEachMessage : public ListeningLogObserver
{
public:
    explicit ReadEachMessage(std::function<void(const std::string&)> read)
        : _read(std::move(read))
    {
    }

    void update(const std::string& text) override
    {
        _read(text);
    }

private:
    std::function<void(const std::string&)> _read;
};

/// Gives every colour index 0 to 20 a colour of its own (0 stays white), so
/// that the colour a text is printed in names its index.
inline void distinct_text_colours()
{
    quarn::c_col.allocate_and_clear(3, 30);
    for (std::size_t row = 1; row <= 20; ++row)
    {
        quarn::c_col(0, row) = static_cast<int>(row) * 10;
        quarn::c_col(1, row) = static_cast<int>(row) * 7 % 50;
        quarn::c_col(2, row) = static_cast<int>(row) * 3;
    }
}

/// The texts the message window prints, each with the colour index it is
/// printed in (-1: a colour of none of them); with `distinct_text_colours`.
class ColouredMessages : public ListeningLogObserver
{
public:
    explicit ColouredMessages(std::vector<std::pair<std::string, int>>& into)
        : _into(into)
    {
    }

    void update(const std::string& text) override
    {
        const auto& color = quarn::Message::instance().color;
        int index = -1;
        for (int i = 0; i <= 20 && index < 0; ++i)
        {
            const auto c = quarn::text_color(static_cast<quarn::ColorIndex>(i));
            if (c.r == color.r && c.g == color.g && c.b == color.b)
                index = i;
        }
        _into.emplace_back(text, index);
    }

private:
    std::vector<std::pair<std::string, int>>& _into;
};

} // namespace quarn_test
