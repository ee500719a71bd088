#!/usr/bin/env python3
"""Writes the custom map file sets of the seven towns, their guild halls and
the quest floors below them into the program's map/ folder.

The file format is the one of make_custom_maps.py. A town is grass crossed by
paved streets, with a house of stone walls around each of its keepers (the
shopkeepers, the trainer, the elder and the other people the town's builder
puts at fixed cells). Every cell the builder names is left walkable; the
arrival cells on the map's edges and the stairs stay outdoors. Each town has
its quest board on the free cell nearest its middle. Run from the source tree: python3 tools/mapfiles/make_town_maps.py runtime/map
"""

import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_custom_maps import write  # noqa: E402

GRASS = 6
SHORT_GRASS = 12
STREET = 70
PLAZA = 83
ROOM = 13
WALL = 462
ROCK = 396
TUNNEL = 33
SAND = 19
WATER = 540
MARBLE = 66
FESTIVE = 627

UP_STAIRS = 5
DOWN_STAIRS = 6
CLOSED_DOOR = 0
QUEST_BOARD = 8
TOWN_BOARD = 12

CHARA = 1
OBJECT = 2

# Creatures of the quest floors' object lists (the floors' quest targets).
MOSS_BLOB = 3
DUSK_BAT = 5
WAVERING_SHADOW = 323


class Layout:
    def __init__(self, width, height, ground=GRASS):
        self.width = width
        self.height = height
        self.tiles = [[ground] * width for _ in range(height)]
        self.houses = []
        self.objects = []

    def inside(self, x, y):
        return 0 <= x < self.width and 0 <= y < self.height

    def fill(self, x1, y1, x2, y2, chip):
        for y in range(max(0, y1), min(self.height, y2 + 1)):
            for x in range(max(0, x1), min(self.width, x2 + 1)):
                self.tiles[y][x] = chip

    def box(self, x1, y1, x2, y2, wall=WALL, floor=ROOM):
        self.fill(x1, y1, x2, y2, wall)
        self.fill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, floor)

    def obj(self, kind, ident, x, y, param=0):
        assert self.inside(x, y), (ident, x, y)
        self.objects.append((ident, x, y, param, kind))


def street_grid(town, rows, cols, chip=STREET):
    for y in rows:
        town.fill(0, y, town.width - 1, y + 1, chip)
    for x in cols:
        town.fill(x, 0, x + 1, town.height - 1, chip)


def overlaps(a, b, margin=1):
    return not (a[2] + margin < b[0] or b[2] + margin < a[0] or
                a[3] + margin < b[1] or b[3] + margin < a[1])


def on_ring(rect, x, y):
    x1, y1, x2, y2 = rect
    if not (x1 <= x <= x2 and y1 <= y <= y2):
        return False
    return x in (x1, x2) or y in (y1, y2)


def within(rect, x, y):
    return rect[0] <= x <= rect[2] and rect[1] <= y <= rect[3]


def build_houses(town, keepers, spots, outdoors, rng):
    """A house around each keeper that has room for one: its walls touch no
    named cell, it keeps a street's width from the other houses and leaves
    the outdoor cells (arrivals, stairs) out. A keeper without room keeps a
    stall in the open."""
    named = set(spots) | set(keepers) | set(outdoors)
    sizes = [(9, 7), (8, 7), (8, 6), (7, 6), (7, 5), (6, 5), (5, 5), (5, 4)]
    for kx, ky in keepers:
        if any(within(h, kx, ky) for h in town.houses):
            continue
        placed = None
        for w, h in sizes:
            offsets = [(dx, dy) for dx in range(1, w - 1) for dy in range(1, h - 1)]
            rng.shuffle(offsets)
            for dx, dy in offsets:
                rect = (kx - dx, ky - dy, kx - dx + w - 1, ky - dy + h - 1)
                if rect[0] < 0 or rect[1] < 0 or rect[2] >= town.width or rect[3] >= town.height:
                    continue
                if any(overlaps(rect, other) for other in town.houses):
                    continue
                if any(on_ring(rect, x, y) for x, y in named):
                    continue
                if any(within(rect, x, y) for x, y in outdoors):
                    continue
                door = door_of(town, rect, named)
                if door is None:
                    continue
                placed = (rect, door)
                break
            if placed:
                break
        if not placed:
            for y in range(ky - 1, ky + 2):
                for x in range(kx - 1, kx + 2):
                    if town.inside(x, y) and not any(within(r, x, y) for r in town.houses):
                        town.tiles[y][x] = PLAZA
            continue
        rect, door = placed
        town.houses.append(rect)
        town.box(*rect)
        town.tiles[door[1]][door[0]] = ROOM
        town.obj(OBJECT, CLOSED_DOOR, door[0], door[1])


def door_of(town, rect, named):
    x1, y1, x2, y2 = rect
    middle = (x1 + x2) // 2
    for x, y, ox, oy in ((middle, y2, middle, y2 + 1), (middle, y1, middle, y1 - 1),
                         (x1, (y1 + y2) // 2, x1 - 1, (y1 + y2) // 2),
                         (x2, (y1 + y2) // 2, x2 + 1, (y1 + y2) // 2)):
        if not town.inside(ox, oy) or (x, y) in named:
            continue
        if any(within(h, ox, oy) for h in town.houses):
            continue
        return (x, y)
    return None


def edge_arrivals(width, height):
    """The cells the map entry uses for a walk in from each side."""
    return [(width // 2, 1), (width - 2, height // 2), (1, height // 2),
            (width // 2, height - 2)]


def blocks(chip):
    """The chips that no one walks over."""
    return (396 <= chip <= 527 or 536 <= chip <= 539 or 561 <= chip <= 626 or
            693 <= chip <= 725 or chip == 733 or 759 <= chip <= 791)


def place_quest_board(town, named):
    """The town's quest board, on the open cell nearest the middle of the
    map that holds nothing and that no one stands on."""
    taken = set(named) | {(x, y) for _, x, y, _, _ in town.objects}
    cx, cy = town.width // 2, town.height // 2
    for ring in range(max(town.width, town.height)):
        for dy in range(-ring, ring + 1):
            for dx in range(-ring, ring + 1):
                if max(abs(dx), abs(dy)) != ring:
                    continue
                x, y = cx + dx, cy + dy
                if not town.inside(x, y) or (x, y) in taken or blocks(town.tiles[y][x]):
                    continue
                town.obj(OBJECT, QUEST_BOARD, x, y)
                return
    raise AssertionError("no cell for the quest board")


def check(town, cells):
    for x, y in cells:
        assert town.inside(x, y), (x, y)
        chip = town.tiles[y][x]
        assert chip not in (WALL, ROCK) and not (536 <= chip <= 539), (x, y, chip)


def make_town(folder, name, width, height, keepers, spots, outdoors, stairs, seed,
              rows, cols, decorate=None):
    rng = random.Random(seed)
    town = Layout(width, height)
    for _ in range(width * height // 40):
        town.tiles[rng.randrange(height)][rng.randrange(width)] = SHORT_GRASS
    street_grid(town, rows, cols)
    if decorate:
        decorate(town)
    build_houses(town, keepers, spots, outdoors, rng)
    for x, y, param in stairs:
        town.tiles[y][x] = PLAZA
        town.obj(OBJECT, DOWN_STAIRS, x, y, param)
    place_quest_board(town, list(keepers) + list(spots) + list(outdoors))
    check(town, list(keepers) + list(spots) + list(outdoors))
    write(folder, name, town.tiles, town.objects)
    return town


def make_hall(folder, name, width, height, cells, up, rooms=(), targets=(), floor=ROOM,
              wall=WALL, down=None):
    hall = Layout(width, height, floor)
    hall.box(0, 0, width - 1, height - 1, wall, floor)
    named = set(cells) | {up}
    for x1, y1, x2, y2, door in rooms:
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                if on_ring((x1, y1, x2, y2), x, y) and (x, y) not in named and (x, y) != door:
                    hall.tiles[y][x] = wall
    if up is not None:
        hall.obj(OBJECT, UP_STAIRS, up[0], up[1], 1)
    if down is not None:
        hall.obj(OBJECT, DOWN_STAIRS, down[0], down[1], down[2])
    for ident, x, y in targets:
        hall.obj(CHARA, ident, x, y)
    check(hall, list(cells) + ([up] if up else []) + [(x, y) for _, x, y in targets])
    write(folder, name, hall.tiles, hall.objects)


def towns(folder):
    # Rozare, the town of the first quest floors (story stair at (48, 5)).
    make_town(
        folder, "rozare", 49, 28,
        keepers=[(47, 9), (14, 12), (10, 15), (7, 26), (14, 25), (22, 26), (38, 27),
                 (6, 25), (10, 7), (27, 16), (25, 16), (28, 16)],
        spots=[(39, 3), (42, 23), (24, 5), (40, 24), (40, 25), (30, 5), (42, 24),
               (31, 4), (39, 27)],
        outdoors=edge_arrivals(49, 28) + [(48, 5)],
        stairs=[], seed=5, rows=[19], cols=[19, 34])

    # Viror, the port; the fighters' guild lies below it (level 3).
    def harbour(town):
        town.fill(0, 0, 3, 2, WATER)
    make_town(
        folder, "viror", 37, 29,
        keepers=[(16, 17), (23, 7), (32, 14), (22, 14), (16, 25), (17, 28), (22, 22),
                 (35, 3), (15, 15), (26, 3), (25, 4), (8, 12), (16, 4), (14, 4),
                 (17, 5), (27, 11)],
        spots=[(15, 18), (36, 27), (5, 26), (29, 3), (24, 21), (12, 26), (8, 11),
               (8, 14), (7, 6)],
        outdoors=edge_arrivals(37, 29) + [(30, 20)],
        stairs=[(30, 20, 3)], seed=11, rows=[9, 19], cols=[11, 28],
        decorate=harbour)

    # Dovav (story stair at (23, 22) once the cat mansion's quest began).
    def pasture(town):
        town.fill(31, 14, 38, 21, SAND)
    make_town(
        folder, "dovav", 39, 23,
        keepers=[(11, 5), (25, 8), (7, 8), (14, 14), (3, 4), (20, 14), (24, 16),
                 (26, 16), (14, 12)],
        spots=[(3, 17), (26, 11), (14, 20), (35, 18), (33, 16), (37, 19), (34, 19),
               (38, 16)],
        outdoors=edge_arrivals(39, 23) + [(23, 22)],
        stairs=[], seed=12, rows=[10, 18], cols=[17, 29],
        decorate=pasture)

    # Vodeze ("rogueden"); the thieves' guild lies below it (level 3).
    make_town(
        folder, "rogueden", 31, 29,
        keepers=[(10, 17), (15, 15), (13, 3), (29, 23), (26, 7), (30, 4), (29, 4),
                 (10, 6), (7, 15), (9, 18), (13, 18), (5, 26), (3, 28)],
        spots=[(23, 14), (13, 18), (16, 17)],
        outdoors=edge_arrivals(31, 29) + [(20, 24)],
        stairs=[(20, 24, 3)], seed=14, rows=[11, 21], cols=[19],
    )

    # Zizive; the west arrival is at y 22 and the south one at x 30.
    def gardens(town):
        town.fill(14, 3, 18, 10, SHORT_GRASS)
        town.fill(33, 12, 39, 15, PLAZA)
    make_town(
        folder, "zizive", 50, 32,
        keepers=[(42, 27), (34, 3), (22, 31), (48, 18), (30, 17), (48, 3), (42, 17),
                 (11, 14), (41, 3), (41, 28), (49, 11), (30, 27), (32, 27), (29, 28)],
        spots=[(5, 15), (41, 11), (5, 6), (24, 6), (15, 22), (42, 11), (7, 2), (6, 2),
               (16, 5), (16, 9), (5, 3), (8, 3), (35, 14), (38, 14), (29, 2), (19, 18),
               (22, 18)],
        outdoors=edge_arrivals(50, 32) + [(48, 22), (30, 30)],
        stairs=[], seed=15, rows=[12, 21], cols=[20, 36],
        decorate=gardens)

    # Zorav, the walled capital; its December layout keeps the same cells
    # and dresses the square for the festival.
    zorav_keepers = [(40, 33), (44, 6), (44, 3), (19, 31), (11, 31), (38, 34), (5, 27),
                     (56, 5), (39, 35), (5, 18), (18, 20), (4, 33), (6, 33)]
    zorav_spots = [(46, 18), (47, 18), (47, 20), (45, 19), (49, 20), (28, 22), (19, 3),
                   (19, 2)]
    zorav_outdoors = [(5, 1), (55, 18), (1, 3), (28, 34)]
    square = [(x, y) for x in range(25, 36) for y in range(15, 20)]

    def zorav_square(chip):
        def dress(town):
            town.fill(25, 15, 35, 19, chip)
            town.fill(44, 17, 50, 21, MARBLE)
        return dress
    for name, chip in (("zorav", PLAZA), ("zorav_fest", FESTIVE)):
        make_town(
            folder, name, 57, 36, keepers=zorav_keepers, spots=zorav_spots,
            outdoors=zorav_outdoors + square, stairs=[], seed=33,
            rows=[9, 24], cols=[14, 40], decorate=zorav_square(chip))

    # Zudevaz; the mages' guild (level 3) and the sewer (level 20, by the
    # story stair at (18, 45)) lie below it.
    def canal(town):
        town.fill(50, 38, 58, 40, WATER)
    make_town(
        folder, "zudevaz", 59, 48,
        keepers=[(41, 42), (10, 16), (47, 30), (24, 47), (37, 30), (37, 12), (6, 15),
                 (33, 43), (47, 12), (3, 38), (21, 28), (21, 30), (23, 38)],
        spots=[(12, 24), (21, 3), (5, 20), (28, 29), (41, 19), (32, 43), (29, 28),
               (16, 45), (13, 24)],
        outdoors=[(25, 1), (58, 21), (29, 1), (57, 24), (1, 24), (29, 46), (18, 45),
                  (30, 22)],
        stairs=[(30, 22, 3)], seed=36, rows=[8, 21, 34], cols=[18, 30, 44],
        decorate=canal)


def halls(folder):
    make_hall(folder, "fighterguild", 34, 22,
              cells=[(27, 4), (28, 10), (15, 10), (14, 18), (29, 15)], up=(3, 19),
              rooms=[(20, 1, 33, 7, (24, 7)), (20, 12, 33, 21, (20, 15))])
    make_hall(folder, "thiefguild", 32, 24,
              cells=[(21, 9), (3, 6), (3, 12), (5, 18), (27, 13), (21, 19)], up=(14, 2),
              rooms=[(0, 15, 10, 23, (7, 15)), (17, 15, 31, 23, (24, 15))],
              floor=TUNNEL)
    make_hall(folder, "mageguild", 32, 20,
              cells=[(24, 3), (27, 8), (22, 8), (3, 9), (12, 6), (3, 3)], up=(16, 17),
              rooms=[(18, 0, 31, 11, (18, 6))], floor=MARBLE)

    mine_targets = [(MOSS_BLOB, x, y) for x, y in ((30, 6), (33, 20), (12, 24), (25, 14))]
    mine_targets += [(DUSK_BAT, 36, 26), (DUSK_BAT, 8, 8)]
    make_hall(folder, "puti", 40, 30, cells=[], up=(3, 3), floor=TUNNEL, wall=ROCK,
              rooms=[(10, 0, 20, 18, (15, 18)), (22, 10, 39, 22, (22, 16))],
              targets=mine_targets)
    make_hall(folder, "sqRogue", 36, 26, cells=[], up=(2, 23), floor=TUNNEL, wall=ROCK,
              rooms=[(14, 0, 35, 12, (20, 12))],
              targets=[(WAVERING_SHADOW, 28, 5), (DUSK_BAT, 18, 6), (DUSK_BAT, 30, 18),
                       (MOSS_BLOB, 12, 20)])
    make_hall(folder, "sqNightmare", 40, 30, cells=[(6, 27)], up=(3, 27), floor=SAND,
              rooms=[(15, 5, 30, 20, (15, 12))],
              targets=[(WAVERING_SHADOW, 22, 12), (WAVERING_SHADOW, 35, 4),
                       (DUSK_BAT, 26, 25), (MOSS_BLOB, 33, 15)])
    make_hall(folder, "sqcat", 30, 20, cells=[], up=(2, 17),
              rooms=[(10, 0, 29, 9, (18, 9)), (10, 9, 19, 19, (10, 14))],
              targets=[(DUSK_BAT, 15, 4), (DUSK_BAT, 25, 5), (MOSS_BLOB, 14, 14),
                       (MOSS_BLOB, 24, 15)])
    make_hall(folder, "sqSewer", 44, 24, cells=[], up=(2, 2), floor=TUNNEL,
              rooms=[(8, 0, 8, 16, (8, 8)), (20, 6, 20, 23, (20, 14)),
                     (32, 0, 32, 16, (32, 4))],
              targets=[(MOSS_BLOB, 14, 18), (MOSS_BLOB, 26, 4), (MOSS_BLOB, 38, 20),
                       (DUSK_BAT, 40, 6)])

    # The battle field lies open: the player's side arrives from the south,
    # the allies gather at (11, 16), the enemy holds the north.
    field = Layout(40, 30)
    field.fill(0, 0, 39, 2, SAND)
    for x, y in ((8, 10), (9, 10), (30, 20), (31, 20), (20, 8)):
        field.tiles[y][x] = SHORT_GRASS
    for i, (x, y) in enumerate(((14, 3), (18, 4), (22, 3), (26, 5), (30, 4), (34, 6))):
        field.obj(CHARA, MOSS_BLOB if i % 2 else WAVERING_SHADOW, x, y)
    check(field, [(11, 16), (20, 28)])
    write(folder, "sqwar", field.tiles, field.objects)

    # The doom ground: a sandy ring where the player stands in the middle.
    ground = Layout(40, 30, SAND)
    ground.box(0, 0, 39, 29, ROCK, SAND)
    check(ground, [(20, 15)])
    write(folder, "sqkamikaze", ground.tiles, ground.objects)


def main(folder):
    folder = Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    towns(folder)
    halls(folder)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "runtime/map")
