#include "app/heap.hpp"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace quarn::heap
{

namespace
{

// The largest block that the allocator still takes from the heap (its own
// ceiling for the threshold on 64-bit systems).
constexpr std::size_t largest_heap_block = 32u * 1024 * 1024;
// A block of the reservation, under that ceiling with room for the
// allocator's headers.
constexpr std::size_t reservation_block = 30u * 1024 * 1024;
// Freed space at the top of the heap is kept up to this much.
constexpr std::size_t kept_top = 256u * 1024 * 1024;
constexpr std::uintptr_t huge_page = 2u * 1024 * 1024;
constexpr std::size_t max_blocks = 16;

} // namespace

Reservation prepare_for_pictures(std::size_t reserved)
{
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(largest_heap_block));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kept_top));

    // Grows the heap by `reserved` bytes at once: blocks taken from its top
    // and given back, which leaves them as the heap's free top. Nothing is
    // written to them, so they cost no memory until used.
    const std::size_t count = std::min(max_blocks, (reserved + reservation_block - 1) / reservation_block);
    if (count == 0)
        return {};
    std::array<void*, max_blocks> blocks{};
    const auto* const heap_end_before = static_cast<char*>(sbrk(0));
    for (std::size_t i = 0; i < count; ++i)
        blocks[i] = std::malloc(reservation_block);
    const auto* const heap_end = static_cast<char*>(sbrk(0));
    // Only a heap that grew in one piece, with every block inside it, is
    // marked: were the heap to have moved elsewhere, the range below its end
    // would not be the blocks. The first block may begin in the free top
    // that the heap had before.
    bool in_one_piece = heap_end_before != reinterpret_cast<char*>(-1) && heap_end > heap_end_before;
    for (std::size_t i = 0; i < count && in_one_piece; ++i)
    {
        const auto* const block = static_cast<const char*>(blocks[i]);
        in_one_piece = block != nullptr && block + reservation_block > heap_end_before &&
            block + reservation_block <= heap_end && (i == 0 || block > static_cast<const char*>(blocks[i - 1]));
    }
    for (std::size_t i = count; i-- > 0;)
        std::free(blocks[i]);
    if (!in_one_piece)
        return {};

    const auto first = reinterpret_cast<std::uintptr_t>(blocks[0]);
    const auto begin = (first + huge_page - 1) & ~(huge_page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(heap_end) & ~(huge_page - 1);
    if (end <= begin)
        return {};
    if (madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE) != 0)
        return {};
    return {reinterpret_cast<void*>(begin), end - begin};
}

} // namespace quarn::heap
