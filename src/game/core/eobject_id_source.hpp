#pragma once

#include <functional>

#include "game/core/eobject.hpp"

namespace quarn::eobject
{

/// Where Id::generate takes new ids from when set: a fixed sequence lets a
/// measuring run write the same save twice. Unset, ids come from the
/// operating system's random device.
std::function<Id()>& id_source();

} // namespace quarn::eobject
