#include "tests/launcher/menu/menu_fixture.h"

#include "engine/render/video_player.h"
#include "engine/storage/root.h"

namespace MenuTest {

void MenuFixture::SetUp() {
  WindowsFixture::SetUp();
  OrvMenuHooks& hooks = GetOrvMenuHooks();
  hooks = OrvMenuHooks{};
  hooks.insertIntoApp = [this](Vyr::Object* object) {
    return app->InsertObject(object) != Vyr::VYR_GROUP_NONE;
  };
  hooks.setCursorHidden = [this](bool hidden) { cursorHidden = hidden; };
  hooks.audioAvailable = [this] { return audio; };
  hooks.customSetting = [](const std::string&, int fallback) { return fallback; };
  hooks.openManageProfiles = [] {};
  OrvGameLayer::Edge().Bind(&game);
}

void MenuFixture::TearDown() {
  OrvGameLayer::Edge().Bind(nullptr);
  GetOrvMenuHooks() = OrvMenuHooks{};
  Vyr::Singleton<Vyr::VideoManager>::DestroyCurrent();
  WindowsFixture::TearDown();
}

void MenuFixture::Screen(int width, int height) {
  Vyr::GraphicsSettings settings = root->GetSettings();
  settings.width = width;
  settings.height = height;
  ASSERT_TRUE(root->VyrInit(settings));
}

void MenuFixture::AddClip(const std::string& name, int width, int frames) {
  VyrTest::ClipShape shape;
  shape.width = width;
  shape.height = 16;
  shape.frames = frames;
  package->files[name] = VyrTest::EncodeClip(shape);
}

void MenuFixture::AdvanceVideo(float seconds) { Vyr::VideoManager::Instance()->Update(seconds); }

}  // namespace MenuTest
