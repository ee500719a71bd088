#pragma once

// The informer's fame ranking of every occupied character slot of the
// global range, the player and the allies among them, with where each one
// is.

#include "ui/ui_menu.hpp"

namespace quarn
{

namespace ui
{

class UIMenuAdventurers : public UIMenu<DummyResult>
{
public:
    bool init() override;
    void update() override;
    void draw() override;
    std::optional<Result> on_key(const std::string& action) override;
};

} // namespace ui

/// The fame ranking; choosing a row does nothing.
void list_adventurers();

} // namespace quarn
