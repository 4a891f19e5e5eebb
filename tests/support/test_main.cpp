#include <gtest/gtest.h>

#include <cstdlib>

// Tests run headless: no window, no sound device, scratch files in the build folder. Settings given
// by the caller win.
int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("VYR_TEST_TMP", VYR_TEST_TMP_DIR, 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
