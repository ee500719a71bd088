#include <algorithm>
#include <array>
#include <deque>
#include <charconv>
#include <cmath>
#include <cstring>
#include <istream>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "app/json5.hpp"



namespace json5
{

namespace detail
{

namespace
{

// Character classes, looked up by byte.
enum : std::uint8_t
{
    cc_digit = 1,
    cc_hex = 2,
    cc_identifier_start = 4,
    cc_identifier = 8,
    // Bytes that end the plain run of a double- or single-quoted string.
    cc_stop_double = 16,
    cc_stop_single = 32,
    cc_blank = 64,
    // Bytes that continue a decimal numeral past its integer digits.
    cc_numeral_more = 128,
};

constexpr std::array<std::uint8_t, 256> make_char_classes()
{
    std::array<std::uint8_t, 256> table{};
    for (int c = '0'; c <= '9'; ++c)
        table[c] |= cc_digit | cc_hex | cc_identifier;
    for (int c = 'a'; c <= 'z'; ++c)
        table[c] |= cc_identifier_start | cc_identifier;
    for (int c = 'A'; c <= 'Z'; ++c)
        table[c] |= cc_identifier_start | cc_identifier;
    for (int c = 'a'; c <= 'f'; ++c)
        table[c] |= cc_hex;
    for (int c = 'A'; c <= 'F'; ++c)
        table[c] |= cc_hex;
    for (int c : {'_', '$'})
        table[c] |= cc_identifier_start | cc_identifier;
    for (int c : {'\\', '\n', '\r'})
        table[c] |= cc_stop_double | cc_stop_single;
    table['"'] |= cc_stop_double;
    table['\''] |= cc_stop_single;
    for (int c : {' ', '\t', '\n', '\r'})
        table[c] |= cc_blank;
    for (int c : {'.', 'e', 'E', 'x', 'X'})
        table[c] |= cc_numeral_more;
    return table;
}

constexpr auto char_classes = make_char_classes();

bool has_class(char c, std::uint8_t cls)
{
    return (char_classes[static_cast<unsigned char>(c)] & cls) != 0;
}

bool is_digit(char c)
{
    return has_class(c, cc_digit);
}

bool is_hex_digit(char c)
{
    return has_class(c, cc_hex);
}

int hex_digit_value(char c)
{
    if (c <= '9')
        return c - '0';
    if (c <= 'F')
        return c - 'A' + 10;
    return c - 'a' + 10;
}



void append_utf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80)
    {
        out += static_cast<char>(cp);
    }
    else if (cp < 0x800)
    {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else if (cp <= 0xFFFF)
    {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}



// The first byte from @a p on that ends the plain run of a string quoted by
// @a quote: the quote, a backslash or a raw line break; @a end if none.
const char* find_string_stop(const char* p, const char* end, char quote)
{
#if defined(__SSE2__)
    // Sixteen bytes a step: string bodies are the bulk of most documents.
    const auto quotes = _mm_set1_epi8(quote);
    const auto backslashes = _mm_set1_epi8('\\');
    const auto line_feeds = _mm_set1_epi8('\n');
    const auto returns = _mm_set1_epi8('\r');
    while (end - p >= 16)
    {
        const auto bytes =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto stops = _mm_or_si128(
            _mm_or_si128(
                _mm_cmpeq_epi8(bytes, quotes),
                _mm_cmpeq_epi8(bytes, backslashes)),
            _mm_or_si128(
                _mm_cmpeq_epi8(bytes, line_feeds),
                _mm_cmpeq_epi8(bytes, returns)));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(stops));
        if (mask != 0)
            return p + __builtin_ctz(mask);
        p += 16;
    }
#endif
    const std::uint8_t stop = quote == '"' ? cc_stop_double : cc_stop_single;
    while (p != end && !has_class(*p, stop))
        ++p;
    return p;
}



// Lowercase hexadecimal, at least two digits.
std::string codepoint_to_hex_digit_string(std::uint32_t cp)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string reversed;
    do
    {
        reversed += digits[cp & 0xF];
        cp >>= 4;
    } while (cp != 0);
    if (reversed.size() < 2)
        reversed += '0';
    return {reversed.rbegin(), reversed.rend()};
}



std::string six_decimals(double d)
{
    // Enough for the 309 integer digits of the largest double.
    char buffer[400];
    const auto result = std::to_chars(
        buffer, buffer + sizeof(buffer), d, std::chars_format::fixed, 6);
    return {buffer, result.ptr};
}



// A numeral quoted in a message, cut short when it is long.
std::string numeral_for_message(const char* first, const char* last)
{
    constexpr std::ptrdiff_t max_length = 40;
    if (last - first <= max_length)
        return {first, last};
    return std::string{first, first + max_length} + "...";
}

} // namespace



enum class token_type
{
    eof,
    open_bracket,
    close_bracket,
    open_brace,
    close_brace,
    colon,
    comma,
    null,
    true_,
    false_,
    infinity,
    nan,
    integer,
    number,
    string,
    identifier,
};



struct token
{
    token_type type = token_type::eof;
    integer_type integer = 0;
    number_type number = 0;
    // The text of a string or an identifier. It points into the document
    // itself when the text is there as it stands, and into `decoded` when
    // escape sequences had to be decoded.
    std::string_view text;
    std::string decoded;
    bool is_decoded = false;


    std::string to_string() const
    {
        switch (type)
        {
        case token_type::eof: return "<EOF>";
        case token_type::open_bracket: return "'['";
        case token_type::close_bracket: return "']'";
        case token_type::open_brace: return "'{'";
        case token_type::close_brace: return "'}'";
        case token_type::colon: return "':'";
        case token_type::comma: return "','";
        case token_type::null: return "null";
        case token_type::true_: return "true";
        case token_type::false_: return "false";
        case token_type::infinity: return "Infinity";
        case token_type::nan: return "NaN";
        case token_type::integer: return std::to_string(integer);
        case token_type::number:
            if (std::isnan(number))
                return "NaN";
            if (std::isinf(number))
                return number > 0 ? "Infinity" : "-Infinity";
            return six_decimals(number);
        case token_type::string:
        case token_type::identifier: return std::string{text};
        }
        return "";
    }
};



class lexer
{
public:
    explicit lexer(std::string_view text)
        : _p(text.data())
        , _end(text.data() + text.size())
    {
    }


    void scan(token& t)
    {
        skip_whitespaces_and_comments();
        scan_internal(t);
    }


private:
    [[noreturn]] void invalid_char(std::string_view what) const
    {
        std::string message{"expected "};
        message += what;
        message += ", but actually got ";
        message += get_current_char_for_error_message();
        message += '.';
        throw syntax_error{message};
    }


    bool at_end() const
    {
        return _p == _end;
    }


    void skip_whitespaces_and_comments()
    {
        for (;;)
        {
            // A local cursor: the loop then keeps it in a register.
            const char* p = _p;
            while (p != _end && has_class(*p, cc_blank))
                ++p;
            _p = p;
            if (_p == _end || *_p != '/')
                return;

            ++_p;
            if (_p != _end && *_p == '/')
            {
                ++_p;
                while (_p != _end && *_p != '\n' && *_p != '\r')
                    ++_p;
                // The line break itself is a blank and goes with the loop.
            }
            else if (_p != _end && *_p == '*')
            {
                ++_p;
                for (;;)
                {
                    if (_p == _end)
                        invalid_char("'*/'");
                    if (*_p == '*' && _p + 1 != _end && _p[1] == '/')
                    {
                        _p += 2;
                        break;
                    }
                    ++_p;
                }
            }
            else
            {
                invalid_char("'//' or '/*'");
            }
        }
    }


    void scan_internal(token& t)
    {
        if (_p == _end)
        {
            t.type = token_type::eof;
            return;
        }

        switch (*_p)
        {
        case '[': ++_p; t.type = token_type::open_bracket; return;
        case ']': ++_p; t.type = token_type::close_bracket; return;
        case '{': ++_p; t.type = token_type::open_brace; return;
        case '}': ++_p; t.type = token_type::close_brace; return;
        case ':': ++_p; t.type = token_type::colon; return;
        case ',': ++_p; t.type = token_type::comma; return;
        case '"':
        case '\'': scan_string(t); return;
        default: scan_numeric_or_identifier(t); return;
        }
    }


    void scan_string(token& t)
    {
        const char quote = *_p++;
        t.type = token_type::string;

        // Most strings hold no escape sequence: their text is taken from
        // the document as it stands, without a copy.
        {
            const char* run = _p;
            _p = find_string_stop(_p, _end, quote);
            if (_p != _end && *_p == quote)
            {
                t.text = {run, static_cast<std::size_t>(_p - run)};
                t.is_decoded = false;
                ++_p;
                return;
            }
            t.decoded.assign(run, static_cast<std::size_t>(_p - run));
        }

        for (bool first = true;; first = false)
        {
            if (!first)
            {
                const char* run = _p;
                _p = find_string_stop(_p, _end, quote);
                t.decoded.append(run, static_cast<std::size_t>(_p - run));
            }

            if (_p == _end)
                invalid_char(quote == '"' ? "'\"'" : "'");

            const char c = *_p;
            if (c == quote)
            {
                ++_p;
                t.text = t.decoded;
                t.is_decoded = true;
                return;
            }
            if (c == '\\')
            {
                ++_p;
                scan_escape_sequence(t.decoded);
                continue;
            }
            if (c == '\r' && _p + 1 != _end && _p[1] == '\n')
            {
                throw syntax_error{
                    "raw line break cannot be included in string literals, "
                    "use '\\r\\n'"};
            }
            throw syntax_error{
                c == '\r'
                    ? "raw line break cannot be included in string literals, "
                      "use '\\r'"
                    : "raw line break cannot be included in string literals, "
                      "use '\\n'"};
        }
    }


    // After the backslash.
    void scan_escape_sequence(std::string& out)
    {
        if (_p == _end)
            invalid_char("escape sequence");

        const char c = *_p;
        switch (c)
        {
        case 'b': out += '\b'; ++_p; return;
        case 'f': out += '\f'; ++_p; return;
        case 'n': out += '\n'; ++_p; return;
        case 'r': out += '\r'; ++_p; return;
        case 't': out += '\t'; ++_p; return;
        case 'v': out += '\v'; ++_p; return;
        case '\n': ++_p; return;
        case '\r':
            ++_p;
            if (_p != _end && *_p == '\n')
                ++_p;
            return;
        case '0':
            if (_p + 1 != _end && is_digit(_p[1]))
                octal_error();
            ++_p;
            return;
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9': octal_error();
        case 'x': {
            ++_p;
            const auto cp = escape_sequence_codepoint(2);
            if (_p != _end && is_hex_digit(*_p))
            {
                throw syntax_error{
                    "Escape sequence prefixed by '\\x' must be followed by "
                    "only two hexadecimal digits, but got third one."};
            }
            append_utf8(out, cp);
            return;
        }
        case 'u': {
            ++_p;
            auto cp = scan_four_digit_codepoint();
            // A high surrogate pairs with a following \u escape that holds a
            // low surrogate. Anything else after it leaves the high
            // surrogate standing alone; the next escape is read on its own.
            while (cp >= 0xD800 && cp <= 0xDBFF && _p != _end && *_p == '\\')
            {
                ++_p;
                if (_p == _end || *_p != 'u')
                    invalid_char("second part of surrogate pair");
                ++_p;
                const auto low = scan_four_digit_codepoint();
                if (low >= 0xDC00 && low <= 0xDFFF)
                {
                    cp = ((cp - 0xD800) << 10) + (low - 0xDC00) + 0x10000;
                    break;
                }
                append_utf8(out, cp);
                cp = low;
            }
            append_utf8(out, cp);
            return;
        }
        default:
            // Any other character, quotes and the backslash included,
            // stands for itself.
            out += c;
            ++_p;
            return;
        }
    }


    [[noreturn]] static void octal_error()
    {
        throw syntax_error{
            "C-style octal character literal is not allowed except for "
            "'\\0'. Use prefix \\x or \\u"};
    }


    std::uint32_t scan_four_digit_codepoint()
    {
        const auto cp = escape_sequence_codepoint(4);
        if (_p != _end && is_hex_digit(*_p))
        {
            throw syntax_error{
                "Escape sequence prefixed by '\\u' must be followed by only "
                "four hexadecimal digits, but got fifth one."};
        }
        return cp;
    }


    std::uint32_t escape_sequence_codepoint(int digits)
    {
        std::uint32_t cp = 0;
        for (int i = 0; i < digits; ++i)
        {
            if (_p == _end || !is_hex_digit(*_p))
                invalid_char("hexadecimal digit (0-9, a-f or A-F)");
            cp = cp * 16 + static_cast<std::uint32_t>(hex_digit_value(*_p));
            ++_p;
        }
        return cp;
    }


    void scan_numeric_or_identifier(token& t)
    {
        bool has_sign = false;
        bool negative = false;
        if (*_p == '+')
        {
            has_sign = true;
            ++_p;
        }
        else if (*_p == '-')
        {
            has_sign = true;
            negative = true;
            ++_p;
        }
        // The numeral's text for the conversion: the minus sign stays.
        const char* const numeral = negative ? _p - 1 : _p;

        if (_p != _end)
        {
            const char c = *_p;
            if (is_digit(c) && c != '0')
            {
                // A short decimal integer, the commonest numeral, is read
                // here; anything longer or with more to it goes on below.
                const char* p = _p;
                std::uint64_t magnitude = 0;
                while (p != _end && p - _p < 18 && is_digit(*p))
                {
                    magnitude = magnitude * 10 + static_cast<unsigned>(*p - '0');
                    ++p;
                }
                if (p == _end || !has_class(*p, cc_digit | cc_numeral_more))
                {
                    _p = p;
                    t.type = token_type::integer;
                    const auto i = static_cast<integer_type>(magnitude);
                    t.integer = negative ? -i : i;
                    return;
                }
            }
            if (is_digit(c) || c == '.')
            {
                scan_numeral(t, numeral, negative);
                return;
            }
            if (has_class(c, cc_identifier_start))
            {
                scan_identifier(t, has_sign, negative);
                return;
            }
        }
        throw syntax_error{
            "invalid character, " + get_current_char_for_error_message()};
    }


    void scan_numeral(token& t, const char* numeral, bool negative)
    {
        if (*_p == '0' && _p + 1 != _end && (_p[1] == 'x' || _p[1] == 'X'))
        {
            _p += 2;
            const char* digits = _p;
            while (_p != _end && is_hex_digit(*_p))
                ++_p;
            if (digits == _p)
                invalid_char("hexadecimal digit (0-9, a-f or A-F)");

            std::uint64_t magnitude = 0;
            const auto result = std::from_chars(digits, _p, magnitude, 16);
            constexpr auto max = static_cast<std::uint64_t>(
                std::numeric_limits<integer_type>::max());
            if (result.ec != std::errc{} || magnitude > max + (negative ? 1 : 0))
                out_of_range("integer", numeral);

            t.type = token_type::integer;
            t.integer = negative
                ? static_cast<integer_type>(~magnitude + 1)
                : static_cast<integer_type>(magnitude);
            return;
        }

        bool is_number = false;
        const char* digits = _p;
        // Up to 18 digits cannot overflow: their value is gathered on the
        // way, and an integer needs no second pass.
        std::uint64_t magnitude = 0;
        {
            const char* p = _p;
            while (p != _end && is_digit(*p))
            {
                magnitude = magnitude * 10 + static_cast<unsigned>(*p - '0');
                ++p;
            }
            _p = p;
        }
        bool any_digit = digits != _p;
        if (_p != _end && *_p == '.')
        {
            is_number = true;
            ++_p;
            const char* fraction = _p;
            while (_p != _end && is_digit(*_p))
                ++_p;
            any_digit = any_digit || fraction != _p;
            if (!any_digit)
                invalid_char("any digit");
        }
        if (_p != _end && (*_p == 'e' || *_p == 'E'))
        {
            is_number = true;
            consume_exponent();
        }

        if (!is_number)
        {
            t.type = token_type::integer;
            if (_p - digits <= 18)
            {
                const auto i = static_cast<integer_type>(magnitude);
                t.integer = negative ? -i : i;
                return;
            }
            const auto result = std::from_chars(numeral, _p, t.integer);
            if (result.ec != std::errc{})
                out_of_range("integer", numeral);
            return;
        }

        t.type = token_type::number;
        const auto result = std::from_chars(numeral, _p, t.number);
        if (result.ec == std::errc{})
            return;
        // Beyond the double range: a magnitude that a long double still
        // holds becomes an infinity (or zero), anything beyond that fails.
        long double wide = 0;
        const auto wide_result = std::from_chars(numeral, _p, wide);
        if (wide_result.ec != std::errc{})
            out_of_range("number", numeral);
        t.number = static_cast<number_type>(wide);
    }


    [[noreturn]] void out_of_range(const char* kind, const char* numeral) const
    {
        throw syntax_error{
            std::string{kind} + " out of range: " +
            numeral_for_message(numeral, _p)};
    }


    // At the e or E.
    void consume_exponent()
    {
        ++_p;
        if (_p == _end)
            invalid_char("digit");
        if (*_p == '+' || *_p == '-')
            ++_p;
        if (_p == _end || !is_digit(*_p))
            invalid_char("any digit");
        while (_p != _end && is_digit(*_p))
            ++_p;
    }


    void scan_identifier(token& t, bool has_sign, bool negative)
    {
        const char* start = _p;
        while (_p != _end && has_class(*_p, cc_identifier))
            ++_p;
        const std::string_view id{start, static_cast<std::size_t>(_p - start)};

        if (!has_sign)
        {
            if (id == "null")
            {
                t.type = token_type::null;
                return;
            }
            if (id == "true")
            {
                t.type = token_type::true_;
                return;
            }
            if (id == "false")
            {
                t.type = token_type::false_;
                return;
            }
            if (id == "Infinity")
            {
                t.type = token_type::infinity;
                return;
            }
            if (id == "NaN")
            {
                t.type = token_type::nan;
                return;
            }
        }
        else
        {
            if (id == "Infinity")
            {
                t.type = token_type::number;
                t.number = negative ? -std::numeric_limits<double>::infinity()
                                    : std::numeric_limits<double>::infinity();
                return;
            }
            if (id == "NaN")
            {
                t.type = token_type::number;
                t.number = std::numeric_limits<double>::quiet_NaN();
                return;
            }
            if (id == "null" || id == "true" || id == "false")
            {
                throw syntax_error{
                    "expected any number, but actually got '" +
                    std::string{id} + "'"};
            }
        }
        t.type = token_type::identifier;
        t.text = id;
        t.is_decoded = false;
    }


    std::string get_current_char_for_error_message() const
    {
        if (_p == _end)
            return "<EOF>";

        const auto lead = static_cast<unsigned char>(*_p);
        int length;
        if (lead < 0x80)
            length = 1;
        else if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF)
            length = 3;
        else if (lead >= 0xF0 && lead <= 0xF7)
            length = 4;
        else
            // F8 to FD announce sequences that UTF-8 no longer has; 80 to
            // C1, FE and FF start none at all.
            return "<Invalid UTF-8>";
        if (_end - _p < length)
            return "<Invalid UTF-8>";

        if (length == 1)
        {
            switch (lead)
            {
            case 0: return "<NUL>";
            case '\b': return "'\\b'";
            case '\t': return "'\\t'";
            case '\n': return "'\\n'";
            case '\v': return "'\\v'";
            case '\f': return "'\\f'";
            case '\r': return "'\\r'";
            case '"': return "\"";
            case '\'': return "'";
            case '\\': return "'\\'";
            default: break;
            }
            if (lead < 32)
                return "'U+'" + codepoint_to_hex_digit_string(lead);
            return std::string{'\''} + static_cast<char>(lead) + '\'';
        }

        static constexpr unsigned char lead_mask[] = {0, 0, 0x1F, 0x0F, 0x07};
        std::uint32_t cp = lead & lead_mask[length];
        for (int i = 1; i < length; ++i)
            cp = (cp << 6) | (static_cast<unsigned char>(_p[i]) & 0x3F);
        return "'U+'" + codepoint_to_hex_digit_string(cp);
    }


    const char* _p;
    const char* const _end;
};



// One token of lookahead: when a token is handed out, the one after it has
// been scanned already. A handed-out token stays valid until the next get.
class token_stream
{
public:
    explicit token_stream(lexer& lexer)
        : _lexer(lexer)
    {
        _lexer.scan(_slots[_ahead]);
    }


    token& get()
    {
        const auto current = _ahead;
        _ahead ^= 1;
        _lexer.scan(_slots[_ahead]);
        return _slots[current];
    }


private:
    lexer& _lexer;
    token _slots[2];
    int _ahead = 0;
};



class parser
{
public:
    explicit parser(token_stream& tokens)
        : _tokens(tokens)
    {
    }


    value parse()
    {
        value result;
        parse_value(_tokens.get(), result);
        // The token after the value has been scanned, so a lexical error
        // there fails the parse; whatever follows it is not looked at.
        return result;
    }


private:
    [[noreturn]] static void parse_error(std::string_view what, const token& t)
    {
        std::string message{"expect "};
        message += what;
        message += ", but actually ";
        message += t.to_string();
        throw syntax_error{message};
    }


    void parse_value(token& t, value& out)
    {
        switch (t.type)
        {
        case token_type::open_bracket: parse_array(out); return;
        case token_type::open_brace: parse_object(out); return;
        default:
            emplace_scalar(t, [&](auto&& payload) {
                out = value{std::forward<decltype(payload)>(payload)};
            });
            return;
        }
    }


    // Hands the payload of a value that is not an array or object to
    // `emplace`, which builds the value where it is to stay (no value is
    // made only to be moved).
    template <typename Emplace>
    static void emplace_scalar(token& t, Emplace&& emplace)
    {
        switch (t.type)
        {
        case token_type::null: emplace(nullptr); return;
        case token_type::true_: emplace(true); return;
        case token_type::false_: emplace(false); return;
        case token_type::integer: emplace(t.integer); return;
        case token_type::number: emplace(t.number); return;
        case token_type::string:
            if (t.is_decoded)
                emplace(std::move(t.decoded));
            else
                emplace(t.text);
            return;
        case token_type::infinity:
            emplace(std::numeric_limits<double>::infinity());
            return;
        case token_type::nan:
            emplace(std::numeric_limits<double>::quiet_NaN());
            return;
        default: parse_error("any JSON5 value", t);
        }
    }


    void enter()
    {
        if (++_depth > max_nesting_depth)
        {
            throw syntax_error{
                "nesting is too deep: more than " +
                std::to_string(max_nesting_depth) +
                " levels of arrays and objects"};
        }
    }


    void parse_array(value& out)
    {
        enter();
        // The elements gather in a buffer kept for this depth and reused by
        // every array at it, then move into an array of their exact count:
        // one allocation per array in place of one per doubling.
        while (_scratch.size() < _depth)
            _scratch.emplace_back();
        auto& elements = _scratch[_depth - 1];
        const auto first_element = elements.size();
        for (;;)
        {
            auto& t = _tokens.get();
            if (t.type == token_type::eof)
                parse_error("any JSON5 value or ']'", t);
            if (t.type == token_type::close_bracket)
                break;
            if (t.type == token_type::open_bracket || t.type == token_type::open_brace)
            {
                elements.emplace_back();
                parse_value(t, elements.back());
            }
            else
            {
                emplace_scalar(t, [&](auto&& payload) {
                    elements.emplace_back(std::forward<decltype(payload)>(payload));
                });
            }

            const auto& delimiter = _tokens.get();
            if (delimiter.type == token_type::close_bracket)
                break;
            if (delimiter.type != token_type::comma)
                parse_error("']' or ','", delimiter);
        }
        const auto begin = elements.begin() +
            static_cast<std::ptrdiff_t>(first_element);
        out = array_type(
            std::make_move_iterator(begin),
            std::make_move_iterator(elements.end()));
        elements.erase(begin, elements.end());
        --_depth;
    }


    void parse_object(value& out)
    {
        enter();
        // The members gather in a buffer kept for this depth (as the
        // elements of arrays do), then go into the map in key order, laid
        // out in its block as they stand.
        while (_object_scratch.size() < _depth)
            _object_scratch.emplace_back();
        auto& buffer = _object_scratch[_depth - 1];
        auto& members = buffer.members;
        const auto first_member = members.size();
        for (;;)
        {
            auto& t = _tokens.get();
            if (t.type == token_type::eof)
                parse_error("any JSON5 value or '}'", t);
            if (t.type == token_type::close_brace)
                break;
            // The key goes straight from the token into its member.
            auto& m = members.emplace_back();
            parse_key(t, m.first);

            const auto& colon = _tokens.get();
            if (colon.type != token_type::colon)
                parse_error("':'", colon);

            auto& first = _tokens.get();
            if (first.type == token_type::open_bracket || first.type == token_type::open_brace)
            {
                parse_value(first, m.second);
            }
            else
            {
                emplace_scalar(first, [&](auto&& payload) {
                    m.second = value{std::forward<decltype(payload)>(payload)};
                });
            }

            const auto& delimiter = _tokens.get();
            if (delimiter.type == token_type::close_brace)
                break;
            if (delimiter.type != token_type::comma)
                parse_error("'}' or ','", delimiter);
        }
        out = object_type{};
        insert_in_key_order(buffer, first_member, out.get<object_type>());
        --_depth;
    }


    using member = std::pair<std::string, value>;

    // The members being read at one depth, and the keys of the last object
    // completed there with the order they went into its map: the objects of
    // an array mostly share their keys, and then share that order too.
    struct object_buffer
    {
        std::vector<member> members;
        std::vector<std::string> last_keys;
        // Offsets into last_keys, in key order, a repeated key left out.
        std::vector<std::uint32_t> last_order;

        void clear()
        {
            members.clear();
            last_keys.clear();
            last_order.clear();
        }

        std::size_t capacity() const
        {
            return members.capacity();
        }

        void swap(object_buffer& other) noexcept
        {
            members.swap(other.members);
            last_keys.swap(other.last_keys);
            last_order.swap(other.last_order);
        }
    };


    // The order of std::less<std::string>, without a library call for the
    // few bytes that keys mostly differ in.
    static bool key_less(const std::string& a, const std::string& b)
    {
        const auto n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i)
        {
            if (a[i] != b[i])
            {
                return static_cast<unsigned char>(a[i]) <
                    static_cast<unsigned char>(b[i]);
            }
        }
        return a.size() < b.size();
    }


    static bool same_key(const std::string& a, const std::string& b)
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
        {
            if (a[i] != b[i])
                return false;
        }
        return true;
    }


    // Moves buffer.members[first...] into @a out in key order and empties
    // that part of the buffer. Of members with the same key the first read
    // is kept and the later ones are dropped.
    static void insert_in_key_order(
        object_buffer& buffer,
        std::size_t first,
        object_type& out)
    {
        auto& members = buffer.members;
        const auto count = members.size() - first;
        const auto* const read = members.data() + first;

        bool same_keys = buffer.last_keys.size() == count;
        for (std::size_t i = 0; same_keys && i < count; ++i)
            same_keys = same_key(read[i].first, buffer.last_keys[i]);
        if (!same_keys)
            order_keys(buffer, first);

        // The order is known, so the members go into the map's block as
        // they stand, without a comparison.
        object_type::sequence_type sequence;
        sequence.reserve(buffer.last_order.size());
        for (const auto offset : buffer.last_order)
        {
            auto& m = members[first + offset];
            sequence.emplace_back(std::move(m.first), std::move(m.second));
        }
        out.adopt_sequence(
            boost::container::ordered_unique_range, std::move(sequence));
        members.erase(
            members.begin() + static_cast<std::ptrdiff_t>(first),
            members.end());
    }


    // Notes the keys of buffer.members[first...] and their order.
    static void order_keys(object_buffer& buffer, std::size_t first)
    {
        const auto* const read = buffer.members.data() + first;
        const auto count = buffer.members.size() - first;
        auto& keys = buffer.last_keys;
        keys.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            keys[i] = read[i].first;

        auto& order = buffer.last_order;
        order.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            order[i] = static_cast<std::uint32_t>(i);
        const auto less = [&](std::uint32_t a, std::uint32_t b) {
            return key_less(keys[a], keys[b]);
        };
        if (count <= 24)
        {
            // Stable insertion sort: an object's few keys often come
            // nearly sorted.
            for (std::size_t i = 1; i < count; ++i)
            {
                const auto moving = order[i];
                auto j = i;
                while (j > 0 && less(moving, order[j - 1]))
                {
                    order[j] = order[j - 1];
                    --j;
                }
                order[j] = moving;
            }
        }
        else
        {
            std::stable_sort(order.begin(), order.end(), less);
        }
        // Of equal keys, now side by side, the first read stays.
        const auto kept = std::unique(
            order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
                return same_key(keys[a], keys[b]);
            });
        order.erase(kept, order.end());
    }


    static void parse_key(token& t, std::string& key)
    {
        switch (t.type)
        {
        case token_type::string:
        case token_type::identifier:
            if (t.is_decoded)
                key.swap(t.decoded);
            else
                key.assign(t.text);
            return;
        case token_type::null: key = "null"; return;
        case token_type::true_: key = "true"; return;
        case token_type::false_: key = "false"; return;
        case token_type::infinity: key = "Infinity"; return;
        case token_type::nan: key = "NaN"; return;
        default: parse_error("string or identifier", t);
        }
    }


    // One element buffer per nesting depth (see parse_array); a deque, so
    // that a deeper level added keeps the outer levels where they are. The
    // buffers outlive the parse on their thread: the next parse finds them
    // grown already, and then allocates nothing but its own values.
    static std::deque<array_type>& thread_scratch()
    {
        thread_local std::deque<array_type> scratch;
        return scratch;
    }

    static std::deque<object_buffer>& thread_object_scratch()
    {
        thread_local std::deque<object_buffer> scratch;
        return scratch;
    }

    // Empties the buffers (a failed parse leaves elements behind) and
    // lets go of any grown beyond a size worth keeping.
    template <typename Buffer>
    static Buffer& fresh(Buffer& buffers)
    {
        constexpr std::size_t kept_elements = 1 << 16;
        for (auto& elements : buffers)
        {
            elements.clear();
            if (elements.capacity() > kept_elements)
            {
                std::remove_reference_t<decltype(elements)> none;
                elements.swap(none);
            }
        }
        return buffers;
    }

    token_stream& _tokens;
    std::size_t _depth = 0;
    std::deque<array_type>& _scratch = fresh(thread_scratch());
    std::deque<object_buffer>& _object_scratch =
        fresh(thread_object_scratch());
};

} // namespace detail



value parse(std::string_view text)
{
    detail::lexer lexer{text};
    detail::token_stream tokens{lexer};
    return detail::parser{tokens}.parse();
}

} // namespace json5



namespace json5util
{

either::either<std::string, json5::value> parse_stream(std::istream& in)
{
    using result_type = either::either<std::string, json5::value>;

    if (in.fail())
        return result_type::left_of("failed to open file");

    std::string text;
    char buffer[64 * 1024];
    while (in.read(buffer, sizeof(buffer)) || in.gcount() > 0)
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    // A read that broke off must not pass for a complete, shorter text.
    if (in.bad())
        return result_type::left_of("failed to read file");

    try
    {
        return result_type::right_of(json5::parse(text));
    }
    catch (const json5::syntax_error& e)
    {
        return result_type::left_of(e.what());
    }
}

} // namespace json5util
