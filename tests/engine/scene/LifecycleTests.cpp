#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"

TEST(Lifecycle, Placeholder) { engine::SceneManager sm; SUCCEED(); }
