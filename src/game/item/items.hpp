#pragma once

// The items subsystem: how every item comes into being (the generation
// filter and creation), its kind's stats table, its quality, curse state
// and material, the per-kind name tables and unidentified appearances,
// its display name in English and Japanese, and the small operations that
// commands and menus share (drop, shelter, cargo check, slot types,
// wielding messages, artifact regeneration, inheritance). Enchantments
// have their own tables and operations in this folder too.
//
// It works on the shared game state (`g_inv`, `cdata`, `game_data`, the
// legacy globals of variables.hpp) and the item and material databases,
// calls the combat formulas for levels, prices and colours, the
// characters for money and refreshes, and the message window, the sounds
// and the random titles directly.

#include "game/item/item_create.hpp"
#include "game/item/kind_data.hpp"
#include "game/item/item_material.hpp"
#include "game/item/randomgen.hpp"
#include "game/item/set_item_info.hpp"

