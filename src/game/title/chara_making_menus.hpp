#pragma once

// The menus of character making: race, gender, class, attributes and
// alias. Each is a menu of the framework (ui/ui_menu.hpp) run by its
// character-making step; the race and class menus rebuild the player's
// scratch character to show what the row under the cursor gives.

#include <optional>
#include <string>
#include <vector>

#include "lua_env/data_id.hpp"
#include "input/input_context.hpp"
#include "ui/ui_menu.hpp"

namespace quarn::ui
{

struct UIMenuCharamakeRaceResult
{
    data::InstanceId race_id;
};

struct UIMenuCharamakeClassResult
{
    data::InstanceId class_id;
};

class UIMenuCharamakeRace : public UIMenu<UIMenuCharamakeRaceResult>
{
public:
    bool init() override;
    void update() override;
    void draw() override;
    std::optional<Result> on_key(const std::string& action) override;

private:
    void _draw_window();
    void _draw_choices();
    void _draw_race_info(data::InstanceId race_id);
};

class UIMenuCharamakeClass : public UIMenu<UIMenuCharamakeClassResult>
{
public:
    explicit UIMenuCharamakeClass(data::InstanceId race)
        : _race(race)
    {
    }

    bool init() override;
    void update() override
    {
    }
    void draw() override;
    std::optional<Result> on_key(const std::string& action) override;

private:
    void _draw_window();
    void _draw_choices();

    data::InstanceId _race;
};

/// 0 male, 1 female.
class UIMenuCharamakeGender : public UIMenu<int>
{
public:
    bool init() override;
    void update() override
    {
    }
    void draw() override;
    std::optional<Result> on_key(const std::string& action) override;
};

/// The eight packed attribute values.
class UIMenuCharamakeAttributes : public UIMenu<std::vector<int>>
{
public:
    UIMenuCharamakeAttributes(
        data::InstanceId race,
        data::InstanceId class_id,
        std::vector<int> attributes,
        std::vector<int>& locks)
        : _race(race)
        , _class(class_id)
        , _attributes(std::move(attributes))
        , _locks(locks)
    {
    }

    bool init() override
    {
        return true;
    }
    void update() override;
    void draw() override;
    std::optional<Result> on_key(const std::string& action) override;

    /// Rebuilds the scratch player and rolls every unlocked attribute.
    void _reroll_attributes();

    const std::vector<int>& attributes() const
    {
        return _attributes;
    }
    bool _minimum_roll = false;

private:
    data::InstanceId _race;
    data::InstanceId _class;
    std::vector<int> _attributes;
    std::vector<int>& _locks;
    // Its hint names the "*" key.
    AsteriskHint _asterisk_hint;
};

class UIMenuCharamakeAlias : public UIMenu<std::string>
{
public:
    explicit UIMenuCharamakeAlias(std::optional<std::string> initial_alias = std::nullopt)
        : _initial_alias(std::move(initial_alias))
    {
    }

    bool init() override;
    void update() override;
    void draw() override;
    std::optional<Result> on_key(const std::string& action) override;

    void _reroll_aliases();
    void _lock_alias(int row);

    std::vector<int> _locks = std::vector<int>(17);

private:
    std::optional<std::string> _initial_alias;
    bool _needs_redraw = false;
    // Its hint names the "*" key.
    AsteriskHint _asterisk_hint;
};

/// The description, attribute bonuses and skills of the scratch player
/// beside a race or class list.
void draw_race_or_class_info(const std::string& description);

/// The icon of an attribute (0 might ... 9), centred on the point; any
/// other index shows as the frame of its index modulo ten.
void draw_attribute_icon(int attribute_index, int center_x, int center_y);

/// The text cut to a display width (an ASCII byte 1, any other character 2).
std::string cut_to_display_width(const std::string& text, int width);

} // namespace quarn::ui
