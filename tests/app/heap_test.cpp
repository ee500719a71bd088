// The game program's heap set-up: the reserved range must be the heap's own
// free top, marked for huge pages, and must leave the heap usable.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/heap.hpp"

namespace
{

#if defined(__SANITIZE_ADDRESS__)
constexpr bool own_allocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool own_allocator = true;
#else
constexpr bool own_allocator = false;
#endif
#else
constexpr bool own_allocator = false;
#endif

struct Mapping
{
    std::uintptr_t begin = 0, end = 0;
    std::string name, flags;
};

// The mapping of this process that holds `address`, with its VmFlags.
Mapping mapping_of(const void* address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps{"/proc/self/smaps"};
    std::string line;
    Mapping current;
    bool found = false;
    while (std::getline(smaps, line))
    {
        std::uintptr_t begin = 0, end = 0;
        char dash = 0;
        std::istringstream in{line};
        if (in >> std::hex >> begin >> dash >> end && dash == '-')
        {
            if (found)
                break;
            std::string perms, offset, device, inode;
            in >> perms >> offset >> device >> inode;
            current = Mapping{begin, end, {}, {}};
            std::getline(in >> std::ws, current.name);
            found = begin <= at && at < end;
        }
        else if (found && line.rfind("VmFlags:", 0) == 0)
        {
            current.flags = line.substr(8);
        }
    }
    return found ? current : Mapping{};
}

} // namespace

TEST(HeapTest, TheReservationIsTheHeapsTopMarkedForHugePages)
{
    const auto reservation = quarn::heap::prepare_for_pictures(40u * 1024 * 1024);
    if (own_allocator)
    {
        // The sanitizer's allocator has no heap to reserve: nothing marked.
        EXPECT_EQ(reservation.size, 0u);
        EXPECT_EQ(reservation.begin, nullptr);
    }
    else
    {
        ASSERT_NE(reservation.size, 0u);
        EXPECT_GE(reservation.size, 38u * 1024 * 1024);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(reservation.begin) % (2u * 1024 * 1024), 0u);
        const auto first = mapping_of(reservation.begin);
        const auto last = mapping_of(static_cast<char*>(reservation.begin) + reservation.size - 1);
        EXPECT_EQ(first.name, "[heap]");
        EXPECT_EQ(last.name, "[heap]");
        // Marked, on a kernel that has transparent huge pages at all.
        if (std::ifstream{"/sys/kernel/mm/transparent_hugepage/enabled"})
        {
            EXPECT_NE(first.flags.find(" hg"), std::string::npos) << first.flags;
        }
    }

    // The heap serves large and small blocks as before.
    for (std::size_t size : {std::size_t{16}, std::size_t{5} << 20, std::size_t{24} << 20})
    {
        auto* block = static_cast<unsigned char*>(std::malloc(size));
        ASSERT_NE(block, nullptr);
        std::memset(block, 0xA5, size);
        EXPECT_EQ(block[size - 1], 0xA5);
        std::free(block);
    }
}
