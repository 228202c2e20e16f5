#!/usr/bin/env python3
"""Writes the level scenes data/scenes/level<N>.json from the layouts below.

A level: a ground with its walkable surface, walls round the edge, obstacles, the
character near the bottom edge, a horde of zombies below the zombie controller, heal
zones, the four places (craft, seller, player and weapon upgrades), a camera rig that
follows the character, and a light. Placement is seeded, so
running the script again gives the same files.
"""
import json
import os
import random

from datadir import data_dir

WIDTH, DEPTH = 36.0, 56.0
WALL_THICKNESS = 6.0

# "health": each zombie's starting health in that level.
# "pickups": weapons lying about the level (templates/pickups/<Weapon>.json, written by
# tools/make_player.py), placed at random free spots in the order given.
LEVELS = [
    {"name": "Graveyard", "seed": 11, "zombies": 30, "health": 180, "obstacles": 7, "heal": [[-12, 0, -14]],
     "ground": [0.32, 0.42, 0.28], "obstacle": [0.45, 0.45, 0.5], "pickups": ["Bow", "Minigun", "Saw"]},
    {"name": "Town", "seed": 23, "zombies": 34, "health": 220, "obstacles": 9, "heal": [[12, 0, -12], [-12, 0, 10]],
     "ground": [0.45, 0.43, 0.38], "obstacle": [0.6, 0.35, 0.25], "pickups": ["Oil", "Battery", "WheelChair", "BowMinigun"]},
    {"name": "Harbour", "seed": 37, "zombies": 40, "health": 260, "obstacles": 8, "heal": [[0, 0, -8], [13, 0, 14]],
     "ground": [0.35, 0.4, 0.48], "obstacle": [0.3, 0.3, 0.32],
     "pickups": ["Saw", "Bow", "SawMinigun", "WheelChairBattery", "MingiunShovel"]},
]

PLAYER_START = [0.0, 0.0, -DEPTH / 2 + 6]

# The places (templates/places/<Kind>.json) in the strip behind the start, where no zombie,
# obstacle or pickup is placed: a detour from the start, never on the way to the horde.
# The seller's stall stands 2.5 m to the east of its pad (+x).
PLACES = [("PlaceSeller", [8.5, 0.0, -25.0]), ("PlaceCraft", [-8.5, 0.0, -25.0]),
          ("PlaceUpgradePlayer", [-13.0, 0.0, -19.5]), ("PlaceUpgradeWeapon", [13.0, 0.0, -19.5])]
PLACE_CLEARANCE = 2.5  # pad radius plus room to walk round it


def material(colour):
    return {"color": colour}


def box(name, position, size, colour, layer="Default"):
    return {"name": name, "layer": layer, "position": position, "scale": size,
            "components": [
                {"type": "MeshRenderer", "mesh": "Cube", "materials": [material(colour)]},
                {"type": "BoxCollider", "size": [1, 1, 1]},
                {"type": "NavMeshObstacle", "shape": "Box", "size": [1, 1, 1]}]}


def level(layout):
    rng = random.Random(layout["seed"])
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 16, PLAYER_START[2] - 11], "rotation": [52, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 50, "backgroundColor": [0.55, 0.7, 0.85, 1]},
                        {"type": "CameraBrain"}]},
        {"name": "Follow Camera", "position": [0, 16, PLAYER_START[2] - 11], "rotation": [52, 0, 0],
         "components": [{"type": "VirtualCamera", "priority": 10, "follow": "Level/Player",
                         "followOffset": [0, 16, -11], "damping": [0.3, 0.3, 0.3], "fieldOfView": 50}]},
        {"name": "Directional Light", "rotation": [55, -35, 0],
         "components": [{"type": "Light", "color": [1, 0.96, 0.88], "intensity": 1.0,
                         "ambientColor": [0.42, 0.45, 0.5]}]},
        # The plane mesh is 10 x 10: a child carries the ground's look at the level's size.
        {"name": "Ground", "layer": "Ground", "components": [
            {"type": "BoxCollider", "size": [WIDTH, 1, DEPTH], "center": [0, -0.5, 0]},
            {"type": "NavMeshSurface", "size": [WIDTH, 0, DEPTH], "agentRadius": 0.5, "agentHeight": 2}],
         "children": [{"name": "Look", "scale": [WIDTH / 10, 1, DEPTH / 10], "components": [
             {"type": "MeshRenderer", "mesh": "Plane", "materials": [material(layout["ground"])], "castShadows": False}]}]},
    ]

    wall = [0.25, 0.25, 0.28]
    # The walls overlap at the corners (boxes that only touch at a seam let a character
    # pushed into the corner slip out between them) and are thick: a character held against
    # one creeps into it, and must not come out of the far side.
    t = WALL_THICKNESS
    objects += [
        box("Wall North", [0, 1, DEPTH / 2 + t / 2], [WIDTH + 2 * t, 2, t], wall),
        box("Wall South", [0, 1, -DEPTH / 2 - t / 2], [WIDTH + 2 * t, 2, t], wall),
        box("Wall East", [WIDTH / 2 + t / 2, 1, 0], [t, 2, DEPTH + 2 * t], wall),
        box("Wall West", [-WIDTH / 2 - t / 2, 1, 0], [t, 2, DEPTH + 2 * t], wall),
    ]
    taken = [PLAYER_START] + layout["heal"]

    def free_spot(margin, zmin, zmax):
        for _ in range(500):
            p = [round(rng.uniform(-WIDTH / 2 + 3, WIDTH / 2 - 3), 2), 0.0, round(rng.uniform(zmin, zmax), 2)]
            if all((p[0] - q[0]) ** 2 + (p[2] - q[2]) ** 2 > margin ** 2 for q in taken):
                taken.append(p)
                return p
        raise SystemExit("no room left in " + layout["name"])

    pickups = []
    for i, weapon in enumerate(layout["pickups"]):
        # Between the start and the horde, or at its edges: worth a detour, never in a wall.
        p = free_spot(4.0, -DEPTH / 2 + 10, DEPTH / 2 - 6)
        pickups.append({"template": f"templates/pickups/{weapon}.json", "name": f"Pickup {i + 1} {weapon}", "position": p})

    for i in range(layout["obstacles"]):
        p = free_spot(5.0, -DEPTH / 2 + 12, DEPTH / 2 - 4)
        sx, sz = round(rng.uniform(1.5, 4), 1), round(rng.uniform(1.5, 4), 1)
        objects.append(box(f"Obstacle {i + 1}", [p[0], 1, p[2]], [sx, 2, sz], layout["obstacle"]))

    zombies = []
    for i in range(layout["zombies"]):
        p = free_spot(1.6, -DEPTH / 2 + 16, DEPTH / 2 - 3)
        zombies.append({"template": "templates/Zombie.json", "name": f"Zombie {i + 1}", "position": p,
                        "rotation": [0, rng.randrange(0, 360, 15), 0],
                        "components": [{"type": "ZombieHealth", "_initHealth": layout["health"]}]})
    level_root = {"name": "Level", "components": [{"type": "LevelReferences"}], "children": [
        {"template": "templates/Player.json", "name": "Player", "position": PLAYER_START},
        {"name": "Zombies", "components": [{"type": "ZombieContorller"}], "children": zombies},
    ]}
    objects.append(level_root)
    for i, p in enumerate(layout["heal"]):
        objects.append({"template": "templates/HealZone.json", "name": f"Heal Zone {i + 1}", "position": p})
    # The character starts inside it: attacking begins once it has walked out.
    objects.append({"template": "templates/ToggleAttackZone.json", "name": "Start Zone", "position": PLAYER_START})
    objects += pickups
    # Placed last, so the seeded layout of everything else stays as it was; a clash is a
    # layout to fix here, never a silent overlap.
    spots = [(PLAYER_START, 2.5)] + [(p, 1.5) for p in layout["heal"]] + [(o["position"], 1.0) for o in pickups]
    spots += [(o["position"], max(o["scale"][0], o["scale"][2]) / 2) for o in objects if o["name"].startswith("Obstacle")]
    for kind, p in PLACES:
        for q, r in spots:
            if (p[0] - q[0]) ** 2 + (p[2] - q[2]) ** 2 < (PLACE_CLEARANCE + r) ** 2:
                raise SystemExit(f"{layout['name']}: {kind} at {p} is too close to something at {q}")
        objects.append({"template": f"templates/places/{kind}.json", "name": kind, "position": p})
    return {"comment": f"Level '{layout['name']}', written by tools/make_levels.py", "objects": objects}


def main():
    out = data_dir("scenes")
    os.makedirs(out, exist_ok=True)
    for i, layout in enumerate(LEVELS, start=1):
        with open(os.path.join(out, f"level{i}.json"), "w") as f:
            json.dump(level(layout), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
