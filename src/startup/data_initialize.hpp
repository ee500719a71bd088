#pragma once

// Data initialisation: at start-up, after the mods' data scripts ran, every
// typed database is filled from the registry in a fixed order, and the
// drawing layer's chip, portrait and asset tables are built from the
// records.

#include <boost/filesystem/path.hpp>

namespace quarn::lua
{
class DataTable;
}

namespace quarn::data
{

/// Fills every database from the registry behind `data_table`; called once
/// per run. An exception of the registry or of the drawing layer ends it.
void initialize(lua::DataTable& data_table);

/// One step of it: fills `db` from the registry and converts every record.
template <class DB>
void load(DB& db, const lua::DataTable& data_table)
{
    db.initialize(data_table);
    db.load_all();
}

} // namespace quarn::data
