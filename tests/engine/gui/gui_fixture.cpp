/*
 * Brings up a root and a recording graphics device for each test, feeds input through the root's
 * application events, and turns recorded draw calls into vertices or quads. SetUp leaves a frame
 * begun and the logs empty, so a test sees only its own output. Reading the output also clears it,
 * so Drawn and DrawnQuads each consume what the other would have returned.
 */
#include "tests/engine/gui/gui_fixture.h"

#include <cstring>

#include "engine/gui/utf8_text.h"

namespace GuiTest {

float RecordingFont::Width(const char* text) { return 10.0f * static_cast<float>(Vyr::Utf8Text::Length(text)); }

// Counts the characters whose right edge lies past the width. Five characters in a width of 35 end
// at 10, 20, 30, 40 and 50, so the answer is 2; an edge exactly on the width still fits.
int RecordingFont::CountCharsBeyondWidth(float width, const char* text, float, float, uint32_t,
                                         const Vyr::SpriteInfo*) {
  size_t length = Vyr::Utf8Text::Length(text);
  int n = 0;
  for (size_t i = 0; i < length; ++i)
    if (10.0f * static_cast<float>(i + 1) > width) ++n;
  return n;
}

void GuiFixture::SetUp() {
  FreshRootTest::SetUp();
  // Drawers, focus and the large-text variant are global and outlast a root, so they are reset
  // first.
  Vyr::IGUIDrawer::UnregisterAll();
  Vyr::IGUIDrawer::SetCurrent(nullptr);
  Vyr::GUIWidget::SetFocus(nullptr);
  Vyr::FocusedWidget.Reset();
  Vyr::GUILargeTextVariant.reset();
  d3d9::ResetRecordingConfig();
  d3d9::SetBackend(d3d9::Backend::Recording);
  // The hooks must be in place before VyrInit, which starts the graphics.
  Vyr::GetPlatformHooks().GraphicsInit = &Vyr::DX8Graphics::Init;
  Vyr::GetPlatformHooks().GraphicsShutDown = &Vyr::DX8Graphics::ShutDown;
  Vyr::GraphicsSettings settings;
  settings.width = 1280;
  settings.height = 720;
  ASSERT_TRUE(root->VyrInit(settings));
  ASSERT_TRUE(DX8::BeginRendering());
  DX8::SetRenderMode(1);
  device = d3d9::RecordingDevice::Current();
  ASSERT_NE(device, nullptr);
  proto = new Vyr::GUIProtoDrawer(0.5f);
  Vyr::IGUIDrawer::Register(proto);
  Vyr::IGUIDrawer::SetCurrent(proto);
  tooltips = new Vyr::TooltipSystem();
  root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
  device->ClearLog();
  log->Clear();
}

void GuiFixture::TearDown() {
  delete tooltips;
  Vyr::FocusedWidget.Reset();
  Vyr::IGUIDrawer::UnregisterAll();
  // A test may have ended the frame itself, so it is ended only if still open.
  if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
  // The root's teardown releases the fonts and textures; the device goes after them.
  Vyr::GetPlatformHooks().GraphicsShutDown = nullptr;
  Vyr::Singleton<Vyr::Root>::DestroyCurrent();
  Vyr::DX8Graphics::ShutDown();
  FreshRootTest::TearDown();
}

void GuiFixture::MoveCursor(int x, int y) { root->OnAppEvent(Vyr::Root::APP_MOUSE_MOVE, x, y); }
void GuiFixture::Press(int key) { root->OnAppEvent(Vyr::Root::APP_KEY_DOWN, key, 0); }
void GuiFixture::Release(int key) { root->OnAppEvent(Vyr::Root::APP_KEY_UP, key, 0); }
void GuiFixture::Type(uint32_t c) { root->OnAppEvent(Vyr::Root::APP_CHAR, static_cast<int>(c), 0); }
void GuiFixture::EndFrame(float dt) { Input().Update(dt); }

std::vector<d3d9::RecordedVertex> GuiFixture::Drawn() {
  // Batched geometry reaches the device only on a flush; without it the last quads would be
  // missing.
  DX8::FlushBatch(false);
  std::vector<d3d9::RecordedVertex> out;
  for (const d3d9::RecordedCall* draw : device->Draws())
    out.insert(out.end(), draw->vertices.begin(), draw->vertices.end());
  device->ClearLog();
  return out;
}

std::vector<GuiFixture::Quad> GuiFixture::DrawnQuads() {
  DX8::FlushBatch(false);
  std::vector<Quad> out;
  for (const d3d9::RecordedCall* draw : device->Draws()) {
    if (draw->kind != d3d9::CallKind::DrawIndexedPrimitive) continue;
    const auto& v = draw->vertices;
    // Four vertices make one quad, with corners 0 and 2 opposite each other; an incomplete group
    // at the end is skipped.
    for (size_t i = 0; i + 3 < v.size(); i += 4) out.push_back({v[i].x, v[i].y, v[i + 2].x, v[i + 2].y, v[i].color});
  }
  device->ClearLog();
  return out;
}

int EventLog::ProcessEvent(Vyr::VyrEvent* event) {
  auto* e = static_cast<Vyr::Event*>(event);
  entries.push_back({e->kind, e->param, e->sender});
  return answer;
}

size_t EventLog::Count(const void* kind) const {
  size_t n = 0;
  for (const Entry& e : entries)
    if (e.kind == kind) ++n;
  return n;
}

}  // namespace GuiTest
