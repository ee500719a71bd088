/*
 * Holds one JSON5 value as a type tag plus a payload, where the tag tells which payload member is
 * in use. Strings, arrays and objects live on the heap and belong to a single value; the other
 * types sit in the payload itself. Copying duplicates the heap object, while move assignment hands
 * over the pointer and leaves the source null.
 */
#include "app/json5.hpp"

#include <utility>



namespace json5
{

const char* to_string(value_type type) noexcept
{
    switch (type)
    {
    case value_type::null: return "null";
    case value_type::boolean: return "boolean";
    case value_type::integer: return "integer";
    case value_type::number: return "number";
    case value_type::string: return "string";
    case value_type::array: return "array";
    case value_type::object: return "object";
    }
    return "<invalid>";
}



// The message is built before _actual and _expected are set, so build_error_message works from its
// arguments alone.
invalid_type_error::invalid_type_error(value_type actual, value_type expected)
    : std::runtime_error(build_error_message(actual, expected))
    , _actual(actual)
    , _expected(expected)
{
}



std::string invalid_type_error::build_error_message(
    value_type actual,
    value_type expected)
{
    return std::string{"expect "} + to_string(expected) + ", but actually " +
        to_string(actual);
}



// s must be non-null and null-terminated, because string_view finds its length by scanning.
value::value(const char* s)
    : value(std::string_view{s})
{
}



value::value(std::string_view s)
    : _type(value_type::string)
{
    _payload.string = new string_type(s);
}



value::value(const string_type& s)
    : _type(value_type::string)
{
    _payload.string = new string_type(s);
}



value::value(string_type&& s)
    : _type(value_type::string)
{
    _payload.string = new string_type(std::move(s));
}



value::value(const array_type& a)
    : _type(value_type::array)
{
    _payload.array = new array_type(a);
}



// Only the contents are moved; the array object itself is newly allocated, so this can still
// throw.
value::value(array_type&& a)
    : _type(value_type::array)
{
    _payload.array = new array_type(std::move(a));
}



value::value(const object_type& o)
    : _type(value_type::object)
{
    _payload.object = new object_type(o);
}



value::value(object_type&& o)
    : _type(value_type::object)
{
    _payload.object = new object_type(std::move(o));
}



value::value(const value& other)
    : _type(other._type)
{
    switch (other._type)
    {
    case value_type::string:
        _payload.string = new string_type(*other._payload.string);
        break;
    case value_type::array:
        _payload.array = new array_type(*other._payload.array);
        break;
    case value_type::object:
        _payload.object = new object_type(*other._payload.object);
        break;
    default: _payload = other._payload; break;
    }
}



value& value::operator=(const value& other)
{
    if (this != &other)
    {
        // Allocation can throw here, before this value is touched, so a failed copy leaves the old
        // contents in place.
        value copy{other};
        *this = std::move(copy);
    }
    return *this;
}



value& value::operator=(value&& other) noexcept
{
    if (this != &other)
    {
        // Detach the source first: it may live inside this value's tree.
        const auto type = other._type;
        const auto payload = other._payload;
        // Left unchanged, the source would share the pointer, and _destroy on both would delete it
        // twice. In v = std::move(child), with child inside v's array, the array goes away holding
        // a null child and the payload saved above survives.
        other._type = value_type::null;
        other._payload.integer = 0;
        _destroy();
        _type = type;
        _payload = payload;
    }
    return *this;
}



void value::_destroy() noexcept
{
    switch (_type)
    {
    case value_type::string: delete _payload.string; break;
    case value_type::array: delete _payload.array; break;
    case value_type::object: delete _payload.object; break;
    default: break;
    }
    // Back to null, so a repeated call finds nothing to delete.
    _type = value_type::null;
    _payload.integer = 0;
}



bool operator==(const value& a, const value& b)
{
    // Types are not converted: integer 1 and number 1.0 are unequal.
    if (a._type != b._type)
        return false;
    switch (a._type)
    {
    case value_type::null: return true;
    case value_type::boolean: return a._payload.boolean == b._payload.boolean;
    case value_type::integer: return a._payload.integer == b._payload.integer;
    case value_type::number: return a._payload.number == b._payload.number;
    // From here on the pointed-to contents are compared, since equal values own distinct heap
    // objects.
    case value_type::string: return *a._payload.string == *b._payload.string;
    case value_type::array: return *a._payload.array == *b._payload.array;
    case value_type::object: return *a._payload.object == *b._payload.object;
    }
    return false;
}

} // namespace json5
