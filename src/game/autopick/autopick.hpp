#pragma once

// The player's autopick rules. A plain-text rule file holds one rule a line:
// an action prefix, a pattern naming items, optional "?" (ask first) and an
// optional ":sound". This module owns finding and reading those files and
// answering, for an item, what the first fitting rule asks to be done; the
// pick-up on a stepped-on cell carries the answer out.
//
// How to use:
//     Autopick::instance().load(playerid);          // on entering a game
//     const auto op = Autopick::instance().get_operation(item);
//     if (op.op & 1) ...                             // 0 leaves the item

#include <optional>
#include <string>
#include <vector>

#include "app/filesystem.hpp"
#include "app/noncopyable.hpp"

namespace quarn
{

class Item;
namespace eobject
{
template <typename T>
class Ref;
}

class Autopick : public lib::noncopyable
{
public:
    struct Matcher
    {
        std::string pattern;
        int op = 1;
        bool confirm = false;
        std::optional<std::string> sound;

        bool matches(const eobject::Ref<Item>& item) const;
    };

    struct Operation
    {
        int op = 0;
        bool confirm = false;
        std::optional<std::string> sound;
    };

    static Autopick& instance();

    /// Empties the rules and reads the files of the player's save folder,
    /// the profile's save folder and the program folder, in that order. A
    /// file that exists but cannot be read is reported and skipped.
    void load(const std::string& playerid);

    /// The first rule fitting the item, or {0, no question, no sound}.
    Operation get_operation(const eobject::Ref<Item>& item) const;

    /// Reads one folder's rule file ("autopick", "autopick.txt" or
    /// "autopick.txt.txt", the first that exists).
    void load_folder(const lib::filesystem::path& folder);

    /// One rule as read from a line of a rule file.
    static Matcher parse_line(std::string line);

    const std::vector<Matcher>& rules() const
    {
        return _matchers;
    }

    void clear()
    {
        _matchers.clear();
    }

private:
    bool _try_load(const lib::filesystem::path& path);

    std::vector<Matcher> _matchers;
};

} // namespace quarn
