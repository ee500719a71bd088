#pragma once

// Tabbed menus: a composite shows one of several menus at a time, with a
// strip of icons and names in the top right corner marking the tabs and the
// current one. The "next_menu" and "previous_menu" actions (Tab and
// Ctrl+Tab, and the diagonal keys) move to the neighbouring tab with
// wrap-around; every other action goes to the current tab, whose result is
// the composite's. The composite is itself a `UIMenu<T>`, run by `show()`.
//
// Every entry into a tab, also a return to one seen before, runs that tab's
// `init()` again, with the game screen redrawn behind it; a tab that was
// left keeps its state.
//
// Adding a composite: derive, and build the tabs in `add_menus()`.
//
//     class UIMenuCompositeTown : public UIMenuComposite<DummyResult>
//     {
//     public:
//         using UIMenuComposite::UIMenuComposite;
//     protected:
//         void add_menus() override
//         {
//             push_back(std::make_unique<UIMenuTownChart>(), 19, "core.ui.menu.town.chart");
//             push_back(std::make_unique<UIMenuTownEconomy>(), 20, "core.ui.menu.town.economy");
//         }
//     };
//
//     auto result = UIMenuCompositeTown{0}.show();

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/ui_menu.hpp"

namespace quarn::ui
{

namespace composite_detail
{

/// The localised name of a tab.
std::string tab_name(const std::string& key);

/// Redraws the game screen behind the menu without presenting it.
void redraw_game_screen();

/// The icon strip of the tabs {icon, name} with `current` marked.
void draw_menu_icons(const std::vector<std::pair<int, std::string>>& tabs, std::size_t current);

} // namespace composite_detail

template <typename T>
class UIMenuComposite : public UIMenu<T>
{
public:
    using Result = typename UIMenu<T>::Result;

    struct MenuInfo
    {
        std::unique_ptr<UIMenu<T>> menu;
        int icon;
        std::string name;
    };

    explicit UIMenuComposite(std::size_t first_tab)
        : current(first_tab)
    {
    }

    bool init() override
    {
        tabs.clear();
        add_menus();
        if (tabs.empty())
            return false;
        current = std::min(current, tabs.size() - 1);
        return true;
    }

    void update() override
    {
        if (switched)
        {
            composite_detail::redraw_game_screen();
            tabs[current].menu->init();
            switched = false;
        }
        tabs[current].menu->update();
        _draw_menu_icons();
    }

    void draw() override
    {
        tabs[current].menu->draw();
    }

    std::optional<Result> on_key(const std::string& action) override
    {
        auto& tab = *tabs[current].menu;
        tab.cursor = this->cursor;
        if (action != "next_menu" && action != "previous_menu")
        {
            if (auto result = tab.on_key(action))
                return result;
        }
        else
        {
            const std::size_t last = tabs.size() - 1;
            const std::size_t next = action == "next_menu" ? (current == last ? 0 : current + 1)
                                                           : (current == 0 ? last : current - 1);
            if (next != current)
            {
                current = next;
                switched = true;
                this->update_requested = true;
            }
        }
        auto& shown = *tabs[current].menu;
        if (shown.update_requested)
        {
            shown.update_requested = false;
            this->update_requested = true;
        }
        if (shown.reinit_requested)
        {
            shown.reinit_requested = false;
            switched = true;
            this->update_requested = true;
        }
        return std::nullopt;
    }

    std::size_t current_tab() const
    {
        return current;
    }

protected:
    /// Builds the tabs with `push_back`.
    virtual void add_menus() = 0;

    void push_back(std::unique_ptr<UIMenu<T>> menu, int icon, const std::string& key)
    {
        tabs.push_back(MenuInfo{std::move(menu), icon, composite_detail::tab_name(key)});
    }

    std::vector<MenuInfo> tabs;
    std::size_t current;
    bool switched = true;

private:
    void _draw_menu_icons()
    {
        std::vector<std::pair<int, std::string>> strip;
        strip.reserve(tabs.size());
        for (const auto& tab : tabs)
            strip.emplace_back(tab.icon, tab.name);
        composite_detail::draw_menu_icons(strip, current);
    }
};

} // namespace quarn::ui
