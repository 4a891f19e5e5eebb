#pragma once
// The launcher's own content as the content builder makes it, put into an in-memory package for
// tests that draw launcher windows for real: the atlas, the three launcher fonts and the English
// launcher texts.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/gui/gui_frame.h"
#include "engine/render/device_texture.h"
#include "engine/render/rgba_image.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/settings.h"
#include "tests/engine/render/golden_image.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/support/scratch_folder.h"
#include "tests/tools/content_builder/launcher_fonts.h"
#include "tools/content_builder/content_builder.h"
#include "tools/content_builder/content_parts.h"

namespace LauncherContentTest {

// False with the reason in `error` when a file cannot be built.
inline bool AddAtlasAndFonts(VyrTest::MemoryPackage* package, std::string& error) {
  Vyr::Content::AtlasFiles atlas;
  if (!Vyr::Content::BuildLauncherAtlas(CONTENT_FONT, atlas, error)) return false;
  package->Put(Vyr::Content::kLauncherAtlas, atlas.descriptor);
  package->Put(Vyr::Content::kLauncherAtlasImage, atlas.image);
  package->Put(Vyr::Content::kLauncherAtlasTable, atlas.spriteTable);
  return VyrTest::PutLauncherFonts(*package, CONTENT_FONT, error);
}

// A string-table source of the content folder's English texts; empty when it cannot be read.
inline std::string EnglishTexts(const std::string& file) {
  std::ifstream in(std::string(CONTENT_SOURCES) + "/lang_en/" + file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The launcher's image `name` at W x H against its golden file (rewritten when VYR_UPDATE_GOLDEN is set):
// at most one pixel in 2000 may differ by more than 12 levels.
inline void ExpectGolden(const Vyr::RgbaImage& image, const std::string& name) {
  const std::string golden = std::string(VYR_LAUNCHER_GOLDEN_DIR) + "/launcher_" + name + "_" +
                             std::to_string(image.width) + "x" + std::to_string(image.height) + ".png";
  const RenderTest::GoldenComparison compared = RenderTest::CompareWithGolden(image, golden);
  ASSERT_TRUE(compared.matched) << golden;
  EXPECT_LE(compared.off, int(image.width * image.height / 2000))
      << golden << ": pixels more than 12 levels off (worst " << compared.worst << ")";
}

// Relative luminance of a pixel (sRGB, 0..1).
inline float Luminance(uint32_t argb) {
  auto linear = [](uint32_t c) {
    const float v = static_cast<float>(c & 255) / 255.0f;
    return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(argb >> 16) + 0.7152f * linear(argb >> 8) + 0.0722f * linear(argb);
}

// The OpenGL device at W x H over the launcher's 1920 x 1080 design screen.
template <uint32_t W, uint32_t H>
class LauncherGlTest : public RenderTest::OpenGlFrameTest<W, H> {
 protected:
  using Base = RenderTest::OpenGlFrameTest<W, H>;
  Vyr::GraphicsSettings Settings() const override {
    Vyr::GraphicsSettings s = Base::Settings();
    s.designWidth = 1920;
    s.designHeight = 1080;
    return s;
  }
  // The window open for `seconds` (in half-second updates, so that buttons finish appearing), drawn
  // over a dusk-blue scene, read back and written to VYR_TEST_TMP under `name` when that is set.
  Vyr::RgbaImage Shoot(Vyr::GUIFrame* window, const std::string& name, float seconds = 2.0f) {
    window->SetState(Vyr::GUIFrame::OPEN);
    window->SetProgress(1);
    for (float t = 0; t < seconds; t += 0.5f) window->UpdateWidget(0.5f, {});
    window->SetState(Vyr::GUIFrame::OPEN);
    window->SetProgress(1);
    EXPECT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    DX8::Clear(false, 1, 0xFF2C3444u);
    window->RenderWidget(0, {}, 0);
    DX8::FlushBatch(false);
    Vyr::RgbaImage image(W, H);
    EXPECT_TRUE(DX8::CopyImageFromRenderTarget(image, W, H));
    DX8::EndRendering();
    if (const char* folder = std::getenv("VYR_TEST_TMP"))
      RenderTest::WritePng(std::string(folder) + "/launcher_" + name + "_" + std::to_string(W) + "x" +
                               std::to_string(H) + ".png",
                           image);
    return image;
  }
  static float Scale() { return static_cast<float>(W) / 1920.0f; }

  // Works in a fresh scratch folder that also holds the settings, which speak English.
  void EnterScratchFolder(const char* name) {
    dir_ = VyrTest::MakeScratchFolder(name);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    OrvSettings::DestroyCurrent();
    OrvSettings::SetFolder(dir_.string());
    OrvSettings::SetSystemLocaleSource([] { return std::string("en-us"); });
  }
  // The launcher drawer draws the windows from here on.
  void UseLauncherDrawer() {
    auto* drawer = new OrvGUIDrawer();
    Vyr::IGUIDrawer::Register(drawer);
    Vyr::IGUIDrawer::SetCurrent(drawer);
  }
  // Undoes both: the drawer goes, the settings are dropped and the scratch folder is left and removed.
  void LeaveScratchFolder() {
    Vyr::IGUIDrawer::SetCurrent(nullptr);
    Vyr::IGUIDrawer::UnregisterAll();
    OrvSettings::DestroyCurrent();
    OrvSettings::SetFolder("");
    OrvSettings::SetSystemLocaleSource(nullptr);
    if (!previous_.empty()) std::filesystem::current_path(previous_);
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

  std::filesystem::path dir_, previous_;
};

}  // namespace LauncherContentTest
