#pragma once

// The option menu's pages, built afresh from the mods' option schemas each
// time the menu opens. config_build_menu() gives a flat list of pages:
// page 0 lists the core mod's sections, then a row for the keybindings
// page and, when other mods declare options, a row for the mods page. A
// section page holds only rows that open pages; an option page holds only
// rows that step one option's value, each step written at once through
// config_set. A page's query() shows it and answers which page comes next
// (show_option_menu, game/menu/option_menu.hpp, chains them):
//
//     auto pages = config_build_menu();
//     auto next = pages[0]->query(); // none: the menu ends
//
// Texts come from the locale key of each page and row: the mod id, then
// ".config.menu", then the section and option names ("core.config.menu.
// screen.sound"), with ".name", ".doc", ".yes_no" and ".enum.<value>".

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quarn
{

namespace ui
{

/// What a page answers: go back to the page shown before it, or show the
/// page of this index next (its own index: the same page again).
struct UIMenuConfigResult
{
    bool go_back = false;
    int page = 0;
};

} // namespace ui



/// One row of a page.
class ConfigMenuItemBase
{
public:
    ConfigMenuItemBase(std::string key, std::string locale_key);
    virtual ~ConfigMenuItemBase() = default;

    /// A step left (-1) or right (+1).
    virtual void change(int delta);
    /// The value text shown beside the name.
    virtual std::string get_message();
    /// The page the row opens.
    virtual std::optional<int> submenu();

    /// The ".doc" text, or "core.config.common.no_desc".
    std::string get_desc() const;

    std::string key;
    std::string locale_key;
    std::string name;
};

class ConfigMenuItemBoolean : public ConfigMenuItemBase
{
public:
    ConfigMenuItemBoolean(std::string key, std::string locale_key, bool value, std::string yes, std::string no);

    /// Right sets true, left false; nothing toggles.
    void change(int delta) override;
    std::string get_message() override;

    bool value;
    std::string yes_text;
    std::string no_text;
};

class ConfigMenuItemInteger : public ConfigMenuItemBase
{
public:
    ConfigMenuItemInteger(std::string key, std::string locale_key, int value, int min, int max, int step);

    /// One step, clamped to [min, max] (max wins over a larger min).
    void change(int delta) override;
    std::string get_message() override;

    int value;
    int min;
    int max;
    int step;
};

class ConfigMenuItemChoice : public ConfigMenuItemBase
{
public:
    struct Choice
    {
        std::string value;
        std::string locale_key;
    };

    ConfigMenuItemChoice(std::string key, std::string locale_key, int index, std::vector<Choice> choices);

    /// One place along the choices, stopping at either end. A row without
    /// choices changes nothing.
    void change(int delta) override;
    /// The choice's text, or its value; a value outside the choices is
    /// shown as it is.
    std::string get_message() override;

    int index;
    std::vector<Choice> choices;
    /// The option's value when it is not among the choices.
    std::string unlisted_value;
};

class ConfigMenuItemSection : public ConfigMenuItemBase
{
public:
    ConfigMenuItemSection(std::string key, std::string locale_key, int page);

    std::optional<int> submenu() override;

    int page;
};



/// A section page.
class ConfigMenu
{
public:
    ConfigMenu(std::string title, int width, int height, int own_index);
    virtual ~ConfigMenu() = default;

    /// Page-specific drawing over the window.
    virtual void draw() const;
    /// Shows the page; none when the menu ends.
    virtual std::optional<ui::UIMenuConfigResult> query();

    std::string title;
    std::vector<std::unique_ptr<ConfigMenuItemBase>> items;
    int width;
    int height;
    int own_index;
};

/// An option page: the restart notice under its rows.
class ConfigMenuSubmenu : public ConfigMenu
{
public:
    using ConfigMenu::ConfigMenu;

    void draw() const override;
};

/// The keybindings page; it has no rows of its own.
class ConfigMenuKeybindings : public ConfigMenu
{
public:
    using ConfigMenu::ConfigMenu;

    std::optional<ui::UIMenuConfigResult> query() override;
};

using ConfigMenuPages = std::vector<std::unique_ptr<ConfigMenu>>;

/// Every page of the option menu from the loaded schemas. Throws
/// std::runtime_error "Unknown config def item" for a schema entry of no
/// known kind.
ConfigMenuPages config_build_menu();

} // namespace quarn
