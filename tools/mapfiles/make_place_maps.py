#!/usr/bin/env python3
"""Writes the map file sets of the fixed places that are neither towns nor
the world map of the highlands: the boss floors of the fixed dungeons, the
pyramid, the pet arena, the shrine, the cyberdome, the god room, the high
mountain, the sister's house, the office, the smithy, the jail, the
station, the inn, the test town and two smaller world maps. The format is
the one of make_custom_maps.py; every cell a builder names is kept
walkable. Run from the source tree:
python3 tools/mapfiles/make_place_maps.py runtime/map
"""

import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_custom_maps import write  # noqa: E402
from make_town_maps import (CHARA, MARBLE, OBJECT, PLAZA, ROCK, ROOM, SAND,  # noqa: E402
                            SHORT_GRASS, STREET, TUNNEL, UP_STAIRS, WALL,
                            Layout, check)
from make_world_maps import (COAST, DESERT, FOREST, GRASSLAND, MEADOW, SEA,  # noqa: E402
                             SNOW, smooth_noise)

GRASS = 6

# The guardians of the fixed dungeons' deepest floors (the core mod's
# boss kinds) and the creatures that keep them company.
EMBER_LORD = 780
BONE_KING = 781
BANDIT_CHIEF = 782
DEEP_WYRM = 783
MOSS_BLOB = 3
DUSK_BAT = 5
WAVERING_SHADOW = 323


def hall(width, height, floor=ROOM, wall=WALL):
    town = Layout(width, height, floor)
    town.box(0, 0, width - 1, height - 1, wall, floor)
    return town


def south_door(place, floor=ROOM):
    """An opening in the south wall: the arrival from the world map."""
    place.tiles[place.height - 1][place.width // 2] = floor


def boss_floor(folder, name, floor, wall, boss, guards, seed):
    rng = random.Random(seed)
    place = hall(36, 26, floor, wall)
    # A few pillars; the guardian's hall lies north.
    for _ in range(18):
        x, y = rng.randrange(3, 33), rng.randrange(8, 22)
        place.tiles[y][x] = wall
    place.fill(10, 2, 25, 6, floor)
    place.obj(OBJECT, UP_STAIRS, 18, 23, 0)
    place.tiles[23][18] = floor
    place.obj(CHARA, boss, 18, 4)
    for i, (x, y) in enumerate(((13, 5), (23, 5), (15, 3), (21, 3))):
        place.obj(CHARA, guards[i % len(guards)], x, y)
    check(place, [(18, 23), (18, 4), (13, 5), (23, 5), (15, 3), (21, 3)])
    write(folder, name, place.tiles, place.objects)


def small_world(folder, name, width, height, seed):
    rng = random.Random(seed)
    land = smooth_noise(width, height, 7, rng)
    tiles = [[MEADOW] * width for _ in range(height)]
    for y in range(height):
        for x in range(width):
            edge = min(x, y, width - 1 - x, height - 1 - y)
            h = land[y][x] + min(edge, 5) * 0.14 - 0.45
            if edge == 0 or h < 0.05:
                tiles[y][x] = SEA
            elif h < 0.12:
                tiles[y][x] = COAST + (x + y) % 4
            elif y < 6:
                tiles[y][x] = SNOW + (x * y) % 3
            elif land[y][x] > 0.7:
                tiles[y][x] = FOREST + (x + y) % 5
            elif x > width * 2 // 3:
                tiles[y][x] = DESERT + (x + y) % 4
            else:
                tiles[y][x] = GRASSLAND + (x * 3 + y) % 4
    write(folder, name, tiles, [], atlas=2)


def main(folder):
    folder = Path(folder)
    folder.mkdir(parents=True, exist_ok=True)

    boss_floor(folder, "firet1", SAND, ROCK, EMBER_LORD, [DUSK_BAT], 16)
    boss_floor(folder, "undeadt1", TUNNEL, WALL, BONE_KING, [WAVERING_SHADOW], 17)
    boss_floor(folder, "roguet1", ROOM, WALL, BANDIT_CHIEF, [DUSK_BAT, MOSS_BLOB], 18)
    boss_floor(folder, "d_1", TUNNEL, ROCK, DEEP_WYRM, [WAVERING_SHADOW, DUSK_BAT], 19)

    # The pyramid: a crowded sandstone maze, then the burial chamber.
    pyramid = hall(44, 34, SAND, WALL)
    for y in range(4, 30, 5):
        for x in range(1, 43):
            if x % 9 != (y // 5) % 9:
                pyramid.tiles[y][x] = WALL
    pyramid.obj(OBJECT, UP_STAIRS, 22, 32, 0)
    check(pyramid, [(22, 32)])
    write(folder, "sqPyramid", pyramid.tiles, pyramid.objects)
    chamber = hall(24, 18, MARBLE, WALL)
    chamber.fill(8, 3, 15, 7, SAND)
    chamber.obj(OBJECT, UP_STAIRS, 12, 15, 0)
    check(chamber, [(12, 15)])
    write(folder, "sqPyramid2", chamber.tiles, chamber.objects)

    # The pet arena: the opponents' band x 5 to 11, the allies' x 13 to
    # 19, both y 6 to 11, with the stands around.
    arena = hall(26, 18, SAND, WALL)
    arena.box(3, 4, 21, 13, WALL, SAND)
    arena.tiles[13][12] = SAND
    check(arena, [(x, y) for x in range(5, 20) for y in range(6, 12)] + [(12, 15)])
    write(folder, "arena_2", arena.tiles, arena.objects)

    # The shrine: eight altars in two chapels, a nave between them.
    shrine = hall(34, 22, MARBLE, WALL)
    shrine.box(7, 5, 16, 16, WALL, MARBLE)
    shrine.box(17, 5, 26, 16, WALL, MARBLE)
    shrine.tiles[16][11] = MARBLE
    shrine.tiles[16][22] = MARBLE
    south_door(shrine, MARBLE)
    altars = [(10, 8), (13, 8), (10, 13), (13, 13), (20, 8), (23, 8), (20, 13), (23, 13)]
    check(shrine, altars + [(17, 20)])
    write(folder, "shrine_1", shrine.tiles, shrine.objects)

    # The cyberdome: a dome of metal floor with its two dealers' booths.
    dome = hall(38, 24, ROOM, WALL)
    dome.fill(14, 3, 24, 7, MARBLE)
    dome.box(5, 13, 12, 19, WALL, ROOM)
    dome.tiles[16][12] = ROOM
    dome.box(5, 5, 12, 11, WALL, ROOM)
    dome.tiles[8][12] = ROOM
    south_door(dome)
    check(dome, [(9, 16), (9, 8), (28, 7), (19, 5), (19, 22)])
    write(folder, "cyberdome", dome.tiles, dome.objects)

    # The god room: a marble hall with the god's seat at (12, 14).
    god = hall(25, 20, MARBLE, WALL)
    god.fill(9, 11, 15, 16, PLAZA)
    south_door(god, MARBLE)
    check(god, [(12, 14), (12, 18)])
    write(folder, "god", god.tiles, god.objects)

    # The high mountain: a path climbing from the west edge (1, 14) to the
    # village on the slopes below.
    mountain = Layout(30, 52, SHORT_GRASS)
    rng = random.Random(25)
    for _ in range(160):
        x, y = rng.randrange(30), rng.randrange(52)
        mountain.tiles[y][x] = ROCK
    mountain.fill(0, 0, 29, 2, ROCK)
    mountain.fill(0, 13, 22, 15, STREET)
    mountain.fill(20, 13, 22, 50, STREET)
    mountain.fill(2, 29, 16, 46, GRASS)
    mountain.box(6, 40, 12, 46, WALL, ROOM)
    mountain.box(10, 34, 16, 39, WALL, ROOM)
    mountain.box(21, 45, 27, 50, WALL, ROOM)
    mountain.tiles[40][9] = ROOM
    mountain.tiles[37][10] = ROOM
    mountain.tiles[45][24] = ROOM
    cells = [(21, 23), (9, 44), (13, 37), (24, 48), (7, 36), (9, 38), (6, 33), (3, 33),
             (8, 31), (4, 36), (1, 14)]
    for x, y in cells:
        if mountain.tiles[y][x] == ROCK:
            mountain.tiles[y][x] = GRASS
    check(mountain, cells)
    write(folder, "highmountain", mountain.tiles, mountain.objects)

    # The sister's house.
    sister = hall(25, 16, ROOM, WALL)
    sister.fill(9, 5, 15, 9, MARBLE)
    south_door(sister)
    check(sister, [(12, 6), (12, 8), (12, 14)])
    write(folder, "sister", sister.tiles, sister.objects)

    # The office: four desks along the north wall, the guards' posts below.
    office = hall(25, 14, ROOM, WALL)
    for x in (3, 9, 15, 21):
        office.tiles[3][x - 1] = WALL
        office.tiles[3][x + 1] = WALL
    south_door(office)
    check(office, [(9, 2), (15, 2), (21, 2), (3, 2), (3, 9), (9, 9), (15, 9), (21, 9)])
    write(folder, "office_1", office.tiles, office.objects)

    # The smithy, with its forge.
    smith = hall(25, 20, ROOM, WALL)
    smith.fill(14, 8, 20, 13, TUNNEL)
    south_door(smith)
    check(smith, [(17, 11), (8, 16), (12, 18)])
    write(folder, "smith0", smith.tiles, smith.objects)

    # The jail: a row of cells along the north.
    jail = hall(20, 15, ROOM, WALL)
    for x in range(4, 17, 4):
        for y in range(1, 6):
            jail.tiles[y][x] = WALL
    south_door(jail)
    check(jail, [(10, 13)])
    write(folder, "jail1", jail.tiles, jail.objects)

    # The station (and the test town, laid out the same way).
    for name in ("station-nt1", "test2"):
        station = hall(24, 27, ROOM, WALL)
        station.fill(1, 10, 22, 11, STREET)
        station.box(2, 14, 10, 25, WALL, ROOM)
        station.tiles[20][10] = ROOM
        station.fill(12, 1, 22, 8, PLAZA)
        south_door(station)
        check(station, [(7, 23), (5, 17), (16, 19), (17, 13), (7, 3), (5, 7), (8, 7),
                        (12, 25)])
        write(folder, name, station.tiles, station.objects)

    # The inn: the common room, the stage to the east, the kitchen north.
    inn = hall(30, 22, ROOM, WALL)
    inn.box(22, 12, 29, 21, WALL, MARBLE)
    inn.tiles[16][22] = MARBLE
    inn.fill(2, 1, 7, 5, TUNNEL)
    inn.tiles[6][15] = WALL
    south_door(inn)
    check(inn, [(19, 10), (26, 16), (25, 15), (25, 17), (27, 18), (27, 16), (26, 17),
                (4, 3), (4, 2), (3, 3), (4, 4), (5, 4), (24, 3), (26, 4), (25, 5),
                (25, 9), (12, 9), (15, 20)])
    write(folder, "inn1", inn.tiles, inn.objects)

    small_world(folder, "svaziro", 48, 36, 44)
    small_world(folder, "test", 40, 30, 47)



if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "runtime/map")
