/*
 * Keeps the single hook table, built on the first call.
 */
#include "saves/save_seams.hpp"

namespace quarn::saves
{

Neighbours& neighbours()
{
    static Neighbours n;
    return n;
}

} // namespace quarn::saves
