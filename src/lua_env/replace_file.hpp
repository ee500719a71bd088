#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/filesystem.hpp"

namespace quarn
{
namespace lua
{

/// Replaces the file at `target` with `content` as a whole: the text goes to
/// a temporary file in the same folder, which is renamed over the target
/// only once it was written completely. On failure the old file stays as it
/// was and std::runtime_error is thrown: `open_error` followed by the path
/// when the temporary file cannot be created, a message naming the path
/// when writing or renaming fails.
void replace_file(
    const lib::filesystem::path& target,
    std::string_view content,
    const std::string& open_error);

/// The same with the content in pieces, written one after another as one
/// text (a file made mostly of runs that lie ready in memory is so written
/// without first being copied together).
void replace_file(
    const lib::filesystem::path& target,
    std::span<const std::string_view> pieces,
    const std::string& open_error);

} // namespace lua
} // namespace quarn
