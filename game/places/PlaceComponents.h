#pragma once

/// Registers the places and their zones with the data layer.
void RegisterPlaceComponents();
