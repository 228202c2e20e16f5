#pragma once

/// Registers the weapon records and settings assets; the game's registration calls it
/// before any folder whose fields hold weapons.
void RegisterWeaponData();
/// Registers the weapon folder's components.
void RegisterWeaponComponents();
