#include <optional>
#include <string>

#include "database/character_db.hpp"
#include "game/draw/draw_asset.hpp"
#include "lua_env/api/modules/modules.hpp"
#include "lua_env/data_manager.hpp"
#include "lua_env/data_table.hpp"
#include "lua_env/lua_env.hpp"

namespace quarn::lua::api::modules::module_Data
{

namespace
{
DataTable& data_table()
{
    return lua->get_data_manager().get_data_table();
}
} // namespace

/// Loads the pictures of the asset entries anew (after a mod changed them).
void Data_reload_assets()
{
    init_assets();
}

/// Converts the `core.chara` entries anew into the game's records.
void Data_reload_charas()
{
    the_character_db.initialize(data_table());
    the_character_db.load_all();
}

/// The definition table of the entry `instance_id` (a full id, "core.putit") of
/// the prototype `prototype_id` ("core.chara"), as the data script wrote it;
/// nil when there is none.
std::optional<Table> Data_get(const std::string& prototype_id, const std::string& instance_id)
{
    return data_table().raw(data::PrototypeId{prototype_id}, data::InstanceId{instance_id});
}

/// Every entry of the prototype, by full id; nil when no mod defines the
/// prototype.
std::optional<Table> Data_get_table(const std::string& prototype_id)
{
    return data_table().get_table(data::PrototypeId{prototype_id});
}

/// The full id of the entry of the prototype whose `legacy_id` is `legacy_id`;
/// nil when none has it.
std::optional<std::string> Data_get_id_by_legacy(const std::string& prototype_id, int legacy_id)
{
    const Table* storage = data_table().storage();
    if (!storage)
        return std::nullopt;
    return storage->get_optional<std::string>("_by_legacy_id_tables", prototype_id, legacy_id, "id");
}

void bind(const Table& module)
{
    module.set_function("reload_assets", overload(&Data_reload_assets));
    module.set_function("reload_charas", overload(&Data_reload_charas));
    module.set_function("get", overload(&Data_get));
    module.set_function("get_table", overload(&Data_get_table));
    module.set_function("get_id_by_legacy", overload(&Data_get_id_by_legacy));
}

} // namespace quarn::lua::api::modules::module_Data
