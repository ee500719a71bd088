#pragma once

namespace lib
{
// Base of objects that own one resource each and must never be copied
// (the media layer's wrappers, the logger, the tinted buffers).
class noncopyable
{
public:
    noncopyable() = default;
    virtual ~noncopyable() = default;

    noncopyable(const noncopyable&) = delete;
    noncopyable& operator=(const noncopyable&) = delete;
};
} // namespace lib
