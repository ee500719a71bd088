// The game program's heap set-up: large blocks stay in the heap, which is
// not marked for huge pages.

#include <cstddef>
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

TEST(HeapTest, LargeBlocksComeFromTheHeapWithoutHugePages)
{
    quarn::heap::prepare_for_pictures();

    // The heap serves large and small blocks; a picture's buffer of several
    // MiB lies in the heap rather than in a mapping of its own, and the heap
    // asks for no huge pages, which would make whole 2 MiB pages resident.
    for (std::size_t size : {std::size_t{16}, std::size_t{5} << 20, std::size_t{24} << 20})
    {
        auto* block = static_cast<unsigned char*>(std::malloc(size));
        ASSERT_NE(block, nullptr);
        std::memset(block, 0xA5, size);
        EXPECT_EQ(block[size - 1], 0xA5);
        if (!own_allocator)
        {
            const auto mapping = mapping_of(block + size / 2);
            EXPECT_EQ(mapping.name, "[heap]") << size;
            EXPECT_EQ(mapping.flags.find(" hg"), std::string::npos) << mapping.flags;
        }
        std::free(block);
    }
}
