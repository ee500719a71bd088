#include "game/core/eobject.hpp"
#include "game/core/eobject_id_source.hpp"

#include <cstdint>

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_hash.hpp>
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
    return boost::uuids::hash_value(id);
}

} // namespace quarn::eobject
