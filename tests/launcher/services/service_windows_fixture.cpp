/*
 * Builds the surroundings the launcher's service windows need and drives them frame by frame.
 * SetUp works in layers: screen size, scratch folder, settings and hooks, content package, texts,
 * profile, then the application and the windows layer; TearDown begins with the windows and puts
 * the global state back. Input helpers press, run a frame, release and run another, so a window
 * sees both edges. FormParts stands apart and splits a recorded multipart request into its fields.
 */
#include "tests/launcher/services/service_windows_fixture.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/storage/disk_utils.h"
#include "engine/storage/root.h"
#include "launcher/core/launcher_hooks.h"
#include "launcher/gui/settings.h"
#include "launcher/services/services_hooks.h"
#include "platform/win32/internet_state.h"
#include "tests/support/scratch_folder.h"
#include "tests/tools/content_builder/launcher_fonts.h"
#include "tools/content_builder/content_builder.h"
#include "tools/content_builder/launcher_service_content.h"

namespace ServiceWindowsTest {

// Returns an empty list for a request without a content type or boundary. If the body breaks off,
// the parts completed up to there are returned.
std::vector<std::pair<std::string, std::string>> FormParts(const VyrTest::HttpRequest& request) {
  std::vector<std::pair<std::string, std::string>> parts;
  auto type = request.headers.find("content-type");
  if (type == request.headers.end()) return parts;
  const size_t at = type->second.find("boundary=");
  if (at == std::string::npos) return parts;
  // "boundary=" has 9 characters. In the body each boundary is preceded by two dashes, so a header
  // value of XY is searched for as --XY.
  const std::string boundary = "--" + type->second.substr(at + 9);
  const std::string& body = request.body;
  size_t start = body.find(boundary);
  while (start != std::string::npos) {
    start += boundary.size();
    // Two more dashes after the boundary mark the end of the form.
    if (body.compare(start, 2, "--") == 0) break;
    const size_t headersEnd = body.find("\r\n\r\n", start);
    // The line break before the next boundary belongs to the boundary, so searching for both
    // together keeps it out of the content.
    const size_t next = body.find("\r\n" + boundary, start);
    if (headersEnd == std::string::npos || next == std::string::npos) break;
    const std::string headers = body.substr(start, headersEnd - start);
    const size_t name = headers.find("name=\"");
    const std::string field =
        name == std::string::npos ? "" : headers.substr(name + 6, headers.find('"', name + 6) - name - 6);
    parts.emplace_back(field, body.substr(headersEnd + 4, next - headersEnd - 4));
    // Steps over the line break to the boundary itself, where the top of the loop expects to
    // start.
    start = next + 2;
  }
  return parts;
}

void ServiceWindowsFixture::SetUp() {
  GuiFixture::SetUp();
  // The launcher lays its windows out on a 1920 x 1080 design screen.
  Vyr::GraphicsSettings display = root->GetSettings();
  display.designWidth = 1920;
  display.designHeight = 1080;
  ASSERT_TRUE(root->VyrInit(display));
  dir = VyrTest::MakeScratchFolder("service_windows");
  // Remembered before the change, so TearDown can return to it.
  previousDir_ = fs::current_path();
  fs::current_path(dir);
  // Disk retries go on without real waiting.
  DiskUtils::SetRetrySleep([](int) {});
  // Settings made earlier are dropped first, so the next use creates them for the scratch folder.
  OrvSettings::DestroyCurrent();
  OrvSettings::SetFolder(dir.string());
  GetOrvServicesSettings() = OrvServicesSettings{};
  GetOrvServicesHooks().setCursorHidden = [](bool) {};
  GetOrvServicesHooks().surveyAddress = [](bool) { return std::string(); };
  // Reads the member at each call, so a test can go offline and back while a window is open.
  Win32StandIn::SetInternetStateForTests([this] { return online; });

  package = new VyrTest::MemoryPackage("service frames");
  std::map<std::string, std::vector<uint8_t>> frames;
  std::string error;
  ASSERT_TRUE(Vyr::Content::BuildServiceFrames(frames, error)) << error;
  ASSERT_TRUE(Vyr::Content::BuildServiceTextures(CONTENT_FONT, frames, error)) << error;
  for (const auto& [name, bytes] : frames) package->Put(name, bytes);
  std::ifstream in(std::string(CONTENT_SOURCES) + "/lang_en/launcher.utf8", std::ios::binary);
  package->Put("launcher.utf8", std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  root->InsertObject(package, Vyr::Root::PACKAGES);
  // Needs the package in the root, since the text file is read from there.
  ASSERT_GT(root->LoadStrings("launcher.utf8"), 0);

  fs::create_directories(dir / "saves");
  Vyr::SaveManager2::SetClock([] { return std::time_t(1700000000); });
  manager = Vyr::SaveManager2::Get();
  manager->SetSaveOnDelete(false);
  manager->SetSavePath((dir / "saves").string());
  ProfileSavingEnabled = false;
  ASSERT_NE(OrvProfile::CreateProfile("Alice"), nullptr);
  Profile()->SetDirty(false);

  app = new Vyr::App("app");
  GetOrvLauncherHooks().application = [this] { return app.Get(); };
  layer = new OrvGUILayer("GUILayer");
  // Comes last, so tests that search the log see only their own lines.
  log->Clear();
}

void ServiceWindowsFixture::TearDown() {
  // The windows go first, while the hooks, settings and profile they may use on the way out still
  // exist.
  layer.Reset();
  app.Reset();
  GetOrvLauncherHooks().application = nullptr;
  // Null if SetUp stopped at a failed check before reaching the save manager.
  if (manager) {
    manager->WaitForSaveThread();
    root->RemoveObject(manager);
    manager = nullptr;
  }
  ProfileSavingEnabled = true;
  Vyr::SaveManager2::SetClock(nullptr);
  Win32StandIn::SetInternetStateForTests(nullptr);
  GetOrvServicesHooks() = OrvServicesHooks{};
  GetOrvServicesSettings() = OrvServicesSettings{};
  OrvSettings::DestroyCurrent();
  OrvSettings::SetFolder("");
  DiskUtils::SetRetrySleep(nullptr);
  // The scratch folder is the working folder, so it has to be left before it can be deleted below.
  fs::current_path(previousDir_);
  GuiFixture::TearDown();
  std::error_code ec;
  fs::remove_all(dir, ec);
}

void ServiceWindowsFixture::Frame(float dt) {
  // Both are held for the length of the frame, so code run by an update cannot destroy them
  // halfway through.
  Vyr::StrongRef<Vyr::App> holdApp(app);
  Vyr::StrongRef<OrvGUILayer> holdLayer(layer);
  app->ActiveLayers().Update(dt);
  layer->Update(dt);
  EndFrame(dt);
}

void ServiceWindowsFixture::WaitBriefly() { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }

void ServiceWindowsFixture::ClickAt(float x, float y) {
  MoveCursor(static_cast<int>(x), static_cast<int>(y));
  Press(1);
  Frame(0.01f);
  Release(1);
  Frame(0.01f);
}

// Aims at the centre of the widget as it stands now, so a window still moving should be brought to
// rest first. The null check leaves only this method; the test itself goes on.
void ServiceWindowsFixture::Click(Vyr::GUIWidget* widget) {
  ASSERT_NE(widget, nullptr);
  const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
  const Vyr::Point2D<float> size = widget->GetSize();
  ClickAt(at.x + size.x / 2, at.y + size.y / 2);
}

void ServiceWindowsFixture::PressKey(int key, float dt) {
  Press(key);
  Frame(dt);
  Release(key);
  Frame(dt);
}

void ServiceWindowsFixture::AddLauncherFonts() {
  std::string error;
  ASSERT_TRUE(VyrTest::PutLauncherFonts(*package, CONTENT_FONT, error)) << error;
}

void ServiceWindowsFixture::DropProfile() { manager->SetCurProfile(nullptr); }

}  // namespace ServiceWindowsTest
