/*
 * Builds the surroundings in which the achievement and avatar windows are tested and takes them
 * down again. SetUp points folders, settings and hooks at a scratch folder, then makes the atlas,
 * package, strings, save manager with a profile, drawer and layer. A window is described as nested
 * Control values; AddFrame turns them into widgets through Make, exports the frame and stores its
 * bytes in the package. After the layer has drawn, DrawnSprites turns recorded vertices back into
 * atlas cell numbers. Much of the state is process-wide, so TearDown has to undo what SetUp
 * changed.
 */
#include "tests/launcher/achievements/windows_fixture.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/save_manager2.h"
#include "launcher/achievements/achieve_list_tab_mgr.h"
#include "launcher/achievements/avatar_button.h"
#include "launcher/achievements/avatar_list.h"
#include "launcher/achievements/avatar_utils.h"
#include "launcher/achievements/avatar_widget.h"
#include "launcher/core/game_info.h"
#include "launcher/core/launcher_hooks.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/core/profile.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/settings.h"
#include "launcher/gui/widget_listbox.h"
#include "tests/support/scratch_folder.h"

namespace AchievWindowsTest {

namespace {

// Picture textures of the avatars: the stand-in and avatars 1 to 4.
void AddPicture(const std::string& name) {
  auto* picture = new Vyr::Texture(name);
  picture->CreateEmpty(128, 128);
  Vyr::TextureManager::Get()->InsertObject(picture);
}

}  // namespace

void WindowsFixture::SetUp() {
  GuiFixture::SetUp();
  dir = VyrTest::MakeScratchFolder("achievement_windows");
  // The process-wide working directory is kept before it moves, because TearDown has to leave the
  // scratch folder before deleting it.
  previousDir_ = fs::current_path();
  fs::current_path(dir);
  savedCodes_ = OrvGameInfo::GameCodes();
  // The variable has to be set before the cache is dropped, so that the next lookup takes the
  // scratch folder.
  setenv("VYR_USER_DATA_DIR", (dir / "appdata").c_str(), 1);
  Vyr::ResetSaveDirectoryCache();
  OrvSettings::DestroyCurrent();
  OrvSettings::SetFolder(dir.string());
  OrvSettings::SetSystemLocaleSource([] { return std::string("en-us"); });
  OrvLauncherConfigManager::SetFolder(dir.string());
  GetOrvAvatarShareSettings() = OrvAvatarShareSettings{};

  synchronisations.emplace();
  app = new Vyr::App("app");
  // The hook captures this fixture, so TearDown clears it while the fixture still exists.
  GetOrvLauncherHooks().application = [this]() -> Vyr::App* { return app.Get(); };

  // The atlas: sprite k is the 32 x 32 cell k of a 32-column grid, its hot spot in the middle.
  atlas = new Vyr::Texture(OrvGUIDrawer::kAtlasName);
  // A failure here ends SetUp at once, though TearDown still runs; saves is then still null, which
  // is why TearDown tests it.
  ASSERT_TRUE(atlas->CreateEmpty(1024, 256));
  atlas->Sprites().clear();
  for (uint32_t k = 0; k < kAtlasSprites; ++k) {
    // Cell 123 lies in column 123 % 32 = 27 and row 123 / 32 = 3, so its corner is (864, 96). The
    // 200 sprites fill six full rows and eight cells of the seventh. DrawnSprites reverses this
    // sum.
    const int x = static_cast<int>(k % 32) * 32, y = static_cast<int>(k / 32) * 32;
    atlas->AddSpriteEx(x, y, x + 32, y + 32, 16, 16);
  }
  Vyr::TextureManager::Get()->InsertObject(atlas.Get());
  for (const char* name : {"textures\\avatar_00.tex", "textures\\avatar_01.tex", "textures\\avatar_02.tex",
                           "textures\\avatar_03.tex", "textures\\avatar_04.tex"})
    AddPicture(name);

  package = new VyrTest::MemoryPackage("windows");
  root->InsertObject(package, Vyr::Root::PACKAGES);
  // Avatars 1 and 2 free, 3 and 4 priced; 4 is the special one.
  package->Put("data\\launcher_avatars.csv", "id;price;origin;type\r\n1;0;2;0\r\n2;0;2;0\r\n3;100;2;0\r\n4;250;2;1");
  AddStrings(
      "achiev_1_01_1 = \"First\"\nachiev_1_01_1_desc = \"Do it once.\"\nachiev_1_01_1_max = \"1\"\n"
      "achiev_1_01_2 = \"Second\"\nachiev_1_01_2_desc = \"Do it 5 times.\"\nachiev_1_01_2_max = \"5\"\n"
      "achiev_1_01_3 = \"Third\"\nachiev_1_01_3_desc = \"Do it 20 times.\"\nachiev_1_01_3_max = \"20\"\n"
      "achiev_1_02_1 = \"Quick\"\nachiev_1_02_1_desc = \"Fast.\"\n"
      "achiev_1_02_2 = \"Quicker\"\nachiev_1_02_2_desc = \"Faster.\"\n"
      "achiev_1_02_3 = \"Quickest\"\nachiev_1_02_3_desc = \"Fastest.\"\n"
      "achiev_1_03_3 = \"Lone\"\nachiev_1_03_3_desc = \"A single level.\"\n"
      "achiev_1_05_1 = \"Counter\"\nachiev_1_05_1_desc = \"Count.\"\nachiev_1_05_1_max = \"10\"\n"
      "achiev_1_05_2 = \"Counter 2\"\nachiev_1_05_2_desc = \"Count more.\"\nachiev_1_05_2_max = \"20\"\n"
      "achiev_1_05_3 = \"Counter 3\"\nachiev_1_05_3_desc = \"Count most.\"\nachiev_1_05_3_max = \"30\"\n"
      "achiev_num_to_next_lvl = \"\\1 more\"\n"
      "avatar_origin = \"From \\1\"\nproduct_dsk = \"Duskvane\"\nproduct_emw = \"Emberwold\"\n"
      "product_launcher = \"Launcher\"\n"
      "avatar_1 = \"One\"\navatar_quote_1 = \"Quote one\"\navatar_2 = \"Two\"\navatar_quote_2 = \"Quote two\"\n"
      "avatar_3 = \"Three\"\navatar_quote_3 = \"Quote three\"\navatar_4 = \"Four\"\navatar_quote_4 = \"Quote four\"\n"
      "avatar_ttip_unknown = \"Unknown\"\navatar_ttip_researched = \"Next\"\navatar_ttip_click = \"Click\"\n"
      "btn_store_avatar_img_tip = \"Saved into \\1\"\n");

  saves = Vyr::SaveManager2::Get();
  saves->SetSaveOnDelete(false);
  saves->SetSavePath((dir / "saves").string());
  // A fixed time keeps time stamps taken from this clock equal from run to run.
  Vyr::SaveManager2::SetClock([] { return std::time_t(1700000000); });
  profile = OrvProfile::CreateProfile("Alice");
  saves->NotifyObservers();

  drawer = new OrvGUIDrawer();
  Vyr::IGUIDrawer::Register(drawer);
  Vyr::IGUIDrawer::SetCurrent(drawer);
  layer = new OrvGUILayer();
  // Drops whatever was recorded during set-up, so the first DrawnSprites call starts from an empty
  // log.
  device->ClearLog();
}

void WindowsFixture::TearDown() {
  // The layer goes first, while the managers, configuration and save manager that its windows may
  // refer to still exist.
  layer.Reset();
  // A test may have made the pad member the active one; the pointer must not outlive the fixture.
  Input().activePad = nullptr;
  Input().padMode = 0;
  avatars.Reset();
  achievements.Reset();
  config.Reset();
  if (saves) {
    // The save thread must finish before the manager leaves the root and before the folder is
    // deleted.
    saves->WaitForSaveThread();
    root->RemoveObject(saves);
    saves = nullptr;
  }
  Vyr::SaveManager2::SetClock(nullptr);
  synchronisations.reset();
  GetOrvLauncherHooks().application = nullptr;
  GetOrvAvatarShareSettings() = OrvAvatarShareSettings{};
  OrvUtils::SetOverlayBrowser(nullptr);
  app.Reset();
  atlas.Reset();
  OrvSettings::DestroyCurrent();
  OrvSettings::SetFolder("");
  OrvSettings::SetSystemLocaleSource(nullptr);
  OrvLauncherConfigManager::SetFolder("");
  OrvGameInfo::GameCodes() = savedCodes_;
  unsetenv("VYR_USER_DATA_DIR");
  Vyr::ResetSaveDirectoryCache();
  fs::current_path(previousDir_);
  std::error_code ec;
  fs::remove_all(dir, ec);
  GuiFixture::TearDown();
}

void WindowsFixture::Frames(int count, float dt) {
  for (int i = 0; i < count; ++i) {
    layer->Update(dt);
    EndFrame(dt);
  }
}

// Null means either that no window is open or that the front member isn't a GUIFrame.
Vyr::GUIFrame* WindowsFixture::Top() {
  auto& members = layer->Windows().Members();
  return members.empty() ? nullptr : Vyr::Cast<Vyr::GUIFrame>(members.front());
}

void WindowsFixture::MakeConfig() { config = new OrvLauncherConfigManager("Launcher Config Manager"); }

void WindowsFixture::MakeManagers() {
  achievements = new OrvAchievManager;
  // Twenty achievements are enough to show every kind of row.
  achievements->SetGame(OrvAchievManager::kGameId, 20);
  avatars = new OrvAvatarManager;
}

void WindowsFixture::AddStrings(const std::string& text) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  file->Write(text.data(), static_cast<int>(text.size()));
  // Writing leaves the position at the end, so without this the table would find nothing to read.
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  root->GetStringTable().Load(file.Get());
}

// The avatars element is left out altogether when avatarCounts is empty. The stream is a temporary
// that closes at the end of the statement, so the file is complete on return.
void WindowsFixture::WriteConfig(const std::string& pedestals, const std::string& avatarCounts) {
  std::ofstream(dir / OrvLauncherConfigManager::kInstalledFile)
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<orv version=\"4\"><pedestals>" << pedestals << "</pedestals>"
      << (avatarCounts.empty() ? std::string() : "<avatars>" + avatarCounts + "</avatars>") << "</orv>";
}

std::string WindowsFixture::SharedFolder() const { return (dir / "appdata" / "Orv_Common_WIP1").string(); }

// Code dsk gives metashare_dsk.xml and, if withPackage is set, the folder common_shared_dsk beside
// it.
void WindowsFixture::WriteSharedGame(const std::string& code, const std::string& metaXml, bool withPackage) {
  const fs::path shared = SharedFolder();
  fs::create_directories(shared);
  std::ofstream(shared / ("metashare_" + code + ".xml")) << metaXml;
  if (withPackage) fs::create_directories(shared / ("common_shared_" + code));
}

// The path is relative to the scratch folder, not to its saves folder, so the path of a save file
// must begin with saves/.
void WindowsFixture::WriteSaveFile(const std::string& relative, const std::string& bytes) const {
  const fs::path p = dir / relative;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// Makes the widget of one control, then its children by calling itself. The returned widget has no
// parent yet; the callers insert it into one at once. The atlas must be in the texture manager
// before a sprite is made.
Vyr::GUIWidget* WindowsFixture::Make(const Control& c) {
  Vyr::GUIWidget* widget = nullptr;
  const Vyr::Point3D<float> at{c.x, c.y, 0};
  switch (c.kind) {
    case Control::TEXT:
      widget = new Vyr::GUITextWidget(c.name, "text", false, nullptr, at);
      break;
    case Control::BUTTON:
      widget = new Vyr::GUIButton(c.name, at);
      break;
    case Control::CHECK:
      widget = new Vyr::GUICheckbox(c.name, at);
      break;
    case Control::GROUP:
      widget = new Vyr::GUIWidget(c.name, at);
      break;
    case Control::SPRITE: {
      auto* sprite = new Vyr::GUISpriteWidget(c.name, nullptr, c.sprite, at);
      sprite->SetTexture(Vyr::TextureManager::Get()->GetTexture(OrvGUIDrawer::kAtlasName, false));
      widget = sprite;
      break;
    }
    case Control::LISTBOX:
      widget = new OrvWidgetListbox(c.name, at, c.w, c.h);
      break;
    case Control::TABS:
      widget = new OrvAchieveListTabMgr(c.name);
      break;
    case Control::AVATAR_BUTTON: {
      auto* button = new OrvAvatarButton(c.name);
      button->enabled = true;
      widget = button;
      break;
    }
    case Control::AVATAR_ITEM:
      widget = new AvatarWidget(c.name);
      break;
    case Control::AVATAR_LIST:
      widget = new OrvAvatarList(c.name);
      break;
    case Control::SCROLLBAR: {
      // Length goes first: the 20 x 500 bar of the avatars frame is passed as {500, 20}. The size
      // branch below skips scrollbars, so this isn't overwritten with the upright pair.
      auto* bar = new Vyr::GUIScrollbar(c.name, at, {c.h, c.w});
      bar->SetVertical(true);
      widget = bar;
      break;
    }
  }
  // Several constructors above take just a name, so the position is set here for all kinds.
  widget->SetPosition(at);
  // A sprite gets {1, 1} whatever its control says; the Control defaults would otherwise make it
  // 100 x 40.
  if (c.kind == Control::SPRITE) {
    widget->SetSize({1, 1});
  } else if (c.kind != Control::SCROLLBAR) {
    widget->SetSize({c.w, c.h});
  }
  if (c.eventId) widget->SetEventId(c.eventId);
  for (const Control& child : c.children) widget->InsertObject(Make(child), Vyr::GUIWidget::WIDGETS, 1, nullptr);
  return widget;
}

// The live frame exists just to be exported and is released on return; a window has to load its
// own copy from the package. A second call with the same file name replaces the bytes.
void WindowsFixture::AddFrame(const std::string& file, const std::vector<Control>& controls, float width,
                              float height, bool fadeBackground) {
  Vyr::StrongRef<Vyr::GUIFrame> frame(new Vyr::GUIFrame("authored", {300, 200, 0}, true, fadeBackground));
  frame->SetSize({width, height});
  for (const Control& c : controls) frame->InsertObject(Make(c), Vyr::GUIWidget::WIDGETS, 1, nullptr);
  Vyr::StrongRef<Vyr::VectorFile> bytes(new Vyr::VectorFile());
  ASSERT_TRUE(frame->Export(0, bytes.Get()));
  package->files[file] = bytes->Bytes();
}

void WindowsFixture::AddAchievementsFrame() {
  using C = Control;
  auto tab = [](const char* name, float x) {
    return C{C::GROUP, name, x, 0, 150, 40,
             {{C::SPRITE, "bg", 75, 20, 1, 1, {}, 0, 123}, {C::SPRITE, "logo", 20, 20, 1, 1, {}, 0, 44},
              {C::TEXT, "name", 40, 0, 100, 40}}};
  };
  // The {} and 0 fill children and eventId, so that the last number reaches sprite.
  std::vector<C> podium = {{C::SPRITE, "sprPodium", 150, 60, 1, 1, {}, 0, 124}};
  for (int i = 1; i <= 3; ++i) {
    const std::string n = std::to_string(i);
    const float x = 50.0f * static_cast<float>(i);
    // Chalice i takes cell 129 + 2i and its glow the next one: 131 and 132, 133 and 134, 135 and
    // 136.
    podium.push_back({C::SPRITE, "sprChalice" + n, x, 30, 1, 1, {}, 0, static_cast<uint32_t>(129 + 2 * i)});
    podium.push_back({C::SPRITE, "sprChalice" + n + "Glow", x, 30, 1, 1, {}, 0, static_cast<uint32_t>(130 + 2 * i)});
    podium.push_back({C::TEXT, "lblChalice" + n + "Perc", x - 20, 70, 40, 20});
    podium.push_back({C::GROUP, "grpChalice" + n + "Tip", x - 20, 10, 40, 60});
  }
  AddFrame("frames\\achievement.proto_frm",
           {{C::GROUP, "grpCurrentAvatar", 20, 20, 400, 140,
             {{C::AVATAR_BUTTON, "btnAvatar", 74, 74, 128, 128},
              {C::TEXT, "lblPlayerName", 160, 10, 200, 30},
              {C::GROUP, "grpTotalScore", 160, 60, 200, 30, {{C::TEXT, "lblTotalScore", 0, 0, 200, 30}}}}},
            {C::GROUP, "grpPodium", 700, 20, 300, 120, podium},
            {C::GROUP, "grpAchievements", 20, 160, 1100, 480,
             {{C::TABS, "grpTabs", 0, 0, 1000, 40, {tab("tab1", 10), tab("tab2", 170)}},
              {C::LISTBOX, "lstAchievList", 0, 50, 1000, 400}}},
            {C::SPRITE, "left_trigger_glyph", 0, 0, 1, 1, {}, 0, 5},
            {C::SPRITE, "right_trigger_glyph", 0, 0, 1, 1, {}, 0, 6},
            {C::BUTTON, "btnExit", 500, 650, 200, 40}},
           1200, 700);
}

void WindowsFixture::AddAvatarsFrame() {
  using C = Control;
  AddFrame("frames\\avatars.proto_frm",
           {{C::AVATAR_LIST, "lstAvatars", 20, 20, 600, 500},
            {C::SCROLLBAR, "sbAvatars", 630, 20, 20, 500},
            {C::GROUP, "currentAvatar", 700, 20, 300, 300,
             {{C::AVATAR_ITEM, "avWidget", 50, 20, 128, 128}, {C::TEXT, "Avatar Name2", 0, 200, 300, 40}}},
            {C::BUTTON, "btn_save", 700, 350, 300, 40},
            {C::SPRITE, "tick_save", 1020, 370, 1, 1, {}, 0, 171},
            {C::BUTTON, "btn_share", 700, 400, 300, 40, {}, 7},
            {C::BUTTON, "Send to website", 700, 450, 300, 40},
            {C::BUTTON, "btn_close", 700, 520, 300, 40, {}, 2}},
           1100, 600);
}

void WindowsFixture::AddUnlockFrame() {
  using C = Control;
  // Event id 2 is the share button here but btn_close in the avatars frame, so an id has to be
  // read together with its frame. Unlike the other two frames, this one doesn't fade the
  // background.
  AddFrame("frames\\avatar_unlocked.proto_frm",
           {{C::AVATAR_ITEM, "avAvatar", 200, 40, 256, 256},
            {C::TEXT, "lblAvatarName", 50, 320, 560, 40},
            {C::TEXT, "lblAvatarOrigin", 50, 360, 560, 30},
            {C::TEXT, "lblAvatarQuote", 50, 440, 560, 60},
            {C::CHECK, "btnSet", 50, 520, 300, 30},
            {C::BUTTON, "btnShare", 400, 520, 200, 40, {}, 2},
            {C::BUTTON, "btnClose", 400, 580, 200, 40, {}, 1}},
           660, 640, false);
}

std::vector<DrawnSprite> WindowsFixture::DrawnSprites() {
  // Quads may still wait in the batch; they must reach the device before its log is read.
  DX8::FlushBatch(false);
  std::vector<DrawnSprite> out;
  const void* texture = atlas ? static_cast<const void*>(atlas->GetDeviceTexture()) : nullptr;
  for (const d3d9::RecordedCall* draw : device->Draws()) {
    // Draws with other textures are in the same log, and their coordinates would decode to
    // meaningless ids.
    if (!draw->state || draw->state->textures[0] != texture) continue;
    const auto& v = draw->vertices;
    // A sprite is four vertices. Writing i + 3 < size also keeps an empty list from wrapping
    // around, as the unsigned size - 4 would.
    for (size_t i = 0; i + 3 < v.size(); i += 4) {
      // The atlas is 32 cells wide and 8 high. For cell 123, u is 864 / 1024 = 0.84375 and times
      // 32 gives 27; v is 96 / 256 = 0.375 and times 8 gives 3; hence 3 * 32 + 27 = 123. Rounding
      // absorbs small shifts of the coordinates.
      const uint32_t column = static_cast<uint32_t>(std::lround(v[i].u * 32));
      const uint32_t row = static_cast<uint32_t>(std::lround(v[i].v * 8));
      out.push_back({row * 32 + column, v[i].x, v[i].y, v[i + 2].x - v[i].x, v[i + 2].y - v[i].y, v[i].color,
                     draw->state->technique, draw->state->RenderState(d3d9::D3DRS_DESTBLEND)});
    }
  }
  // Clears draws of other textures too, so a caller that needs them must read the log beforehand.
  device->ClearLog();
  return out;
}

std::vector<DrawnSprite> WindowsFixture::WithId(const std::vector<DrawnSprite>& sprites, uint32_t id) {
  std::vector<DrawnSprite> out;
  for (const DrawnSprite& s : sprites)
    if (s.id == id) out.push_back(s);
  return out;
}

}  // namespace AchievWindowsTest
