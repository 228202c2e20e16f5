#pragma once

/// Registers the level finish's designer types: the gate, the finish line, doors.
void RegisterFinishComponents();
