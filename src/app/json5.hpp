#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <boost/container/flat_map.hpp>

#include "app/either.hpp"



// The program's own JSON5 library: an in-memory value, a reader and a
// printer. It shares no state between calls but the reader's element
// buffers, kept per thread for its next parse, so any thread may parse or
// print values of its own.
namespace json5
{

enum class value_type
{
    null = 0,
    boolean = 1,
    integer = 2,
    number = 3,
    string = 4,
    array = 5,
    object = 6,
};


class value;

using null_type = std::nullptr_t;
using boolean_type = bool;
using integer_type = std::int64_t;
using number_type = double;
using string_type = std::string;
using array_type = std::vector<value>;
// Members in ascending byte order of their keys, one value per key, held
// in one block: reading a document makes one allocation per object, not one
// per member, and members are found by binary search.
using object_type = boost::container::flat_map<std::string, value>;


/// "null", "boolean", ... or "<invalid>" for a value outside the enumeration.
const char* to_string(value_type type) noexcept;



/// Malformed JSON5 text. Carries the message alone.
class syntax_error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};



/// A value read as a kind it does not hold.
class invalid_type_error : public std::runtime_error
{
public:
    invalid_type_error(value_type actual, value_type expected);

    value_type actual() const noexcept
    {
        return _actual;
    }

    value_type expected() const noexcept
    {
        return _expected;
    }

    static std::string build_error_message(
        value_type actual,
        value_type expected);


private:
    value_type _actual;
    value_type _expected;
};



namespace detail
{

template <typename T>
struct kind_of;

template <>
struct kind_of<null_type>
{
    static constexpr value_type value = value_type::null;
};

template <>
struct kind_of<boolean_type>
{
    static constexpr value_type value = value_type::boolean;
};

template <>
struct kind_of<integer_type>
{
    static constexpr value_type value = value_type::integer;
};

template <>
struct kind_of<number_type>
{
    static constexpr value_type value = value_type::number;
};

template <>
struct kind_of<string_type>
{
    static constexpr value_type value = value_type::string;
};

template <>
struct kind_of<array_type>
{
    static constexpr value_type value = value_type::array;
};

template <>
struct kind_of<object_type>
{
    static constexpr value_type value = value_type::object;
};

} // namespace detail



/// One JSON5 value: a kind and its payload. Strings, arrays and objects are
/// owned and allocated separately; copying copies the whole tree, moving
/// takes the payload over and leaves the source null.
class value
{
public:
    value() noexcept
        : _type(value_type::null)
    {
        _payload.integer = 0;
    }

    value(null_type) noexcept
        : value()
    {
    }

    value(boolean_type b) noexcept
        : _type(value_type::boolean)
    {
        _payload.boolean = b;
    }

    template <
        typename T,
        std::enable_if_t<
            std::is_integral_v<T> && !std::is_same_v<T, bool>,
            std::nullptr_t> = nullptr>
    value(T i) noexcept
        : _type(value_type::integer)
    {
        _payload.integer = static_cast<integer_type>(i);
    }

    value(number_type d) noexcept
        : _type(value_type::number)
    {
        _payload.number = d;
    }

    value(float d) noexcept
        : value(static_cast<number_type>(d))
    {
    }

    value(const char* s);
    value(std::string_view s);
    value(const string_type& s);
    value(string_type&& s);
    value(const array_type& a);
    value(array_type&& a);
    value(const object_type& o);
    value(object_type&& o);

    value(const value& other);

    value(value&& other) noexcept
        : _type(other._type)
        , _payload(other._payload)
    {
        other._type = value_type::null;
        other._payload.integer = 0;
    }

    value& operator=(const value& other);
    value& operator=(value&& other) noexcept;

    // Inline, so that the many values that own nothing cost no call.
    ~value()
    {
        if (_type >= value_type::string)
            _destroy();
    }


    value_type get_type() const noexcept
    {
        return _type;
    }

    bool is_null() const noexcept
    {
        return _type == value_type::null;
    }

    bool is_boolean() const noexcept
    {
        return _type == value_type::boolean;
    }

    bool is_integer() const noexcept
    {
        return _type == value_type::integer;
    }

    bool is_number() const noexcept
    {
        return _type == value_type::number;
    }

    bool is_string() const noexcept
    {
        return _type == value_type::string;
    }

    bool is_array() const noexcept
    {
        return _type == value_type::array;
    }

    bool is_object() const noexcept
    {
        return _type == value_type::object;
    }

    /// Whether the value holds T, one of the payload types above.
    template <typename T>
    bool is() const noexcept
    {
        return _type == detail::kind_of<T>::value;
    }

    /// The payload as T, one of boolean_type, integer_type, number_type,
    /// string_type, array_type and object_type. No conversion takes place:
    /// an integer is not a number. Throws invalid_type_error on a mismatch.
    template <typename T>
    const T& get() const
    {
        _expect(detail::kind_of<T>::value);
        return *_payload_as<T>();
    }

    template <typename T>
    T& get()
    {
        _expect(detail::kind_of<T>::value);
        return const_cast<T&>(*_payload_as<T>());
    }


    friend bool operator==(const value& a, const value& b);

    friend bool operator!=(const value& a, const value& b)
    {
        return !(a == b);
    }


private:
    void _expect(value_type expected) const
    {
        if (_type != expected)
            throw invalid_type_error{_type, expected};
    }

    template <typename T>
    const T* _payload_as() const noexcept
    {
        if constexpr (std::is_same_v<T, boolean_type>)
            return &_payload.boolean;
        else if constexpr (std::is_same_v<T, integer_type>)
            return &_payload.integer;
        else if constexpr (std::is_same_v<T, number_type>)
            return &_payload.number;
        else if constexpr (std::is_same_v<T, string_type>)
            return _payload.string;
        else if constexpr (std::is_same_v<T, array_type>)
            return _payload.array;
        else if constexpr (std::is_same_v<T, object_type>)
            return _payload.object;
        else
            static_assert(std::is_same_v<T, void>, "not a payload type");
    }

    void _destroy() noexcept;

    value_type _type;
    union
    {
        boolean_type boolean;
        integer_type integer;
        number_type number;
        string_type* string;
        array_type* array;
        object_type* object;
    } _payload;
};



/// Reads one JSON5 value from @a text. Throws syntax_error on malformed
/// text (an empty text included), on nesting deeper than
/// detail::max_nesting_depth and on numerals out of range. The texts come
/// from outside (saves, mods, settings, the server's replies): a numeral
/// too big or a document too deep is malformed text like any other, which
/// the callers report naming the file, not another kind of exception or
/// an exhausted stack.
value parse(std::string_view text);



enum class line_ending_type
{
    lf,
    crlf,
};


struct stringify_options
{
    /// Lay arrays and objects out over lines.
    bool prettify = false;
    /// Spaces per nesting level when laid out.
    std::size_t indentation_width = 2;
    /// A comma after the last element of every non-empty container.
    bool insert_trailing_comma = false;
    /// Keys that are identifiers are written without quotes.
    bool unquote_key = false;
    /// Members are sorted by key before printing (the order is the same).
    bool sort_by_key = false;
    line_ending_type line_ending = line_ending_type::lf;
};


/// Prints @a v as JSON5 text, without a line break after the last character.
std::string stringify(const value& v, const stringify_options& options = {});

/// The layout of the files the program writes for people to read and edit:
/// over lines with two-space indentation, a trailing comma in every
/// container, bare identifier keys, members sorted by key, LF line endings.
inline stringify_options file_stringify_options()
{
    stringify_options options;
    options.prettify = true;
    options.indentation_width = 2;
    options.insert_trailing_comma = true;
    options.unquote_key = true;
    options.sort_by_key = true;
    options.line_ending = line_ending_type::lf;
    return options;
}



namespace detail
{

/// Arrays and objects nested deeper than this are rejected by the reader.
constexpr std::size_t max_nesting_depth = 512;


/// Prints values under one set of options. One printer serves one call of
/// printing; its depth is back at its start value when stringify returns.
class pretty_printer
{
public:
    explicit pretty_printer(
        const stringify_options& options,
        std::size_t depth = 0)
        : _options(options)
        , _depth(depth)
    {
    }

    std::string stringify(const value& v);

    /// @a s as a JSON5 string literal in double quotes.
    static std::string quote(const std::string& s);


private:
    void _write(const value& v, std::string& out);
    void _write_key(const std::string& key, std::string& out) const;
    void _write_line_break(std::string& out) const;
    void _write_indentation(std::size_t depth, std::string& out) const;

    void array(const array_type& a, std::string& out);
    void array_prettified(const array_type& a, std::string& out);
    void object(const object_type& o, std::string& out);
    void object_prettified(const object_type& o, std::string& out);

    template <typename F>
    void process_object(const object_type& o, F&& write_member);

    stringify_options _options;
    std::size_t _depth;
};

} // namespace detail

} // namespace json5



namespace json5util
{

/// Reads the whole stream and parses it. The left side holds the error
/// message: "failed to open file" for a stream that has already failed, the
/// message of a syntax error, or "failed to read file" when reading broke
/// off. Other exceptions pass through.
either::either<std::string, json5::value> parse_stream(std::istream& in);

} // namespace json5util
