/*
 * Compares and joins string arrays through operator() on element 0, so even a comparison can
 * resize an empty array. Joins return a new string; an int is appended in decimal.
 */
#include "app/quarn_vector.hpp"

namespace quarn
{

bool operator==(quarn_vector1<std::string>& v, const std::string& s)
{
    return v(0) == s;
}



bool operator!=(quarn_vector1<std::string>& v, const std::string& s)
{
    return !(v == s);
}



std::string
operator+(quarn_vector1<std::string>& a, quarn_vector1<std::string>& b)
{
    return a(0) + b(0);
}



std::string operator+(const std::string& s, quarn_vector1<std::string>& v)
{
    return s + v(0);
}



std::string operator+(quarn_vector1<std::string>& v, const std::string& s)
{
    return v(0) + s;
}



std::string operator+(quarn_vector1<std::string>& v, int n)
{
    return v(0) + std::to_string(n);
}

} // namespace quarn
