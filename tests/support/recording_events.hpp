#pragma once

// The game's events into Lua, written down as they are fired: each item
// event with the item, each character event with the character's slot and
// each export call, then handed on to the events in use before (the Lua
// environment's, if there is one). Installed while it lives.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/chara/character.hpp"
#include "game/lua/lua_events.hpp"

namespace quarn_test
{

class RecordingEvents : public quarn::lua::Events
{
public:
    /// Runs for each item event, if set.
    std::function<void(std::string_view, const quarn::ItemRef&)> on_item;
    /// "<event id> <slot>" of each character event.
    std::vector<std::string> character_events;
    /// "<export name> <slot>" of each export call.
    std::vector<std::string> exports;
    /// "remove <slot> <state>" and "create <slot> <state>" of each renewal
    /// of a character's handle, with the slot's state then.
    std::vector<std::string> handle_renewals;

    RecordingEvents()
        : _previous(quarn::lua::replacement_events())
    {
        quarn::lua::set_events(this);
    }

    ~RecordingEvents() override
    {
        quarn::lua::set_events(_previous);
    }

    RecordingEvents(const RecordingEvents&) = delete;
    RecordingEvents& operator=(const RecordingEvents&) = delete;

    quarn::lua::EventResult trigger(const quarn::lua::BaseEvent& event) override
    {
        return next().trigger(event);
    }

    void item_event(std::string_view event_id, const quarn::ItemRef& item) override
    {
        if (on_item)
            on_item(event_id, item);
        next().item_event(event_id, item);
    }

    void character_event(std::string_view event_id, quarn::Character& chara) override
    {
        character_events.push_back(std::string{event_id} + " " + std::to_string(chara.index));
        next().character_event(event_id, chara);
    }

    void call_export(const std::string& export_name, quarn::Character& chara) override
    {
        exports.push_back(export_name + " " + std::to_string(chara.index));
        next().call_export(export_name, chara);
    }

    void remove_chara_handle(quarn::Character& chara) override
    {
        handle_renewals.push_back(renewal("remove", chara));
        next().remove_chara_handle(chara);
    }

    void create_chara_handle(quarn::Character& chara) override
    {
        handle_renewals.push_back(renewal("create", chara));
        next().create_chara_handle(chara);
    }

private:
    static std::string renewal(const char* what, const quarn::Character& chara)
    {
        return std::string{what} + " " + std::to_string(chara.index) + " " +
            std::to_string(static_cast<int>(chara.state()));
    }

    quarn::lua::Events& next()
    {
        return _previous ? *_previous : quarn::lua::environment_events();
    }

    quarn::lua::Events* _previous;
};

} // namespace quarn_test
