/*
 * Turns game events into the Lua tables their handlers receive, and reads fields back from the
 * table that handlers return. An event takes its data at construction; `make_event_table` then
 * builds the payload, and `make_event_options` the options, where `instances` holds the object at
 * 1 and its prototype id at 2. Damage events extend the character table instead of building their
 * own. The tables are created in the state of the global `lua`, which must therefore be set before
 * either method runs. A character without a handle is left out of them rather than stored as an
 * empty value.
 */
#include "lua_env/events.hpp"

#include "app/log.hpp"
#include "lua_env/binding/binding.hpp"
#include "lua_env/event_result.hpp"
#include "game/chara/character.hpp"
#include "game/map/area_data.hpp"
#include "lua_env/enums.hpp"
#include "lua_env/handle_manager.hpp"
#include "lua_env/lua_env.hpp"

namespace quarn::lua
{

namespace
{

State& state()
{
    return *lua->get_state();
}

// Gives an empty Object when the character has no handle, so callers test for `Type::table` before
// they store it.
Object handle_of(const Character& chara)
{
    const auto handle = lua->get_handle_manager().get_handle(chara);
    return handle ? Object{*handle} : Object{};
}

/// The Lua name of a value of an enumeration of the Lua API; none when the
/// value has none.
template <class T>
std::optional<std::string> name_in(const EnumMap<T>& table, int value)
{
    // A linear search, since the pairs run from name to value. If two names share a value, the
    // first one in iteration order is returned.
    for (const auto& [name, stored] : table.values())
    {
        if (static_cast<int>(stored) == value)
        {
            return name;
        }
    }
    return std::nullopt;
}

// The fields of the three damage events' tables besides `chara`. A value
// that has no Lua name is left out (and reported), so that a missing name
// never breaks the damage code.
void add_damage_fields(
    const Table& t,
    const char* id,
    int damage,
    int element,
    int source)
{
    t.set("damage", damage);

    // An element of 0 or less leaves the field out without a warning; only a positive one is
    // looked up.
    if (element > 0)
    {
        if (const auto name = name_in(LuaEnums::ElementTable, element))
        {
            t.set("element", *name);
        }
        else
        {
            log::warn("lua.event") << "Event " << id << ": element " << element
                                   << " has no Lua name; \"element\" is left out";
        }
    }

    // The sign picks the meaning: a negative source is looked up in the enumeration, while 0 and
    // up is an index into `cdata`, so 0 stands for the character in slot 0. Testing the sign first
    // also keeps negative numbers out of the cast to std::size_t below, which would turn them into
    // huge values.
    if (source < 0)
    {
        if (const auto name = name_in(LuaEnums::DamageSourceTable, source))
        {
            t.set("source", *name);
        }
        else
        {
            log::warn("lua.event") << "Event " << id << ": damage source " << source
                                   << " has no Lua name; \"source\" is left out";
        }
    }
    else if (static_cast<std::size_t>(source) < cdata.size())
    {
        // An attacker without a handle leaves `source` unset, and this case is not reported.
        const auto attacker = handle_of(cdata[source]);
        if (attacker.get_type() == Type::table)
            t.set("source", attacker);
    }
    else
    {
        log::warn("lua.event") << "Event " << id << ": damage source " << source
                               << " is no character slot; \"source\" is left out";
    }
}

} // namespace



Table BaseEvent::make_event_table() const
{
    return state().create_table();
}

Table BaseEvent::make_event_options() const
{
    return state().create_table();
}



// The prototype id is read once, here, so the options keep the kind the character had when the
// event was made.
CharacterInstanceEvent::CharacterInstanceEvent(
    const char* id_,
    const Character& chara)
    : BaseEvent(id_)
    , _chara(chara)
    , _prototype_id(chara.new_id().get())
{
}

Table CharacterInstanceEvent::make_event_table() const
{
    Table t = state().create_table();
    const auto handle = handle_of(_chara);
    if (handle.get_type() == Type::table)
        t.set("chara", handle);
    return t;
}

// The prototype id goes to position 2 even when there is no handle. Position 1 is then a hole, so
// Lua's length operator is not reliable on this list.
Table CharacterInstanceEvent::make_event_options() const
{
    Table options = state().create_table();
    Table instances = state().create_table();
    const auto handle = handle_of(_chara);
    if (handle.get_type() == Type::table)
        instances.set(1, handle);
    instances.set(2, _prototype_id);
    options.set("instances", instances);
    return options;
}



CharacterDamageEventBase::CharacterDamageEventBase(
    const char* id_,
    const Character& chara,
    int damage,
    int element,
    int source)
    : CharacterInstanceEvent(id_, chara)
    , _damage(damage)
    , _element(element)
    , _source(source)
{
}

// Calls the parent's version by its qualified name to get `chara`, then adds the damage fields to
// that same table.
Table CharacterDamageEventBase::make_event_table() const
{
    Table t = CharacterInstanceEvent::make_event_table();
    add_damage_fields(t, id, _damage, _element, _source);
    return t;
}



MapInitializedEvent::MapInitializedEvent(
    const char* id_,
    bool regenerated,
    std::string map_id,
    int index)
    : BaseEvent(id_)
    , _regenerated(regenerated)
    , _map_id(std::move(map_id))
    , _index(index)
{
}

Table MapInitializedEvent::make_event_table() const
{
    Table t = state().create_table();
    t.set("regenerated", _regenerated);
    t.set("id", _map_id);
    t.set("index", _index);
    return t;
}



// Reads through `item` at once, so the reference must point to an item when the event is made.
ItemInstanceEvent::ItemInstanceEvent(const char* id_, const ItemRef& item)
    : BaseEvent(id_)
    , _item(item)
    , _prototype_id(item->new_id())
{
}

Table ItemInstanceEvent::make_event_table() const
{
    Table t = state().create_table();
    t.set("item", _item);
    return t;
}

Table ItemInstanceEvent::make_event_options() const
{
    Table options = state().create_table();
    Table instances = state().create_table();
    instances.set(1, _item);
    instances.set(2, _prototype_id);
    options.set("instances", instances);
    return options;
}



DezozCreatedEvent::DezozCreatedEvent(const char* id_, const Area& area)
    : BaseEvent(id_)
    , _area(area)
{
}

Table DezozCreatedEvent::make_event_table() const
{
    Table t = state().create_table();
    // A view of the area record, which lives as long as the game.
    t.set("dezoz", &_area);
    return t;
}



// Only this constructor sets the name; a default-constructed result has an empty one.
EventResult::EventResult(Table table)
    : _table(std::move(table))
    , _name("<Lua table>")
{
}

std::optional<int> EventResult::optional_int(const char* field) const
{
    return _table.get_optional<int>(field);
}

std::optional<bool> EventResult::optional_bool(const char* field) const
{
    return _table.get_optional<bool>(field);
}

std::optional<std::string> EventResult::optional_string(const char* field) const
{
    return _table.get_optional<std::string>(field);
}

} // namespace quarn::lua
