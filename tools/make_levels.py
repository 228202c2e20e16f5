#!/usr/bin/env python3
"""Writes the level scenes data/scenes/level<N>.json from the layouts below.

A level: a ground with its walkable surface, walls round the edge, obstacles, the
character near the bottom edge, a horde of zombies below the zombie controller, heal
zones, the four places (craft, seller, player and weapon upgrades), a camera rig that
follows the character, and a light. Placement is seeded, so
running the script again gives the same files.
"""
import json
import math
import os
import random

from datadir import data_dir

WIDTH, DEPTH = 36.0, 56.0  # the arena's size when a layout names none
WALL_THICKNESS = 6.0

# What a layout may say (every key but the first few is optional):
# "health": each zombie's starting health; "damage": a bite's damage (the template's 10
# when absent); "zombies": how many.
# "pickups": weapons lying about the level (templates/pickups/<Weapon>.json, written by
# tools/make_player.py), placed at random free spots in the order given.
# "size": [width, depth] of the walled ground round the origin; "start": the character's
# start [x, 0, z] (near the south wall when absent).
# "blocks": solid [x, z, size x, size z, height] boxes that shape the ground into streets,
# rings and yards ("block" colours them); "water": the same, low and blue, for piers.
# "horde": [z from, z to] of the band the zombies stand in, or "clusters": [x, z, radius,
# count] groups of them; "places": [kind, [x, 0, z]] pairs (the arena's strip behind the
# start when absent); "gate": where the finish gate stands (the finish button alone ends
# a level without one); "doors": doorways [x, 0, z] in a fence, the way through along z;
# "boats": loops of points a boat sails round; "zoom": [x, z, size x, size z, degrees], a
# stretch where the camera pulls out by that many degrees while the character is in it.
LEVELS = [
    {"name": "Graveyard", "seed": 11, "zombies": 30, "health": 180, "obstacles": 7, "heal": [[-12, 0, -14]],
     "ground": [0.32, 0.42, 0.28], "obstacle": [0.45, 0.45, 0.5], "pickups": ["Bow", "Minigun", "Saw"]},
    # A long street between two rows of houses, with side yards to fight in.
    {"name": "Main Street", "seed": 23, "zombies": 34, "health": 200, "damage": 10, "obstacles": 6,
     "size": [30, 84], "start": [0, 0, -34],
     "blocks": [[-11, -12, 8, 14, 4], [11, -12, 8, 14, 4], [-11, 14, 8, 18, 4], [11, 10, 8, 12, 4],
                [11, 30, 8, 10, 4], [-11, 34, 8, 8, 4]],
     "heal": [[0, 0, -2], [-11, 0, 24]], "horde": [0, 40], "gate": [0, 0, 39],
     "places": [["PlaceSeller", [8.5, 0, -36]], ["PlaceCraft", [-8.5, 0, -36]],
                ["PlaceUpgradePlayer", [-10, 0, -28]], ["PlaceUpgradeWeapon", [10, 0, -28]]],
     "ground": [0.45, 0.43, 0.38], "obstacle": [0.6, 0.35, 0.25], "block": [0.55, 0.42, 0.36],
     "pickups": ["Bow", "Oil", "Battery", "BowMinigun"]},
    # An L-shaped yard: a warehouse fills the north-east, the horde waits round the bend.
    {"name": "Rail Yard", "seed": 37, "zombies": 38, "health": 220, "damage": 11, "obstacles": 7,
     "size": [56, 56], "start": [-18, 0, -22],
     "blocks": [[14, 14, 28, 28, 6]],
     "heal": [[-18, 0, 0], [14, 0, -20]], "clusters": [[-18, 18, 9, 21], [20, -14, 7, 17]], "gate": [-14, 0, 25],
     "places": [["PlaceSeller", [-26, 0, -14]], ["PlaceCraft", [-10, 0, -25]],
                ["PlaceUpgradePlayer", [-26, 0, -24]], ["PlaceUpgradeWeapon", [-3, 0, -19]]],
     "ground": [0.4, 0.38, 0.34], "obstacle": [0.3, 0.3, 0.32], "block": [0.5, 0.3, 0.22],
     "pickups": ["Saw", "Bow", "SawMinigun", "WheelChairBattery", "MingiunShovel"]},
    # A ring round a fenced park: the horde comes from both ways at once.
    {"name": "Ring Road", "seed": 41, "zombies": 42, "health": 240, "damage": 11, "obstacles": 6,
     "size": [52, 52], "start": [0, 0, -20],
     # The park's fence has a door on the south side; inside, a quiet heal zone.
     "blocks": [[0, 15, 22, 1, 2], [-10.5, 4, 1, 22, 2], [10.5, 4, 1, 22, 2], [-6.25, -7, 9.5, 1, 2], [6.25, -7, 9.5, 1, 2]],
     "doors": [[0, 0, -7]],
     "heal": [[-20, 0, 0], [20, 0, 14], [0, 0, 5]], "gate": [0, 0, 24], "clusters": [[-18, 16, 7, 14], [18, 16, 7, 14], [0, 21, 5, 14]],
     "places": [["PlaceSeller", [9, 0, -22]], ["PlaceCraft", [-9, 0, -22]],
                ["PlaceUpgradePlayer", [-19, 0, -18]], ["PlaceUpgradeWeapon", [19, 0, -18]]],
     "ground": [0.36, 0.36, 0.38], "obstacle": [0.6, 0.6, 0.2], "block": [0.25, 0.45, 0.25],
     "pickups": ["Minigun", "Oil", "BowOil", "MinigunBattery"]},
    # Piers between dark water: narrow ways to the horde on the quay.
    {"name": "Harbour", "seed": 53, "zombies": 46, "health": 260, "damage": 12, "obstacles": 5,
     "size": [48, 64], "start": [0, 0, -26],
     "water": [[-16.5, 2, 9, 28, 0.4], [0, 2, 8, 28, 0.4], [16.5, 2, 9, 28, 0.4]],
     "heal": [[-8, 0, -8], [20, 0, 24]], "clusters": [[0, 24, 10, 30], [-8, 6, 2.5, 8], [8, 6, 2.5, 8]],
     "gate": [-16, 0, 29],
     # A boat circles the west basin, along a loop of the spline follower.
     "boats": [[[-19, 0.7, -8], [-14, 0.7, -8], [-14, 0.7, 12], [-19, 0.7, 12]]],
     # Crossing the south quay to the piers the camera pulls out, so the horde on the piers
     # and the quay beyond is seen coming. Not on the piers or the quay: nearer the north
     # wall a wider view would have to stay off the void there, and the camera would lag
     # behind the character instead of showing more.
     "zoom": [0, -10, 36, 16, 12],
     "places": [["PlaceSeller", [9, 0, -28]], ["PlaceCraft", [-9, 0, -28]],
                ["PlaceUpgradePlayer", [-18, 0, -28]], ["PlaceUpgradeWeapon", [18, 0, -28]]],
     "ground": [0.42, 0.4, 0.36], "obstacle": [0.55, 0.3, 0.2], "block": [0.12, 0.22, 0.4],
     "pickups": ["Bow", "Minigun", "SawShovel", "BowBattery"]},
    # A maze of stacked containers: lanes every way, zombies round every corner.
    {"name": "Container Maze", "seed": 67, "zombies": 50, "health": 280, "damage": 12, "obstacles": 0,
     "size": [50, 58], "start": [0, 0, -23],
     "blocks": [[x, z, 5, 5, 3] for x in (-15, 0, 15) for z in (-8, 5, 18)],
     "heal": [[-22, 0, -4], [22, 0, 12]], "horde": [-2, 26], "gate": [0, 0, 27],
     "places": [["PlaceSeller", [9, 0, -25]], ["PlaceCraft", [-9, 0, -25]],
                ["PlaceUpgradePlayer", [-20, 0, -20]], ["PlaceUpgradeWeapon", [20, 0, -20]]],
     "ground": [0.38, 0.36, 0.3], "obstacle": [0.5, 0.5, 0.5], "block": [0.2, 0.4, 0.6],
     "pickups": ["Bow", "WheelChair", "ShovelBattery", "MinigunOil", "SawBattery"]},
]

# The places (templates/places/<Kind>.json) in the strip behind the arena's start, where no
# zombie, obstacle or pickup is placed: a detour from the start, never on the way to the
# horde. The seller's stall stands 2.5 m to the east of its pad (+x).
PLACES = [("PlaceSeller", [8.5, 0.0, -25.0]), ("PlaceCraft", [-8.5, 0.0, -25.0]),
          ("PlaceUpgradePlayer", [-13.0, 0.0, -19.5]), ("PlaceUpgradeWeapon", [13.0, 0.0, -19.5])]
PLACE_CLEARANCE = 2.5  # pad radius plus room to walk round it
CAMERA_FOV, CAMERA_OFFSET = 50, [0, 16, -11]
ZOOM_FOV = 60


def material(colour):
    return {"color": colour}


def box(name, position, size, colour, layer="Default"):
    return {"name": name, "layer": layer, "position": position, "scale": size,
            "components": [
                {"type": "MeshRenderer", "mesh": "Cube", "materials": [material(colour)]},
                {"type": "BoxCollider", "size": [1, 1, 1]},
                {"type": "NavMeshObstacle", "shape": "Box", "size": [1, 1, 1]}]}


def inside(p, block, margin):
    """Whether the point [x, y, z] lies within `margin` of a [x, z, sx, sz, h] block."""
    return abs(p[0] - block[0]) < block[2] / 2 + margin and abs(p[2] - block[1]) < block[3] / 2 + margin


def camera_lens(layout):
    """The follow camera's field of view and offset. The zoom controller keeps to 60-90
    degrees, so a level that zooms starts at 60, nearer by as much as frames the ground
    the 50 degrees of the others do."""
    if "zoom" not in layout:
        return CAMERA_FOV, CAMERA_OFFSET
    nearer = math.tan(math.radians(CAMERA_FOV / 2)) / math.tan(math.radians(ZOOM_FOV / 2))
    return ZOOM_FOV, [round(c * nearer, 2) for c in CAMERA_OFFSET]


def level(layout):
    rng = random.Random(layout["seed"])
    width, depth = layout.get("size", [WIDTH, DEPTH])
    start = layout.get("start", [0.0, 0.0, -depth / 2 + 6])
    solid = layout.get("blocks", []) + layout.get("water", [])
    fov, offset = camera_lens(layout)
    eye = [start[0] + offset[0], offset[1], start[2] + offset[2]]
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": eye, "rotation": [52, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": fov, "backgroundColor": [0.55, 0.7, 0.85, 1]},
                        {"type": "CameraBrain"},
                        # Walls and obstacles between the camera and the character turn see-through.
                        {"type": "CameraOcclusionFade", "target": "Level/Player", "layers": ["Default"]}]},
        # The confiner keeps the view on the ground and the walls round it: never the void beyond.
        {"name": "Follow Camera", "position": eye, "rotation": [52, 0, 0],
         "components": [{"type": "VirtualCamera", "priority": 10, "follow": "Level/Player",
                         "followOffset": offset, "damping": [0.3, 0.3, 0.3], "fieldOfView": fov},
                        {"type": "CameraConfiner", "center": [0, 0, 0],
                         "size": [width + 2 * WALL_THICKNESS, 0, depth + 2 * WALL_THICKNESS]}]},
        {"name": "Directional Light", "rotation": [55, -35, 0],
         "components": [{"type": "Light", "color": [1, 0.96, 0.88], "intensity": 1.0,
                         "ambientColor": [0.42, 0.45, 0.5]}]},
        # The plane mesh is 10 x 10: a child carries the ground's look at the level's size, and
        # on under the walls, so a wall faded for the camera shows ground, not the void.
        {"name": "Ground", "layer": "Ground", "components": [
            {"type": "BoxCollider", "size": [width, 1, depth], "center": [0, -0.5, 0]},
            {"type": "NavMeshSurface", "size": [width, 0, depth], "agentRadius": 0.5, "agentHeight": 2}],
         "children": [{"name": "Look", "scale": [(width + 2 * WALL_THICKNESS) / 10, 1, (depth + 2 * WALL_THICKNESS) / 10], "components": [
             {"type": "MeshRenderer", "mesh": "Plane", "materials": [material(layout["ground"])], "castShadows": False}]}]},
    ]

    wall = [0.25, 0.25, 0.28]
    # The walls overlap at the corners (boxes that only touch at a seam let a character
    # pushed into the corner slip out between them) and are thick: a character held against
    # one creeps into it, and must not come out of the far side.
    t = WALL_THICKNESS
    objects += [
        box("Wall North", [0, 1, depth / 2 + t / 2], [width + 2 * t, 2, t], wall),
        box("Wall South", [0, 1, -depth / 2 - t / 2], [width + 2 * t, 2, t], wall),
        box("Wall East", [width / 2 + t / 2, 1, 0], [t, 2, depth + 2 * t], wall),
        box("Wall West", [-width / 2 - t / 2, 1, 0], [t, 2, depth + 2 * t], wall),
    ]
    # Buildings and water shape the ground; they are walls to everyone, and the navigation
    # mesh leaves them out, so zombies come round them.
    # One that meets a wall runs on into it: two boxes that only touch at a seam let a
    # character pushed into the seam slip in between them.
    def into_walls(b):
        x0, x1, z0, z1 = b[0] - b[2] / 2, b[0] + b[2] / 2, b[1] - b[3] / 2, b[1] + b[3] / 2
        x0, x1 = (x0 - 2 if x0 <= -width / 2 + 0.01 else x0), (x1 + 2 if x1 >= width / 2 - 0.01 else x1)
        z0, z1 = (z0 - 2 if z0 <= -depth / 2 + 0.01 else z0), (z1 + 2 if z1 >= depth / 2 - 0.01 else z1)
        return [(x0 + x1) / 2, b[4] / 2, (z0 + z1) / 2], [x1 - x0, b[4], z1 - z0]

    for i, b in enumerate(layout.get("blocks", [])):
        objects.append(box(f"Block {i + 1}", *into_walls(b), layout["block"]))
    for i, b in enumerate(layout.get("water", [])):
        objects.append(box(f"Water {i + 1}", *into_walls(b), layout["block"]))
    taken = [start] + layout["heal"]

    def free_spot(margin, zmin, zmax, centre=None, radius=0.0):
        for _ in range(500):
            if centre is None:
                p = [round(rng.uniform(-width / 2 + 3, width / 2 - 3), 2), 0.0, round(rng.uniform(zmin, zmax), 2)]
            else:
                p = [round(rng.uniform(centre[0] - radius, centre[0] + radius), 2), 0.0,
                     round(rng.uniform(centre[1] - radius, centre[1] + radius), 2)]
                if abs(p[0]) > width / 2 - 1.5 or abs(p[2]) > depth / 2 - 1.5:
                    continue
            if any(inside(p, b, 1.5) for b in solid):
                continue
            if all((p[0] - q[0]) ** 2 + (p[2] - q[2]) ** 2 > margin ** 2 for q in taken):
                taken.append(p)
                return p
        raise SystemExit("no room left in " + layout["name"])

    south, north = -depth / 2, depth / 2
    # Everything but the places keeps out of the strip behind the start.
    front = start[2] + 4
    pickups = []
    for i, weapon in enumerate(layout["pickups"]):
        # Between the start and the horde, or at its edges: worth a detour, never in a wall.
        p = free_spot(4.0, front, north - 6)
        pickups.append({"template": f"templates/pickups/{weapon}.json", "name": f"Pickup {i + 1} {weapon}", "position": p})

    for i in range(layout["obstacles"]):
        p = free_spot(5.0, front + 2, north - 4)
        sx, sz = round(rng.uniform(1.5, 4), 1), round(rng.uniform(1.5, 4), 1)
        objects.append(box(f"Obstacle {i + 1}", [p[0], 1, p[2]], [sx, 2, sz], layout["obstacle"]))

    horde_from, horde_to = layout.get("horde", [start[2] + 10, north - 3])
    # Each spot and then its facing, drawn in turn, so a layout's seed keeps its horde.
    spawns = []

    def spawn(p):
        spawns.append((p, rng.randrange(0, 360, 15)))

    if "clusters" in layout:
        for x, z, radius, count in layout["clusters"]:
            for _ in range(count):
                spawn(free_spot(1.6, 0, 0, centre=(x, z), radius=radius))
    else:
        for _ in range(layout["zombies"]):
            spawn(free_spot(1.6, horde_from, horde_to))
    if len(spawns) != layout["zombies"]:
        raise SystemExit(f"{layout['name']}: the clusters hold {len(spawns)} zombies, not {layout['zombies']}")
    zombies = []
    for i, (p, facing) in enumerate(spawns):
        components = [{"type": "ZombieHealth", "_initHealth": layout["health"]}]
        if "damage" in layout:
            components.append({"type": "ZombieAttack", "_damageAmount": layout["damage"]})
        zombies.append({"template": "templates/Zombie.json", "name": f"Zombie {i + 1}", "position": p,
                        "rotation": [0, facing, 0], "components": components})
    level_root = {"name": "Level", "components": [{"type": "LevelReferences"}], "children": [
        {"template": "templates/Player.json", "name": "Player", "position": start},
        {"name": "Zombies", "components": [{"type": "ZombieContorller"}], "children": zombies},
    ]}
    objects.append(level_root)
    for i, p in enumerate(layout["heal"]):
        objects.append({"template": "templates/HealZone.json", "name": f"Heal Zone {i + 1}", "position": p})
    # The character starts inside it: attacking begins once it has walked out.
    objects.append({"template": "templates/ToggleAttackZone.json", "name": "Start Zone", "position": start})
    objects += pickups
    if "gate" in layout:
        objects.append({"template": "templates/FinishGate.json", "name": "Finish Gate", "position": layout["gate"]})
    for i, p in enumerate(layout.get("doors", [])):
        objects.append({"template": "templates/Door.json", "name": f"Door {i + 1}", "position": p})
    for i, points in enumerate(layout.get("boats", [])):
        objects.append({"name": f"Boat {i + 1}", "position": points[0], "components": [
            {"type": "SplineFollower", "points": points, "follow": True, "followSpeed": 2.5, "wrapMode": "Loop"}],
            "children": [{"name": "Hull", "scale": [1.6, 0.6, 3.2], "components": [
                {"type": "MeshRenderer", "mesh": "Cube", "materials": [material([0.75, 0.3, 0.2])]}]}]})
    if "zoom" in layout:
        x, z, sx, sz, degrees = layout["zoom"]
        objects.append({"name": "Camera Rig", "components": [
            {"type": "CameraRigManager"}, {"type": "CameraZoomController", "_gameVcam": "Follow Camera"}]})
        objects.append({"name": "Zoom Zone", "layer": "Place", "position": [x, 1, z], "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [sx, 2, sz]},
            {"type": "CameraZoomZone", "_cameraZoomController": "Camera Rig", "_zoomSteps": degrees}]})
    # Placed last, so the seeded layout of everything else stays as it was; a clash is a
    # layout to fix here, never a silent overlap.
    spots = [(start, 2.5)] + [(p, 1.5) for p in layout["heal"]] + [(o["position"], 1.0) for o in pickups]
    spots += [(o["position"], max(o["scale"][0], o["scale"][2]) / 2) for o in objects if o["name"].startswith("Obstacle")]
    for kind, p in layout.get("places", PLACES):
        for q, r in spots:
            if (p[0] - q[0]) ** 2 + (p[2] - q[2]) ** 2 < (PLACE_CLEARANCE + r) ** 2:
                raise SystemExit(f"{layout['name']}: {kind} at {p} is too close to something at {q}")
        if any(inside(p, b, PLACE_CLEARANCE) for b in solid) or abs(p[0]) > width / 2 - 2 or abs(p[2]) > depth / 2 - 2:
            raise SystemExit(f"{layout['name']}: {kind} at {p} stands in a wall or a block")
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
