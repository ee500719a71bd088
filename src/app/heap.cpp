#include "app/heap.hpp"

#include <malloc.h>

#include <cstddef>

namespace quarn::heap
{

namespace
{

// The largest block that the allocator still takes from the heap (its own
// ceiling for the threshold on 64-bit systems).
constexpr std::size_t largest_heap_block = 32u * 1024 * 1024;
// Freed space at the top of the heap is kept up to this much.
constexpr std::size_t kept_top = 256u * 1024 * 1024;

} // namespace

void prepare_for_pictures()
{
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(largest_heap_block));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kept_top));
}

} // namespace quarn::heap
