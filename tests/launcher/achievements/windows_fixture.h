#pragma once
// The achievement and avatar windows on the recording device: a launcher atlas whose sprites can be
// told apart by their texture coordinates, frames built in code into an in-memory package, a save
// manager over a scratch folder with a current profile, the achievement and avatar managers, a
// launcher configuration and the shared folder of the maker's other games.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "engine/render/texture.h"
#include "engine/storage/save_manager2.h"
#include "launcher/achievements/achiev_manager.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/gui/gui_layer.h"
#include "launcher/services/launcher_config_manager.h"
#include "tests/engine/gui/gui_fixture.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/launcher/core/synchronisation_counter.h"

class OrvGUIDrawer;
class OrvProfile;

namespace AchievWindowsTest {

namespace fs = std::filesystem;

// One control of a frame built in code.
struct Control {
  enum Kind {
    TEXT, BUTTON, CHECK, GROUP, SPRITE, LISTBOX, TABS, AVATAR_BUTTON, AVATAR_ITEM, AVATAR_LIST, SCROLLBAR
  } kind;
  std::string name;
  float x = 0, y = 0, w = 100, h = 40;
  std::vector<Control> children = {};
  int32_t eventId = 0;
  uint32_t sprite = 0;
};

// A sprite drawn from the atlas: its id (read back from the texture coordinates), its first corner,
// its size, its colour and the effect technique it went through.
struct DrawnSprite {
  uint32_t id;
  float x, y, w, h;
  uint32_t colour;
  std::string technique;
  uint32_t blend;
};

class WindowsFixture : public GuiTest::GuiFixture {
 public:
  static constexpr uint32_t kAtlasSprites = 200;
  static constexpr float kCell = 32;

 protected:
  void SetUp() override;
  void TearDown() override;

  // The managers as the start-up makes them (configuration first, when one was written).
  void MakeManagers();
  void MakeConfig();
  // Adds string-table entries "name = \"text\"".
  void AddStrings(const std::string& text);
  // Writes the launcher configuration: the pedestals' XML and an "avatars" element.
  void WriteConfig(const std::string& pedestals, const std::string& avatarCounts = "");
  // Another game's shared summary and its shared package (a folder) in the shared folder.
  void WriteSharedGame(const std::string& code, const std::string& metaXml, bool withPackage = true);
  std::string SharedFolder() const;

  // Writes a frame file holding the controls into the package.
  void AddFrame(const std::string& file, const std::vector<Control>& controls, float width, float height,
                bool fadeBackground = true);
  void AddAchievementsFrame();
  void AddAvatarsFrame();
  void AddUnlockFrame();
  static Vyr::GUIWidget* Make(const Control& control);

  // Frames of the launcher's windows layer, each followed by the end of the frame's input.
  void Frames(int count, float dt = 0.1f);
  // The layer's frontmost window, or null.
  Vyr::GUIFrame* Top();
  // One frame of a window: its update, then the end of the frame's input.
  void Step(Vyr::GUIWidget* window, float dt = 0.1f) {
    window->UpdateWidget(dt, {});
    EndFrame(dt);
  }
  static void Activate(Vyr::Object* target, int32_t id, Vyr::Object* sender) {
    Vyr::Event event(&Vyr::GUIEventActivated, id, sender);
    target->ProcessEvent(&event);
  }
  // The sprites of the atlas drawn since the last call.
  std::vector<DrawnSprite> DrawnSprites();
  static std::vector<DrawnSprite> WithId(const std::vector<DrawnSprite>& sprites, uint32_t id);
  // The first descendant of that name and class, or null.
  template <class T>
  static T* Child(Vyr::GUIWidget* root, const std::string& name) {
    if (!root) return nullptr;
    for (Vyr::GUIWidget* child : root->Widgets().Members()) {
      if (child->GetName() == name)
        if (T* match = Vyr::Cast<T>(child)) return match;
      if (T* deeper = Child<T>(child, name)) return deeper;
    }
    return nullptr;
  }
  void WriteSaveFile(const std::string& relative, const std::string& bytes) const;

  fs::path dir;
  VyrTest::MemoryPackage* package = nullptr;
  Vyr::StrongRef<Vyr::Texture> atlas;
  OrvGUIDrawer* drawer = nullptr;
  Vyr::StrongRef<Vyr::App> app;
  // The launcher's windows layer and a pad that tests make the active one.
  Vyr::StrongRef<OrvGUILayer> layer;
  Vyr::VyrController pad;
  Vyr::SaveManager2* saves = nullptr;
  OrvProfile* profile = nullptr;
  Vyr::StrongRef<OrvLauncherConfigManager> config;
  Vyr::StrongRef<OrvAchievManager> achievements;
  Vyr::StrongRef<OrvAvatarManager> avatars;
  std::optional<::LauncherTest::SynchronisationCounter> synchronisations;

 private:
  fs::path previousDir_;
  std::map<int, std::string> savedCodes_;
};

}  // namespace AchievWindowsTest
