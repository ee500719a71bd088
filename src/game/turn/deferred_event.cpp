/*
 * Keeps one queue of three-integer events, first in, first out, and turns it into save bytes and
 * back. event_add appends, and event_start_proc runs and removes the front one. On loading, the
 * length is checked before a single event is decoded, and the live queue is replaced as the last
 * step; event_check stops after the length check.
 */
#include "game/turn/deferred_event.hpp"

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>

#include <boost/filesystem/path.hpp>

#include "game/state/variables.hpp"

namespace quarn
{

namespace
{

struct DeferredEvent
{
    int id = 0;
    int param1 = 0;
    int param2 = 0;
};

class DeferredEventQueue
{
public:
    std::deque<DeferredEvent> events;
};

DeferredEventQueue g_event_queue;

// The saved layout: 8 bytes of count, then 12 per event, three integers of 4 bytes. These sizes
// have to match what put_u64 and put_i32 write.
constexpr std::size_t count_size = 8;
constexpr std::size_t event_size = 12;

// Shifting out the lowest byte first fixes the order whatever the machine's own: 258 is written as
// 2, 1 and six zeros.
void put_u64(std::string& out, std::uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void put_i32(std::string& out, int value)
{
    // Going through unsigned keeps the bit pattern of negative values: -1 becomes four bytes of
    // 0xFF, which get_i32 turns back into -1.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

std::uint64_t get_u64(std::string_view in, std::size_t at)
{
    std::uint64_t value = 0;
    // Plain char may be signed. Without the cast to unsigned char, a byte of 0x80 or more could
    // spread its sign over the higher bits. The caller makes sure that eight bytes exist from
    // `at`.
    for (int i = 0; i < 8; ++i)
        value |= std::uint64_t{static_cast<unsigned char>(in[at + i])} << (8 * i);
    return value;
}

int get_i32(std::string_view in, std::size_t at)
{
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= std::uint32_t{static_cast<unsigned char>(in[at + i])} << (8 * i);
    return static_cast<int>(bits);
}

[[noreturn]] void fail(const boost::filesystem::path& file, const std::string& what)
{
    throw std::runtime_error{"Deferred events file " + file.string() + ": " + what};
}

} // namespace



void event_add(int id, int param1, int param2)
{
    g_event_queue.events.push_back({id, param1, param2});
}



bool event_has_pending_events()
{
    return !g_event_queue.events.empty();
}



int event_processing_event()
{
    if (g_event_queue.events.empty())
        return -1;
    return g_event_queue.events.front().id;
}



bool event_find(int id)
{
    for (const auto& event : g_event_queue.events)
    {
        if (event.id == id)
            return true;
    }
    return false;
}



TurnResult event_start_proc(DeferredEventRunner run)
{
    // The front event stays queued while it runs; events it adds go to the
    // back.
    const auto event = g_event_queue.events.front();
    // The handler must not empty the queue, as pop_front needs the front event to be there still.
    // If the handler throws, the event stays queued.
    run(event.id, event.param1, event.param2);
    g_event_queue.events.pop_front();
    // The request to leave the map is used once: it is cleared here so that the next event does
    // not inherit it.
    if (chatteleport == 1)
    {
        chatteleport = 0;
        return TurnResult::exit_map;
    }
    return TurnResult::turn_begin;
}



namespace
{

std::string queue_bytes()
{
    std::string bytes;
    bytes.reserve(count_size + event_size * g_event_queue.events.size());
    put_u64(bytes, g_event_queue.events.size());
    for (const auto& event : g_event_queue.events)
    {
        put_i32(bytes, event.id);
        put_i32(bytes, event.param1);
        put_i32(bytes, event.param2);
    }
    return bytes;
}

// The count of events the bytes hold, once they are checked.
std::size_t checked_count(std::string_view bytes, const boost::filesystem::path& file)
{
    if (bytes.size() < count_size)
        fail(file, "is shorter than its count");
    const auto count = get_u64(bytes, 0);
    // The division comes first because a huge count could overflow the product. For 33 bytes, 25 /
    // 12 allows a count of 2, but 8 + 24 = 32 differs from 33 and the bytes are refused.
    if (count > (bytes.size() - count_size) / event_size ||
        count_size + event_size * count != bytes.size())
    {
        fail(
            file,
            "holds " + std::to_string(bytes.size()) +
                " bytes, which does not match its count of " +
                std::to_string(count) + " events");
    }
    return static_cast<std::size_t>(count);
}

void read_queue(std::string_view bytes, const boost::filesystem::path& file)
{
    const auto count = checked_count(bytes, file);
    std::deque<DeferredEvent> events;
    for (std::size_t k = 0; k < count; ++k)
    {
        // Event 1 starts at byte 8 + 12 = 20, with its parameters at 24 and 28.
        const auto at = count_size + event_size * k;
        events.push_back(
            {get_i32(bytes, at), get_i32(bytes, at + 4), get_i32(bytes, at + 8)});
    }
    // Replaces the queue once everything is decoded, so a failure above leaves the old one whole.
    g_event_queue.events = std::move(events);
}

} // namespace



std::string event_bytes()
{
    return queue_bytes();
}

void event_read(const std::string& bytes, const boost::filesystem::path& file)
{
    read_queue(bytes, file);
}

void event_check(const std::string& bytes, const boost::filesystem::path& file)
{
    // The count is dropped; what matters here is the exception on a mismatch.
    checked_count(bytes, file);
}



void event_clear()
{
    g_event_queue.events.clear();
}

} // namespace quarn
