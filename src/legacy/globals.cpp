/*
 * Holds the single definition of each global that `legacy/globals.hpp` declares, so that the units
 * including the header share the same objects. A name declared there but not defined here fails at
 * link time once it is used.
 */
#include "legacy/globals.hpp"

namespace quarn
{

int cmbg, cs, cs_bk, dy, en, f, inf_clocky, inf_maxlog, inf_maxmsglen, inf_msgh,
    inf_msgspace, inf_msgx, inf_msgy, inf_screenh, inf_screenw, inf_screeny,
    inf_tiles, inf_ver, inf_verh, inf_very, invally, jp, kdx, kdy,
    keybd_attacking, keybd_wait, keyrange, keywait, lastctrl, listmax,
    menucycle, mode, mousex, mousey, nowindowanime, page, pagemax, pagesize,
    promptx, prompty, running, sizefix, strsize, time_begin, time_warn, vfix,
    wh, windowh, windoww, ww, wx, wy;

bool key_escape;

std::string defload, key_ammo, key_bash, key_cancel, key_cast, key_charainfo,
    key_close, key_dig, key_dip, key_drink, key_drop, key_eat, key_enter,
    key_fire, key_get, key_give, key_godown, key_goup, key_help, key_identify,
    key_interact, key_inventory, key_journal, key_material, key_mode, key_mode2,
    key_msglog, key_next, key_offer, key_open, key_pagedown, key_pageup,
    key_pray, key_prev, key_read, key_save, key_search, key_skill, key_target,
    key_throw, key_trait, key_use, key_wait, key_wear, key_zap, strhint1,
    strhint2, strhint3, strhint3b, strhint4, strhint5, strhint5b, strhint7;

// These are class objects, while the ints above are zero before any code runs. Unless they are
// constant-initialised, their order against globals of other units is unspecified, so another
// global's constructor must not count on them.
quarn_vector1<int> dx, invcontainer, invctrl, p, rtval, sx, sy, windowshadow;

quarn_vector1<std::string> buff, inputlog, key, key_list, key_select, keylog, s;

quarn_vector2<int> c_col, list;

quarn_vector2<std::string> _melee, listn;

} // namespace quarn
