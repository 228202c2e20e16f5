#pragma once

/// The character's settings asset. It holds nothing yet; levels may still name one.
class PlayerSystemSettings {};
