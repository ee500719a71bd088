#pragma once

// The community server: the shared feed of chat, death, wish and news lines,
// and the alias poll with its votes.
//
// Everything is off unless "core.net.is_enabled" is on. All operations run on
// the game thread. Posts return at once; a failed post is reported (a text
// in the message window, a WARN log line) at the next `net_receive_chats`.
// Fetches wait for the server, keeping the window's events flowing, and end
// at the HTTP client's deadline at the latest. The player is named by alias
// and name, or by stable pseudonyms when "core.net.hide_your_alias" /
// "core.net.hide_your_name" are on. Rate limits and intervals run on the
// monotonic clock and are never saved.
//
// Calls: the HTTP client (http/http.hpp), the options, the localisation
// store, the message window, the log, the random title and name generators.

#include <cstdint>
#include <string>
#include <vector>

namespace quarn
{

enum class ChatKind : std::int32_t
{
    chat = 0,
    death = 1,
    wish = 2,
    news = 3,
};

// One line of the feed. The server may send kinds beyond the four above.
struct ChatData
{
    std::int32_t id = 0;
    ChatKind kind = ChatKind::chat;
    std::string created_at;
    std::string message;

    std::string as_log() const;
    // The time stamp straight followed by the message.
    std::string as_chat_history() const;
};

// One candidate of the alias poll.
struct PollData
{
    std::int32_t id = 0;
    std::string name;
    std::int32_t vote_count = 0;
};

// The feed lines that pass the options, in the server's order. A periodic
// call fetches only once "core.net.chat_receive_interval" minutes have
// passed since the last fetch, and keeps only lines newer than any seen.
std::vector<ChatData> net_receive_chats(bool periodic);
std::vector<PollData> net_receive_polls();

void net_send_chat(const std::string& message);
void net_send_death(const std::string& cause, const std::string& place, const std::string& last_words);
void net_send_wish(const std::string& wish, const std::string& outcome);
// `news_id` is one of "fire", "bomb", "void" and "rovodez".
void net_send_news(const std::string& news_id, const std::string& text);
void net_register_your_name();
void net_send_vote(int poll_id);

// Whether a chat line posted now would pass its rate limit.
bool net_can_send_chat_now();

} // namespace quarn
