#include "app/eobject.hpp"
#include "app/eobject_id_source.hpp"

#include <cstdint>
#include <cstring>

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

namespace quarn::eobject
{

namespace
{

bool counted_ids = false;
std::uint64_t ids_counted = 0;

} // namespace

void count_ids_from_one()
{
    counted_ids = true;
    ids_counted = 0;
}



Id Id::generate()
{
    if (counted_ids)
    {
        ++ids_counted;
        Id id;
        for (int i = 0; i < 8; ++i)
            id.data[15 - i] = static_cast<std::uint8_t>(ids_counted >> (8 * i));
        return id;
    }
    // Draws from the operating system's random device and marks the value
    // as a version-4 uuid of the RFC 4122 variant. Created on first use and
    // kept until exit.
    static boost::uuids::random_generator_pure generator;
    return Id{generator()};
}



std::string Id::to_string() const
{
    return boost::uuids::to_string(*this);
}



std::size_t IdHash::operator()(const Id& id) const noexcept
{
    // Both halves of the id mixed by one multiplication each: a random id
    // is random throughout, a counted one (count_ids_from_one) differs in
    // its last eight bytes only. Looked up for every object read or
    // dropped with a map, so it is kept short.
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    std::memcpy(&high, id.data, sizeof high);
    std::memcpy(&low, id.data + sizeof high, sizeof low);
    const std::uint64_t mixed = high * 0x9e3779b97f4a7c15u ^ low * 0xc2b2ae3d27d4eb4fu;
    return static_cast<std::size_t>(mixed ^ (mixed >> 29));
}

} // namespace quarn::eobject
