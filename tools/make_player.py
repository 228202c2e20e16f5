#!/usr/bin/env python3
"""Writes the armed character and what it fights with:

- data/templates/Player.json: the character, its 28 attack weapons (one per weapon type,
  a model per damage level for the base weapons, the wheelchair models), its range, its
  brain stack and the receivers of the attack animations' events;
- data/animators/player.json: locomotion plus one attack layer per weapon, each with an
  attack state named like the layer, sped up by the weapon's `<Weapon>AttackSpeed`;
- data/templates/pooled/*.json: the projectiles and the brain;
- data/templates/pickups/<Weapon>.json: a weapon lying in a level, floating and turning.

Run it after changing a table below and commit its output; tools/make_settings.py writes
the speed parameters' names into the weapon-upgrade settings with the same rule.
"""
import json
import os

from datadir import data_dir

# Read from the repository's data/ (what the game ships); written where data_dir says.
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")

BASE = ["Saw", "Bow", "Minigun", "Shovel", "WheelChair", "Oil", "Battery"]
CRAFT = ["SawBow", "SawMinigun", "SawShovel", "SawWheelChair", "SawOil", "SawBattery",
         "BowMinigun", "BowShovel", "BowWheelChair", "BowOil", "BowBattery",
         "MingiunShovel", "MinigunWheelChair", "MinigunOil", "MinigunBattery",
         "ShovelWheelChair", "ShovelOil", "ShovelBattery",
         "WheelChairOil", "WheelChairBattery", "BatteryOil"]
DAMAGE_LEVELS = 4  # entries of each base weapon's AttackDamageLevelsList (tools/make_settings.py)

# Attack-weapon class of each weapon type (the class names keep their own spelling).
ATTACK_CLASS = {
    "Saw": "PlayerAttackWeaponSaw", "Bow": "PlayerAttackWeaponBow", "Minigun": "PlayerAttackWeaponMinigun",
    "Shovel": "PlayerAttackWeaponShovel", "WheelChair": "PlayerAttackWeaponWheelchair",
    "Oil": "PlayerAttackWeaponOil", "Battery": "PlayerAttackWeaponBattery",
    "SawBow": "PlayerAttackWeaponSawBow", "SawMinigun": "PlayerAttackWeaponSawMinigun",
    "SawShovel": "PlayerAttackWeaponSawShovel", "SawWheelChair": "PlayerAttackWeaponSawWheelchair",
    "SawOil": "PlayerAttackWeaponSawOil", "SawBattery": "PlayerAttackWeaponSawBattery",
    "BowMinigun": "PlayerAttackWeaponBowMinigun", "BowShovel": "PlayerAttackWeaponBowShovel",
    "BowWheelChair": "PlayerAttackWeaponBowWheelChair", "BowOil": "PlayerAttackWeaponBowOil",
    "BowBattery": "PlayerAttackWeaponBowBattery", "MingiunShovel": "PlayerAttackWeaponMinigunShovel",
    "MinigunWheelChair": "PlayerAttackWeaponMinigunWheelchair", "MinigunOil": "PlayerAttackWeaponMinigunOil",
    "MinigunBattery": "PlayerAttackWeaponMinigunBattery", "ShovelWheelChair": "PlayerAttackWeaponShovelWheelchair",
    "ShovelOil": "PlayerAttackWeaponShovelOil", "ShovelBattery": "PlayerAttackWeaponShovelBattery",
    "WheelChairOil": "PlayerAttackWeaponWheelchairOil", "WheelChairBattery": "PlayerAttackWeaponWheelchairBattery",
    "BatteryOil": "PlayerAttackWeaponBatteryOil",
}

# Melee weapons: hit class, the manager's field and event prefix of its window (None: always open).
CONTACT = {
    "Saw": ("SawHit", "_sawHit", "SawFunction"), "Shovel": ("ShovelHit", "_shovelHit", "ShovelFunction"),
    "Oil": ("OilHit", "_oilHit", "OilFunction"), "Battery": ("BatteryHit", "_batteryHit", "BatteryFunction"),
    "SawShovel": ("SawShovelHit", "_sawShovelHit", "SawShovelFunction"),
    "SawOil": ("SawOilHit", "_sawOilHit", "SawOilFunction"),
    "SawBattery": ("SawBatteryHit", "_sawBatteryHit", "SawBatteryFunction"),
    "ShovelOil": ("ShovelOilHit", "_shovelOilHit", "ShovelOilFunction"),
    "ShovelBattery": ("ShovelBatteryHit", "_shovelBatteryHit", "ShovelBatteryFunction"),
    "BatteryOil": ("BatteryOilHit", "_batteryOilHit", "BatteryOilFunction"),
    "SawWheelChair": ("SawWheelChairHit", None, None), "ShovelWheelChair": ("ShovelWheelChairHit", None, None),
}
# Wheelchair blasts: hit class and whether it has one explosion per damage level.
AREA = {"WheelChair": ("WheelChairHit", True), "WheelChairBattery": ("WheelChairBatteryHit", False),
        "WheelChairOil": ("WheelChairOilHit", False)}
# Ranged weapons: launch event, pool kind, projectile class, start-point fields, effect event.
RANGED = {
    "Bow": ("BowFunction", "ArrowBow", "BowArrow", ["_arrowStartPosTransform"], "PlayBowEffectParticle"),
    "Minigun": ("MinigunFunction", "MinigunBullet", "MinigunBullet", ["_minigunStartPosTransform"], "PlayMinigunEffectParticle"),
    "SawBow": ("SawBowFunction", "ArrowSawBow", "SawBowArrow", ["_arrowSawBowStartPosTransform"], "SawBowEffectParticle"),
    "SawMinigun": ("SawMinigunFunction", "MinigunSawBullet", "SawBowArrow", ["_minigunStartPosTransform"], "PlaySawMinigunParticle"),
    "BowMinigun": ("BowMinigunFunction", "ArrowMingunBow", "BowMinigunArrow", ["_arrowBowMinigunStartPosTransform"], "BowMinigunEffectParticle"),
    "BowShovel": ("BowShovelFunction", "ArrowShovelBow", "BowShovelArrow", ["_arrowBowShovelStartPosTransform"], "BowShovelEffectParticle"),
    "BowWheelChair": ("BowWheelChairFunction", "ArrowWheelChairBow", "BowWheelChairArrow",
                      ["_arrowBowWheelChair1StartPosTransform", "_arrowBowWheelChair2StartPosTransform"], None),
    "BowOil": ("BowOilFunction", "ArrowOilBow", "BowOilArrow", ["_arrowBowOilStartPosTransform"], None),
    "BowBattery": ("BowBatteryFunction", "ArrowBatteryBow", "BowBatteryArrow", ["_arrowBowBatteryStartPosTransform"], None),
    "MingiunShovel": ("MinigunShovelFunction", "MinigunShovelBullet", "MinigunShovelBullet",
                      ["_minigunShovelStartPos1", "_minigunShovelStartPos2"], "MinigunShovelParticle"),
    "MinigunWheelChair": ("MinigunWheelChairFunction", "MinigunWheelChairBullet", "MinigunWheelchairBullet",
                          ["_minigunWheelChairStartPos1", "_minigunWheelChairStartPos2", "_minigunWheelChairStartPos3"],
                          "MinigunWheelChairParticle"),
    "MinigunOil": ("MinigunOilFunction", "MinigunOilBullet", "MinigunOilBullet", ["_minigunOilStartPos"], None),
    "MinigunBattery": ("MinigunBatteryFunction", "MinigunBatteryBullet", "MinigunBatteryBullet", ["_minigunBatteryStartPos"], None),
}
# The wheelchair weapons whose events do nothing: they hurt by contact.
IDLE_EVENT = {"WheelChair": "WheelChairFunction", "SawWheelChair": "SawWheelChairFunction",
              "ShovelWheelChair": "ShovelWheelChairFunction", "WheelChairOil": "WheelChairOilFunction",
              "WheelChairBattery": "WheelChairBatteryFunction"}
# The attack system's wheelchair models: field -> the weapon whose object holds it (None: the character's).
WHEELCHAIRS = {"_wheelChair": None, "_sawWheelChair": "SawWheelChair", "_bowWheelChair": "BowWheelChair",
               "_minigunWheelChair": "MinigunWheelChair", "_shovelWheelChair": "ShovelWheelChair",
               "_wheelchairOil": None, "_wheelchairBattery": None}
# Firing effects of the particle manager: field -> colour.
FIRE_EFFECTS = {"_bowEffectParticle": [1, 0.9, 0.5], "_minigunEffectParticle": [1, 0.75, 0.2],
                "_shovelEffectParticle": [0.8, 0.7, 0.55], "_sawMinigunParticle": [1, 0.6, 0.2],
                "_sawBowEffectParticle": [0.9, 0.9, 1], "_bowMinigunEffectParticle": [1, 0.8, 0.3],
                "_bowShovelEffectParticle": [0.85, 0.75, 0.5], "_minigunShovelEffectParticle1": [1, 0.7, 0.2],
                "_minigunShovelEffectParticle2": [1, 0.7, 0.2]}
MINIGUN_WHEEL_EFFECTS = 3

# How a projectile looks and flies: mesh, scale, colour, speed (units per second).
PROJECTILE = {
    "ArrowBow": ("Capsule", [0.1, 0.1, 0.6], [0.85, 0.75, 0.5], 22),
    "MinigunBullet": ("Sphere", [0.16, 0.16, 0.3], [1.0, 0.8, 0.25], 28),
    "ArrowSawBow": ("Cylinder", [0.45, 0.05, 0.45], [0.8, 0.82, 0.9], 18),
    "MinigunSawBullet": ("Cylinder", [0.3, 0.05, 0.3], [0.95, 0.6, 0.25], 24),
    "ArrowMingunBow": ("Capsule", [0.12, 0.12, 0.55], [1.0, 0.65, 0.2], 26),
    "ArrowShovelBow": ("Cube", [0.3, 0.08, 0.6], [0.6, 0.45, 0.3], 20),
    "ArrowWheelChairBow": ("Capsule", [0.1, 0.1, 0.6], [0.4, 0.4, 0.45], 22),
    "ArrowOilBow": ("Capsule", [0.14, 0.14, 0.6], [1.0, 0.35, 0.1], 22),
    "ArrowBatteryBow": ("Capsule", [0.14, 0.14, 0.6], [0.3, 0.85, 1.0], 22),
    "MinigunShovelBullet": ("Cube", [0.18, 0.18, 0.3], [0.7, 0.55, 0.35], 28),
    "MinigunWheelChairBullet": ("Sphere", [0.18, 0.18, 0.3], [0.55, 0.55, 0.6], 28),
    "MinigunOilBullet": ("Sphere", [0.2, 0.2, 0.32], [1.0, 0.3, 0.05], 26),
    "MinigunBatteryBullet": ("Sphere", [0.2, 0.2, 0.32], [0.3, 0.9, 1.0], 26),
}

# A damage level a player can tell apart: steel, burning, electric, gold; each bigger.
LEVEL_LOOK = [
    {"tint": [0.62, 0.64, 0.68], "glow": [0, 0, 0], "size": 1.0},
    {"tint": [0.95, 0.42, 0.15], "glow": [0.45, 0.12, 0.0], "size": 1.15},
    {"tint": [0.3, 0.75, 1.0], "glow": [0.05, 0.3, 0.55], "size": 1.3},
    {"tint": [1.0, 0.82, 0.2], "glow": [0.5, 0.38, 0.0], "size": 1.45},
]
WOOD = [0.5, 0.32, 0.16]

def layer_mask(*names):
    """A layer mask as bits: the data check reads templates before it knows the layers' names."""
    with open(os.path.join(SOURCE, "build.json")) as f:
        layers = json.load(f)["physics"]["layers"]
    return sum(1 << layers.index(n) for n in names)


RANGE_RADIUS = 2.0     # world radius of the range at scale 1 (Normal scales it by the radius level)
HIT_LAYER = "Hit"


def mat(colour, glow=None):
    m = {"color": list(colour)}
    if glow and any(glow):
        m["emission"] = list(glow)
    return m


def mesh(name, shape, position, scale, colour, glow=None, rotation=None):
    o = {"name": name, "position": position, "scale": scale,
         "components": [{"type": "MeshRenderer", "mesh": shape, "materials": [mat(colour, glow)]}]}
    if rotation:
        o["rotation"] = rotation
    return o


# ---- weapon models -------------------------------------------------------------------
# Each base weapon is drawn from a few primitives in its local frame: +z points ahead of
# the character, the origin is the hand.

def parts_of(weapon, tint, glow, s):
    def k(v):
        return [round(x * s, 3) for x in v]
    if weapon == "Saw":
        return [mesh("Handle", "Cylinder", [0, 0, 0.15], k([0.08, 0.2, 0.08]), WOOD, rotation=[90, 0, 0]),
                mesh("Blade", "Cylinder", k([0, 0, 0.6]), k([0.7, 0.04, 0.7]), tint, glow)]
    if weapon == "Bow":
        return [mesh("Limb", "Capsule", [0, 0, 0.25], k([0.08, 0.6, 0.08]), tint, glow, rotation=[0, 0, 90]),
                mesh("Grip", "Cube", [0, 0, 0.25], k([0.12, 0.12, 0.12]), WOOD),
                mesh("String", "Cube", [0, 0, 0.1], k([1.1, 0.02, 0.02]), [0.9, 0.9, 0.85])]
    if weapon == "Minigun":
        return [mesh("Body", "Cube", [0, 0, 0.2], k([0.22, 0.22, 0.4]), [0.25, 0.25, 0.28]),
                mesh("Barrels", "Cylinder", k([0, 0, 0.6]), k([0.18, 0.35, 0.18]), tint, glow, rotation=[90, 0, 0])]
    if weapon == "Shovel":
        return [mesh("Handle", "Cylinder", [0, 0, 0.35], k([0.07, 0.45, 0.07]), WOOD, rotation=[90, 0, 0]),
                mesh("Blade", "Cube", k([0, 0, 0.95]), k([0.42, 0.06, 0.45]), tint, glow)]
    if weapon == "WheelChair":
        return [mesh("Bumper", "Cube", k([0, -0.75, 0.55]), k([0.9, 0.2, 0.12]), tint, glow)]
    if weapon == "Oil":
        return [mesh("Can", "Cylinder", [0, 0, 0.3], k([0.3, 0.22, 0.3]), tint, glow),
                mesh("Spout", "Cone", k([0, 0.05, 0.65]), k([0.14, 0.3, 0.14]), [0.2, 0.2, 0.2], rotation=[90, 0, 0])]
    if weapon == "Battery":
        return [mesh("Cell", "Cube", [0, 0, 0.35], k([0.3, 0.3, 0.5]), tint, glow),
                mesh("Pole", "Cylinder", k([0, 0, 0.7]), k([0.1, 0.08, 0.1]), [0.85, 0.85, 0.85], rotation=[90, 0, 0])]
    raise SystemExit("no model for " + weapon)


def craft_parts(craft):
    """Where the two base weapons of a craft meet: both models, the second beside the first."""
    a, b = [w for w in BASE if w in craft.replace("Mingiun", "Minigun")][:2]
    if craft.replace("Mingiun", "Minigun") != a + b:
        a, b = b, a
    look_a, look_b = LEVEL_LOOK[1], LEVEL_LOOK[2]
    first = {"name": a, "children": parts_of(a, look_a["tint"], look_a["glow"], 1.1)}
    second = {"name": b, "position": [0.18, 0.08, 0.1], "scale": [0.8, 0.8, 0.8],
              "children": parts_of(b, look_b["tint"], look_b["glow"], 1.0)}
    return a, b, [first, second]


def wheelchair(name, colour, active=False):
    """A chair the character rides: seat, back, two big wheels and two small ones."""
    wheel = [0.2, 0.2, 0.22]
    return {"name": name, "active": active, "position": [0, -0.05, 0], "children": [
        mesh("Seat", "Cube", [0, 0.55, 0], [0.7, 0.1, 0.6], colour),
        mesh("Back", "Cube", [0, 0.95, -0.3], [0.7, 0.7, 0.08], colour),
        mesh("WheelL", "Cylinder", [-0.42, 0.4, -0.05], [0.75, 0.04, 0.75], wheel, rotation=[0, 0, 90]),
        mesh("WheelR", "Cylinder", [0.42, 0.4, -0.05], [0.75, 0.04, 0.75], wheel, rotation=[0, 0, 90]),
        mesh("CasterL", "Cylinder", [-0.3, 0.12, 0.35], [0.24, 0.04, 0.24], wheel, rotation=[0, 0, 90]),
        mesh("CasterR", "Cylinder", [0.3, 0.12, 0.35], [0.24, 0.04, 0.24], wheel, rotation=[0, 0, 90])]}


def burst(name, colour, count=18, speed=3.0, size=0.16, lifetime=0.45, position=None, shape="Sphere", radius=0.2):
    o = {"name": name, "components": [{
        "type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.5,
        "startLifetime": lifetime, "startSpeed": speed, "startSize": size, "startColor": list(colour) + [1],
        "rateOverTime": 0, "bursts": [{"time": 0, "count": count}], "shape": shape, "radius": radius,
        "gravityModifier": 0.3, "sizeOverLifetime": [1, 0.2],
        "colorOverLifetime": {"start": [1, 1, 1, 1], "end": [1, 1, 1, 0]}, "simulationSpace": "World"}]}
    if position:
        o["position"] = position
    return o


def hit_object(cls, fields, size, position):
    """A collider tagged _Hit with its hit component; a kinematic body of its own keeps it
    out of the character's shape and lets the zombies' contacts see it."""
    return {"name": "Hit", "tag": "_Hit", "layer": HIT_LAYER, "position": position, "components": [
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "size": size},
        dict({"type": cls}, **fields)]}


def attack_weapon(weapon, index, is_base):
    record = {"_weaponType": weapon} if is_base else {"_weaponCraftType": weapon}
    comp = {"type": ATTACK_CLASS[weapon], "_layerNo": index}
    comp["WeaponSolo" if is_base else "WeaponCraft"] = record
    children = []
    if is_base:
        levels = []
        for lvl, look in enumerate(LEVEL_LOOK[:DAMAGE_LEVELS]):
            name = f"Level{lvl}"
            levels.append(f"Weapons/{weapon}/{name}")
            children.append({"name": name, "active": lvl == 0,
                             "children": parts_of(weapon, look["tint"], look["glow"], look["size"])})
        comp["damageLevelObjects"] = levels
    else:
        _, _, parts = craft_parts(weapon)
        children.append({"name": "Model", "children": parts})
        comp["damageLevelObjects"] = []
    if weapon in CONTACT:
        cls, _, window = CONTACT[weapon]
        fields = {"IsActive": window is None}
        if cls == "SawHit":
            fields["_hitParticles"] = [f"Effects/SawHit{lvl}" for lvl in range(DAMAGE_LEVELS)]
        children.append(hit_object(cls, fields, [0.9, 1.2, 0.9], [0, 0, 0.95]))
    if weapon in AREA:
        cls, per_level = AREA[weapon]
        fields = {"_radius": 2.6, "_zombieLayerMask": layer_mask("Zombie")}
        if per_level:
            fields["_explosionParticles"] = [f"Effects/Blast{lvl}" for lvl in range(DAMAGE_LEVELS)]
        else:
            fields["_explosionParticle"] = f"Effects/Blast{weapon}"
        children.append(hit_object(cls, fields, [1.1, 1.2, 0.6], [0, -0.6, 0.7]))
    for field, owner in WHEELCHAIRS.items():
        if owner == weapon:
            children.append(wheelchair(field.lstrip("_").capitalize(), [0.35, 0.35, 0.4], active=True))
    return {"name": weapon, "active": False, "components": [comp], "children": children}


# ---- the animator ----------------------------------------------------------------------

def attack_clip(weapon, is_base):
    """A looping swing or recoil of the weapon's object, with its events."""
    path = f"Weapons/{weapon}"
    arm = "Model/RightArm"
    events = []
    if weapon in CONTACT and CONTACT[weapon][2]:
        prefix = CONTACT[weapon][2]
        length = 0.6
        events += [{"time": 0.12, "function": prefix + "1"}, {"time": 0.42, "function": prefix + "2"}]
        if weapon == "Shovel":
            events.append({"time": 0.25, "function": "PlayShovelEffectParticle"})
        curves = [
            {"path": path, "property": "rotation", "keys": [
                {"time": 0, "value": [0, -70, 0]}, {"time": 0.12, "value": [0, -60, 0]},
                {"time": 0.42, "value": [0, 75, 0]}, {"time": 0.6, "value": [0, -70, 0]}]},
            {"path": arm, "property": "rotation", "keys": [
                {"time": 0, "value": [-80, -40, 0]}, {"time": 0.42, "value": [-80, 50, 0]}, {"time": 0.6, "value": [-80, -40, 0]}]}]
    elif weapon in RANGED:
        function, _, _, _, effect = RANGED[weapon]
        rapid = "Minigun" in weapon or "Mingiun" in weapon
        length = 0.3 if rapid else 0.7
        fire = 0.1 if rapid else 0.45
        events.append({"time": fire, "function": function})
        if effect:
            events.append({"time": fire, "function": effect})
        curves = [
            {"path": path, "property": "position", "keys": [
                {"time": 0, "value": [0, 0, 0]}, {"time": fire, "value": [0, 0, -0.02]},
                {"time": fire + 0.05, "value": [0, 0, -0.18]}, {"time": length, "value": [0, 0, 0]}]},
            {"path": arm, "property": "rotation", "keys": [
                {"time": 0, "value": [-85, 0, 0]}, {"time": fire + 0.05, "value": [-75, 0, 0]}, {"time": length, "value": [-85, 0, 0]}]}]
    else:
        # The wheelchairs ride on: the weapon rocks while the wheels carry it into the horde.
        length = 0.8
        events.append({"time": 0.4, "function": IDLE_EVENT[weapon]})
        curves = [{"path": path, "property": "rotation", "keys": [
            {"time": 0, "value": [0, 0, -6]}, {"time": 0.4, "value": [0, 0, 6]}, {"time": 0.8, "value": [0, 0, -6]}]}]
    # Contact crafts on the wheelchair also show their events as a rocking swing.
    if weapon in CONTACT and not CONTACT[weapon][2]:
        events.append({"time": 0.4, "function": IDLE_EVENT[weapon]})
    return {"length": length, "curves": curves, "events": events}


def death_clip():
    # The character staggers, then falls on its back, arms flung out; it holds the pose
    # until the fail panel covers it.
    return {"length": 0.5, "curves": [
        {"path": "Model", "property": "rotation", "keys": [
            {"time": 0, "value": [0, 0, 0]}, {"time": 0.12, "value": [12, 0, 0]}, {"time": 0.5, "value": [-84, 0, 0]}]},
        {"path": "Model", "property": "position", "keys": [
            {"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0.2, 0]}]},
        {"path": "Model/LeftArm", "property": "rotation", "keys": [
            {"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [-150, 0, 40]}]},
        {"path": "Model/RightArm", "property": "rotation", "keys": [
            {"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [-150, 0, -40]}]},
        {"path": "Model/Head", "property": "rotation", "keys": [
            {"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [-20, 0, 0]}]}]}


def animator():
    with open(os.path.join(SOURCE, "animators", "player.json")) as f:
        current = json.load(f)
    base_layer = current["layers"][0]
    # The walk blend is the designer's; the death pose on top of it is written here.
    base_layer["states"] = [s for s in base_layer["states"] if s["name"] != "Death"] + [
        {"name": "Death", "clip": "Death", "loop": False}]
    base_layer["transitions"] = [
        {"from": "any", "to": "Death", "conditions": [{"trigger": "Death"}], "duration": 0.05}]
    clips = {k: v for k, v in current["clips"].items() if k in ("Idle", "Walk")}
    clips["Death"] = death_clip()
    params = [p for p in current["parameters"] if not p["name"].endswith("AttackSpeed") and p["name"] != "Death"]
    params.append({"name": "Death", "type": "trigger"})
    layers = [base_layer]
    for i, weapon in enumerate(BASE + CRAFT, start=1):
        clips[weapon] = attack_clip(weapon, weapon in BASE)
        params.append({"name": weapon + "AttackSpeed", "type": "float", "default": 1})
        layers.append({"name": weapon, "weight": 0, "defaultState": weapon, "states": [
            {"name": weapon, "clip": weapon, "speedParameter": weapon + "AttackSpeed", "loop": True}]})
    # Layer n is the attack layer of the weapon whose _layerNo is n.
    return {"parameters": params, "clips": clips, "layers": layers}


# ---- the character ---------------------------------------------------------------------

def player():
    with open(os.path.join(SOURCE, "templates", "Player.json")) as f:
        current = json.load(f)
    keep = {"Model", "ZombieTargetPos", "HealthBar", "UpgradeParticle"}
    children = [c for c in current["children"] if c["name"] in keep]
    model = next(c for c in children if c["name"] == "Model")
    model["children"] = [c for c in model["children"] if c["name"] != "Wheelchairs"]
    model["children"].append({"name": "Wheelchairs", "children": [
        wheelchair("WheelChair", [0.35, 0.35, 0.4]), wheelchair("WheelchairOil", [0.75, 0.35, 0.15]),
        wheelchair("WheelchairBattery", [0.2, 0.55, 0.8])]})

    weapons = [attack_weapon(w, i, w in BASE) for i, w in enumerate(BASE + CRAFT, start=1)]
    children.append({"name": "Weapons", "position": [0.35, 1.05, 0.2], "children": weapons})

    # Muzzles: where projectiles leave, in front of the weapons, at the height of a zombie's body.
    muzzles = {"_arrowStartPosTransform": [0.35, 1.05, 0.9], "_minigunStartPosTransform": [0.35, 1.05, 1.0],
               "_arrowSawBowStartPosTransform": [0.35, 1.05, 0.9], "_arrowBowMinigunStartPosTransform": [0.35, 1.05, 0.9],
               "_arrowBowShovelStartPosTransform": [0.35, 1.05, 0.9],
               "_arrowBowWheelChair1StartPosTransform": [0.2, 1.05, 0.9],
               "_arrowBowWheelChair2StartPosTransform": [0.5, 1.05, 0.9],
               "_arrowBowOilStartPosTransform": [0.35, 1.05, 0.9], "_arrowBowBatteryStartPosTransform": [0.35, 1.05, 0.9],
               "_minigunShovelStartPos1": [0.25, 1.05, 1.0], "_minigunShovelStartPos2": [0.45, 1.05, 1.0],
               "_minigunWheelChairStartPos1": [0.1, 1.05, 1.0], "_minigunWheelChairStartPos2": [0.35, 1.05, 1.0],
               "_minigunWheelChairStartPos3": [0.6, 1.05, 1.0],
               "_minigunOilStartPos": [0.35, 1.05, 1.0], "_minigunBatteryStartPos": [0.35, 1.05, 1.0]}
    children.append({"name": "Muzzles", "children": [
        {"name": field.lstrip("_")[0].upper() + field.lstrip("_")[1:], "position": p} for field, p in muzzles.items()]})

    effects = [burst(f.lstrip("_"), c, count=10, speed=4, size=0.12, lifetime=0.25, position=[0.35, 1.05, 1.0],
                     shape="Cone", radius=0.05) for f, c in FIRE_EFFECTS.items()]
    effects += [burst(f"MinigunWheelParticle{i + 1}", [1, 0.75, 0.2], count=8, speed=4, size=0.12, lifetime=0.25,
                      position=[0.1 + 0.25 * i, 1.05, 1.0], shape="Cone", radius=0.05) for i in range(MINIGUN_WHEEL_EFFECTS)]
    effects += [burst(f"SawHit{lvl}", LEVEL_LOOK[lvl]["tint"], count=14 + 6 * lvl, speed=3.5, size=0.14,
                      position=[0.35, 1.05, 1.3]) for lvl in range(DAMAGE_LEVELS)]
    effects += [burst(f"Blast{lvl}", LEVEL_LOOK[lvl]["tint"], count=30 + 10 * lvl, speed=5, size=0.22, lifetime=0.6,
                      position=[0, 0.4, 0.6], radius=0.6) for lvl in range(DAMAGE_LEVELS)]
    effects += [burst("BlastWheelChairOil", [1, 0.4, 0.1], count=40, speed=5, size=0.25, lifetime=0.6, position=[0, 0.4, 0.6], radius=0.6),
                burst("BlastWheelChairBattery", [0.3, 0.85, 1], count=40, speed=6, size=0.2, lifetime=0.5, position=[0, 0.4, 0.6], radius=0.6)]
    children.append({"name": "Effects", "children": effects})

    children.append({"name": "Range", "layer": "Range", "components": [
        {"type": "SphereCollider", "isTrigger": True, "radius": RANGE_RADIUS, "center": [0, 1, 0]},
        {"type": "PlayerRange", "_playerWeaponRadiusSettings": "settings/PlayerWeaponRadiusSettings.json"}]})
    children.append({"name": "Stack", "children": [{"name": "Start", "position": [-0.17, 0.7, -0.62]}]})

    functions = {"type": "PlayerAnimatorFunctionManager", "_zombieLayerMask": layer_mask("Zombie")}
    for weapon, (_, field, window) in CONTACT.items():
        if field:
            functions[field] = f"Weapons/{weapon}/Hit"
    for weapon, (_, _, _, starts, _) in RANGED.items():
        for field in starts:
            functions[field] = "Muzzles/" + field.lstrip("_")[0].upper() + field.lstrip("_")[1:]
    particles = {"type": "PlayerAnimatorParticleManager"}
    for field in FIRE_EFFECTS:
        particles[field] = "Effects/" + field.lstrip("_")
    particles["_minigunWheelParticles"] = [f"Effects/MinigunWheelParticle{i + 1}" for i in range(MINIGUN_WHEEL_EFFECTS)]

    attack = {"type": "PlayerAttackSystem", "_playerAttackWeaponParent": "Weapons"}
    for field, owner in WHEELCHAIRS.items():
        attack[field] = (f"Weapons/{owner}/" + field.lstrip("_").capitalize()) if owner else \
            "Model/Wheelchairs/" + {"_wheelChair": "WheelChair", "_wheelchairOil": "WheelchairOil",
                                    "_wheelchairBattery": "WheelchairBattery"}[field]

    stack = {"type": "PlayerStack", "_stackParent": "Stack", "_startPos": "Stack/Start", "_columnCount": 2, "_rowCount": 2,
             "_distanceBetweenColumns": 0.17, "_distanceBetweenRows": 0.17, "_distanceBeyweewnStacks": 0.3,
             "_slotTemplate": "templates/PlayerStackSlot.json"}

    comps = [c for c in current["components"] if c["type"] not in
             ("PlayerAttackSystem", "PlayerStack", "PlayerAnimatorFunctionManager", "PlayerAnimatorParticleManager")]
    animator_at = next(i for i, c in enumerate(comps) if c["type"] == "Animator")
    comps[animator_at:animator_at] = [attack, stack]
    comps += [functions, particles]
    # The marker the money rules recognise the character by, beside its Player.
    if not any(c["type"] == "PlayerCoin" for c in comps):
        at = next(i for i, c in enumerate(comps) if c["type"] == "Player")
        comps.insert(at + 1, {"type": "PlayerCoin"})
    current["components"] = comps
    current["children"] = children
    current["comment"] = ("The character, written by tools/make_player.py: a body the physics moves only through "
                          "contacts, the parts that steer, animate and hurt it, its 28 attack weapons under Weapons "
                          "(one per weapon type), its range, its brain stack and a health bar. Feet at the origin, facing +Z.")
    return current


# ---- pooled objects, slots, pickups ----------------------------------------------------

def projectile(kind):
    shape, scale, colour, speed = PROJECTILE[kind]
    cls = next(c for (_, k, c, _, _) in RANGED.values() if k == kind)
    return {"comment": "A projectile, written by tools/make_player.py: a kinematic body whose collider the zombies' "
                       "contacts report, tagged _Hit, with its hit component.",
            "name": kind, "layer": HIT_LAYER, "tag": "_Hit", "components": [
                {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                {"type": "SphereCollider", "radius": 0.25},
                {"type": cls, "_arrowSpeed": speed}],
            "children": [mesh("Look", shape, [0, 0, 0], scale, colour, [c * 0.4 for c in colour],
                              rotation=[90, 0, 0] if shape in ("Capsule", "Cylinder") and scale[2] > scale[0] else None)]}


def brain():
    # A body's solid shapes touch by the body's own layer, a trigger by its object's: the
    # body lands on the ground and the obstacles only, the pickup trigger below it touches
    # only the character.
    return {"comment": "A brain, written by tools/make_player.py: dropped by a dead zombie and carried on the "
                       "character's back. Its ball lands on the ground; the wider trigger below it is what the "
                       "character touches to pick it up.",
            "name": "Brain", "layer": "BrainBody", "components": [
                {"type": "Rigidbody", "mass": 1, "useGravity": True, "drag": 0.5, "angularDrag": 0.5},
                {"type": "SphereCollider", "radius": 0.2},
                {"type": "Brain"}],
            "children": [
                {"name": "Pickup", "layer": "Collectable", "components": [
                    {"type": "SphereCollider", "isTrigger": True, "radius": 0.6}]},
                mesh("Look", "Sphere", [0, 0, 0], [0.45, 0.35, 0.5], [0.95, 0.55, 0.65], [0.15, 0.05, 0.08]),
                mesh("Fold", "Capsule", [0, 0.15, 0], [0.05, 0.2, 0.05], [0.8, 0.4, 0.5], rotation=[90, 0, 0])]}


def pickup(weapon):
    is_base = weapon in BASE
    record = {"_weaponType": weapon} if is_base else {"_weaponCraftType": weapon}
    if is_base:
        look = LEVEL_LOOK[0]
        model = parts_of(weapon, look["tint"], look["glow"], 1.3)
        if weapon == "WheelChair":
            model = [wheelchair("Chair", [0.35, 0.35, 0.4], active=True)] + model
    else:
        _, _, model = craft_parts(weapon)
    comp = {"type": "CollectableWeapon", "_isSolo": is_base}
    comp["_weaponSolo" if is_base else "_weaponCraft"] = record
    return {"comment": f"A {weapon} lying in a level, written by tools/make_player.py: walk into it to take it.",
            "name": f"Pickup {weapon}", "layer": "Collectable", "components": [
                {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                {"type": "SphereCollider", "isTrigger": True, "radius": 1.0, "center": [0, 1, 0]},
                comp,
                {"type": "Animator", "controller": "animators/pickup.json"}],
            "children": [
                # Twice the size it has in the hand, so it reads from the camera's height.
                {"name": "Float", "position": [0, 1.1, 0], "children": [
                    {"name": "Model", "position": [0, 0, -0.8], "scale": [1.6, 1.6, 1.6], "children": model}]},
                mesh("Ring", "Cylinder", [0, 0.02, 0], [1.6, 0.02, 1.6], [1.0, 0.85, 0.3], [0.4, 0.3, 0.05])]}


def pickup_animator():
    return {"parameters": [], "clips": {"Float": {"length": 2.0, "curves": [
                {"path": "Float", "property": "position", "keys": [
                    {"time": 0, "value": [0, 1.0, 0]}, {"time": 1.0, "value": [0, 1.35, 0]}, {"time": 2.0, "value": [0, 1.0, 0]}]},
                {"path": "Float", "property": "rotation", "keys": [
                    {"time": 0, "value": [0, 0, 0]}, {"time": 2.0, "value": [0, 360, 0]}]}]}},
            "layers": [{"name": "Base Layer", "weight": 1, "states": [{"name": "Float", "clip": "Float"}]}]}


def write(path, doc):
    full = data_dir(path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    write("animators/player.json", animator())
    write("templates/Player.json", player())
    for kind in PROJECTILE:
        write(f"templates/pooled/{kind}.json", projectile(kind))
    write("templates/pooled/Brain.json", brain())
    for weapon in BASE + CRAFT:
        write(f"templates/pickups/{weapon}.json", pickup(weapon))
    write("animators/pickup.json", pickup_animator())


if __name__ == "__main__":
    main()
