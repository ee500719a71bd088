#pragma once

// The community server module's inner parts, for its tests: the server's
// address, the deadline, the state of a run, the pseudonyms and the texts
// it writes. The module's clock and waits are the platform's
// (ui/platform.hpp), and its notices go to the message window.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace json5
{
class value;
}

namespace quarn::net_detail
{

// Points the three URLs at "https://" + host + "/v1/...". The program
// starts with the build's host, or that of QUARN_COMMUNITY_HOST when set.
void set_server_host(const std::string& host);
const std::string& chat_url();
const std::string& poll_url();
const std::string& vote_url();

// The deadline of every request.
void set_request_timeout(std::chrono::milliseconds timeout);
// Back to a fresh run: nothing sent or received yet, last id -1, no
// failure notice pending.
void reset_state();
std::int32_t last_received_chat_id();

// Seeds the hash behind the pseudonyms; fixed for every build, so that a
// player keeps the same pseudonym.
inline constexpr std::uint32_t pseudonym_seed = 0x5EED'C0DEu;

std::string get_pc_alias();
std::string get_pc_name();

// A request body: the compact JSON text of `body`, every control byte
// escaped.
std::string json_body(const json5::value& body);
// A server's text made fit for one log line: control bytes as \xNN, at most
// 1,024 bytes of it, then "…".
std::string log_safe(std::string_view text);

} // namespace quarn::net_detail
