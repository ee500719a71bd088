#pragma once

// The tone menu: gives a character one of the player's own talk files (the
// ".txt" files directly inside the profile's user/talk/ folder), or the
// default tone back.

#include <string>

#include "ui/ui_menu.hpp"

namespace quarn
{

class Character;

namespace ui
{

/// Row 0 the default tone, then the talk files as the folder lists them.
/// Finishes with no value for the default tone, else with the file name.
class UIMenuNPCTone : public UIMenu<std::string>
{
public:
    bool init() override;
    void update() override;
    void draw() override;
    std::optional<Result> on_key(const std::string& action) override;
};

} // namespace ui

/// -1 when cancelled (nothing changes); 1 after a choice, which sets or
/// clears the character's custom talk.
int change_npc_tone(Character& chara);

} // namespace quarn
