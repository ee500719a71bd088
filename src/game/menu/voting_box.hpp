#pragma once

// The voting box of a town, where the player puts up the own alias and
// votes for a candidate once a week of game time, and the chat line the
// player posts to the community server.
//
// It calls the community server (http/net.hpp) for the candidates, the
// player's alias, the vote and the chat line, the ranks for the vote's
// fame, the prompts, the text entry window and the message window.

#include "ui/ui_menu.hpp"

namespace quarn
{

namespace ui
{

class UIMenuVotingBox : public UIMenu<DummyResult>
{
public:
    bool init() override;
    void update() override;
    void draw() override;
    std::optional<Result> on_key(const std::string& action) override;

private:
    bool _can_vote = false;
};

} // namespace ui

void menu_voting_box();
void menu_chat_dialog();

} // namespace quarn
