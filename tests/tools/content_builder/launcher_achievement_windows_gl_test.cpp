// The achievements window (with two game tabs and a placeholder), the avatar gallery and the avatar
// unlock window drawn for real on the OpenGL device from the frames, atlas, fonts, portraits, icons
// and English texts the content builder makes, at 1280 x 720 and 1920 x 1080: every text fits its
// box and no shown text is missing from the string tables. The pictures are written to VYR_TEST_TMP
// when it is set.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/device_texture.h"
#include "engine/render/rgba_image.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/save_manager2.h"
#include "engine/text/font.h"
#include "launcher/achievements/achiev_manager.h"
#include "launcher/achievements/achieve_list_widgets.h"
#include "launcher/achievements/avatar_list.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/achievements/avatar_widgets.h"
#include "launcher/achievements/window_achievements.h"
#include "launcher/achievements/window_avatar_unlock.h"
#include "launcher/achievements/window_avatars.h"
#include "launcher/core/game_info.h"
#include "launcher/core/profile.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/gui_layer.h"
#include "launcher/gui/settings.h"
#include "launcher/gui/widget_listbox.h"
#include "launcher/menu/window_menu.h"
#include "launcher/services/launcher_config_manager.h"
#include "launcher/services/share_dialog.h"
#include "launcher/services/share_windows.h"
#include "launcher/services/window_share.h"
#include "tests/engine/render/golden_image.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tests/tools/content_builder/launcher_content_package.h"
#include "tools/content_builder/launcher_achievement_windows.h"
#include "tools/content_builder/launcher_menu_content.h"

namespace {

namespace fs = std::filesystem;
using LauncherContentTest::Luminance;
using Vyr::StrongRef;

// Stages the launcher's achievement, avatar and share windows on content built in memory, draws
// them and checks their texts against the picture. SetUp puts the built files in a package, writes
// shared data and a launcher configuration to a scratch folder, and creates the managers; each
// test then opens a window, shoots it and hands the image to ExpectTextsInside. The test bodies
// sit in a macro, so that both screen sizes run the same ones. A last test draws nothing and
// checks that the atlas art and the window files are there.
template <uint32_t W, uint32_t H>
class AchievementWindowsGl : public LauncherContentTest::LauncherGlTest<W, H> {
 protected:
  using Base = LauncherContentTest::LauncherGlTest<W, H>;
  using Base::Scale;
  using Base::Shoot;
  using Base::dir_;
  void SetUp() override {
    Base::SetUp();
    // An ASSERT that fails in the base's SetUp only leaves that function, so the failure has to be
    // asked for before going on.
    if (this->HasFatalFailure()) return;
    this->EnterScratchFolder("achievement_windows_gl");
    // GameCodes() gives access to a table shared beyond this test. The copy lets TearDown put it
    // back for the tests that follow.
    savedCodes_ = OrvGameInfo::GameCodes();
    // The last argument replaces a value that is already set. The cached save directory is dropped
    // afterwards, so that the next lookup reads the new folder; in the other order an early lookup
    // could keep the old one.
    setenv("VYR_USER_DATA_DIR", (dir_ / "appdata").c_str(), 1);
    Vyr::ResetSaveDirectoryCache();
    // Points the configuration manager at the folder that receives `orv_launcher_2.xml` below. It
    // has to come before the manager is created.
    OrvLauncherConfigManager::SetFolder(dir_.string());

    using namespace Vyr::Content;
    // Filled here and given to the root further down. The pointer stays usable after that, which
    // the string files rely on.
    auto* package = new VyrTest::MemoryPackage("launcher content");
    std::string error;
    ASSERT_TRUE(LauncherContentTest::AddAtlasAndFonts(package, error)) << error;
    // Both builders write into one map keyed by file name, so each name reaches the package with a
    // single content.
    std::map<std::string, std::vector<uint8_t>> files;
    // The side menu that opens the awards, under the achievement windows' own files.
    ASSERT_TRUE(BuildMenuContent(files, error)) << error;
    ASSERT_TRUE(BuildAchievementWindowFiles(CONTENT_FONT, files, error)) << error;
    for (const auto& [name, bytes] : files) package->Put(name, bytes);
    AtlasFiles icons;
    ASSERT_TRUE(BuildAchievementIcons(icons, error)) << error;
    package->Put(kAchievementTexture, icons.descriptor);
    package->Put(kAchievementImage, icons.image);
    package->Put(kAchievementTable, icons.spriteTable);
    package->Put(kAvatarTable, BuildAvatarTable());
    std::vector<int32_t> portraits = AvatarIds();
    // Id 0 is added to the listed avatars, so AvatarTexture(0) and AvatarImage(0) are in the
    // package too.
    portraits.push_back(0);
    for (int32_t id : portraits) {
      AtlasFiles portrait;
      ASSERT_TRUE(BuildAvatarPortrait(CONTENT_FONT, id, portrait, error)) << error;
      package->Put(AvatarTexture(id), portrait.descriptor);
      package->Put(AvatarImage(id), portrait.image);
    }
    // From here on files in the package can be opened by name through the root, which LoadStrings
    // below needs.
    this->root->InsertObject(package, Vyr::Root::PACKAGES);
    for (const char* file : {"launcher.utf8", "achievements_dsk_en.utf8"}) {
      // An empty result means that the texts could not be had. Stopping here names the file, where
      // later each label would fail on its own.
      const std::string texts = LauncherContentTest::EnglishTexts(file);
      ASSERT_FALSE(texts.empty()) << file;
      package->Put(file, texts);
      // The file is put in the package first, since it is loaded by its name. A table without a
      // single string stops the setup.
      ASSERT_GT(this->root->LoadStrings(file), 0);
    }

    saves_ = Vyr::SaveManager2::Get();
    // Keeps the manager from saving when it is deleted, so that taking it down has no files to
    // write.
    saves_->SetSaveOnDelete(false);
    saves_->SetSavePath((dir_ / "saves").string());
    OrvProfile::CreateProfile("Alice");
    // Observers are told once the save path is set and the profile exists, so they find both in
    // place.
    saves_->NotifyObservers();
    // The first game with its shared data on the first pedestal, the running game on the second and
    // a third game that is not installed.
    const fs::path shared = dir_ / "appdata" / "Orv_Common_WIP1";
    // Makes the whole chain of folders, `shared` included. An ofstream creates no folders, so the
    // files below could not be written without it.
    fs::create_directories(shared / "common_shared_emw");
    // The score of 700 is the first game's share of the total. With the 250 set for the running
    // game further down, the achievements window must show 950.
    std::ofstream(shared / "metashare_emw.xml")
        << "<meta><achievements score=\"700\"><a id=\"1\" level=\"1\" prog=\"2\" max1=\"1\" max2=\"5\" max3=\"9\" "
           "single=\"0\"/></achievements><avatars/></meta>";
    // Three pedestals make three cases: `emw` has shared data and `dsk` is the running game, which
    // gives two tabs, while `ash` has nothing installed and gives the one placeholder. The avatar
    // count of 3 for game 3 becomes the three unknown avatars that the gallery shows beside this
    // game's eight.
    std::ofstream(dir_ / "orv_launcher_2.xml")
        << "<?xml version=\"1.0\"?><orv version=\"4\"><pedestals>"
           "<pedestal id=\"0\"><game id=\"1\"><name>Emberwold</name><status>released</status>"
           "<codename>emw</codename><color>#B04A2A</color></game></pedestal>"
           "<pedestal id=\"1\"><game id=\"2\"><name>Duskvane</name><status>released</status>"
           "<codename>dsk</codename><color>#D8B66A</color></game></pedestal>"
           "<pedestal id=\"2\"><game id=\"3\"><name>Ashfall</name><status>released</status>"
           "<codename>ash</codename><color>#6A8AB0</color></game></pedestal>"
           "</pedestals><avatars><count game_id=\"3\">3</count></avatars></orv>";
    // Created only now, when the folder is set and the configuration file is written.
    config_ = new OrvLauncherConfigManager("Launcher Config Manager");
    achievements_ = new OrvAchievManager;
    achievements_->entries[0] = {1, 3, 0};
    achievements_->entries[1] = {3, 0, 0};
    achievements_->entries[4] = {0, 7, 0};
    // The running game's share of the 950; the avatar manager below is given the same score.
    achievements_->stats[OrvAchievManager::metascore] = 250;
    avatars_ = new OrvAvatarManager;
    avatars_->metascore = 250;
    // Avatar 3 is unlocked in advance, while the unlock window test reveals avatar 4.
    avatars_->UnlockAvatar(3, false);

    OrvSettings* settings = OrvSettings::Instance();
    // The settings must agree with the size of the picture the fixture renders, or the pixel boxes
    // worked out in ExpectTextsInside would lie in the wrong place.
    settings->SetResolution(static_cast<int32_t>(W), static_cast<int32_t>(H), false);
    this->UseLauncherDrawer();
  }
  // Also runs when SetUp stopped half way, so each step must cope with things that were never
  // created. The managers go in the reverse order of their creation, and the shared settings are
  // put back before the scratch folder is left.
  void TearDown() override {
    avatars_.Reset();
    achievements_.Reset();
    config_.Reset();
    // Null when SetUp stopped before fetching the manager.
    if (saves_) {
      // Lets a save that is still running finish before the manager is taken out of the root.
      saves_->WaitForSaveThread();
      this->root->RemoveObject(saves_);
    }
    OrvLauncherConfigManager::SetFolder("");
    // Empty when SetUp returned before making the copy; writing it back then would wipe the shared
    // table.
    if (!savedCodes_.empty()) OrvGameInfo::GameCodes() = savedCodes_;
    // The variable goes first and the cache after it, as in SetUp, so the next lookup no longer
    // finds the scratch folder.
    unsetenv("VYR_USER_DATA_DIR");
    Vyr::ResetSaveDirectoryCache();
    this->LeaveScratchFolder();
    Base::TearDown();
  }

   // Every shown text: its string exists, it fits its box, and its box on screen holds its pixels.
  // `origin` is where the root's parent draws it.
  void ExpectTextsInside(Vyr::GUIWidget* root, const Vyr::RgbaImage& image, Vyr::Point3D<float> origin = {}) {
    // Counts the texts that came through to the pixel check, so that a window without any visible
    // text fails instead of passing unchecked.
    int checked = 0;
    // A std::function, because the lambda calls itself for the children and needs a name to
    // capture.
    std::function<void(Vyr::GUIWidget*, Vyr::Point3D<float>)> visit = [&](Vyr::GUIWidget* widget,
                                                                          Vyr::Point3D<float> offset) {
      // Positions are relative to the parent, so they add up on the way down: a root at (100, 50)
      // with a child at (20, 10) puts the child at (120, 60).
      const Vyr::Point3D<float> at = offset + widget->GetPosition();
      // Children are visited before the early returns below, so a plain container is skipped
      // itself but not what it holds.
      for (Vyr::GUIWidget* child : widget->Widgets().Members()) visit(child, at);
      auto* text = Vyr::Cast<Vyr::GUITextWidget>(widget);
      auto* button = Vyr::Cast<Vyr::GUIButton>(widget);
      auto* box = Vyr::Cast<Vyr::GUICheckbox>(widget);
      if (!text && !button && !box) return;
      const std::string shown = widget->GetDisplayLabel();
      EXPECT_EQ(shown.find("String not found"), std::string::npos) << widget->GetName() << ": " << shown;
      // Comes before the return for empty labels, so that a button showing only a picture still
      // has its tooltip checked.
      EXPECT_EQ(widget->GetTooltipText().find("String not found"), std::string::npos) << widget->GetName();
      if (shown.empty()) return;
      SCOPED_TRACE(widget->GetName() + ": " + shown);
      Vyr::Font* font = text ? text->GetFont() : button ? button->GetFont() : box->GetFont();
      // Leaves only this call of the lambda. The widget's remaining checks are skipped and the
      // walk goes on with the others.
      ASSERT_NE(font, nullptr);
      Vyr::SpriteInfoArray* icons = widget->GetTextIcons();
      const uint32_t iconCount = icons ? icons->GetCount() : 0;
      const Vyr::SpriteInfo* iconList = icons ? icons->GetElements() : nullptr;
      const Vyr::Point2D<float> size = widget->GetSize();
      // The width left for the text: a button keeps 20 units free on each side and a checkbox 38
      // on its left. Of a width of 200, a button has 160 for its text, a checkbox 162 and a text
      // widget all 200.
      const float room = button ? size.x - 2 * 20 : box ? size.x - 38 : size.x;
      const float spacing = text ? text->GetLineSpacing() : 1.2f;
      // Bit 16 of the flags chooses what is measured. With it the text is laid out at the box's
      // width in a rectangle far taller than needed, and the resulting height must fit, with one
      // unit of slack.
      if (text && (text->GetTextFlags() & 16)) {
        const float height = font->GetTextHeightInRect(Vyr::TextRect{0, 0, room, 100000}, 0, text->GetTextFlags(),
                                                       shown.c_str(), spacing, iconCount, iconList);
        EXPECT_LE(height, size.y + 1) << "the text runs out of its box";
      } else {
        // The rectangle is so large that its edge can't break the line, so the x of the text's end
        // is its full width.
        const float width =
            font->GetTextEndInRect(Vyr::TextRect{0, 0, 100000, 100000}, shown.c_str(), spacing, iconCount, iconList).x;
        EXPECT_LE(width, room) << "the text runs out of its box";
      }
      // Pixels of the text inside the box, as bright as a good part of its colour.
      const uint32_t colour = text ? text->GetColor().argb : 0xFFFFFFFFu;
      // A text less than about half opaque may be too faint to find in the picture. Its size was
      // checked above, but it doesn't add to `checked`.
      if ((colour >> 24) < 0x80) return;
      // The bar follows the text's colour but stops at 0.3: a luminance of 0.2 asks for more than
      // 0.12, and from 0.5 upwards 0.3 is enough. A fixed bar would fail dark texts that are drawn
      // correctly.
      const float threshold = std::min(0.3f, 0.6f * Luminance(colour));
      // Leaves out the checkbox's first 38 units, so that the box and its tick are not counted as
      // text.
      const float left = box ? at.x + 38 : at.x;
      // Turns layout units into pixels of the shot. With a scale of 2/3, x = 300 becomes column
      // 200.
      const int x0 = static_cast<int>(left * Scale()), x1 = static_cast<int>((at.x + size.x) * Scale());
      const int y0 = static_cast<int>(at.y * Scale()), y1 = static_cast<int>((at.y + size.y) * Scale());
      int bright = 0;
      // Clipped to the picture, so Pixel is never asked for a point outside it. A box that lies
      // wholly off the screen finds no pixels and fails below.
      for (int y = std::max(0, y0); y < std::min<int>(H, y1); ++y)
        for (int x = std::max(0, x0); x < std::min<int>(W, x1); ++x)
          if (Luminance(image.Pixel(x, y)) > threshold) ++bright;
      // At least five pixels must pass, so a few stray bright ones don't count as a text.
      EXPECT_GT(bright, 4) << "no text shows inside its box";
      ++checked;
    };
    visit(root, origin);
    EXPECT_GT(checked, 0);
  }

  // Not a StrongRef like the managers below: the object comes from SaveManager2::Get() and
  // TearDown removes it from the root.
  Vyr::SaveManager2* saves_ = nullptr;
  StrongRef<OrvLauncherConfigManager> config_;
  StrongRef<OrvAchievManager> achievements_;
  StrongRef<OrvAvatarManager> avatars_;
  std::map<int, std::string> savedCodes_;
};

// Writes the same five tests for the given fixture. The achievements list draws its rows itself,
// so they are checked apart from the window: row i starts at the list's absolute position plus the
// heights of the rows above it, and rows of 90 and 90 put the third at 180. Collecting stops once
// the next row would start less than 100 units above the list's bottom, since a row cut off there
// could not pass. Window positions are compared with 1920 x 1080 at both sizes because layout
// units don't change with the resolution.
#define ACHIEVEMENT_WINDOW_SHOTS(Fixture)                                                                       \
  TEST_F(Fixture, TheAchievementsWindowShowsTwoGameTabsAndTheRunningGamesRows) {                                \
    StrongRef<OrvWindowAchievements> window(OrvWindowAchievements::Create());                                   \
    ASSERT_EQ(window->GetTabs().size(), 2u);                                                                    \
    ASSERT_EQ(window->GetPlaceholderCount(), 1);                                                                \
    EXPECT_EQ(window->GetTotalScore()->GetLabel(), "950");                                                      \
    EXPECT_FALSE(log->Contains("not found, creating")) << "every control of the frame is there";               \
    const Vyr::RgbaImage image = Shoot(window.Get(), "achievements");                                           \
    /* The rows the list shows from its top, where the list draws them. */                                     \
    OrvWidgetListbox* list = window->GetList();                                                                 \
    ASSERT_NE(list, nullptr);                                                                                   \
    std::vector<Vyr::GUIWidget*> rows;                                                                          \
    float top = 0;                                                                                              \
    for (size_t i = 0; i < list->GetRowCount() && top < list->GetSize().y - 100; ++i) {                         \
      rows.push_back(list->GetRow(i));                                                                          \
      top += list->GetRow(i)->GetSize().y;                                                                      \
    }                                                                                                           \
    ExpectTextsInside(window.Get(), image);                                                                     \
    float y = 0;                                                                                                \
    for (Vyr::GUIWidget* row : rows) {                                                                          \
      ExpectTextsInside(row, image, list->GetAbsolutePosition() + Vyr::Point3D<float>{0, y, 0});                \
      y += row->GetSize().y;                                                                                    \
    }                                                                                                           \
  }                                                                                                             \
  TEST_F(Fixture, TheSideMenusAwardsButtonOpensTheWindowSetUpWholeOnTheScreen) {                               \
    StrongRef<OrvGUILayer> layer(new OrvGUILayer());                                                            \
    StrongRef<OrvWindowMenu> menu(new OrvWindowMenu("Menu"));                                                   \
    layer->InsertObject(menu.Get());                                                                            \
    auto* awards = Vyr::Cast<Vyr::GUIButton>(menu->FindObject("awards", nullptr, Vyr::GUIWidget::WIDGETS));     \
    ASSERT_NE(awards, nullptr);                                                                                 \
    Vyr::Event press(&Vyr::GUIEventActivated, awards->GetEventId(), awards);                                    \
    menu->ProcessEvent(&press);                                                                                 \
    StrongRef<OrvWindowAchievements> window;                                                                    \
    for (Vyr::AppObject* w : layer->Windows().Members())                                                        \
      if (auto* found = Vyr::Cast<OrvWindowAchievements>(w)) window = found;                                    \
    ASSERT_NE(window.Get(), nullptr);                                                                           \
    EXPECT_EQ(window->GetName(), "Awards");                                                                     \
    EXPECT_EQ(window->GetTabs().size(), 2u);                                                                    \
    EXPECT_EQ(window->GetPlaceholderCount(), 1);                                                                \
    ASSERT_NE(window->GetList(), nullptr);                                                                      \
    EXPECT_GT(window->GetList()->GetRowCount(), 0u);                                                            \
    EXPECT_EQ(window->GetTotalScore()->GetLabel(), "950");                                                      \
    const Vyr::Point3D<float> at = window->GetPosition();                                                       \
    const Vyr::Point2D<float> size = window->GetSize();                                                         \
    EXPECT_GE(at.x, 0.0f);                                                                                      \
    EXPECT_GE(at.y, 0.0f);                                                                                      \
    EXPECT_LE(at.x + size.x, 1920.0f);                                                                          \
    EXPECT_LE(at.y + size.y, 1080.0f) << "the window ends above the screen's bottom";                           \
    const Vyr::RgbaImage image = Shoot(window.Get(), "awards_from_menu");                                       \
    ExpectTextsInside(window.Get(), image);                                                                     \
    /* Its exit closes it. */                                                                                   \
    Vyr::GUIButton* exit = window->GetExitButton();                                                             \
    ASSERT_NE(exit, nullptr);                                                                                   \
    Vyr::Event leave(&Vyr::GUIEventActivated, exit->GetEventId(), exit);                                        \
    window->ProcessEvent(&leave);                                                                               \
    EXPECT_NE(window->GetState(), Vyr::GUIFrame::OPEN) << "closing";                                            \
    window->DetachFromParents();                                                                                \
    menu->DetachFromParents();                                                                                  \
  }                                                                                                             \
  TEST_F(Fixture, TheGalleryShowsEveryAvatarWithItsTexts) {                                                     \
    StrongRef<OrvWindowAvatars> window(new OrvWindowAvatars("Avatars"));                                        \
    ASSERT_NE(window->GetList(), nullptr);                                                                      \
    EXPECT_EQ(window->GetList()->Items().size(), 8u + 3u) << "this game's eight and three unknown";             \
    EXPECT_FALSE(log->Contains("not found, creating"));                                                         \
    const Vyr::RgbaImage image = Shoot(window.Get(), "avatars");                                                \
    ExpectTextsInside(window.Get(), image);                                                             \
  }                                                                                                             \
  TEST_F(Fixture, TheUnlockWindowRevealsTheNewAvatar) {                                                         \
    StrongRef<OrvWindowAvatarUnlock> window(Vyr::Cast<OrvWindowAvatarUnlock>(                                  \
        Vyr::Class::FindClass("OrvWindowAvatarUnlock")->CreateObjInstance("unlock")));                          \
    window->SetAvatarId(4);                                                                                     \
    ASSERT_NE(window->GetBurst(), nullptr) << "the burst effect loads";                                         \
    EXPECT_FALSE(log->Contains("not found, creating"));                                                         \
    const Vyr::RgbaImage image = Shoot(window.Get(), "avatar_unlocked", 2.5f);                                  \
    EXPECT_TRUE(window->IsRevealStarted());                                                                     \
    ExpectTextsInside(window.Get(), image);                                                             \
  }                                                                                                             \
  TEST_F(Fixture, TheShareWindowsShowTheirButtons) {                                                            \
    GetOrvStoreShareSettings() = {"https://store.example/f", "https://store.example/t", "https://store.example/r"}; \
    StrongRef<OrvShareDialog> dialog(OrvShareDialog::Create("wnd_share_avatar", nullptr));                      \
    ASSERT_NE(dialog->GetShareButton(2), nullptr);                                                              \
    ExpectTextsInside(dialog.Get(), Shoot(dialog.Get(), "share_dialog", 0.5f));                         \
    StrongRef<OrvWindowShare> window(new OrvWindowShare("Share"));                                              \
    ExpectTextsInside(window.Get(), Shoot(window.Get(), "share", 0.5f));                                \
    GetOrvStoreShareSettings() = OrvStoreShareSettings{};                                                       \
  }

// A plain name for each size is needed: TEST_F builds class names from the fixture's name, and the
// comma in the template's arguments would split them in a macro call.
class AchievementWindows720 : public AchievementWindowsGl<1280, 720> {};
class AchievementWindows1080 : public AchievementWindowsGl<1920, 1080> {};
ACHIEVEMENT_WINDOW_SHOTS(AchievementWindows720)
ACHIEVEMENT_WINDOW_SHOTS(AchievementWindows1080)

// The content the windows name: every sprite they draw is art of its own, not the grey stand-in.
class AchievementWindowsContent : public VyrTest::FreshRootTest {};

// Builds the atlas to see that it succeeds, then looks for the wanted ids in the art map rather
// than in the atlas, since the map holds just the sprites that have drawn art.
TEST_F(AchievementWindowsContent, TheAtlasHoldsTheChalicesPodiumBadgesAndFrames) {
  Vyr::Content::AtlasFiles atlas;
  std::string error;
  ASSERT_TRUE(Vyr::Content::BuildLauncherAtlas(CONTENT_FONT, atlas, error)) << error;
  std::map<uint32_t, Vyr::Content::SpriteArt> art;
  Vyr::Content::AddAchievementWindowArt(art);
  // Ten single ids and three ranges of 4, 6 and 13 make 33 sprites. The ranges include both ends,
  // and 130, which lies between two of them, is not asked for.
  std::vector<uint32_t> wanted = {20, 22, 110, 111, 112, 114, 123, 124, 129, 137};
  for (uint32_t id = 125; id <= 128; ++id) wanted.push_back(id);
  for (uint32_t id = 131; id <= 136; ++id) wanted.push_back(id);
  for (uint32_t id = 154; id <= 166; ++id) wanted.push_back(id);
  for (uint32_t id : wanted) EXPECT_TRUE(art.count(id)) << id;
  std::map<std::string, std::vector<uint8_t>> files;
  ASSERT_TRUE(Vyr::Content::BuildAchievementWindowFiles(CONTENT_FONT, files, error)) << error;
  for (const std::string& name : Vyr::Content::AchievementWindowFileNames()) {
    // Has to come before the subscript on the next line, which would add an empty entry for a name
    // that isn't in the map.
    ASSERT_TRUE(files.count(name)) << name;
    EXPECT_FALSE(files[name].empty()) << name;
  }
}

}  // namespace
