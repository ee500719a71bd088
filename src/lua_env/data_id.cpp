#include "lua_env/data_id.hpp"

#include <boost/flyweight.hpp>
#include <boost/flyweight/hashed_factory.hpp>
#include <boost/flyweight/no_locking.hpp>
#include <boost/flyweight/no_tracking.hpp>

namespace quarn::data::detail
{

namespace
{
// Prototype and instance ids share one pool. Texts are never dropped (no
// tracking) and only the game thread interns (no locking).
using Pool = boost::flyweights::flyweight<
    std::string,
    boost::flyweights::hashed_factory<>,
    boost::flyweights::no_tracking,
    boost::flyweights::no_locking>;

// Destroying an id never reaches back into the pool, so the order in which
// globals holding ids are destroyed at exit does not matter.
const Pool::initializer pool_initializer;
} // namespace

const std::string* intern(std::string_view text)
{
    return &Pool{std::string{text}}.get();
}

const std::string* interned_empty()
{
    static const std::string* const empty = intern({});
    return empty;
}

} // namespace quarn::data::detail
