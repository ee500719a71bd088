/*
 * Gives storage to the game state that the routines share, grouped by type: scalars and strings
 * first, then arrays of one, two and three dimensions. Nothing is given a starting value here, so
 * the numbers rely on the zeroing of static storage and the class types on their default
 * constructors. A routine may write a value that another reads much later, so a definition must
 * keep exactly the type of its extern declaration.
 */
#include "game/state/variables.hpp"

namespace quarn
{

// Some of these names, such as exp and y1, are also C math functions at global scope, so the
// definitions have to stay inside the namespace. Code in the namespace that wants the math
// function must qualify it.
int ammoproc, ammoprocbk, area, attacknum, attackrange, attackskill, cansee, atxspot,
    autoturn, body, bonus, camera, catitem, cellaccess, cellchara, cellfeat,
    chatesc, chatteleport, client, cm, cmsex, cmshade, creaturepack,
    critical, crop, cs_bk2, cspecialeq, ct, current_actor_index, cxinit,
    cyinit, damage, dbg_revealmap, dbg_skipevent, dbid, dice1, dice2, dirsub,
    distance, dmg, dmgfix, efcancel, efid, efp, efsource, efstatus, egolv,
    ele, elep, enc, encounter, encounterlv, encounterref, enemyteam,
    eqmultiweapon, eqtwohand, equip, exp, f2, filtermax, findlocmode,
    firstautoturn, firstturn, fish, fishx, fishy, fixlv, fixmaterial,
    fixtransfermap, fltselect, flttypemajor, flttypeminor, foot, grown, gspd,
    gspdorg, hire, homemapmode, hour_played, ichargelevel, idtresult, in,
    inf_screenx,
    initeco, initlv, invfile, invsc, invsubroutine,
    levelexitby,
    ruvidueaster, lv, mapstartx, mapstarty, mapsubroutine, mapupdate,
    marry, maxbreath, maxitemid, maxroute, minlevel, msgy,
    msync, mtilefilecur, noaggrorefresh, noeffect, nooracle, nostack, novoidlv,
    objfix, objlv, obvious, orgdmg, page_bk,
    pcattacker, petarenawin, potionspill, potionthrow, prodtype,
    quickpage, r, r2, racount, range_, rangedist, rapidmagic, rdtry, refdiff,
    refreshmode, reftype, reftypeminor, refx, refy, renewmulti,
    returnfromidentify, rewardfix, rollanatomy, rq, rtdmg, scene_cut, sceneid,
    scenemode, scposval, screenupdate, scroll, scrollanime, scrollp, scrturn,
    scx, scxbk, scy, scybk, shoptrade, size, sxfix, syfix, t,
    tcbk, tg, tgloc, tglocx, tglocy, tile_doorclosed, tile_doorclosed4, tile_dooropen,
    tile_downlocked, tile_downstairs, tile_hidden, tile_plant, tile_re,
    tile_trap, tile_upstairs, tlocinitx, tlocinity,
    tlocx, tlocy, traveldone, tx, txt3rd, txtadvscreenupdate, ty, usermapid, voidlv,
    weatherbk, x1, x2, y1, y2;

bool quest_teleport;

// Starts at 0.0 and not at 1.0, so a product taken before a routine assigns it comes out as 0.
double dmgmulti;

std::string atxbg, atxbgbk, cmaka, fmapfile, geneuse,
    mid, ndeathcause, nquestdate, playerid;

// i, x and y are arrays here, not plain integers. A local such as "int i" in a loop hides the
// array for that scope, and leaving out the local declaration would bring the global into play.
quarn_vector1<int> ap, arenaop, asettown, commark, cyclemax, deck, deliver, dir,
    eqammo, eqrange, eqring1, eqweapon1, feat, fishanime, fixeditemenc,
    followerexist, followerin, fsetarmor, fsetchest, fsetcollect, fsetdeliver,
    fsetitem, fsetmagic, fsetrewardsupply, fsetsupply, fsetweapon, fsetwear,
    gdata, genetemp, giftvalue, i, ilight, income,
    invicon, invmark, iorgweight, ipicref, irandomname, isetbook, isetcrop,
    isetfruit, isetgod, isetthrowpotiongreater, isetthrowpotionmajor,
    isetthrowpotionminor, mainskill, mat, mdata, mdatatmp, moneybox,
    recipememory, reph, repw, rowactre, rpsourcelist, spact, spell,
    tile, tile_default, tile_fog, tile_room, tile_tunnel, tile_wall, trait,
    traitref, trate, x, y;

quarn_vector1<std::string> ammoname, atxinfon, booktitle, buffboard,
    description, egominorn, egoname, filtern, fltnrace, ialphanameref,
    iknownnameref, invkey, ioriginalnameref, ioriginalnameref2,
    matdesc, matname, mdatan, newsbuff,
    playerheader, q, qname, s1, traitrefn, traitrefn2;

quarn_vector2<int> adata, bdref, breathlist, card, cmapdata, cycle,
    dblist, dirxy, encammoref, encprocref, itemmemory, mapsync, matref,
    matspot, mef, mefsubref, npcmemory, pcc, picfood, podata, qdata, route,
    slight;

quarn_vector2<std::string> actor, mapnamerd, rankn;

quarn_vector3<int> bddata, efmap, pochart;

// A plain std::vector, so it starts with no elements at all, and indexing it before it is filled
// is out of range.
std::vector<std::string> artifactlocation;

} // namespace quarn
