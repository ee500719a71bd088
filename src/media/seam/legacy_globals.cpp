// TEMPORARY: see legacy_globals.hpp.
#include "media/seam/legacy_globals.hpp"

namespace quarn
{
int mousex;
int mousey;
int strsize;
int en;
int inf_tiles;
quarn_vector1<std::string> inputlog;
} // namespace quarn
