/*
 * Turns a tree of values into JSON5 text, appended piece by piece to a single string. Printing
 * starts in stringify, which hands the root to _write; that picks a writer by kind, and the
 * container writers call _write again for their children. The nesting depth is the one thing that
 * changes in a printer: the laid-out container writers raise it around their children and lower it
 * before the closing bracket. Fractional numbers are run through the library's own parse before
 * they are accepted, so what is printed depends on what the reader takes.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/json5.hpp"



namespace json5
{

namespace detail
{

namespace
{

// Compares the bits, not the values, so -0.0 and 0.0 count as different and the sign of zero is
// kept.
bool reads_back_as(const char* first, const char* last, double d)
{
    try
    {
        const auto v = parse(std::string_view{
            first, static_cast<std::size_t>(last - first)});
        // Text without a point or exponent reads as an integer; get would then throw
        // invalid_type_error, which the handler below does not catch.
        if (!v.is_number())
            return false;
        const auto read = v.get<number_type>();
        return std::memcmp(&read, &d, sizeof(d)) == 0;
    }
    catch (const syntax_error&)
    {
        return false;
    }
}



// Six decimals in fixed notation where that reads back to the same double;
// otherwise the shortest text that does, so that no number is lost.
void write_number(double d, std::string& out)
{
    // to_chars would spell these "nan" and "inf", which the reader takes for plain identifiers and
    // rejects as values.
    if (std::isnan(d))
    {
        out += "NaN";
        return;
    }
    if (std::isinf(d))
    {
        out += d > 0 ? "Infinity" : "-Infinity";
        return;
    }

    // Enough for the 309 integer digits of the largest double.
    char buffer[400];
    // The six decimals are written even for whole numbers: 3.0 becomes "3.000000" and so stays a
    // number when read, not an integer. 0.1 passes as "0.100000", while 1e-7 gives "0.000000",
    // reads back as zero and goes on to the shortest form, "1e-07".
    auto result = std::to_chars(
        buffer, buffer + sizeof(buffer), d, std::chars_format::fixed, 6);
    if (reads_back_as(buffer, result.ptr, d))
    {
        out.append(buffer, result.ptr);
        return;
    }

    // Only fractions with more than six decimals get here, so the shortest
    // form holds a point or an exponent and reads back as a number.
    result = std::to_chars(buffer, buffer + sizeof(buffer), d);
    if (!reads_back_as(buffer, result.ptr, d))
    {
        // Seventeen significant digits always survive the reader's
        // conversion.
        result = std::to_chars(
            buffer,
            buffer + sizeof(buffer),
            d,
            std::chars_format::scientific,
            16);
    }
    out.append(buffer, result.ptr);
}



void write_integer(integer_type i, std::string& out)
{
    // The longest text is that of the smallest 64-bit integer, 20 characters with its sign.
    // to_chars adds no terminator, so the end comes from the result.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), i);
    out.append(buffer, result.ptr);
}



// Copies unescaped stretches in one go: for a"b it appends a, then the escaped quote, then b. The
// four escaped characters are the very ones at which the reader stops in a double-quoted string; a
// character added to one side must be added to the other.
void write_quoted(const std::string& s, std::string& out)
{
    out += '"';
    const char* run = s.data();
    const char* const end = s.data() + s.size();
    for (const char* p = run; p != end; ++p)
    {
        const char* escape;
        switch (*p)
        {
        case '\\': escape = "\\\\"; break;
        case '"': escape = "\\\""; break;
        case '\n': escape = "\\n"; break;
        case '\r': escape = "\\r"; break;
        // Continues the for loop, so the run grows and nothing is appended yet.
        default: continue;
        }
        out.append(run, p);
        out += escape;
        run = p + 1;
    }
    out.append(run, end);
    out += '"';
}



// Accepts the same ASCII characters as the reader's identifier classes. Words such as null or NaN
// pass too, which is fine for keys, since the reader takes them as key names. An empty key fails
// and is written as "".
bool is_identifier(const std::string& key)
{
    const auto identifier_start = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
            c == '$';
    };
    if (key.empty() || !identifier_start(key.front()))
        return false;
    return std::all_of(key.begin() + 1, key.end(), [&](char c) {
        return identifier_start(c) || (c >= '0' && c <= '9');
    });
}

} // namespace



std::string pretty_printer::stringify(const value& v)
{
    const auto start_depth = _depth;
    std::string out;
    try
    {
        _write(v, out);
    }
    catch (...)
    {
        // The container writers lower the depth only on normal return, so an exception from inside
        // them would leave it raised.
        _depth = start_depth;
        throw;
    }
    return out;
}



std::string pretty_printer::quote(const std::string& s)
{
    std::string out;
    write_quoted(s, out);
    return out;
}



void pretty_printer::_write(const value& v, std::string& out)
{
    switch (v.get_type())
    {
    case value_type::null: out += "null"; return;
    case value_type::boolean:
        out += v.get<boolean_type>() ? "true" : "false";
        return;
    case value_type::integer: write_integer(v.get<integer_type>(), out); return;
    case value_type::number: write_number(v.get<number_type>(), out); return;
    case value_type::string: write_quoted(v.get<string_type>(), out); return;
    case value_type::array:
        if (_options.prettify)
            array_prettified(v.get<array_type>(), out);
        else
            array(v.get<array_type>(), out);
        return;
    case value_type::object:
        if (_options.prettify)
            object_prettified(v.get<object_type>(), out);
        else
            object(v.get<object_type>(), out);
        return;
    }
}



void pretty_printer::_write_key(const std::string& key, std::string& out) const
{
    if (_options.unquote_key && is_identifier(key))
        out += key;
    else
        write_quoted(key, out);
}



void pretty_printer::_write_line_break(std::string& out) const
{
    out += _options.line_ending == line_ending_type::crlf ? "\r\n" : "\n";
}



void pretty_printer::_write_indentation(std::size_t depth, std::string& out)
    const
{
    out.append(depth * _options.indentation_width, ' ');
}



void pretty_printer::array(const array_type& a, std::string& out)
{
    out += '[';
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        if (i != 0)
            out += ',';
        _write(a[i], out);
    }
    // An empty array must stay "[]": the reader rejects a comma with no element before it.
    if (_options.insert_trailing_comma && !a.empty())
        out += ',';
    out += ']';
}



void pretty_printer::array_prettified(const array_type& a, std::string& out)
{
    out += '[';
    _write_line_break(out);
    ++_depth;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        // Only the start of a line is indented here; a nested container opens on the line its
        // parent has begun.
        _write_indentation(_depth, out);
        _write(a[i], out);
        if (i + 1 != a.size() || _options.insert_trailing_comma)
            out += ',';
        _write_line_break(out);
    }
    // Lowered first, so that the closing bracket lines up with the line that opened the array.
    --_depth;
    _write_indentation(_depth, out);
    out += ']';
}



// Calls write_member(member, index) for each member, with the index counting from 0 in printing
// order; the callers place their commas by it.
template <typename F>
void pretty_printer::process_object(const object_type& o, F&& write_member)
{
    if (!_options.sort_by_key)
    {
        std::size_t index = 0;
        for (const auto& member : o)
            write_member(member, index++);
        return;
    }

    // The map keeps its members in ascending byte order already; sorting a
    // copy of the list gives the same order.
    std::vector<const object_type::value_type*> members;
    members.reserve(o.size());
    for (const auto& member : o)
        members.push_back(&member);
    // Keys are unique in the map, so an unstable sort still gives one definite order.
    std::sort(members.begin(), members.end(), [](auto* a, auto* b) {
        return a->first < b->first;
    });
    for (std::size_t i = 0; i < members.size(); ++i)
        write_member(*members[i], i);
}



void pretty_printer::object(const object_type& o, std::string& out)
{
    out += '{';
    process_object(o, [&](const auto& member, std::size_t index) {
        if (index != 0)
            out += ',';
        _write_key(member.first, out);
        out += ':';
        _write(member.second, out);
    });
    if (_options.insert_trailing_comma && !o.empty())
        out += ',';
    out += '}';
}



void pretty_printer::object_prettified(const object_type& o, std::string& out)
{
    out += '{';
    _write_line_break(out);
    ++_depth;
    // The depth is read anew for each member; nested containers have put it back by the time they
    // return.
    process_object(o, [&](const auto& member, std::size_t index) {
        _write_indentation(_depth, out);
        _write_key(member.first, out);
        out += ": ";
        _write(member.second, out);
        if (index + 1 != o.size() || _options.insert_trailing_comma)
            out += ',';
        _write_line_break(out);
    });
    --_depth;
    _write_indentation(_depth, out);
    out += '}';
}

} // namespace detail



std::string stringify(const value& v, const stringify_options& options)
{
    return detail::pretty_printer{options}.stringify(v);
}

} // namespace json5
