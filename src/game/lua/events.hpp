#pragma once

// The events about the game's characters, items and maps that the game
// fires into Lua (lua::events().trigger). Each names itself by id and builds
// two tables when it is fired (lua_env/base_event.hpp): the event table
// (what happened) and the options (which instances it concerns). Events
// live on the stack of the code that fires them, in the state of
// `lua::lua`. What the handlers returned is read through
// lua_env/event_result.hpp.

#include <string>

#include "game/item/item.hpp"
#include "lua_env/base_event.hpp"
#include "lua_env/binding/fwd.hpp"

namespace quarn
{
class Area;
class Character;
} // namespace quarn

namespace quarn::lua
{

/// An event about one character: the table holds `chara` (its handle) and
/// the options list the handle and the character's data id.
class CharacterInstanceEvent : public BaseEvent
{
public:
    CharacterInstanceEvent(const char* id, const Character& chara);

    Table make_event_table() const override;
    Table make_event_options() const override;

protected:
    /// The character's handle is looked up when the tables are built, which
    /// is when the event is fired.
    const Character& _chara;
    std::string _prototype_id;
};



/// Damage to a character: `chara`, `damage`, and `element` and `source`
/// where they have a Lua name (a character source is the attacker's
/// handle). The three damage events below share this table and differ only
/// in their id.
class CharacterDamageEventBase : public CharacterInstanceEvent
{
public:
    CharacterDamageEventBase(
        const char* id,
        const Character& chara,
        int damage,
        int element,
        int source);

    Table make_event_table() const override;

private:
    int _damage;
    int _element;
    int _source;
};

class CalcCharacterDamageEvent : public CharacterDamageEventBase
{
public:
    using CharacterDamageEventBase::CharacterDamageEventBase;
};

class CharacterDamagedEvent : public CharacterDamageEventBase
{
public:
    using CharacterDamageEventBase::CharacterDamageEventBase;
};

class CharacterKilledEvent : public CharacterDamageEventBase
{
public:
    using CharacterDamageEventBase::CharacterDamageEventBase;
};



/// A map was initialised: `regenerated`, `id` (its definition's id) and
/// `index` (its number in the area table).
class MapInitializedEvent : public BaseEvent
{
public:
    MapInitializedEvent(
        const char* id,
        bool regenerated,
        std::string map_id,
        int index);

    Table make_event_table() const override;

private:
    bool _regenerated;
    std::string _map_id;
    int _index;
};



/// An event about one item: `item` (as the Lua item type) and the options
/// list the item and its data id.
class ItemInstanceEvent : public BaseEvent
{
public:
    ItemInstanceEvent(const char* id, const ItemRef& item);

    Table make_event_table() const override;
    Table make_event_options() const override;

private:
    ItemRef _item;
    std::string _prototype_id;
};



/// A random dungeon was placed on the world map: `dezoz`, the new area.
class DezozCreatedEvent : public BaseEvent
{
public:
    DezozCreatedEvent(const char* id, const Area& area);

    Table make_event_table() const override;

private:
    const Area& _area;
};



} // namespace quarn::lua
