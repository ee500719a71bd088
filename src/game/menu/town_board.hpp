#pragma once

// The town board: the chart of a town's political posts, its economy
// figures and its laws, in three tabs. It only shows.

#include <string>

#include "ui/ui_menu.hpp"
#include "game/menu/ui_menu_composite.hpp"

namespace quarn
{

namespace ui
{

class UIMenuTownChart : public UIMenu<DummyResult>
{
public:
    bool init() override;
    void update() override;
    void draw() override;
    std::optional<Result> on_key(const std::string& action) override;

private:
    int _town = 0;
};

class UIMenuTownEconomy : public UIMenu<DummyResult>
{
public:
    bool init() override;
    void update() override;
    void draw() override;
    std::optional<Result> on_key(const std::string& action) override;

private:
    int _town = 0;
};

class UIMenuTownPolitics : public UIMenu<DummyResult>
{
public:
    bool init() override;
    void update() override;
    void draw() override;
    std::optional<Result> on_key(const std::string& action) override;
};

class UIMenuCompositeTown : public UIMenuComposite<DummyResult>
{
public:
    using UIMenuComposite::UIMenuComposite;

protected:
    void add_menus() override;
};

/// One figure row: the label, the value now, and the change since before
/// in brackets after it (red when negative, blue otherwise).
void show_economy_info(int x, int y, const std::string& label, int now, int before);

} // namespace ui

/// Whether the place has an economy: a town's first level.
bool town_has_economy();

/// The town board, on its chart.
void show_city_chart();

} // namespace quarn
