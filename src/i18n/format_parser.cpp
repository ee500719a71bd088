/*
 * Compiles a localised text in one pass by recursive descent, with a single position that moves
 * forward through it. The outer loop gathers literal text and handles doubled braces; at a single
 * '{' it calls parse_exp, which picks a sub-parser by the first character, and function calls come
 * back to parse_exp for their arguments. A sub-parser leaves the position just after what it
 * consumed, and its caller checks the delimiter that must follow. The first error ends the
 * compilation and travels up unchanged as the second half of a ParseResult.
 */
#include "i18n/format_parser.hpp"

#include <limits>

namespace quarn::lua::fmt
{

namespace
{

bool is_digit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

bool is_alpha(char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_ident_start(char c) noexcept
{
    return is_alpha(c) || c == '_';
}

bool is_ident_char(char c) noexcept
{
    return is_ident_start(c) || is_digit(c);
}

// Callers name T themselves, as it cannot be deduced from the message. Together with `ok` this
// keeps one rule: exactly one half of the pair is set, so whoever finds no error may dereference
// the value.
template <class T>
ParseResult<T> fail(std::string message)
{
    return {std::nullopt, std::move(message)};
}

template <class T>
ParseResult<T> ok(T value)
{
    return {std::move(value), std::nullopt};
}

/// The value of a run of decimal digits when it does not exceed `max`.
std::optional<std::uint64_t> digits_value(
    std::string_view digits,
    std::uint64_t max) noexcept
{
    std::uint64_t value = 0;
    for (char c : digits)
    {
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, so nothing overflows. With max 255, "256" arrives at value 25
        // and digit 6: (255 - 6) / 10 is 24, which 25 exceeds, so it is refused; for "255" the
        // bound is 25 and it passes. `max` must be at least 9, or the subtraction could wrap.
        if (value > (max - digit) / 10)
        {
            return std::nullopt;
        }
        value = value * 10 + digit;
    }
    return value;
}

} // namespace


// Serves the error messages, so that a character of several bytes is not cut in half: "é" (0xC3
// 0xA9) comes back as both bytes. The position must be before the end, since peek() does not check
// it.
std::string FormatParser::current_char() const
{
    const auto lead = static_cast<unsigned char>(peek());
    std::size_t length = 1;
    if (lead >= 0xF0 && lead < 0xF8)
        length = 4;
    else if (lead >= 0xE0)
        length = 3;
    else if (lead >= 0xC0)
        length = 2;
    if (length > 1)
    {
        // Only a complete, well-formed sequence is taken whole.
        if (_pos + length > _source.size())
        {
            length = 1;
        }
        else
        {
            for (std::size_t i = 1; i < length; ++i)
            {
                const auto c = static_cast<unsigned char>(_source[_pos + i]);
                if ((c & 0xC0) != 0x80)
                {
                    length = 1;
                    break;
                }
            }
        }
    }
    return std::string{_source.substr(_pos, length)};
}


// The result is a view into the source, so it stays valid while the position moves on. The first
// character has to be checked beforehand with is_ident_start, or a digit could begin a name.
std::string_view FormatParser::read_name()
{
    const auto start = _pos;
    while (!at_end() && is_ident_char(peek()))
    {
        ++_pos;
    }
    return _source.substr(start, _pos - start);
}


ParseResult<Pieces> FormatParser::parse()
{
    Pieces pieces;
    _pos = 0;
    std::size_t literal_start = 0;

    const auto literal_up_to = [&](std::size_t end) {
        return Piece{std::string{
            _source.substr(literal_start, end - literal_start)}};
    };

    // Going byte by byte works for UTF-8, because the bytes of a longer sequence are all 0x80 or
    // above and never equal a brace.
    while (!at_end())
    {
        const char c = peek();
        if (c == '{')
        {
            if (_pos + 1 == _source.size())
            {
                return fail<Pieces>("missing '}'");
            }
            if (_source[_pos + 1] == '{')
            {
                // Escaped brace: the literal keeps the first one.
                pieces.push_back(literal_up_to(_pos + 1));
                // Skips both braces and starts the next literal after them: "a{{b" becomes the two
                // pieces "a{" and "b".
                _pos += 2;
                literal_start = _pos;
                continue;
            }
            // Keeps empty literals out, as between the placeholders of "{$1}{$2}".
            if (_pos > literal_start)
            {
                pieces.push_back(literal_up_to(_pos));
            }
            ++_pos;
            auto [value, error] = parse_exp();
            if (error)
            {
                return fail<Pieces>(std::move(*error));
            }
            if (at_end() || peek() != '}')
            {
                return fail<Pieces>("missing '}'");
            }
            pieces.push_back(std::move(*value));
            ++_pos;
            literal_start = _pos;
        }
        else if (c == '}')
        {
            if (_pos + 1 < _source.size() && _source[_pos + 1] == '}')
            {
                pieces.push_back(literal_up_to(_pos + 1));
                _pos += 2;
                literal_start = _pos;
                continue;
            }
            return fail<Pieces>("missing '{'");
        }
        else
        {
            ++_pos;
        }
    }
    if (literal_start < _source.size())
    {
        pieces.push_back(literal_up_to(_source.size()));
    }
    return ok(std::move(pieces));
}


ParseResult<Piece> FormatParser::parse_exp()
{
    while (!at_end() && peek() == ' ')
    {
        ++_pos;
    }
    if (at_end())
    {
        return fail<Piece>("expect an expression, but got EOS");
    }
    const char c = peek();
    if (c == '"' || c == '\'')
    {
        return fail<Piece>(
            "string in string interpolation has not been implemented yet!");
    }
    if (c == '$')
    {
        return parse_arg_index();
    }
    if (is_digit(c))
    {
        return parse_int();
    }
    if (is_ident_start(c))
    {
        return parse_ident();
    }
    return fail<Piece>("invalid character: " + current_char());
}


ParseResult<Piece> FormatParser::parse_arg_index()
{
    ++_pos; // '$'
    if (at_end())
    {
        return fail<Piece>("expected argument index after '$', but got EOS");
    }
    if (!is_digit(peek()))
    {
        return fail<Piece>(
            "expected argument index after '$', but got '" + current_char() +
            "'");
    }
    const auto start = _pos;
    while (!at_end() && is_digit(peek()))
    {
        ++_pos;
    }
    const auto digits = _source.substr(start, _pos - start);
    // 255 is the largest value the uint8_t index can hold, so the cast below loses nothing.
    const auto value = digits_value(digits, 255);
    if (!value)
    {
        return fail<Piece>("integer out of range: " + std::string{digits});
    }
    return ok(Piece{ArgPiece{static_cast<std::uint8_t>(*value)}});
}


ParseResult<Piece> FormatParser::parse_int()
{
    const auto start = _pos;
    while (!at_end() && is_digit(peek()))
    {
        ++_pos;
    }
    const auto digits = _source.substr(start, _pos - start);
    // No sign is read, so the result runs from 0 to the largest int64_t.
    const auto value = digits_value(
        digits,
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
    if (!value)
    {
        return fail<Piece>("integer out of range: " + std::string{digits});
    }
    return ok(Piece{static_cast<std::int64_t>(*value)});
}


ParseResult<Piece> FormatParser::parse_ident()
{
    // The whole name is compared, so "trueish" goes on as the start of a call. The three constants
    // are tested first and therefore cannot start one themselves.
    const auto ident = read_name();
    if (ident == "true")
    {
        return ok(Piece{true});
    }
    if (ident == "false")
    {
        return ok(Piece{false});
    }
    if (ident == "nil")
    {
        return ok(Piece{NilPiece{}});
    }
    if (at_end())
    {
        // The enclosing construct reports its own end-of-text error.
        return ok(Piece{std::string{ident}});
    }
    return parse_func_call(ident);
}


ParseResult<Piece> FormatParser::parse_func_call(std::string_view ident)
{
    CallPiece call;
    if (!at_end() && peek() == '.')
    {
        ++_pos;
        if (at_end())
        {
            return fail<Piece>("expect an identifier after '.', but got EOS");
        }
        if (!is_ident_start(peek()))
        {
            return fail<Piece>(
                "expect an identifier after '.', but got '" + current_char() +
                "'");
        }
        call.ns = std::string{ident};
        call.name = std::string{read_name()};
    }
    else
    {
        call.ns = "core";
        call.name = std::string{ident};
    }

    if (at_end())
    {
        return fail<Piece>("expect '(', but got EOS");
    }
    if (peek() != '(')
    {
        return fail<Piece>("expected '(', but got '" + current_char() + "'");
    }
    ++_pos;

    // Tested before the increment, so 64 calls may be nested and the 65th is refused.
    if (_depth >= max_call_depth)
    {
        return fail<Piece>("function calls nested too deeply");
    }
    ++_depth;
    // Lowers the count on every return, errors included, so calls standing side by side do not add
    // up; only nesting counts.
    struct DepthGuard
    {
        int& depth;
        ~DepthGuard()
        {
            --depth;
        }
    } guard{_depth};

    while (true)
    {
        if (at_end())
        {
            return fail<Piece>("expected ')', but got EOS");
        }
        // Checked at the start of each round, so "f()" has no arguments and a comma right before
        // ')' is accepted.
        if (peek() == ')')
        {
            ++_pos;
            return ok(Piece{std::move(call)});
        }
        auto [value, error] = parse_exp();
        if (error)
        {
            return fail<Piece>(std::move(*error));
        }
        call.args.push_back(std::move(*value));
        if (at_end())
        {
            return fail<Piece>("expect ',' or ')', but got EOS");
        }
        // The comma is consumed here, but ')' is left for the next round, which ends the call.
        if (peek() == ',')
        {
            ++_pos;
        }
        else if (peek() != ')')
        {
            return fail<Piece>(
                "expected ',' or ')', but got '" + current_char() + "'");
        }
    }
}


ParseResult<Pieces> parse(std::string_view text)
{
    return FormatParser{text}.parse();
}

} // namespace quarn::lua::fmt
