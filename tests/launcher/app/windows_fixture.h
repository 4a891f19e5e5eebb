#pragma once
// The launcher's own windows on the recording device: a prototype drawer, an in-memory package for
// frame files and strings, a save manager over a scratch folder, the launcher GUI layer, and input
// scripted as the window procedure delivers it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_listbox.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/gui/input_box.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/save_manager2.h"
#include "launcher/core/profile.h"
#include "launcher/gui/gui_layer.h"
#include "launcher/gui/settings.h"
#include "tests/engine/gui/gui_fixture.h"
#include "tests/engine/render/texture_fixture.h"

namespace WindowsTest {

namespace fs = std::filesystem;

// One child of a frame built in code.
struct Control {
  enum Kind { TEXT, BUTTON, INPUT, LIST } kind;
  std::string name;
  float x, y, w, h;
};

class WindowsFixture : public GuiTest::GuiFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a frame file holding the controls into the package.
  void AddFrame(const std::string& file, const std::vector<Control>& controls, float width = 600, float height = 400);
  // The frames of every window of this folder and of the message box.
  void AddStandardFrames();
  // Adds `name = "text"` statements to the string table.
  void AddStrings(const std::map<std::string, std::string>& strings);

  // One frame of the program: the layer updates its windows, then the input's edges end.
  void Frame(float dt = 0.1f);
  // Runs frames until no window is moving in or out.
  void Settle();
  // A left click at the centre of a widget, as press and release in two frames.
  void Click(Vyr::GUIWidget* widget);
  void PressKey(int key);
  void TypeText(const std::string& text);

  // The windows in the layer, front first.
  std::vector<Vyr::GUIFrame*> Windows();
  template <class T>
  T* Top() {
    auto windows = Windows();
    return windows.empty() ? nullptr : Vyr::Cast<T>(windows.front());
  }

  OrvProfile* AddProfile(const std::string& name, bool beta = false, bool makeCurrent = false);
  std::vector<std::string> ProfileNames();
  OrvProfile* Current();
  // Waits for the save thread; the profile names "general.dat" stores as current, or "".
  std::string SavedCurrentName();
  bool SlotFolderExists(const std::string& profile);

  std::string Path(const std::string& relative) const { return (dir / relative).string(); }

  fs::path dir;
  std::string saves;
  TextureTest::MemoryPackage* package = nullptr;
  Vyr::SaveManager2* manager = nullptr;
  OrvGUILayer* layer = nullptr;
};

}  // namespace WindowsTest
