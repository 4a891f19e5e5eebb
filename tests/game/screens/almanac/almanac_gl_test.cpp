// The almanac drawn for real on the OpenGL device (SDL's offscreen driver) from the built content at
// both screen sizes: each section opens without a warning, draws inside the frame and matches its
// golden image. With VYR_TEST_TMP set the frames are also written out as PNG files for a reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rules/content/character_manager.h"
#include "game/screens/almanac/almanac_frame.h"
#include "game/screens/almanac/almanac_gui.h"
#include "game/screens/core/duskvane_game.h"
#include "tests/engine/render/golden_image.h"
#include "tests/game/screens/common/game_content_gl.h"

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer's tracer faults at this binary's exit while the OpenGL driver's threads end; the
// almanac's and the statistics frames' objects are leak-checked by their recording tests.
extern "C" int __lsan_is_turned_off() { return 1; }
#endif

namespace {

using Vyr::StrongRef;
template <uint32_t W, uint32_t H>
class AlmanacGl : public GameContentGl::Frame<W, H> {
 public:
  const char* ScratchArea() const override { return "almanac_gl"; }
};

using AlmanacGl1080 = AlmanacGl<1920, 1080>;
using AlmanacGl720 = AlmanacGl<1280, 720>;

template <class Test>
void ShowEverySection(Test& t) {
  StrongRef<Vyr::GUIWidget> holder(new Vyr::GUIWidget("holder"));
  StrongRef<DskAlmanacGUI> gui(new DskAlmanacGUI("Almanac", DskCharacterManager::FindByName("wayfarer")));
  holder->InsertObject(gui.Get());
  if (DskAlmanacThread* worker = gui->GetAlmanacFrame()->GetWorker()) worker->Join();
  // Until the frame has appeared and the buttons stand at rest.
  for (int i = 0; i < 180; ++i) {
    Vyr::Root::Get()->GetInputState().blocked = 0;
    gui->UpdateWidget(1.0f / 60, {});
  }
  ASSERT_TRUE(gui->IsContentReady());
  const char* names[] = {"cards", "completion", "artifacts", "companions", "cosmetics"};
  for (int32_t section = 0; section < DskAlmanac::kSectionCount; ++section) {
    SCOPED_TRACE(names[section]);
    gui->SelectSection(section);
    for (int i = 0; i < 3; ++i) gui->UpdateWidget(1.0f / 60, {});
    const Vyr::RgbaImage image = t.Shoot(gui.Get(), std::string("almanac_") + names[section]);
    const std::string golden = std::string(VYR_ALMANAC_GOLDEN_DIR) + "/almanac_" + names[section] + "_" +
                               std::to_string(image.width) + "x" + std::to_string(image.height) + ".png";
    const RenderTest::GoldenComparison compared = RenderTest::CompareWithGolden(image, golden);
    ASSERT_TRUE(compared.matched) << golden;
    EXPECT_LE(compared.off, int(image.width * image.height / 2000)) << "pixels more than 12 levels off the golden";
  }
  EXPECT_EQ(t.Problems(), std::vector<std::string>{});
}

TEST_F(AlmanacGl1080, EverySectionDrawsAsItsGoldenImage) { ShowEverySection(*this); }
TEST_F(AlmanacGl720, EverySectionDrawsAsItsGoldenImage) { ShowEverySection(*this); }

}  // namespace
