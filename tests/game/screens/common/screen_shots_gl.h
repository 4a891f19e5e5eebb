#pragma once
// The OpenGL frame (SDL's offscreen driver) on the game's 1920 x 1080 design screen, and what the
// game's screen tests read of it: a drawing shot as a picture (also written as PNG below VYR_TEST_TMP
// when set), how much of a rectangle it draws, whether a widget lies on the screen, and the warning
// and error lines logged meanwhile. The working folder is given back after each test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_hierarchy_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "engine/render/device_texture.h"
#include "engine/render/graphics.h"
#include "engine/render/rgba_image.h"
#include "tests/engine/render/golden_image.h"
#include "tests/engine/render/render_fixture.h"

namespace WindowShots {

// The dark scene the shots are drawn over.
inline constexpr uint32_t kBackdrop = 0xFF202428u;

template <uint32_t W, uint32_t H>
class ScreenShotsGl : public RenderTest::OpenGlFrameTest<W, H> {
  using Base = RenderTest::OpenGlFrameTest<W, H>;

 public:
  Vyr::GraphicsSettings Settings() const override {
    Vyr::GraphicsSettings s = Base::Settings();
    s.designWidth = 1920;
    s.designHeight = 1080;
    return s;
  }
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    Base::SetUp();
  }
  void TearDown() override {
    Base::TearDown();
    std::filesystem::current_path(previous_);
  }

  // What `draw` draws over the backdrop, read back and written out under `name`.
  template <class Draw>
  Vyr::RgbaImage ShootDrawn(const std::string& name, Draw draw, uint32_t backdrop = kBackdrop) {
    EXPECT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    DX8::Clear(false, 1, backdrop);
    draw();
    DX8::FlushBatch(false);
    Vyr::RgbaImage image(W, H);
    EXPECT_TRUE(DX8::CopyImageFromRenderTarget(image, W, H));
    DX8::EndRendering();
    const std::string file = name + "_" + std::to_string(W) + "x" + std::to_string(H) + ".png";
    if (const char* folder = std::getenv("VYR_TEST_TMP")) RenderTest::WritePng(std::string(folder) + "/" + file, image);
    return image;
  }
  Vyr::RgbaImage Shoot(Vyr::GUIWidget* widget, const std::string& name) {
    return ShootDrawn(name, [widget] { widget->RenderWidget(0, {}, 0); });
  }
#ifdef VYR_SCREEN_GOLDEN_DIR
  // The shot against its golden "<name>_<W>x<H>.png" (rewritten when VYR_UPDATE_GOLDEN is set): a wrong,
  // missing or moved text shows there; at most one pixel in 2000 may be more than 12 levels off.
  static void ExpectGolden(const Vyr::RgbaImage& image, const std::string& name) {
    const std::string golden =
        std::string(VYR_SCREEN_GOLDEN_DIR) + "/" + name + "_" + std::to_string(W) + "x" + std::to_string(H) + ".png";
    const RenderTest::GoldenComparison compared = RenderTest::CompareWithGolden(image, golden);
    ASSERT_TRUE(compared.matched) << golden;
    EXPECT_LE(compared.off, int(W * H / 2000)) << golden << ": pixels more than 12 levels off (worst " << compared.worst
                                                << ")";
  }
#endif
  // A whole screen object, as the application draws it.
  Vyr::RgbaImage ShootScreen(Vyr::AppObject* screen, const std::string& name, uint32_t backdrop = kBackdrop) {
    return ShootDrawn(name, [screen] { screen->Render(0); }, backdrop);
  }

  // Pixels of the screen-space rectangle (design units), every second one, that differ from the backdrop.
  static int Drawn(const Vyr::RgbaImage& image, float left, float top, float right, float bottom,
                   uint32_t backdrop = kBackdrop) {
    const float s = static_cast<float>(W) / 1920.0f;
    int drawn = 0;
    for (uint32_t y = static_cast<uint32_t>(std::max(0.0f, top * s)); y < std::min<float>(H, bottom * s); y += 2)
      for (uint32_t x = static_cast<uint32_t>(std::max(0.0f, left * s)); x < std::min<float>(W, right * s); x += 2)
        if (RenderTest::ChannelDifference(image.Pixel(x, y), backdrop) > 24) ++drawn;
    return drawn;
  }
  static int Drawn(const Vyr::RgbaImage& image, Vyr::GUIWidget* widget, uint32_t backdrop = kBackdrop) {
    const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
    const Vyr::Point2D<float> size = widget->GetSize();
    return Drawn(image, at.x, at.y, at.x + size.x, at.y + size.y, backdrop);
  }
  // The widget lies on the design screen.
  static void Inside(Vyr::GUIWidget* widget) {
    const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
    const Vyr::Point2D<float> size = widget->GetSize();
    EXPECT_GE(at.x, 0) << widget->GetName();
    EXPECT_GE(at.y, 0) << widget->GetName();
    EXPECT_LE(at.x + size.x, 1920) << widget->GetName();
    EXPECT_LE(at.y + size.y, 1080) << widget->GetName();
  }

  // A figure preview shows a figure, and all of it stands inside `area`: the figure's outline, scaled
  // by the preview and set on the preview's position, where it draws it (feet on that point, the
  // body above it, as on the board).
  static void FigureInside(Vyr::HierHierarchyWidget* preview, Vyr::GUIWidget* area) {
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(area, nullptr);
    Vyr::HierHierarchyInstance* instance = preview->GetInstance();
    ASSERT_NE(instance, nullptr) << preview->GetName() << " has no figure";
    Vyr::HierRect bounds;
    instance->GetBounds(bounds);
    ASSERT_GT(bounds.bottom - bounds.top, 0) << preview->GetName() << "'s figure has no outline";
    const Vyr::Point3D<float> at = preview->GetAbsolutePosition();
    const float left = at.x + bounds.left * preview->scale_x, right = at.x + bounds.right * preview->scale_x;
    const float top = at.y + bounds.top * preview->scale_y, bottom = at.y + bounds.bottom * preview->scale_y;
    const Vyr::Point3D<float> a = area->GetAbsolutePosition();
    const Vyr::Point2D<float> size = area->GetSize();
    EXPECT_TRUE(left >= a.x && right <= a.x + size.x && top >= a.y && bottom <= a.y + size.y)
        << preview->GetName() << "'s figure (" << left << ", " << top << ")-(" << right << ", " << bottom
        << ") is not inside " << area->GetName() << " (" << a.x << ", " << a.y << ")-(" << a.x + size.x << ", "
        << a.y + size.y << ")";
  }

  // Warning and error lines, but for the registry file the first look at the settings creates.
  std::vector<std::string> Problems() const {
    std::vector<std::string> out;
    for (const std::string& line : this->log->lines)
      if ((line.find(" W. ") != std::string::npos || line.find(" E. ") != std::string::npos) &&
          line.find("Loading registry") == std::string::npos)
        out.push_back(line);
    return out;
  }

 private:
  std::filesystem::path previous_;
};

}  // namespace WindowShots
