#pragma once

// TEMPORARY stand-in for game/variables.hpp (the legacy globals), removed
// when that header lands: the same names, the same types.

#include <cstddef>
#include <string>
#include <vector>

namespace quarn
{
template <typename T>
class quarn_vector1
{
public:
    T& operator()(std::size_t i)
    {
        if (i >= _v.size())
            _v.resize(i + 1);
        return _v[i];
    }
    std::vector<T>& vector()
    {
        return _v;
    }

private:
    std::vector<T> _v = std::vector<T>(1);
};

extern int mousex;
extern int mousey;
extern int strsize;
extern int en;
extern int inf_tiles;
extern quarn_vector1<std::string> inputlog;
} // namespace quarn
