#!/usr/bin/env python3
"""Writes the custom map file sets of the program's map/ folder.

Each map is three files of little-endian int32: <name>.idx (100 header
entries: width, height, atlas, next regenerate date, down-stair cell),
<name>.map (width * height chip ids, row after row) and <name>.obj (400 rows
of id, x, y, parameter, kind; kind 2 is a cell object). Run from the source
tree: python3 tools/mapfiles/make_custom_maps.py runtime/map
"""

import struct
import sys
from pathlib import Path

FLOOR = 13
WALL = 462
ROCK = 396
GRASS = 0
SOIL = 33

UP_STAIRS = 5
DOWN_STAIRS = 6
CLOSED_DOOR = 1


def room_map(width, height, floor=FLOOR, wall=WALL):
    tiles = [[floor] * width for _ in range(height)]
    for x in range(width):
        tiles[0][x] = wall
        tiles[height - 1][x] = wall
    for y in range(height):
        tiles[y][0] = wall
        tiles[y][width - 1] = wall
    return tiles


def partition(tiles, x=None, y=None, gap=None, wall=WALL, floor=FLOOR):
    """A wall across the map with one opening at `gap`."""
    height = len(tiles)
    width = len(tiles[0])
    if x is not None:
        for yy in range(1, height - 1):
            tiles[yy][x] = floor if yy == gap else wall
    if y is not None:
        for xx in range(1, width - 1):
            tiles[y][xx] = floor if xx == gap else wall


def south_exit(tiles, floor=FLOOR):
    """An opening in the south wall below the arrival cell of a building
    (the middle of the bottom row): walking out through it leaves the map."""
    tiles[len(tiles) - 1][len(tiles[0]) // 2] = floor
    return tiles


def write(folder, name, tiles, objects, atlas=1):
    height = len(tiles)
    width = len(tiles[0])
    header = [width, height, atlas, 0, 0] + [0] * 95
    rows = [list(o) for o in objects] + [[0] * 5] * (400 - len(objects))
    (folder / f"{name}.idx").write_bytes(struct.pack("<100i", *header))
    flat = [chip for row in tiles for chip in row]
    (folder / f"{name}.map").write_bytes(struct.pack(f"<{len(flat)}i", *flat))
    cells = [v for row in rows for v in row]
    (folder / f"{name}.obj").write_bytes(struct.pack("<2000i", *cells))


def main(folder):
    folder = Path(folder)
    folder.mkdir(parents=True, exist_ok=True)

    # Shelters: a bare room dug below the map, the stairs leading back up.
    write(folder, "shelter_1", room_map(16, 16), [(UP_STAIRS, 8, 8, 0, 2)])
    small = room_map(12, 12)
    write(folder, "shelter_2", small, [(UP_STAIRS, 6, 6, 0, 2)])

    # The player's buildings are entered from the south and left by
    # walking out through the opening in the south wall.
    ranch = south_exit(room_map(32, 24, floor=GRASS), floor=GRASS)
    partition(ranch, x=20, gap=12, floor=GRASS)
    write(folder, "ranch_1", ranch, [(CLOSED_DOOR, 20, 12, 0, 2)])

    dungeon = room_map(60, 60, floor=SOIL, wall=ROCK)
    for i in range(1, 4):
        partition(dungeon, y=i * 15, gap=10 + i * 12, wall=ROCK, floor=SOIL)
    # The cellar has one floor (its area reaches no deeper than its first
    # level); its stairs lead back up to the world map.
    write(folder, "dungeon1", dungeon, [(UP_STAIRS, 30, 3, 0, 2)])

    museum = south_exit(room_map(30, 24))
    partition(museum, x=10, gap=12)
    partition(museum, x=20, gap=6)
    write(folder, "museum_1", museum, [(CLOSED_DOOR, 10, 12, 0, 2)])

    shop = south_exit(room_map(28, 20))
    partition(shop, y=8, gap=17)
    write(folder, "shop_1", shop, [])

    crop = south_exit(room_map(24, 16, floor=GRASS), floor=GRASS)
    for y in range(3, 14, 2):
        for x in range(3, 21):
            crop[y][x] = SOIL
    write(folder, "crop_1", crop, [])

    # The partition stands clear of the middle column, where the player
    # arrives.
    storage = south_exit(room_map(20, 16))
    partition(storage, x=6, gap=8)
    write(folder, "storage_1", storage, [(CLOSED_DOOR, 6, 8, 0, 2)])


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "runtime/map")
