#!/usr/bin/env python3
"""Writes the weapon and player-upgrade settings assets under data/settings/.

The numbers are the designer's; this script only keeps the 7 base and 21 crafted
weapons' records complete and consistent. Run it after changing a table below and
commit its output.
"""
import itertools
import json
import os

from datadir import data_dir

BASE = ["Saw", "Bow", "Minigun", "Shovel", "WheelChair", "Oil", "Battery"]
CRAFT = ["SawBow", "SawMinigun", "SawShovel", "SawWheelChair", "SawOil", "SawBattery",
         "BowMinigun", "BowShovel", "BowWheelChair", "BowOil", "BowBattery",
         "MingiunShovel", "MinigunWheelChair", "MinigunOil", "MinigunBattery",
         "ShovelWheelChair", "ShovelOil", "ShovelBattery",
         "WheelChairOil", "WheelChairBattery", "BatteryOil"]

# Each craft is made of the two base weapons its name joins (MingiunShovel is Minigun + Shovel).
def craft_of(a, b):
    for name in CRAFT:
        parts = name.replace("Mingiun", "Minigun")
        for x, y in ((a, b), (b, a)):
            if parts == x + y:
                return name
    raise SystemExit(f"no craft for {a} + {b}")

BASE_DAMAGE = {"Saw": 30, "Bow": 25, "Minigun": 12, "Shovel": 35, "WheelChair": 20, "Oil": 15, "Battery": 18}
BASE_RADIUS = {"Saw": "Close", "Bow": "Normal", "Minigun": "Normal", "Shovel": "Close",
               "WheelChair": "Close", "Oil": "Normal", "Battery": "Normal"}
BASE_PRICE = {"Saw": 60, "Bow": 70, "Minigun": 90, "Shovel": 40, "WheelChair": 80, "Oil": 65, "Battery": 75}


def solo(name):
    return {"_weaponType": name}


def craft(name):
    return {"_weaponCraftType": name}


def track(damage, levels):
    speed = [{"Level": i, "AttackSpeed": round(1.0 + 0.2 * i, 2), "Price": 0 if i == 0 else 40 * i * i} for i in range(levels)]
    dmg = [{"Level": i, "AttackDamage": damage + damage * i // 2, "Price": 0 if i == 0 else 50 * i * i} for i in range(levels)]
    return {"AttackSpeedLevelsList": speed, "AttackDamageLevelsList": dmg,
            "CurrentAttackSpeedLevel": 0, "CurrentAttackDamageLevel": 0}


def main():
    out = data_dir("settings")
    os.makedirs(out, exist_ok=True)
    pairs = list(itertools.combinations(BASE, 2))
    craft_parts = {craft_of(a, b): (a, b) for a, b in pairs}

    upgrades = {"type": "WeaponUpgradeSettings", "WeaponSoloUpgradeData": [], "WeaponCraftUpgradeDatas": []}
    for name in BASE:
        entry = {"WeaponSolo": solo(name), **track(BASE_DAMAGE[name], 4), "AnimSpeedMultiplierParam": name + "AttackSpeed"}
        upgrades["WeaponSoloUpgradeData"].append(entry)
    for name in CRAFT:
        a, b = craft_parts[name]
        entry = {"weaponCraft": craft(name), **track(BASE_DAMAGE[a] + BASE_DAMAGE[b], 3),
                 "AnimSpeedMultiplierParam": name + "AttackSpeed"}
        upgrades["WeaponCraftUpgradeDatas"].append(entry)

    recipes = {"type": "WeaponCraftSettings", "WeaponCraftCombinationDatas": [
        {"WeaponSolo1": solo(a), "WeaponSolo2": solo(b), "WeaponCraft": craft(craft_of(a, b))} for a, b in pairs]}

    prices = {"type": "WeaponPriceSettings",
              "WeaponSoloPrices": [{"WeaponSolo": solo(n), "PurchasePrice": BASE_PRICE[n], "SellPrice": BASE_PRICE[n] // 2}
                                   for n in BASE],
              "WeaponCraftPrices": [{"WeaponCraft": craft(n),
                                     "PurchasePrice": BASE_PRICE[craft_parts[n][0]] + BASE_PRICE[craft_parts[n][1]] + 50,
                                     "SellPrice": (BASE_PRICE[craft_parts[n][0]] + BASE_PRICE[craft_parts[n][1]]) // 2}
                                    for n in CRAFT]}

    sprites = {"type": "WeaponSpriteSettings",
               "WeaponSoloSprites": [{"WeaponSolo": solo(n), "Sprites": [f"sprites/weapons/{n}_{i}.png" for i in range(4)]}
                                     for n in BASE],
               "WeaponCraftSprites": [{"WeaponCraft": craft(n), "Sprite": f"sprites/weapons/{n}.png"} for n in CRAFT]}

    def craft_radius(n):
        # The wheelchair crafts that hurt by contact ride into the horde: no range, they attack
        # all the time. The bow and minigun on a wheelchair still shoot at a target, so they
        # need a range to find one in.
        return "None" if n in ("SawWheelChair", "ShovelWheelChair", "WheelChairOil", "WheelChairBattery") else "Normal"

    radius = {"type": "PlayerWeaponRadiusSettings",
              "PlayerWeaponSoloRadius": [{"WeaponType": n, "PlayerRadiusType": BASE_RADIUS[n]} for n in BASE],
              "PlayerWeaponCraftRadius": [{"WeaponCraftType": n, "PlayerRadiusType": craft_radius(n)} for n in CRAFT]}

    def levels(value_name, values, price_step):
        return [{"Level": i, value_name: v, "Price": 0 if i == 0 else price_step * i * i} for i, v in enumerate(values)]

    player = {"type": "PlayerUpgradeSettings",
              "MaxHealth": levels("MaxHealth", [100, 130, 170, 220, 280], 60),
              "MaxInventoryCapacity": levels("MaxInventoryCapacity", [6, 8, 10], 100),
              "MaxSpeed": levels("MaxSpeed", [5.0, 5.5, 6.0, 6.5, 7.0], 50),
              "MaxRadius": levels("MaxRadius", [4.0, 4.6, 5.2, 5.8, 6.4], 60),
              "MaxStackCapacities": levels("StackCapacity", [2, 3, 4, 5, 6], 50),
              "MaxProfit": levels("MaxProfit", [5, 7, 10, 14, 20], 70),
              "MaxWeaponDamage": levels("MaxDamage", [0, 1, 2, 3], 120),
              "MaxWeaponSpeed": levels("MaxSpeed", [0.0, 1.0, 2.0, 3.0], 120),
              "CurrentMaxHealthLevel": 0, "CurrentMaxInventoryLevel": 0, "CurrentMaxSpeedLevel": 0,
              "CurrentMaxRadiusLevel": 0, "CurrentMaxStackCapacity": 0, "CurrentMaxProfitLevel": 0,
              "CurrentMaxWeaponDamageLevel": 0, "CurrentMaxWeaponSpeedLevel": 0}

    for file, doc in [("WeaponUpgradeSettings.json", upgrades), ("WeaponCraftSettings.json", recipes),
                      ("WeaponPriceSettings.json", prices), ("WeaponSpriteSettings.json", sprites),
                      ("PlayerWeaponRadiusSettings.json", radius), ("PlayerUpgradeSettings.json", player)]:
        with open(os.path.join(out, file), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
