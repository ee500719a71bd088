#pragma once

// How the game program sets up its memory allocator.

#include <cstddef>

namespace quarn::heap
{

/// The part of the main heap that `prepare_for_pictures` reserved and asked
/// huge pages for; empty when it did not.
struct Reservation
{
    void* begin = nullptr;
    std::size_t size = 0;
};

/// Once, at the start of the game program, before the window opens.
///
/// Pictures pass through buffers of several MiB on their way into textures
/// (decoded files, converted pixels, the renderer's own copies), and the
/// renderer compiles its shaders into many small blocks. By default each
/// large buffer is mapped afresh and unmapped when freed, so that every page
/// of the next one faults again and every unmapping interrupts the
/// renderer's threads on the other cores; and every 4 KiB page of the heap
/// faults on its first touch, which costs several microseconds on a virtual
/// machine. Here large buffers stay in the heap for the next picture, and
/// the first `reserved` bytes of heap growth are reserved at once and marked
/// for transparent huge pages, so that the heap faults once per 2 MiB. Where
/// the system gives no huge pages, only the reuse remains.
Reservation prepare_for_pictures(std::size_t reserved);

} // namespace quarn::heap
