#pragma once

#include <cstddef>
#include <string>

namespace quarn::snail::detail
{
// Bytes of the UTF-8 sequence that `lead` begins, by its lead byte alone:
// 0xC2-0xDF 2, 0xE0-0xEF 3, 0xF0-0xF7 4, 0xF8-0xFB 5, 0xFC-0xFD 6; an ASCII
// or stray byte 1.
inline std::size_t utf8_sequence_length(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF7)
        return 4;
    if (lead >= 0xF8 && lead <= 0xFB)
        return 5;
    if (lead >= 0xFC && lead <= 0xFD)
        return 6;
    return 1;
}

// Display columns of a character with this lead byte: 1 for one byte, else 2.
inline int utf8_columns(unsigned char lead)
{
    return utf8_sequence_length(lead) == 1 ? 1 : 2;
}
} // namespace quarn::snail::detail
