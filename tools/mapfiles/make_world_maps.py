#!/usr/bin/env python3
"""Writes the map file sets of the world map and the fixed places outside
the towns (the home of every scale, the depths of the old dungeon, the
arena, the graveyard) into the program's map/ folder, in the format of
make_custom_maps.py. Run from the source tree:
python3 tools/mapfiles/make_world_maps.py runtime/map
"""

import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_custom_maps import (CLOSED_DOOR, DOWN_STAIRS, FLOOR, GRASS, SOIL,  # noqa: E402
                              UP_STAIRS, WALL, partition, room_map, write)

# World-map chips (atlas 2).
MEADOW = 0
FOREST = 4
GRASSLAND = 9
DESERT = 13
SNOW = 26
SNOWY_PINES = 198
COAST = 264
SEA = 362
ROAD = 51

# The cells of the core places on the world map (x, y); they and their
# neighbours are kept dry land.
PLACES = [(22, 21), (20, 23), (30, 18), (17, 26), (38, 12), (41, 30), (15, 12),
          (8, 34), (52, 9), (60, 40), (27, 6), (47, 44), (35, 2), (12, 27),
          (44, 20), (56, 16), (25, 36), (63, 27), (18, 17), (54, 32), (30, 10),
          (10, 20), (14, 40), (40, 38), (34, 44), (62, 12), (28, 28)]

HOUSE_BOARD = 562  # the item kind of the house board
ITEM = 0  # the kind of an object row that is an item

GRAVE = 1  # a grave stone on the graveyard's grass (shown as a wall face)


def smooth_noise(width, height, cell, rng):
    """Value noise: a coarse random grid, interpolated."""
    gw = width // cell + 2
    gh = height // cell + 2
    grid = [[rng.random() for _ in range(gw)] for _ in range(gh)]
    out = []
    for y in range(height):
        row = []
        for x in range(width):
            fx, fy = x / cell, y / cell
            ix, iy = int(fx), int(fy)
            tx, ty = fx - ix, fy - iy
            a = grid[iy][ix] * (1 - tx) + grid[iy][ix + 1] * tx
            b = grid[iy + 1][ix] * (1 - tx) + grid[iy + 1][ix + 1] * tx
            row.append(a * (1 - ty) + b * ty)
        out.append(row)
    return out


def world_map():
    width, height = 72, 52
    rng = random.Random(4172)
    land = smooth_noise(width, height, 9, rng)
    wood = smooth_noise(width, height, 5, rng)
    tiles = [[MEADOW] * width for _ in range(height)]
    for y in range(height):
        for x in range(width):
            edge = min(x, y, width - 1 - x, height - 1 - y)
            h = land[y][x] + min(edge, 6) * 0.12 - 0.45
            if edge == 0 or h < 0.05:
                tiles[y][x] = SEA
            elif h < 0.12:
                tiles[y][x] = COAST + (x + y) % 4
            elif y < 9:
                tiles[y][x] = SNOWY_PINES + (x % 4) if wood[y][x] > 0.6 else SNOW + (x * y) % 3
            elif x < 22 and y > 30:
                tiles[y][x] = DESERT + (x + 2 * y) % 4
            elif wood[y][x] > 0.62:
                tiles[y][x] = FOREST + (x * 3 + y) % 5
            elif wood[y][x] < 0.3:
                tiles[y][x] = GRASSLAND + (x + y) % 4
            else:
                tiles[y][x] = MEADOW + (x * 7 + y * 3) % 4
    for px, py in PLACES:
        for y in range(py - 1, py + 2):
            for x in range(px - 1, px + 2):
                if 0 < x < width - 1 and 0 < y < height - 1 and tiles[y][x] >= COAST:
                    tiles[y][x] = MEADOW
    return tiles


def house(width, height, floor=FLOOR, yard=GRASS):
    """A house in a yard: walls one cell in from the edge, a door gap in
    the south wall, open grass around, so the yard's edge leads out."""
    tiles = [[yard] * width for _ in range(height)]
    inner = room_map(width - 2, height - 2, floor=floor)
    for y, row in enumerate(inner):
        for x, chip in enumerate(row):
            tiles[y + 1][x + 1] = chip
    tiles[height - 2][width // 2] = floor
    return tiles


def main(folder):
    folder = Path(folder)
    folder.mkdir(parents=True, exist_ok=True)

    write(folder, "duzavu", world_map(), [], atlas=2)

    # The homes, smallest to largest; the residents and things of the
    # first stand at fixed cells, the shops of the largest along its walls.
    # Each has its house board by the north wall, the way to the home's
    # management and its map editor (kept in place: it belongs to the home).
    sizes = [(24, 23), (26, 24), (28, 24), (30, 24), (32, 24), (34, 23)]
    for scale, (w, h) in enumerate(sizes):
        tiles = house(w, h)
        if scale >= 2:
            partition(tiles, x=w // 3, gap=h // 2 - 1)
        write(folder, f"home{scale}", tiles, [(HOUSE_BOARD, 3, 2, 1, ITEM)])

    depth = room_map(33, 20, floor=SOIL)
    partition(depth, y=9, gap=16, floor=SOIL)
    write(folder, "dozidad_1", depth, [(UP_STAIRS, 16, 13, 0, 2)])

    write(folder, "arena_1", room_map(28, 20), [])

    grave = room_map(30, 24, floor=GRASS)
    for y in range(4, 20, 3):
        for x in range(5, 26, 4):
            grave[y][x] = WALL + 33 * GRAVE
    grave[23][15] = GRASS
    write(folder, "grave_1", grave, [])


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "runtime/map")
