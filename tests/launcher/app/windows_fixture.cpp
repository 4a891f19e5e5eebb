/*
 * Sets up a small launcher for window tests and drives it frame by frame. Set-up adds a package, a
 * save manager and a GUI layer to the base GUI fixture, and tear-down takes them away again around
 * the save thread. Tests first fill the package and string table, then open windows, send input
 * and let Frame or Settle carry it through the layer. What was saved is read back from the scratch
 * folder once the save thread has finished.
 */
#include "tests/launcher/app/windows_fixture.h"
#include "tests/support/scratch_folder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/ref_obj.h"
#include "engine/storage/root.h"
#include "engine/storage/simple_file.h"
#include "launcher/app/wiring.h"
#include "launcher/gui/message_box.h"

namespace WindowsTest {

void WindowsFixture::SetUp() {
  GuiFixture::SetUp();
  dir = VyrTest::MakeScratchFolder("launcher_windows");
  fs::create_directories(dir / "saves");
  saves = (dir / "saves").string();
  // Disk retries return at once instead of waiting, so a failing file operation does not slow the
  // tests.
  DiskUtils::SetRetrySleep([](int) {});

  package = new TextureTest::MemoryPackage();
  root->InsertObject(package, Vyr::Root::PACKAGES);

  OrvSettings::SetFolder(dir.string());
  OrvWiring::Bind();
  // A fixed time keeps anything derived from the save clock the same on every run.
  Vyr::SaveManager2::SetClock([] { return std::time_t(1700000000); });
  manager = Vyr::SaveManager2::Get();
  manager->SetSaveOnDelete(false);
  manager->SetSavePath(saves);

  layer = new OrvGUILayer();
  // The fixture's own reference, given back in TearDown, keeps the raw pointer valid for the whole
  // test.
  layer->AddRef();
  Activate();
}

// The null checks matter because the test framework runs this even when SetUp stopped early. The
// clock, the bindings and the retry sleep are shared by the whole process, so they are reset for
// the next test.
void WindowsFixture::TearDown() {
  if (layer) {
    layer->Release();
    layer = nullptr;
  }
  if (manager) {
    // Must come before the manager is removed and the folder deleted, or the thread could still be
    // writing there.
    manager->WaitForSaveThread();
    root->RemoveObject(manager);
    manager = nullptr;
  }
  Vyr::SaveManager2::SetClock(nullptr);
  OrvWiring::Bind();
  DiskUtils::SetRetrySleep(nullptr);
  GuiFixture::TearDown();
  std::error_code ec;
  // With an error code the removal does not throw, so a file that cannot be deleted leaves the
  // test result alone.
  fs::remove_all(dir, ec);
}

// Builds a real frame with its widgets, exports it and stores the bytes under the file name, so
// windows load it like an authored file. A second call with the same name replaces the first.
void WindowsFixture::AddFrame(const std::string& file, const std::vector<Control>& controls, float width,
                              float height) {
  Vyr::StrongRef<Vyr::GUIFrame> frame(new Vyr::GUIFrame("authored", {300, 200, 0}));
  frame->SetSize({width, height});
  for (const Control& c : controls) {
    Vyr::GUIWidget* widget = nullptr;
    // Each Kind needs a case here, since the widget is used straight after the switch.
    switch (c.kind) {
      case Control::TEXT:
        widget = new Vyr::GUITextWidget(c.name, "text", false, nullptr, {c.x, c.y, 0});
        break;
      case Control::BUTTON:
        widget = new Vyr::GUIButton(c.name, {c.x, c.y, 0});
        break;
      case Control::INPUT:
        widget = new Vyr::GUIInputbox(c.name, {c.x, c.y, 0});
        break;
      case Control::LIST:
        widget = new Vyr::GUIListbox(c.name, {c.x, c.y, 0});
        break;
    }
    widget->SetSize({c.w, c.h});
    frame->InsertObject(widget, Vyr::GUIWidget::WIDGETS, 1, nullptr);
  }
  Vyr::StrongRef<Vyr::VectorFile> bytes(new Vyr::VectorFile());
  // On failure this leaves only AddFrame: nothing is stored, and the caller carries on.
  ASSERT_TRUE(frame->Export(0, bytes.Get()));
  package->files[file] = bytes->Bytes();
}

void WindowsFixture::AddStandardFrames() {
  using C = Control;
  // Each row gives kind, name, x, y, width and height. The buttons start at 440 and are 140 wide,
  // so they end at 580, within the default width of 600.
  AddFrame("frames\\manage_profiles.proto_frm", {{C::TEXT, "lblInfo", 20, 20, 560, 40},
                                                 {C::LIST, "lstProfiles", 20, 70, 400, 240},
                                                 {C::BUTTON, "btnApply", 440, 70, 140, 40},
                                                 {C::BUTTON, "btnNew", 440, 120, 140, 40},
                                                 {C::BUTTON, "btnRename", 440, 170, 140, 40},
                                                 {C::BUTTON, "btnDelete", 440, 220, 140, 40}});
  AddFrame("frames\\profile.proto_frm",
           {{C::TEXT, "lblMsg", 20, 20, 460, 40},
            {C::INPUT, "txtProfName", 20, 80, 300, 30},
            {C::BUTTON, "btnOk", 20, 200, 140, 40},
            {C::BUTTON, "btnCancel", 200, 200, 140, 40}},
           500, 260);
  AddFrame("frames\\msgbox.proto_frm",
           {{C::TEXT, "lblMsg", 20, 20, 460, 80},
            {C::BUTTON, "btnOk", 20, 120, 140, 40},
            {C::BUTTON, "btnCancel", 200, 120, 140, 40}},
           500, 180);
  AddFrame("frames\\beta_profile.proto_frm",
           {{C::TEXT, "lblMsg", 20, 20, 460, 80},
            {C::BUTTON, "btnCreate", 20, 120, 140, 40},
            {C::BUTTON, "btnChange", 180, 120, 140, 40},
            {C::BUTTON, "btnCancel", 340, 120, 140, 40}},
           500, 180);
  AddFrame("frames\\no_beta.proto_frm",
           {{C::TEXT, "lblMsg", 20, 20, 460, 80}, {C::BUTTON, "btnClose", 20, 120, 140, 40}}, 500, 180);
  AddFrame("frames\\beta_warning.proto_frm",
           {{C::TEXT, "lblMsg", 20, 20, 460, 80},
            {C::BUTTON, "btnAccept", 20, 120, 140, 40},
            {C::BUTTON, "btnReject", 200, 120, 140, 40}},
           500, 180);
}

// Goes through the string table's own loader. Texts are put between the quotes unescaped, so they
// should hold no double quotes.
void WindowsFixture::AddStrings(const std::map<std::string, std::string>& strings) {
  std::string text;
  for (const auto& [name, value] : strings) text += name + " = \"" + value + "\"\n";
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  file->Bytes().assign(text.begin(), text.end());
  root->GetStringTable().Load(file.Get());
}

void WindowsFixture::Frame(float dt) {
  // The layer has to update first, because EndFrame ends the key edges that the windows react to.
  layer->Update(dt);
  EndFrame(dt);
}

// Gives up silently after 100 frames, 10 seconds of program time. The windows are listed afresh on
// each pass because a frame may remove some.
void WindowsFixture::Settle() {
  for (int i = 0; i < 100; ++i) {
    bool moving = false;
    for (Vyr::GUIFrame* window : Windows())
      if (window->GetState() != Vyr::GUIFrame::OPEN) moving = true;
    if (!moving) return;
    Frame(0.1f);
  }
}

// A widget of 140 by 40 at 320, 320 is clicked at 390, 340. It is not touched after its position
// and size are read, so the click may close its window.
void WindowsFixture::Click(Vyr::GUIWidget* widget) {
  ASSERT_NE(widget, nullptr);
  Vyr::Point3D<float> p = widget->GetAbsolutePosition();
  Vyr::Point2D<float> size = widget->GetSize();
  MoveCursor(static_cast<int>(p.x + size.x / 2), static_cast<int>(p.y + size.y / 2));
  Press(1);
  Frame(0.01f);
  Release(1);
  Frame(0.01f);
}

void WindowsFixture::PressKey(int key) {
  Press(key);
  Frame(0.01f);
  Release(key);
  Frame(0.01f);
}

void WindowsFixture::TypeText(const std::string& text) {
  // Unsigned, so bytes above 127 do not turn negative. No frame runs here; the caller runs one if
  // the windows must update.
  for (unsigned char c : text) Type(c);
}

// Keeps the layer's order, which Top() relies on. The pointers are not owned and may dangle once a
// later frame closes a window.
std::vector<Vyr::GUIFrame*> WindowsFixture::Windows() {
  std::vector<Vyr::Object*> objects;
  layer->EnumObjects(Vyr::VYR_GROUP_MULTIPLE, objects);
  std::vector<Vyr::GUIFrame*> frames;
  for (Vyr::Object* object : objects)
    if (auto* frame = Vyr::Cast<Vyr::GUIFrame>(object)) frames.push_back(frame);
  return frames;
}

// The local reference ends on return, so the result lives only as long as the manager keeps the
// profile.
OrvProfile* WindowsFixture::AddProfile(const std::string& name, bool beta, bool makeCurrent) {
  Vyr::StrongRef<OrvProfile> profile(new OrvProfile(name, beta));
  EXPECT_NE(manager->InsertObject(profile.Get(), Vyr::VYR_GROUP_DEFAULT), Vyr::VYR_GROUP_NONE);
  if (makeCurrent) manager->SetCurProfile(profile.Get());
  return profile.Get();
}

std::vector<std::string> WindowsFixture::ProfileNames() {
  std::vector<Vyr::Object*> objects;
  manager->EnumObjects(Vyr::SaveManager2::PROFILES, objects);
  std::vector<std::string> names;
  for (Vyr::Object* object : objects) names.push_back(object->GetName());
  return names;
}

OrvProfile* WindowsFixture::Current() { return Vyr::Cast<OrvProfile>(manager->GetCurProfile()); }

// The file begins with a four-byte length, lowest byte first, followed by the name: 3, 0, 0, 0,
// then "abc". A missing or cut-off file gives "".
std::string WindowsFixture::SavedCurrentName() {
  manager->WaitForSaveThread();
  std::ifstream in(fs::path(saves) / "general.dat", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 4) return "";
  // The casts stop bytes above 127 from spreading their sign. Bytes 1, 2, 0, 0 give 1 + 512 = 513.
  uint32_t length = static_cast<uint8_t>(bytes[0]) | static_cast<uint8_t>(bytes[1]) << 8 |
                    static_cast<uint8_t>(bytes[2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(bytes[3])) << 24;
  // Subtracting is fine after the size check above, whereas adding 4 to a huge length could wrap
  // round.
  if (length > bytes.size() - 4) return "";
  return bytes.substr(4, length);
}

// Looks for either slot, so "abc" matches a folder "abc0" or "abc1".
bool WindowsFixture::SlotFolderExists(const std::string& profile) {
  manager->WaitForSaveThread();
  return fs::exists(fs::path(saves) / (profile + "0")) || fs::exists(fs::path(saves) / (profile + "1"));
}

}  // namespace WindowsTest
