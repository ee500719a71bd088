#pragma once

// The placeholder language of localised texts. A text such as
// "{$1} hits {core.him($2)}." is compiled once into a sequence of pieces
// (literal text, argument references, constants and calls of functions
// registered for texts); the localisation script evaluates the pieces each
// time the text is looked up.
//
// The compiler builds a plain C++ tree here; `to_lua` (i18n/format_lua.hpp)
// turns it into the Lua table that the localisation script reads.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace quarn::lua::fmt
{

/// `{$n}`: the lookup argument at position n (0 to 255).
struct ArgPiece
{
    std::uint8_t index = 0;

    bool operator==(const ArgPiece&) const = default;
};

/// `{nil}`: stands for the empty string.
struct NilPiece
{
    bool operator==(const NilPiece&) const = default;
};

struct Piece;

/// `{ns.name(a, b)}` or `{name(a, b)}` (namespace "core").
struct CallPiece
{
    std::string ns;
    std::string name;
    std::vector<Piece> args;

    bool operator==(const CallPiece&) const;
};

/// One piece of a compiled text: a literal (std::string), an argument, an
/// integer, a boolean, nil or a call.
struct Piece
{
    using Value = std::variant<
        std::string,
        ArgPiece,
        std::int64_t,
        bool,
        NilPiece,
        CallPiece>;

    Value value;

    bool operator==(const Piece&) const = default;
};

inline bool CallPiece::operator==(const CallPiece& other) const
{
    return ns == other.ns && name == other.name && args == other.args;
}

using Pieces = std::vector<Piece>;

/// A compiled value or the message of the first error.
template <class T>
using ParseResult = std::pair<std::optional<T>, std::optional<std::string>>;


/// Compiles one text; made for one compilation and dropped after it.
class FormatParser
{
public:
    /// Calls nested deeper than this are refused, so that a hostile locale
    /// text cannot exhaust the stack.
    static constexpr int max_call_depth = 64;

    explicit FormatParser(std::string_view source)
        : _source(source)
    {
    }

    /// The whole text.
    ParseResult<Pieces> parse();

    /// One expression at the current position (blanks before it skipped).
    ParseResult<Piece> parse_exp();

    /// `$` and the index; the position is at the dollar sign.
    ParseResult<Piece> parse_arg_index();

    /// A run of decimal digits; the position is at the first digit.
    ParseResult<Piece> parse_int();

    /// A name: a constant, a bare name at the end of the text, or the start
    /// of a call.
    ParseResult<Piece> parse_ident();

    /// The rest of a call after its first name.
    ParseResult<Piece> parse_func_call(std::string_view ident);

private:
    bool at_end() const noexcept
    {
        return _pos >= _source.size();
    }

    char peek() const noexcept
    {
        return _source[_pos];
    }

    /// The character at the current position as text: a whole UTF-8
    /// sequence when it starts one, else the single byte.
    std::string current_char() const;

    std::string_view read_name();

    std::string_view _source;
    std::size_t _pos = 0;
    int _depth = 0;
};


/// Compiles `text`: the pieces, or the error message.
ParseResult<Pieces> parse(std::string_view text);

} // namespace quarn::lua::fmt
