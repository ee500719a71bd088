#pragma once

#include <cstdint>

namespace quarn::snail
{

/// Frames presented to the window so far, by every renderer (the benchmarks
/// count the frames an operation draws with it).
std::uint64_t frames_presented() noexcept;

} // namespace quarn::snail
