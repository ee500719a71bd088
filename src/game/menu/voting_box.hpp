#pragma once

// The voting box of a town, where the player puts up the own alias and
// votes for a candidate once a week of game time, and the chat line the
// player posts to the community server.
//
// The server calls go through `voting_steps()`; the game's start-up points
// them at the community server, tests at fakes.

#include <functional>
#include <string>
#include <vector>

#include "http/net.hpp"
#include "ui/ui_menu.hpp"

namespace quarn
{

class Prompt;

struct VotingSteps
{
    std::function<std::vector<PollData>()> receive_polls;
    std::function<void()> register_your_name;
    std::function<void(int poll_id)> send_vote;
    std::function<bool()> can_send_chat_now;
    std::function<void(const std::string& message)> send_chat;
    /// Raises a rank of the player (id, amount, cap).
    std::function<void(int id, int amount, int cap)> modrank;
    /// The one-choice prompt; the chosen value or -1.
    std::function<int(Prompt&)> query_prompt;
    /// The text entry window into `inputlog(0)`; true when cancelled.
    std::function<bool(int x, int y, int max_chars)> input_text;
    /// Prints to the message window.
    std::function<void(const std::string& text)> message;

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        v("receive_polls", receive_polls);
        v("register_your_name", register_your_name);
        v("send_vote", send_vote);
        v("can_send_chat_now", can_send_chat_now);
        v("send_chat", send_chat);
        v("modrank", modrank);
        v("query_prompt", query_prompt);
        v("input_text", input_text);
        v("message", message);
    }
};

/// Empty steps: no polls, nothing sent, chat allowed, no prompt, no
/// text entered, nothing printed.
VotingSteps& voting_steps();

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

/// Points the movement and command steps at the two, and the server
/// calls at the community server.
void connect_voting_box();

} // namespace quarn
