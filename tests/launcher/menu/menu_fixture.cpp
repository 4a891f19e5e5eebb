/*
 * Puts the menu's global state under a test's control. SetUp starts from fresh hooks, points them
 * and the game-layer edge at this fixture's members and starts the audio; TearDown detaches them
 * again. Screen and AddClip prepare the display size and the packaged videos, so a test calls them
 * before it makes the object that reads them.
 */
#include "tests/launcher/menu/menu_fixture.h"

#include "engine/audio/audio.h"
#include "engine/render/video_manager.h"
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
  hooks.openManageProfiles = [] {};
  GetOrvGameLayerEdges().layer.Bind(&game);
  // The null sound device: the menu's music is looked up and no warning of a missing device shows.
  ASSERT_TRUE(Vyr::Audio::Init());
}

void MenuFixture::TearDown() {
  // The edge points at a member and the hooks capture `this`, so both are cleared before this
  // fixture is destroyed.
  GetOrvGameLayerEdges().layer.Bind(nullptr);
  GetOrvMenuHooks() = OrvMenuHooks{};
  Vyr::Singleton<Vyr::VideoManager>::DestroyCurrent();
  WindowsFixture::TearDown();
  if (Vyr::Audio::IsReady()) Vyr::Audio::Shutdown();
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
