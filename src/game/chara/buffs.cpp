// Buffs: the sixteen packed slots of a character, adding with the rules of
// hexes, removing, asking, and the four Lua functions of a buff's record.

#include <string>

#include "app/random.hpp"
#include "database/buff_db.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/conditions_detail.hpp"
#include "game/chara/character.hpp"
#include "game/screen/hud.hpp"
#include "i18n/i18n.hpp"
#include "lua_env/binding/binding.hpp"
#include "lua_env/handle_manager.hpp"
#include "lua_env/lua_env.hpp"

namespace quarn
{

namespace
{

using conditions_detail::in_sight;
using conditions_detail::say;

constexpr int buff_slot_count = static_cast<int>(Character::buff_count);

/// The character's Lua handle, or nil without a Lua environment.
void set_chara_handle(const lua::Table& args, Character& chara)
{
    if (!lua::lua)
    {
        return;
    }
    if (auto handle = lua::lua->get_handle_manager().get_handle(chara))
    {
        args.set("chara", *handle);
    }
}

std::string buff_name_text(int legacy_id)
{
    return i18n::s.get_enum_property("core.buff", "name", legacy_id);
}

void buff_popup(const Character& over, int legacy_id, int shade)
{
    add_damage_popup(buff_name_text(legacy_id), over.index, shade, shade, shade, 255);
}

/// Whether a hex takes hold of the target; may shorten its turns.
/// Nothing is printed here but the veil's and the resistance's messages.
bool hex_takes_hold(Character& target, const BuffData& hex, int power, int& turns)
{
    // Resistance counts only from a third of the hex's power, and is certain above three times
    // that power. Against power 300, a resistance of 90 never helps, 1000 resists outright, and
    // 200 resists when rnd_capped(700) comes out below 100.
    const int resistance = target.skills.level(60);
    bool resisted = power / 3 <= resistance &&
        (power * 3 < resistance || rnd_capped(power * 2 + 100) < resistance / 2);
    if (target.quality >= Quality::miracle)
    {
        // Three rolls in four resist. Otherwise the turns shrink, for example from 20 to 5, and
        // the + 1 keeps at least one turn. A resistance already won by the skill still stands.
        if (rnd(4) != 0)
        {
            resisted = true;
        }
        else
        {
            turns = turns / 5 + 1;
        }
        if (hex.id == data::InstanceId{"core.death_word"})
        {
            resisted = true;
        }
    }
    if (const auto* veil = buff_find(target, data::InstanceId{"core.holy_veil"}))
    {
        // A veil of power 201 stops a hex of power 100 outright, since 251 exceeds 250; at 200 or
        // less two rolls decide. The veil is asked even when the hex is already resisted, so its
        // message then replaces the resistance's.
        const bool repelled = veil->power + 50 > power * 5 / 2 ||
            rnd_capped(veil->power + 50) > rnd_capped(power + 1);
        if (repelled)
        {
            say(i18n::s.get("core.magic.buff.holy_veil_repels"));
            return false;
        }
    }
    if (resisted)
    {
        if (in_sight(target))
        {
            say(i18n::s.get("core.magic.buff.resists", target));
        }
        return false;
    }
    return true;
}

} // namespace



int buff_calc_duration(data::InstanceId id, int power)
{
    return the_buff_db.ensure(id).duration.call_with_result(0, power);
}

std::string buff_get_description(data::InstanceId id, int power)
{
    const auto& data = the_buff_db.ensure(id);
    return data.description.call_with_result(std::string{"<error>"}, data.self, power);
}

void buff_apply(Character& chara, data::InstanceId id, int power)
{
    const auto& data = the_buff_db.ensure(id);
    // The argument table is created in the record's own Lua state, so that state has to be alive
    // first.
    if (!data.self.state_alive())
    {
        return;
    }
    const auto args = lua::create_table(data.self.lua_state());
    args.set("power", power);
    set_chara_handle(args, chara);
    data.on_refresh.call(data.self, args);
}

bool buff_has(const Character& chara, data::InstanceId id)
{
    return buff_find(chara, id) != nullptr;
}

// The pointer leads into the character's own slots, and buff_delete moves later entries down, so
// after a removal it may show a different buff.
const Buff* buff_find(const Character& chara, data::InstanceId id)
{
    const int legacy_id = the_buff_db.ensure(id).legacy_id;
    for (const auto& buff : chara.buffs)
    {
        if (buff.id == legacy_id)
        {
            return &buff;
        }
    }
    return nullptr;
}

Buff* buff_find(Character& chara, data::InstanceId id)
{
    return const_cast<Buff*>(buff_find(static_cast<const Character&>(chara), id));
}

void buff_add(
    Character& target,
    data::InstanceId id,
    int power,
    int turns,
    const Character* doer)
{
    if (turns < 1)
    {
        return;
    }
    const auto& data = the_buff_db.ensure(id);
    const int legacy_id = data.legacy_id;

    int slot = -1;
    // Because the slots are packed, a buff of the same kind is met before the first free slot and
    // is renewed in place.
    for (int i = 0; i < buff_slot_count; ++i)
    {
        const auto& buff = target.buffs[static_cast<std::size_t>(i)];
        if (buff.id == legacy_id || buff.id == 0)
        {
            // Only the turns are compared: against 10 turns left, 10 new ones are refused even
            // with more power, while 11 replace the buff, power included.
            if (buff.id == legacy_id && buff.turns >= turns)
            {
                if (in_sight(target))
                {
                    say(i18n::s.get("core.magic.buff.no_effect"));
                }
                return;
            }
            slot = i;
            break;
        }
    }
    if (slot < 0)
    {
        // Sixteen other buffs: one of them gives way without its ending.
        slot = rnd(buff_slot_count);
    }

    // The chosen slot has not been written yet, so a hex that fails here leaves its old buff in
    // place.
    if (data.type == BuffType::hex)
    {
        if (!hex_takes_hold(target, data, power, turns))
        {
            return;
        }
        // A resisted or repelled hex has returned by now, so only one that takes hold counts as a
        // hostile act.
        if (doer && doer->is_player())
        {
            chara_act_hostile_action(cdata.player(), target);
        }
    }

    if (in_sight(target))
    {
        if (data.type != BuffType::food)
        {
            say(i18n::s.get_enum_property("core.buff", "apply", legacy_id, target));
        }
        buff_popup(target, legacy_id, 255);
    }

    target.buffs[static_cast<std::size_t>(slot)] = Buff{legacy_id, power, turns};
    chara_refresh(target);
}

// A slot out of range throws from at(). Later buffs move down by one, so a caller walking the
// slots finds the next buff at the same index.
void buff_delete(Character& chara, int slot)
{
    auto& buffs = chara.buffs;
    const int legacy_id = buffs.at(static_cast<std::size_t>(slot)).id;
    if (chara.is_player())
    {
        say(i18n::s.get("core.magic.buff.ends", buff_name_text(legacy_id)), ColorIndex::purple);
    }
    if (in_sight(chara))
    {
        buff_popup(chara, legacy_id, 191);
    }
    // The removal function runs while the buff is still in its slot, and before the refresh.
    if (const auto* data = the_buff_db[legacy_id]; data && data->on_removal &&
        data->self.state_alive())
    {
        const auto args = lua::create_table(data->self.lua_state());
        set_chara_handle(args, chara);
        data->on_removal->call(data->self, args);
    }
    // Deleting B from A, B, C leaves A, C: each later buff is copied down and its old slot
    // emptied, until a free slot ends the walk. Clearing the id first covers the last buff, which
    // has nothing to be copied over it.
    buffs[static_cast<std::size_t>(slot)].id = 0;
    for (int i = slot + 1; i < buff_slot_count; ++i)
    {
        auto& later = buffs[static_cast<std::size_t>(i)];
        if (later.id == 0)
        {
            break;
        }
        buffs[static_cast<std::size_t>(i - 1)] = later;
        later = Buff{};
    }
    chara_refresh(chara);
}

} // namespace quarn
