// The renderer on the OpenGL device: pixels read back after drawing.
#include "tests/engine/render/render_fixture.h"

TEST(GlPlaceholder, Builds) {}
