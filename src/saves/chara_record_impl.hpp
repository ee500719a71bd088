#pragma once

// Provisional layout over the members the record has so far; the members
// it lacks are written as zero.

namespace quarn::serialization
{

namespace detail
{
template <typename Archive>
void zeros(Archive& ar, int n)
{
    for (int i = 0; i < n; ++i)
    {
        int z = 0;
        ar.int32(z);
    }
}
} // namespace detail

template <typename Archive>
void serialize(Archive& ar, Character& c)
{
    ar.id(c.obj_id);
    detail::zeros(ar, 12);
    ar.ref(c.ai_item);
    std::string portrait;
    ar.string(portrait);
    detail::zeros(ar, 39);
    ar.string(c.god);
    detail::zeros(ar, 32);
    ar.ref(c.activity.item);
    detail::zeros(ar, 33);
}

} // namespace quarn::serialization
