/*
 * Declares the shared variables through which routines pass arguments and results that do not
 * appear in their signatures. A talk routine, for instance, clears listmax, adds its choices, puts
 * the text in buff(0), sets chatesc and then opens the window. Helpers such as cell_findspace()
 * leave further results in rtval, which the caller must use before another call overwrites them.
 * Since there is one copy of each variable, a nested call can change a value its caller still
 * needs. A new name needs this extern declaration and exactly one definition in a source file.
 */
#pragma once

#include <string>
#include <vector>

#include "app/quarn_vector.hpp"

// The legacy game logic shares most of its state, and many of its temporaries,
// through these globals. Plain scalars start at zero, strings empty, every
// one-dimensional array with one element (0 or ""), every two- and
// three-dimensional array with no rows. Start-up gives the tables their
// working sizes; the routines that use an array resize and clear it.
// Everything here belongs to the game thread.

namespace quarn
{

// Several of these act as hidden parameters and must be set right before the call that uses them:
// efid and efp before magic(), invfile before shop_sell_item(). listmax has to go back to 0 before
// a new set of talk choices is added, or the choices of the previous window would still be
// counted.
extern int ammoproc, ammoprocbk, area, attacknum, attackrange, attackskill, cansee,
    atxspot, autoturn, body, bonus, camera, catitem, cellaccess, cellchara,
    cellfeat, chatesc, chatteleport, client, cm, cmbg, cmsex, cmshade,
    creaturepack, critical, crop, cs, cs_bk, cs_bk2, cspecialeq, ct,
    current_actor_index, cxinit, cyinit, damage, dbg_revealmap, dbg_skipevent,
    dbid, dice1, dice2, dirsub, distance, dmg, dmgfix, dy, efcancel, efid, efp,
    efsource, efstatus, egolv, ele, elep, en, enc, encounter, encounterlv,
    encounterref, enemyteam, eqmultiweapon, eqtwohand, equip, exp, f, f2,
    filtermax, findlocmode, firstautoturn, firstturn, fish, fishx, fishy, fixlv,
    fixmaterial, fixtransfermap, fltselect, flttypemajor, flttypeminor, foot,
    grown, gspd, gspdorg, hire, homemapmode, hour_played, ichargelevel, idtresult, in,
    inf_clocky, inf_maxlog, inf_maxmsglen, inf_msgh, inf_msgspace, inf_msgx,
    inf_msgy, inf_screenh, inf_screenw, inf_screenx, inf_screeny, inf_tiles,
    inf_ver, inf_verh, inf_very, initeco, initlv, invally, invfile, invsc,
    invsubroutine, jp, kdx, kdy, keybd_attacking, keybd_wait, keyrange, keywait,
    lastctrl,
    levelexitby, listmax, ruvidueaster, lv, mapstartx, mapstarty, mapsubroutine,
    mapupdate, marry, maxbreath, maxitemid, maxroute, menucycle, minlevel, mode,
    mousex, mousey, msgy, msync, mtilefilecur, noaggrorefresh, noeffect, nooracle, nostack,
    novoidlv, nowindowanime, objfix, objlv, obvious, orgdmg, page, page_bk,
    pagemax, pagesize, pcattacker, petarenawin, potionspill, potionthrow,
    prodtype, promptx, prompty, quickpage, r, r2, racount, range_, rangedist, rapidmagic,
    rdtry, refdiff, refreshmode, reftype, reftypeminor, refx, refy, renewmulti,
    returnfromidentify, rewardfix, rollanatomy, rq, rtdmg, running, scene_cut, sceneid,
    scenemode, scposval, screenupdate, scroll, scrollanime, scrollp, scrturn,
    scx, scxbk, scy, scybk, shoptrade, size, sizefix, strsize, sxfix, syfix, t,
    tcbk, tg, tgloc, tglocx, tglocy, tile_doorclosed, tile_doorclosed4, tile_dooropen,
    tile_downlocked, tile_downstairs, tile_hidden, tile_plant, tile_re,
    tile_trap, tile_upstairs, time_begin, time_warn, tlocinitx, tlocinity,
    tlocx, tlocy, traveldone, tx, txt3rd, txtadvscreenupdate, ty, usermapid, vfix, voidlv,
    weatherbk, wh, windowh, windoww, ww, wx, wy, x1, x2, y1, y2;

extern bool key_escape, quest_teleport;

extern double dmgmulti;

extern std::string atxbg, atxbgbk, cmaka, defload, fmapfile, geneuse, key_ammo,
    key_bash, key_cancel, key_cast, key_charainfo, key_close, key_dig, key_dip,
    key_drink, key_drop, key_eat, key_enter, key_fire, key_get, key_give,
    key_godown, key_goup, key_help, key_identify, key_interact, key_inventory,
    key_journal, key_material, key_mode, key_mode2, key_msglog, key_next,
    key_offer, key_open, key_pagedown, key_pageup, key_pray, key_prev, key_read,
    key_save, key_search, key_skill, key_target, key_throw, key_trait, key_use,
    key_wait, key_wear, key_zap, mid, ndeathcause, nquestdate, playerid,
    strhint1, strhint2, strhint3, strhint3b, strhint4, strhint5, strhint5b,
    strhint7;

// The meaning of arenaop depends on who wrote it. Element 0 is 0 for a single fight and 1 for a
// group fight. In the arena, element 1 is the opponent's kind or the group's level; in the pet
// arena, element 1 is the number of fighters and element 2 the level. rtval carries the results of
// the last helper that filled it, such as a cell's x and y or a list of character slots.
extern quarn_vector1<int> ap, arenaop, asettown, commark, cyclemax, deck,
    deliver, dir, dx, eqammo, eqrange, eqring1, eqweapon1, feat, fishanime,
    fixeditemenc, followerexist, followerin, fsetarmor, fsetchest, fsetcollect,
    fsetdeliver, fsetitem, fsetmagic, fsetrewardsupply, fsetsupply, fsetweapon,
    fsetwear, gdata, genetemp, giftvalue, i, ilight, income, invcontainer,
    invctrl, invicon, invmark, iorgweight, ipicref, irandomname, isetbook,
    isetcrop, isetfruit, isetgod, isetthrowpotiongreater, isetthrowpotionmajor,
    isetthrowpotionminor, mainskill, mat, mdata, mdatatmp, moneybox, p,
    recipememory, reph, repw, rowactre, rpsourcelist, rtval, spact, spell, sx,
    sy, tile, tile_default, tile_fog, tile_room, tile_tunnel, tile_wall, trait,
    traitref, trate, windowshadow, x, y;

// buff(0) carries the text of the next talk window, and talk routines set it to "" when they have
// nothing of their own to say. Since one element serves every speaker, it must be assigned after
// any call that may show another window.
extern quarn_vector1<std::string> ammoname, atxinfon, booktitle, buff,
    buffboard, description, egominorn, egoname, filtern, fltnrace,
    ialphanameref, iknownnameref, inputlog, invkey, ioriginalnameref,
    ioriginalnameref2, key, key_list, key_select, keylog, matdesc, matname,
    mdatan, newsbuff, playerheader, q, qname, s, s1, traitrefn, traitrefn2;

extern quarn_vector2<int> adata, bdref, breathlist, c_col, card, cmapdata,
    cycle, dblist, dirxy, encammoref, encprocref, itemmemory, list, mapsync,
    matref, matspot, mef, mefsubref, npcmemory, pcc, picfood, podata, qdata,
    route, slight;

extern quarn_vector2<std::string> _melee, actor, listn, mapnamerd, rankn;

extern quarn_vector3<int> bddata, efmap, pochart;

extern std::vector<std::string> artifactlocation;

} // namespace quarn
