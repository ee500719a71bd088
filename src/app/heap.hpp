#pragma once

// How the game program sets up its memory allocator.

namespace quarn::heap
{

/// Once, at the start of the game program, before the window opens.
///
/// Pictures pass through buffers of several MiB on their way into textures
/// (decoded files, converted pixels, the renderer's own copies). By default
/// each large buffer is mapped afresh and unmapped when freed, so that every
/// page of the next one faults again and every unmapping interrupts the
/// renderer's threads on the other cores. Here large buffers stay in the
/// heap for the next picture, and the freed top of the heap is kept.
///
/// The heap is not marked for transparent huge pages: a huge page is
/// resident whole as soon as one byte of it is touched, which cost the
/// start-up about 11 MiB of peak resident memory and no measurable time.
void prepare_for_pictures();

} // namespace quarn::heap
