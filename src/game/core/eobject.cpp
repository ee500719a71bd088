#include "game/core/eobject.hpp"
#include "game/core/eobject_id_source.hpp"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_hash.hpp>
#include <boost/uuid/uuid_io.hpp>

namespace quarn::eobject
{

std::function<Id()>& id_source()
{
    static std::function<Id()> source;
    return source;
}



Id Id::generate()
{
    if (const auto& source = id_source())
        return source();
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
