/*
 * Exchanges chat lines, polls and votes with the community server as JSON over HTTPS. A post
 * returns at once, and its callback leaves a failure in a locked queue that the game thread
 * empties, into the message window and the log, around its next fetch. A fetch keeps the caller
 * waiting, while window events are still taken, until the callback fills a shared slot or time
 * runs out. Send times, the last fetch and the highest chat id seen sit in one state object
 * without a lock, so the callbacks must not touch it.
 */
#include "game/net/net.hpp"

#include <array>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

#include "app/json5.hpp"
#include "app/log.hpp"
#include "app/random.hpp"
#include "app/strutil.hpp"
#include "app/version.hpp"
#include "config/wizard.hpp"
#include "app/xxhash.hpp"
#include "config/config.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "http/http.hpp"
#include "game/net/net_detail.hpp"
#include "i18n/i18n.hpp"
#include "media/hsp_routines.hpp"
#include "text/message.hpp"
#include "text/random_title.hpp"
#include "ui/platform.hpp"

#ifndef QUARN_COMMUNITY_HOST
#define QUARN_COMMUNITY_HOST "community.quarn-vantor.org"
#endif

namespace quarn
{

namespace
{

using namespace std::chrono_literals;

// Indexed by the number of the ChatKind, like the option names below, so both tables must keep the
// order of that enum. An interval applies to its own kind alone.
constexpr std::array<std::chrono::milliseconds, 4> chat_sending_interval{300s, 120s, 3600s, 300s};
constexpr std::array<const char*, 4> net_kind_option{
    "core.net.chat",
    "core.net.death",
    "core.net.wish",
    "core.net.news",
};
// A fetch waits this much past the request's own deadline before it gives
// up on the callback.
constexpr auto net_wait_margin = 5s;
// Counted in bytes of the text before escaping.
constexpr std::size_t net_log_cap = 1'024;

struct NetUrls
{
    std::string chat;
    std::string poll;
    std::string vote;
};

NetUrls net_urls_for(const std::string& host)
{
    const auto base = "https://" + host + "/v1";
    return {base + "/chats/", base + "/polls/", base + "/votes/"};
}

NetUrls& net_urls()
{
    static NetUrls urls = [] {
        // Read once, on first use; an empty variable counts as unset and the built-in host is
        // taken. A later change of the variable has no effect.
        const char* host = std::getenv("QUARN_COMMUNITY_HOST");
        return net_urls_for(host && *host ? host : QUARN_COMMUNITY_HOST);
    }();
    return urls;
}

// Built on first use, once `latest_version` holds its value.
const spider::http::Headers& common_headers_get()
{
    static const spider::http::Headers headers{
        {"Connection", "close"},
        {"User-Agent", latest_version.user_agent()},
    };
    return headers;
}

const spider::http::Headers& common_headers_post()
{
    static const spider::http::Headers headers = [] {
        auto all = common_headers_get();
        all.emplace("Content-Type", "application/json");
        return all;
    }();
    return headers;
}

// What a post that failed leaves for the game thread.
struct PostFailure
{
    std::string url;
    int status = 0;
    std::string body;
    // Set for a transport error instead of a reply.
    std::optional<std::string> error;
};

// Moments are milliseconds on the platform's clock (`timeGetTime`).
struct NetState
{
    // Never posted, never fetched: no limit holds yet.
    std::array<std::optional<std::uint32_t>, 4> last_chat_sent_at;
    std::optional<std::uint32_t> last_chat_received_at;
    // Starts below 0 so that a line with id 0 still counts as new.
    std::int32_t last_received_chat_id = -1;

    // Given to each request when it is built, so a change does not reach one already under way.
    std::chrono::milliseconds timeout{30'000};
};

NetState& net_state()
{
    static NetState state;
    return state;
}

// Shared with the HTTP worker, and left alive at exit so that a callback
// running late still finds it.
struct PostFailureQueue
{
    std::mutex mutex;
    std::deque<PostFailure> failures;
};

PostFailureQueue& post_failures()
{
    static auto* queue = new PostFailureQueue;
    return *queue;
}

std::uint32_t net_now()
{
    return timeGetTime();
}

// The time from `then` until now. The clock's 32 bits wrap after some 49
// days; the difference taken modulo 2^32 is right for any shorter span.
std::chrono::milliseconds net_since(std::uint32_t then)
{
    // The cast keeps the difference within 32 bits. From 0xFFFFFF00 to 0x00000100 across the wrap
    // it gives 0x200, which is 512 milliseconds.
    return std::chrono::milliseconds{static_cast<std::uint32_t>(net_now() - then)};
}

bool net_is_2xx(int status)
{
    return status >= 200 && status <= 299;
}

void drain_post_failures()
{
    std::deque<PostFailure> failures;
    {
        auto& queue = post_failures();
        std::lock_guard lock{queue.mutex};
        // Takes the whole queue in one step, so the lock is free again before the messages and log
        // lines are written and a callback does not wait on them.
        failures.swap(queue.failures);
    }
    for (const auto& failure : failures)
    {
        txt(i18n::s.get("core.net.failed_to_send"));
        // A transport error carries only its text. A reply outside 200 to 299 is logged with its
        // URL, status and body.
        if (failure.error)
            log::warn(net_detail::log_safe(*failure.error));
        else
            log::warn("net.post") << failure.url << " " << failure.status << " " << net_detail::log_safe(failure.body);
    }
}

void net_post(const std::string& url, const json5::value& body)
{
    spider::http::Request request{
        spider::http::Verb::post, url, common_headers_post(), net_detail::json_body(body)};
    request.timeout = net_state().timeout;
    // Captures nothing and is copied into both callbacks, because they can run after net_post()
    // has returned.
    const auto push = [](PostFailure failure) {
        auto& queue = post_failures();
        std::lock_guard lock{queue.mutex};
        queue.failures.push_back(std::move(failure));
    };
    request.send(
        [url, push](spider::http::Response response) {
            if (!net_is_2xx(response.status))
                push(PostFailure{url, response.status, std::move(response.body), std::nullopt});
        },
        [push](spider::http::Error error) { push(PostFailure{{}, 0, {}, std::string{error.what()}}); });
}

// The outcome of a fetch, handed from the worker to the game thread.
struct FetchSlot
{
    // Guards the plain fields below: the callback writes them first and then stores true with
    // release order. Once the game thread has loaded true with acquire order, it sees them
    // complete.
    std::atomic<bool> done{false};
    int status = 0;
    std::string body;
    std::optional<std::string> error;
};

struct FetchOutcome
{
    int status = 0;
    std::string body;
    std::optional<std::string> error;
};

FetchOutcome net_fetch(const std::string& url)
{
    // Owned by the callbacks as well as by this function, so a callback that comes after the wait
    // was given up still writes to a live slot.
    auto slot = std::make_shared<FetchSlot>();
    spider::http::Request request{spider::http::Verb::get, url, common_headers_get()};
    request.timeout = net_state().timeout;
    request.send(
        [slot](spider::http::Response response) {
            slot->status = response.status;
            slot->body = std::move(response.body);
            slot->done.store(true, std::memory_order_release);
        },
        [slot](spider::http::Error error) {
            slot->error = error.what();
            slot->done.store(true, std::memory_order_release);
        });

    // The client ends every request by its deadline; the margin only
    // guards against a client that stopped under the wait. Each wait takes
    // the window's events, so the game stays answering meanwhile.
    const auto started = net_now();
    // With the default timeout this is 30 + 5 = 35 seconds.
    const auto give_up_after = request.timeout + net_wait_margin;
    while (!slot->done.load(std::memory_order_acquire))
    {
        if (net_since(started) > give_up_after)
        {
            drain_post_failures();
            // Status 0 with an error set has the same form as a transport error, so callers need
            // no separate case for it.
            return {0, {}, "Timed out: " + url};
        }
        await(10);
    }
    // Posts that failed before or during the wait are reported here, on the game thread.
    drain_post_failures();
    // Moving out of the slot is fine at this point, since the callback touches nothing after it
    // has set done.
    return {slot->status, std::move(slot->body), std::move(slot->error)};
}

// Reports a fetch that failed; `detail` names what was wrong with a reply
// that came.
void report_fetch_failure(const std::string& url, const FetchOutcome& outcome, const std::string& detail = "")
{
    txt(i18n::s.get("core.net.failed_to_receive"));
    if (outcome.error)
        log::warn(net_detail::log_safe(*outcome.error));
    else
        log::warn("net.get") << url << " " << outcome.status << " " << detail << net_detail::log_safe(outcome.body);
}

// A successful fetch's body as an array of objects holding every named
// member with its type; nothing when it is not one.
std::optional<json5::array_type> net_read_array(
    const std::string& body,
    std::initializer_list<std::pair<const char*, json5::value_type>> members)
{
    json5::value root;
    try
    {
        root = json5::parse(body);
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
    if (!root.is<json5::array_type>())
        return std::nullopt;
    // One bad element rejects the whole reply. Extra members are ignored, and an empty array
    // passes and comes back empty, which callers can tell from no value.
    for (const auto& element : root.get<json5::array_type>())
    {
        if (!element.is<json5::object_type>())
            return std::nullopt;
        const auto& object = element.get<json5::object_type>();
        for (const auto& [name, type] : members)
        {
            // net_int32() and net_string() read members without checking them again, so every
            // member they are asked for has to be named in the caller's list.
            const auto member = object.find(name);
            if (member == object.end() || member->second.get_type() != type)
                return std::nullopt;
        }
    }
    return std::move(root.get<json5::array_type>());
}

// The low 32 bits of a reply's integer.
std::int32_t net_int32(const json5::value& object, const char* name)
{
    const auto value = object.get<json5::object_type>().at(name).get<json5::integer_type>();
    // A reply's integer can be wider than 32 bits: 4294967301 becomes 5, and 4294967295 becomes
    // -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

const std::string& net_string(const json5::value& object, const char* name)
{
    // The reference points into `object` and lasts only as long as that does.
    return object.get<json5::object_type>().at(name).get<json5::string_type>();
}

bool net_vote_is_on()
{
    return g_config.net_enabled && config_get<bool>("core.net.is_alias_vote_enabled");
}

// Seeds the engine from `seed` widened with its sign, evaluates `f`, then
// reseeds the engine for the rest of the game.
template <typename F>
auto eval_with_random_seed(std::uint32_t seed, F f)
{
    // A hash from 0x80000000 up turns negative here; 0xFFFFFFFF seeds with -1.
    randomize(static_cast<std::int64_t>(static_cast<std::int32_t>(seed)));
    auto result = f();
    // Without this, the game's next random numbers would follow from the player's name.
    randomize();
    return result;
}

void send_chat(ChatKind kind, const std::string& text)
{
    const auto index = static_cast<std::size_t>(kind);
    auto& last = net_state().last_chat_sent_at[index];
    // A line that comes too early is dropped without a notice. The comparison is strict, so at
    // exactly 300 seconds a chat line is still held back.
    if (last && !(net_since(*last) > chat_sending_interval[index]))
        return;
    // The longer word is replaced first. It begins with the shorter one, and the other order would
    // leave its ending behind.
    const auto filtered = strutil::replace(strutil::replace(text, "fucking", "nyoro~n"), "fuck", "nyou talk funny");
    net_post(
        net_urls().chat,
        json5::object_type{
            {"kind", static_cast<std::int32_t>(kind)},
            {"message", filtered},
        });
    // Noted when the post is handed over, whatever comes of it, so a failed post uses up the
    // interval too.
    last = net_now();
}

// Whether a post of `kind` may go out at all (steps before the rate limit).
bool net_may_post(ChatKind kind)
{
    if (!g_config.net_enabled)
        return false;
    // Only this option value lets posts out. "disabled" also hides received lines of the kind, and
    // other values only receive.
    if (config_get<std::string>(net_kind_option[static_cast<std::size_t>(kind)]) != "send_receive")
        return false;
    // In wizard mode chat lines still go out, but deaths, wishes and news do not.
    return kind == ChatKind::chat || !debug_is_wizard();
}

} // namespace



std::string ChatData::as_log() const
{
    return message;
}

std::string ChatData::as_chat_history() const
{
    return created_at + message;
}



std::vector<ChatData> net_receive_chats(bool periodic)
{
    // Notices go out even when the feature was just switched off.
    drain_post_failures();
    if (!g_config.net_enabled)
        return {};
    auto& state = net_state();
    // The interval binds periodic calls only. The first one, with no fetch noted yet, goes
    // straight through.
    if (periodic && state.last_chat_received_at)
    {
        const auto minutes = config_get<int>("core.net.chat_receive_interval");
        if (net_since(*state.last_chat_received_at) < std::chrono::minutes{minutes})
            return {};
    }

    const auto& url = net_urls().chat;
    const auto outcome = net_fetch(url);
    // Noted before the outcome is looked at, so after a failed fetch the periodic calls wait the
    // full interval too.
    state.last_chat_received_at = net_now();
    if (outcome.error || !net_is_2xx(outcome.status))
    {
        report_fetch_failure(url, outcome);
        return {};
    }
    const auto lines = net_read_array(
        outcome.body,
        {
            {"id", json5::value_type::integer},
            {"kind", json5::value_type::integer},
            {"created_at", json5::value_type::string},
            {"message", json5::value_type::string},
        });
    if (!lines)
    {
        report_fetch_failure(url, outcome, "malformed reply: ");
        return {};
    }

    std::vector<ChatData> result;
    for (const auto& line : *lines)
    {
        const auto kind = net_int32(line, "kind");
        const auto id = net_int32(line, "id");
        // Periodic calls return only lines above the highest id so far. With the mark at 10, ids
        // 9, 11 and 12 give 11 and 12 and leave the mark at 12. The mark moves during the loop, so
        // this counts on rising ids within a reply. Other calls also return the older lines.
        if (id > state.last_received_chat_id)
            state.last_received_chat_id = id;
        else if (periodic)
            continue;
        // Comes after the id was noted, so a line of a disabled kind is not picked up by a later
        // periodic call. The range test guards the table index; a kind outside 0 to 3 has no
        // option and is kept.
        if (kind >= 0 && kind <= 3 && config_get<std::string>(net_kind_option[kind]) == "disabled")
            continue;
        result.push_back({id, static_cast<ChatKind>(kind), net_string(line, "created_at"), net_string(line, "message")});
    }
    return result;
}

std::vector<PollData> net_receive_polls()
{
    // An empty result can mean that voting is off, that the fetch failed or that there are no
    // candidates. Only a failure is reported to the player.
    if (!net_vote_is_on())
        return {};
    const auto& url = net_urls().poll;
    const auto outcome = net_fetch(url);
    if (outcome.error || !net_is_2xx(outcome.status))
    {
        report_fetch_failure(url, outcome);
        return {};
    }
    const auto candidates = net_read_array(
        outcome.body,
        {
            {"id", json5::value_type::integer},
            {"name", json5::value_type::string},
            {"vote_count", json5::value_type::integer},
        });
    if (!candidates)
    {
        report_fetch_failure(url, outcome, "malformed reply: ");
        return {};
    }
    std::vector<PollData> result;
    for (const auto& candidate : *candidates)
        result.push_back({net_int32(candidate, "id"), net_string(candidate, "name"), net_int32(candidate, "vote_count")});
    return result;
}

void net_send_chat(const std::string& message)
{
    // Checked before the names are built, because making a pseudonym reseeds the random engine.
    if (!net_may_post(ChatKind::chat))
        return;
    const auto alias = net_detail::get_pc_alias();
    const auto name = net_detail::get_pc_name();
    send_chat(ChatKind::chat, i18n::s.get("core.net.chat.sent_message", alias, name, message));
}

void net_send_death(const std::string& cause, const std::string& place, const std::string& last_words)
{
    if (!net_may_post(ChatKind::death))
        return;
    const auto alias = net_detail::get_pc_alias();
    const auto name = net_detail::get_pc_name();
    send_chat(ChatKind::death, i18n::s.get("core.net.death.sent_message", alias, name, cause, place, last_words));
}

void net_send_wish(const std::string& wish, const std::string& outcome)
{
    if (!net_may_post(ChatKind::wish))
        return;
    const auto alias = net_detail::get_pc_alias();
    const auto name = net_detail::get_pc_name();
    send_chat(ChatKind::wish, i18n::s.get("core.net.wish.sent_message", alias, name, wish, outcome));
}

void net_send_news(const std::string& news_id, const std::string& text)
{
    if (!net_may_post(ChatKind::news))
        return;
    const auto alias = net_detail::get_pc_alias();
    const auto name = net_detail::get_pc_name();
    const auto& date = game_data.date;
    // Month and day are not padded: the third day of the eighth month of year 517 reads "517/8/3".
    const auto when = std::to_string(date.year) + "/" + std::to_string(date.month) + "/" + std::to_string(date.day);
    // One key per news id: "fire", "bomb", "void" and "rovodez".
    const auto key = "core.net.news." + news_id;
    send_chat(ChatKind::news, i18n::s.get(key, when, alias, name, text));
}

void net_register_your_name()
{
    if (!net_vote_is_on())
        return;
    const auto alias = net_detail::get_pc_alias();
    const auto name = net_detail::get_pc_name();
    // Goes to the same URL the polls are fetched from. It passes neither the options per kind nor
    // a rate limit, only the check above.
    net_post(net_urls().poll, json5::object_type{{"name", alias + i18n::space_if_needed() + name}});
}

void net_send_vote(int poll_id)
{
    if (!net_vote_is_on())
        return;
    net_post(net_urls().vote, json5::object_type{{"poll", poll_id}});
}

bool net_can_send_chat_now()
{
    const auto& last = net_state().last_chat_sent_at[static_cast<std::size_t>(ChatKind::chat)];
    // The same strict comparison as in send_chat(), so a line let through here is not stopped by
    // the limit there. The options are not asked.
    return !last || net_since(*last) > chat_sending_interval[0];
}



namespace net_detail
{

void set_server_host(const std::string& host)
{
    // Replaces all three URLs together, for requests made from now on.
    net_urls() = net_urls_for(host);
}

const std::string& chat_url()
{
    return net_urls().chat;
}

const std::string& poll_url()
{
    return net_urls().poll;
}

const std::string& vote_url()
{
    return net_urls().vote;
}

void set_request_timeout(std::chrono::milliseconds timeout)
{
    net_state().timeout = timeout;
}

// Puts the rate limits, the chat id mark and the failure queue back to their starting values. The
// host and the request timeout stay as they were set.
void reset_state()
{
    auto& state = net_state();
    state.last_chat_sent_at = {};
    state.last_chat_received_at.reset();
    state.last_received_chat_id = -1;
    auto& queue = post_failures();
    std::lock_guard lock{queue.mutex};
    queue.failures.clear();
}

std::int32_t last_received_chat_id()
{
    return net_state().last_received_chat_id;
}

std::string get_pc_alias()
{
    const auto& alias = cdata.player().alias;
    if (!config_get<bool>("core.net.hide_your_alias"))
        return alias;
    // The seed is a hash of the real alias, so the same alias gets the same pseudonym each time
    // and other players can still follow who is speaking.
    return eval_with_random_seed(
        xxhash::xxhash32(alias, net_detail::pseudonym_seed), [] { return random_title(RandomTitleType::character); });
}

std::string get_pc_name()
{
    const auto& name = cdata.player().basename;
    if (!config_get<bool>("core.net.hide_your_name"))
        return name;
    return eval_with_random_seed(xxhash::xxhash32(name, net_detail::pseudonym_seed), [] { return random_name(); });
}

std::string json_body(const json5::value& body)
{
    // Compact: no whitespace at all, so every byte below 0x20 left in the
    // text lies inside a string.
    const auto text = json5::stringify(body);
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
    {
        // Without the unsigned cast, UTF-8 bytes from 0x80 up could be negative where char is
        // signed, and would be escaped as control bytes.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20)
        {
            static constexpr char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        }
        else
        {
            out += c;
        }
    }
    return out;
}

std::string log_safe(std::string_view text)
{
    bool cut = false;
    if (text.size() > net_log_cap)
    {
        // Bytes of the form 10xxxxxx continue a character. If the first byte to be cut is one, the
        // end moves back to that character's first byte and the whole character is dropped.
        auto end = net_log_cap;
        // Not inside a UTF-8 sequence.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        text = text.substr(0, end);
        cut = true;
    }
    std::string out;
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        // Newlines are escaped too, as \x0A, so a reply cannot break a log entry into several
        // lines. Each escaped byte takes four characters, so the result can be longer than the
        // cap.
        if (byte < 0x20 || byte == 0x7F)
        {
            static constexpr char hex[] = "0123456789ABCDEF";
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        }
        else
        {
            out += c;
        }
    }
    if (cut)
        out += "…";
    return out;
}

} // namespace net_detail

} // namespace quarn
