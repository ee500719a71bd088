#pragma once

// Moving a character from one slot of `cdata` to another. The character's
// items, its cell on the map and its Lua handle follow it; the crowd
// counter counts it in its new slot.
//
//     chara_relocate(cdata[3], nullptr, CharaRelocationMode::normal);
//     // the ally of slot 3 now lives in the first free map-local slot


namespace quarn
{

class Character;

/// What kind of move `chara_relocate` makes.
enum class CharaRelocationMode : int
{
    /// The character itself moves; its handle moves with it and it keeps
    /// its own position.
    normal = 0,
    /// The source takes the destination's place: the destination keeps its
    /// position, home, relationships, hate, target and hit points, and the
    /// source's handle is dropped.
    change = 1,
};

/// Moves `source` into `destination`, or (null) into a free map-local slot when
/// none is given (vanquishing a random role-less map character to free one
/// when the map is full). Throws std::runtime_error
/// "chara_get_free_slot_force() failed" when no slot can be had.
void chara_relocate(
    Character& source,
    Character* destination,
    CharaRelocationMode mode);

} // namespace quarn
