#pragma once

#include <string>

#include "app/quarn_vector.hpp"

// The legacy globals that the layers under the game share with it: the
// window's size and the layout of the screen (windoww, wx, inf_*), the
// menus' cursor, pages and lists (cs, page, pagesize, list, listn,
// keyrange), the key names and hints (key_*, strhint*), the language flags
// (jp, en), the text colours (c_col), the pointer as the last key poll
// read it (mousex, mousey) and the scratch of the text routines (s, p,
// strsize, buff, inputlog). The rest of the legacy state is the game's
// (game/state/variables.hpp, which includes these). As there: plain scalars start at zero, strings empty,
// every one-dimensional array with one element (0 or ""), every two-
// dimensional array with no rows; start-up gives the tables their working
// sizes. Everything here belongs to the game thread.

namespace quarn
{

extern int cmbg, cs, cs_bk, dy, en, f, inf_clocky, inf_maxlog, inf_maxmsglen,
    inf_msgh, inf_msgspace, inf_msgx, inf_msgy, inf_screenh, inf_screenw,
    inf_screeny, inf_tiles, inf_ver, inf_verh, inf_very, invally, jp, kdx, kdy,
    keybd_attacking, keybd_wait, keyrange, keywait, lastctrl, listmax,
    menucycle, mode, mousex, mousey, nowindowanime, page, pagemax, pagesize,
    promptx, prompty, running, sizefix, strsize, time_begin, time_warn, vfix,
    wh, windowh, windoww, ww, wx, wy;

extern bool key_escape;

extern std::string defload, key_ammo, key_bash, key_cancel, key_cast,
    key_charainfo, key_close, key_dig, key_dip, key_drink, key_drop, key_eat,
    key_enter, key_fire, key_get, key_give, key_godown, key_goup, key_help,
    key_identify, key_interact, key_inventory, key_journal, key_material,
    key_mode, key_mode2, key_msglog, key_next, key_offer, key_open,
    key_pagedown, key_pageup, key_pray, key_prev, key_read, key_save,
    key_search, key_skill, key_target, key_throw, key_trait, key_use, key_wait,
    key_wear, key_zap, strhint1, strhint2, strhint3, strhint3b, strhint4,
    strhint5, strhint5b, strhint7;

extern quarn_vector1<int> dx, invcontainer, invctrl, p, rtval, sx, sy,
    windowshadow;

extern quarn_vector1<std::string> buff, inputlog, key, key_list, key_select,
    keylog, s;

extern quarn_vector2<int> c_col, list;

extern quarn_vector2<std::string> _melee, listn;

} // namespace quarn
