#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Small functions on UTF-8 text held in byte strings. Where text is measured
// in display columns, an ASCII byte is one column and any other character,
// judged by its first byte alone, two.
namespace strutil
{

// Every occurrence of `pattern` replaced by `with`; the inserted text is not
// searched again. An empty pattern leaves the text as it is.
std::string replace(
    const std::string& str,
    const std::string& pattern,
    const std::string& with);

// `pattern` erased, each search from the start, until it no longer occurs
// (text that comes together after an erasure is searched again). An empty
// pattern leaves the text as it is.
std::string remove_str(const std::string& str, const std::string& pattern);

// The pieces between the delimiters; empty pieces are kept, so n delimiters
// give n + 1 pieces.
std::vector<std::string> split(const std::string& str, const char& delimiter);

// The lines of `str`, cut at "\n" (a "\r" before it stays); a final "\n"
// makes no empty last line and an empty text gives no lines.
std::vector<std::string> split_lines(const std::string& str);

// The text before and after the first occurrence of `separator`. Throws
// std::runtime_error when it does not occur.
std::pair<std::string, std::string> split_on_string(
    const std::string& str,
    const std::string& separator);

// The first occurrence of `pattern`: its byte offset and the display columns
// of the text before it; (-1, -1) when it does not occur.
std::pair<std::int64_t, std::int64_t> find_widthwise(
    std::string str,
    std::string pattern);

// Rewrites `text` as lines of `width` columns (one more when the last
// character is two columns wide), each ended by "\n". Returns the number of
// lines.
std::size_t wrap_text(std::string& text, std::size_t width);

} // namespace strutil
