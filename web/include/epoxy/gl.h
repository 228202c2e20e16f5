// The browser build's stand-in for libepoxy: WebGL 2 is GLES 3.0, whose entry points
// Emscripten links directly, so no loader is needed.
#pragma once
#include <GLES3/gl3.h>

/// Always GLES here: the shaders take their "#version 300 es" header.
inline bool epoxy_is_desktop_gl() { return false; }
