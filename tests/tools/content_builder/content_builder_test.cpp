// The start-up packages as the start-up reads them: mounted through the root, each named file,
// texture sprite, font, frame widget and string id found, and nothing logged as a warning.
#include "engine/storage/disk_file.h"
#include "game/screens/artifact_screens/location_gui.h"
#include "game/screens/battle_gui/battle/information_bar.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar.h"
#include "game/screens/common/communication_balloons.h"
#include "game/screens/common/communication_selector.h"
#include "game/rules/content/character_look.h"
#include "game/screens/common/communication_selector.h"
#include "game/screens/common/communication_voiceline_balloon.h"
#include "game/screens/common/gui_tabs.h"
#include "game/screens/battle_gui/cards/card_standard_renderers.h"
#include "game/screens/coop_screens/game_lobby_gui.h"
#include "game/screens/coop_screens/game_lobby_gui_single.h"
#include "tools/content_builder/content_builder.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/launcher_service_content.h"
#include "launcher/menu/game_intro_player.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>

#include "dungeon/gui/gui_drawer_base.h"
#include "engine/app/logo_screen_sequence.h"
#include "engine/audio/ogg_decoder.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/pac_mem_package.h"
#include "engine/storage/package.h"
#include "engine/storage/resource_manager.h"
#include "engine/storage/save_manager2.h"
#include "engine/text/font_manager.h"
#include "engine/text/free_type_font.h"
#include "launcher/achievements/achiev_manager.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/gui/settings.h"
#include "launcher/core/mod_config.h"
#include "launcher/gui/window_extras.h"
#include "launcher/gui/window_language_select.h"
#include "launcher/gui/window_languages.h"
#include "launcher/gui/window_options.h"
#include "launcher/gui/window_resolution.h"
#include "launcher/gui/window_resolution_confirm.h"
#include "launcher/gui/window_resolution_mode.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/support/built_content.h"
#include "tests/support/log_capture.h"
#include "tests/tools/content_builder/built_package_fixture.h"

namespace fs = std::filesystem;
using Vyr::Content::StartupPackages;

namespace {

// Folders below this root are not listed in ScratchFoldersOfTheTest, so the shared clean-up does
// not reach them and each user removes its own. The users add the process id to the folder name,
// which keeps test processes running side by side out of each other's files.
fs::path TempRoot() {
  const char* base = std::getenv("VYR_TEST_TMP");
  return fs::path(base ? base : fs::temp_directory_path().string()) / "content_builder";
}

// Builds the content into `folder`; the error text, empty on success.
std::string Build(const fs::path& folder, const std::string& font = CONTENT_FONT,
                  const std::string& sources = CONTENT_SOURCES) {
  // Clears what an earlier run with the same process id may have left. The test of missing sources
  // also depends on it: a folder found after a failed build can then only come from that build.
  fs::remove_all(folder);
  std::string error;
  Vyr::Content::BuildOptions options{folder.string(), font, sources};
  // A failed build that gives no text gets one here, so callers can compare the result with "" and
  // need no second flag.
  if (!Vyr::Content::BuildStartupContent(options, error) && error.empty()) error = "failed without a message";
  return error;
}

// Keys are paths relative to `folder`, which makes two trees at different places comparable by
// name. Directories are left out, so an empty one makes no difference between two builds.
std::map<std::string, std::vector<char>> FilesBelow(const fs::path& folder) {
  std::map<std::string, std::vector<char>> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) {
      // Binary mode and istreambuf_iterator take over each byte as it stands; a formatted
      // istream_iterator would skip white space and hide differences.
      std::ifstream in(entry.path(), std::ios::binary);
      files[fs::relative(entry.path(), folder).string()] =
          std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  return files;
}

// Sprite ids of the launcher atlas that the launcher's drawer, application and windows name.
std::vector<uint32_t> NamedAtlasSprites() {
  std::vector<uint32_t> ids = {1,  2,   3,   4,   5,   9,   10,  11,  12,  13,  16,  17,  18,  19, 26, 52,
                               55, 56,  57,  86,  87,  88,  89,  90,  91,  92,  93,  94,  95, 96, 97,
                               98, 100, 101, 102, 168, 169, 170, 171, 173, 177, 245, 246, 247};
  // Adds 24 ids: 27 to 51 are 25 numbers, less 36. An id added here must have a picture of its own
  // in the atlas, or ResourceListLoadsTheAtlasAndTheFontsWithoutWarnings fails.
  for (uint32_t id = 27; id <= 51; ++id)
    if (id != 36) ids.push_back(id);
  for (uint32_t id = 53; id <= 54; ++id) ids.push_back(id);
  for (uint32_t id = 58; id <= 85; ++id) ids.push_back(id);
  for (uint32_t id = 138; id <= 151; ++id) ids.push_back(id);
  // Gives 458 to 521. The last one is why the atlas test asks for at least 522 sprites before it
  // reads any by id.
  for (uint32_t id = 458; id < 458 + 64; ++id) ids.push_back(id);
  return ids;
}

// String ids that the start-up up to the main menu can show: message boxes and their buttons, the
// save error, the default profile name, the language windows and the configuration strings.
const char* const kStartupStringIds[] = {"wnd_btn_ok",
                                         "wnd_btn_ok_pad",
                                         "wnd_btn_cancel",
                                         "wnd_btn_accept",
                                         "wnd_btn_reject",
                                         "wnd_btn_yes",
                                         "wnd_btn_no",
                                         "msg_tit_info",
                                         "msg_synchronize_save_error",
                                         "player",
                                         "lang_en",
                                         "wnd_langs_confirm_title",
                                         "wnd_langs_confirm_msg",
                                         "wnd_lang_comunity_transl_tip",
                                         "wnd_lang_comunity_transl_stale_tip",
                                         "config:launcher:is_stale",
                                         "config:launcher:is_comunity",
                                         "config:dsk:is_stale",
                                         "config:dsk:is_comunity",
                                         "config:emw:is_stale"};

// Shares one copy of the content among the tests of a suite, while drawer, working folder and log
// are set anew for each test. SetUpTestSuite fills folder_, SetUp makes it the working folder, and
// the tests mount what they need, mostly through MountAll. LauncherManagersOnContentTest inherits
// the static hooks, so its suite copies the content again to the same path. A test that writes
// into folder_ has to remove its file, because the next test sees the same folder.
class ContentBuilderTest : public TextureTest::RenderFixture {
 protected:
  // The content this builder wrote at build time, copied rather than built again in each test's process:
  // ContentBuilderBuild below builds it in the process.
  static void SetUpTestSuite() {
    folder_ = TempRoot() / ("out_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    // The text is static and outlives a suite, so an old error must go before the next copy. The
    // copy's own result is not used here; SetUp judges by this text.
    buildError_.clear();
    VyrTest::CopyBuiltContent(VyrTest::BuiltContent::STARTUP, folder_, buildError_);
  }
  static void TearDownTestSuite() { fs::remove_all(folder_); }

  void SetUp() override {
    // Taken before anything can fail. GoogleTest calls TearDown even after a fatal failure in
    // SetUp, and TearDown changes to this path whether or not the working folder was changed.
    previous_ = fs::current_path();
    RenderFixture::SetUp();
    ASSERT_EQ(buildError_, "");
    VyrTest::SetAProtoDrawer();
    // The program's folder is its working folder: packages are named relative to it.
    fs::current_path(folder_);
    // The log is emptied last, so Problems() reports only what the test itself brings about, not
    // the lines of the set-up.
    log->Clear();
  }
  void TearDown() override {
    VyrTest::DropTheDrawers();
    // Leaves folder_ before TearDownTestSuite deletes it; otherwise the process would stand in a
    // folder that no longer exists, and relative paths of later tests would fail.
    fs::current_path(previous_);
    RenderFixture::TearDown();
  }

  // Root log lines at the warning or error level.
  std::vector<std::string> Problems() const {
    // Returns the lines rather than a count: compared with an empty vector, a failed check then
    // prints the very messages that broke it.
    std::vector<std::string> out;
    for (const std::string& line : log->lines)
      if (line.find(" W. ") != std::string::npos || line.find(" E. ") != std::string::npos) out.push_back(line);
    return out;
  }
  // Captured lines carry their level as a number in front. rfind with position 0 matches only at
  // the start, so "1:text" counts, while "2:text" and a line with "1:" further on do not.
  static std::vector<std::string> Problems(const VyrTest::LogCapture& capture) {
    std::vector<std::string> out;
    for (const std::string& line : capture.Lines())
      if (line.rfind("0:", 0) == 0 || line.rfind("1:", 0) == 0) out.push_back(line);
    return out;
  }

  // Mounts every package the way the start-up does.
  void MountAll() {
    // ASSERT in a helper leaves only the helper. After a failed mount the remaining packages are
    // not mounted, but the calling test goes on and is already marked as failed.
    for (const auto& package : StartupPackages())
      ASSERT_NE(root->LoadPackage(package.name, package.inMemory, true), nullptr) << package.name;
  }

  // Imports a frame file into a new frame.
  Vyr::StrongRef<Vyr::GUIFrame> LoadFrame(const char* name) {
    // The frame comes back even when its file is missing or does not import, and is then without
    // the expected widgets. Callers therefore check what Find returns with ASSERT before using it.
    Vyr::StrongRef<Vyr::GUIFrame> frame(new Vyr::GUIFrame("loaded"));
    Vyr::StrongRef<Vyr::File> file(root->OpenFile(name));
    EXPECT_TRUE(file) << name;
    if (file) {
      EXPECT_TRUE(frame->Import(0, file.Get())) << name;
    }
    return frame;
  }

  template <class T>
  static T* Find(Vyr::Object* parent, const char* name) {
    // Gives a plain pointer that holds no reference, so the caller must keep the frame's StrongRef
    // for as long as it uses the widget.
    return Vyr::Cast<T>(parent->FindObject(name, T::StaticClass(), Vyr::VYR_GROUP_MULTIPLE));
  }

  static fs::path folder_;
  static std::string buildError_;
  fs::path previous_;
};

fs::path ContentBuilderTest::folder_;
std::string ContentBuilderTest::buildError_;

TEST_F(ContentBuilderTest, EveryStartupPackageMountsAsTheStartupAsksForIt) {
  // The start-up's own list: the launcher packages, the language packages and the logos.
  struct Mount {
    const char* name;
    bool inMemory;
  };
  const Mount mounts[] = {{"common", false},    {"common_shared_dsk", false}, {"common_memstr", true},
                          {"launcher", false},  {"launcher_movies", false},   {"launcher_memstr", true},
                          {"langdata2", false}, {"logo_seq", false},          {"lang_en", false}};
  for (const Mount& mount : mounts) {
    Vyr::Package* package = root->LoadPackage(mount.name, mount.inMemory, true);
    ASSERT_NE(package, nullptr) << mount.name;
    if (mount.inMemory) {
      // The cast tells the package kinds apart: one that was asked for in memory but mounted as
      // another kind gives null here and stops the test before IsInMemory is called.
      auto* memory = Vyr::Cast<Vyr::PacMemPackage>(package);
      ASSERT_NE(memory, nullptr) << mount.name << " is read whole only from a .pac";
      EXPECT_TRUE(memory->IsInMemory()) << mount.name;
    }
  }
  // A language package is mounted a second time as a folder, which must not fail.
  EXPECT_NE(root->LoadPackage("lang_en", false, false), nullptr);
  EXPECT_EQ(Problems(), std::vector<std::string>{});

  // The second round follows the builder's own plan instead of the table above, so a package added
  // to the plan is checked here without a change to this test.
  for (const auto& plan : StartupPackages()) {
    Vyr::Package* package = root->LoadPackage(plan.name, plan.inMemory, true);
    ASSERT_NE(package, nullptr);
    std::vector<std::string> listed;
    package->EnumFiles(listed);
    // An archive must list just the planned files: one too many fails as well as one too few. Sets
    // are compared because the order of the listing does not matter. A package that is no archive
    // is only checked for the planned files, in the loop below.
    if (plan.archive) {
      EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()),
                std::set<std::string>(plan.files.begin(), plan.files.end()))
          << plan.name;
    }
    for (const std::string& name : plan.files) {
      // Opened through the package and not through the root, where a file of the same name in
      // another package could hide that this one lacks it.
      Vyr::StrongRef<Vyr::File> file(package->OpenFile(name));
      ASSERT_TRUE(file) << plan.name << ": " << name;
      EXPECT_GT(file->GetSize(), 0) << name;
    }
  }
}

TEST_F(ContentBuilderTest, FilesTheStartupNamesOpenThroughTheRoot) {
  MountAll();
  // The names keep their backslashes, and the root has to find them in this form. A name is listed
  // whether it is an archive member or a file on its own; what counts is that it opens once all
  // packages are mounted.
  const char* const names[] = {"launcher.res",
                               "logo_seq.def",
                               "textures\\launcher_gui.tex",
                               "fonts\\tiresias12pt.vyr_fnt",
                               "fonts\\tiresias18pt.vyr_fnt",
                               "fonts\\tiresias24pt.vyr_fnt",
                               "fonts\\fontin14pt.vyr_fnt",
                               "frames\\msgbox.proto_frm",
                               "frames\\select_language.proto_frm",
                               "international.utf8",
                               "launcher.utf8",
                               "config.utf8",
                               "credits_dsk.utf8",
                               "credits_trans_dsk.utf8",
                               "dsk_intro.utf8",
                               "sound\\btn_click.ogg",
                               "sound\\ttip_show.ogg",
                               "achiev\\achiev_dsk.tex",
                               "data\\launcher_avatars.csv",
                               "textures\\avatar_00.tex",
                               "textures\\avatar_01.tex",
                               "achievements_dsk_en.utf8"};
  // EXPECT rather than ASSERT lets one run report all the missing names together.
  for (const char* name : names) {
    Vyr::StrongRef<Vyr::File> file(root->OpenFile(name));
    EXPECT_TRUE(file) << name;
  }
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// The game opens the feedback and newsletter windows and the settings windows with the language
// choice too, after the launcher's packages went.
TEST_F(ContentBuilderTest, TheServiceAndSettingsWindowsFilesStayOnceTheGameUnmountsTheLaunchersPackages) {
  MountAll();
  // Calls the game's own unmounting step, so the test follows when the set of packages dropped
  // there changes. MountAll has to come first, or files missing afterwards would prove nothing
  // about the unmounting.
  OrvGameIntroPlayer::UnmountLauncherPackages();
  // The names come from the builder's lists, so a frame or texture added there is covered at once.
  // The language choice is appended by hand because it is a single constant.
  std::vector<std::string> names = Vyr::Content::ServiceFrameNames();
  for (const std::string& texture : Vyr::Content::ServiceTextureNames()) names.push_back(texture);
  for (const std::string& frame : Vyr::Content::LauncherSettingsFrameNames()) names.push_back(frame);
  names.push_back(Vyr::Content::kSelectLanguageFrame);
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    Vyr::StrongRef<Vyr::File> file(root->OpenFile(name));
    EXPECT_TRUE(file) << name;
  }
}

// The game draws its heroes with the default portrait, and the pause window and the launcher's avatar
// widgets the player's avatar, once the launcher's packages went.
TEST_F(ContentBuilderTest, TheAvatarPortraitsStayOnceTheGameUnmountsTheLaunchersPackages) {
  MountAll();
  OrvGameIntroPlayer::UnmountLauncherPackages();
  // TextureName(0) is the picture for avatars that have none; the loop below adds the avatars the
  // builder knows. The default portrait may repeat one of them, which only opens the same file
  // twice.
  std::vector<std::string> names = {DskCharacterLook::kDefaultAvatarTexture, OrvAvatarManager::TextureName(0)};
  for (int32_t id : Vyr::Content::AvatarIds()) names.push_back(OrvAvatarManager::TextureName(id));
  for (const std::string& name : names) {
    Vyr::StrongRef<Vyr::File> file(root->OpenFile(name));
    EXPECT_TRUE(file) << name;
    // Swaps the last three characters, so textures\avatar_01.tex becomes textures\avatar_01.tga.
    // This holds only for names with an extension of three letters.
    const std::string image = name.substr(0, name.size() - 3) + "tga";
    Vyr::StrongRef<Vyr::File> picture(root->OpenFile(image));
    EXPECT_TRUE(picture) << image;
  }
  // The heroes' looks name no texture of their own: sprite 0 of the default portrait.
  Vyr::Texture* portrait = Vyr::TextureManager::Get()->GetTexture(DskCharacterLook::kDefaultAvatarTexture, false);
  ASSERT_NE(portrait, nullptr);
  // A pointer that is not null does not yet prove a loaded picture, so the shared null texture is
  // ruled out as well. The other texture checks in these tests do the same.
  EXPECT_NE(portrait, Vyr::Texture::PeekNullTexture());
  EXPECT_GE(portrait->GetSpriteCount(), 1u);
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(ContentBuilderTest, ResourceListLoadsTheAtlasAndTheFontsWithoutWarnings) {
  MountAll();
  // Made after MountAll, so the capture is about loading the resources and not about mounting.
  // Both logs have to stay free of problems, hence the two checks below.
  VyrTest::LogCapture capture;
  Vyr::StrongRef<Vyr::File> list(root->OpenFile("launcher.res"));
  ASSERT_TRUE(list);
  std::list<Vyr::ITask*> tasks;
  // Parsing only fills `tasks`; the loading happens in Execute. The expected 4 is the number of
  // entries in launcher.res, so adding a resource there means changing it here.
  EXPECT_EQ(Vyr::ResListParser::ParseResourceList(list.Get(), Vyr::ResourceTask::LOAD, &tasks), 4);
  for (Vyr::ITask* task : tasks) {
    EXPECT_TRUE(task->Execute());
    // The list holds plain pointers, and this test owns the tasks once the parser has handed them
    // over.
    delete task;
  }
  EXPECT_EQ(Problems(), std::vector<std::string>{});
  EXPECT_EQ(Problems(capture), std::vector<std::string>{});

  Vyr::Texture* atlas = Vyr::TextureManager::Get()->GetTexture("textures\\launcher_gui.tex", false);
  ASSERT_NE(atlas, nullptr);
  ASSERT_NE(atlas, Vyr::Texture::PeekNullTexture());
  ASSERT_NE(atlas->GetDeviceTexture(), nullptr);
  // Must hold before the loop: the highest named id is 458 + 64 - 1 = 521, and GetSprite is called
  // with each of them.
  ASSERT_GE(atlas->GetSpriteCount(), 522u);
  // Ids without a role share one placeholder; every named id has art of its own.
  const Vyr::SpriteRecord& unused = atlas->GetSprite(200);
  for (uint32_t id : NamedAtlasSprites()) {
    const Vyr::SpriteRecord& sprite = atlas->GetSprite(id);
    // Two sprites at the same left and top show the same part of the atlas, so a match with sprite
    // 200 means that the id was left on the placeholder.
    EXPECT_FALSE(sprite.left == unused.left && sprite.top == unused.top) << "sprite " << id << " has no art";
    EXPECT_GT(sprite.width, 0) << "sprite " << id;
    EXPECT_GT(sprite.height, 0) << "sprite " << id;
    // The edges are fractions of the whole atlas, so a value above 1 would reach outside the
    // picture.
    EXPECT_LE(sprite.right, 1.0f) << "sprite " << id;
    EXPECT_LE(sprite.bottom, 1.0f) << "sprite " << id;
  }
  // The cursors' hot spots are their tips, so the tooltip offsets clear the picture.
  for (uint32_t cursor : {9u, 102u}) {
    EXPECT_EQ(atlas->GetSprite(cursor).hotX, 1) << cursor;
    EXPECT_EQ(atlas->GetSprite(cursor).hotY, 1) << cursor;
  }

  // The three launcher fonts are their own, growing in size, with the glyphs English needs.
  Vyr::FontManager* fonts = Vyr::FontManager::Get();
  // The debug font is fetched only for comparison. A name that ends up at it has no font of its
  // own, although GetFont returned a usable pointer; the font tests below rely on the same
  // comparison.
  Vyr::Font* debug = fonts->GetFont(Vyr::FontManager::kDebugFontName, false);
  // Starting at 0, the first font needs some height and each later one must be strictly taller
  // than the one before. The order of kLauncherFonts thus matters: it has to run from small to
  // large.
  uint32_t previousHeight = 0;
  for (const char* name : Vyr::Content::kLauncherFonts) {
    Vyr::Font* font = fonts->GetFont(name, false);
    ASSERT_NE(font, nullptr) << name;
    EXPECT_NE(font, debug) << name;
    auto* bitmap = Vyr::Cast<Vyr::FreeTypeFont>(font);
    ASSERT_NE(bitmap, nullptr) << name;
    ASSERT_NE(bitmap->GetTexture(), nullptr) << name;
    EXPECT_NE(bitmap->GetTexture()->GetDeviceTexture(), nullptr) << name;
    // Samples instead of the whole alphabet: two letters and a mark from ASCII, then U+00E9, an e
    // with an acute accent, and U+2026, the ellipsis, which a font baked from ASCII alone would
    // lack.
    for (uint32_t cp : {uint32_t('A'), uint32_t('z'), uint32_t('?'), 0xE9u, 0x2026u})
      EXPECT_EQ(bitmap->Glyphs().count(cp), 1u) << name << " U+" << std::hex << cp;
    EXPECT_GT(font->GetFontHeight(), previousHeight) << name;
    previousHeight = font->GetFontHeight();
  }
  // The board's floating numbers have a font of their own, not the debug font's fallback.
  Vyr::Font* floating = fonts->GetFont("fonts\\fontin14pt.vyr_fnt", false);
  ASSERT_NE(floating, nullptr);
  EXPECT_NE(floating, debug);
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(ContentBuilderTest, TheCardFontsLoadAsTheirOwnUnderTheNamesTheCardRenderersAsk) {
  MountAll();
  Vyr::FontManager* fonts = Vyr::FontManager::Get();
  Vyr::Font* debug = fonts->GetFont(Vyr::FontManager::kDebugFontName, false);
  // The names are the renderers' own constants, so renaming a font there without building it under
  // the new name fails here.
  for (const char* name : {CardStandardRendererBase::kTitleFont, CardStandardRendererBase::kCostFont,
                           CardStandardRendererBase::kDescriptionFont, CardStandardRendererBase::kPlaqueFont,
                           CardStandardRendererBase::kLargePlaqueFont}) {
    Vyr::Font* font = fonts->GetFont(name, false);
    ASSERT_NE(font, nullptr) << name;
    EXPECT_NE(font, debug) << name;
    auto* bitmap = Vyr::Cast<Vyr::FreeTypeFont>(font);
    ASSERT_NE(bitmap, nullptr) << name;
    // One digit is enough to tell a font with glyphs from one that loaded empty; count gives 1 or
    // 0, as a code point is a key of the glyph map.
    EXPECT_EQ(bitmap->Glyphs().count(uint32_t('7')), 1u) << name;
  }
  // The large plaque text is set larger than the normal one.
  EXPECT_GT(fonts->GetFont(CardStandardRendererBase::kLargePlaqueFont, false)->GetFontHeight(),
            fonts->GetFont(CardStandardRendererBase::kPlaqueFont, false)->GetFontHeight());
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// The screens name their fonts by either extension; each is a font of the packages, not the fallback.
TEST_F(ContentBuilderTest, EveryFontTheScreensNameLoadsAsItsOwn) {
  MountAll();
  Vyr::FontManager* fonts = Vyr::FontManager::Get();
  Vyr::Font* debug = fonts->GetFont(Vyr::FontManager::kDebugFontName, false);
  for (const char* name :
       {DskGameLobbyGUI::kButtonFont, DskGameLobbyGUI::kLargeButtonFont, DskGameLobbyGUISingle::kCompanionTitleFont,
        DskCommunicationVoicelineBalloon::kFont, DskCommunicationVoicelineBalloon::kLargeFont,
        DskCommunicationMenuSelectorItem::kFont, DskLocationGUI::kLargeFont, DskGameBottomBar::kFont,
        DskGUITabs::kActiveFont, DskGUITabs::kInactiveFont}) {
    // Casting the result directly lets one null check cover both a missing font and one of another
    // class. The comparison with the debug font follows on its own, because that one could pass
    // the cast.
    auto* bitmap = Vyr::Cast<Vyr::FreeTypeFont>(fonts->GetFont(name, false));
    ASSERT_NE(bitmap, nullptr) << name;
    EXPECT_NE(bitmap, debug) << name;
    EXPECT_EQ(bitmap->Glyphs().count(uint32_t('a')), 1u) << name;
  }
  // Strictly greater: a large font baked at the small size has the same height and fails.
  EXPECT_GT(fonts->GetFont(DskGameLobbyGUI::kLargeButtonFont, false)->GetFontHeight(),
            fonts->GetFont(DskCommunicationVoicelineBalloon::kFont, false)->GetFontHeight());
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// The banners' round fonts are bitmap fonts of their own; the title font is the taller.
TEST_F(ContentBuilderTest, TheBannersRoundFontsLoadAsTheirOwn) {
  MountAll();
  Vyr::FontManager* fonts = Vyr::FontManager::Get();
  Vyr::Font* debug = fonts->GetFont(Vyr::FontManager::kDebugFontName, false);
  for (const char* name : {DskInformationBar::kTitleFont, DskInformationBar::kCountFont}) {
    auto* bitmap = Vyr::Cast<Vyr::FreeTypeFont>(fonts->GetFont(name, false));
    ASSERT_NE(bitmap, nullptr) << name;
    EXPECT_NE(bitmap, debug) << name;
    EXPECT_EQ(bitmap->Glyphs().count(uint32_t('R')), 1u) << name;
  }
  // Compares the loaded heights, so two names that lead to the same font data are noticed even
  // though each passed the loop above.
  EXPECT_GT(fonts->GetFont(DskInformationBar::kTitleFont, false)->GetFontHeight(),
            fonts->GetFont(DskInformationBar::kCountFont, false)->GetFontHeight());
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// Every font of the dungeon drawer's two sets is a bitmap font of its own; the big ones are taller.
TEST_F(ContentBuilderTest, TheDungeonDrawersFontsLoadByNameInBothSets) {
  MountAll();
  VyrTest::LogCapture capture;
  Vyr::FontManager* fonts = Vyr::FontManager::Get();
  Vyr::Font* debug = fonts->GetFont(Vyr::FontManager::kDebugFontName, false);
  for (bool big : {false, true})
    for (int index = 0; index < EmwGUIDrawerBase::kFontCount; ++index) {
      // The name is asked of the drawer for each index and set, so a font added by raising
      // kFontCount is tested in both sets without a list to maintain here.
      const char* name = EmwGUIDrawerBase::FontFileOf(index, big);
      Vyr::Font* font = fonts->GetFont(name, false);
      ASSERT_NE(font, nullptr) << name;
      EXPECT_NE(font, debug) << name;
      auto* bitmap = Vyr::Cast<Vyr::FreeTypeFont>(font);
      ASSERT_NE(bitmap, nullptr) << name;
      EXPECT_EQ(bitmap->Glyphs().count(uint32_t('A')), 1u) << name;
    }
  // Only these four indexes must be taller in the big set. For the others the loop above asks no
  // more than that they load, so equal heights there are no failure.
  for (int grows : {0, 2, 7, 8})
    EXPECT_GT(fonts->GetFont(EmwGUIDrawerBase::FontFileOf(grows, true), false)->GetFontHeight(),
              fonts->GetFont(EmwGUIDrawerBase::FontFileOf(grows, false), false)->GetFontHeight())
        << grows;
  EXPECT_EQ(Problems(), std::vector<std::string>{});
  EXPECT_EQ(Problems(capture), std::vector<std::string>{});
}

TEST_F(ContentBuilderTest, LogoSequenceShowsTwoPictures) {
  MountAll();
  VyrTest::LogCapture capture;
  Vyr::StrongRef<Vyr::LogoScreenSequence> logos(new Vyr::LogoScreenSequence("logo_seq.def"));
  // ASSERT, because the number of screens comes from logo_seq.def: with an empty sequence the loop
  // below would check nothing and the test would pass.
  ASSERT_EQ(logos->screens.size(), 2u);
  for (const auto& screen : logos->screens) {
    ASSERT_TRUE(screen.picture);
    auto* picture = Vyr::Cast<Vyr::Texture>(screen.picture.Get());
    // The screen holds its picture under a more general type, so the cast also proves that a
    // texture was loaded and not some other object.
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture->GetDeviceTexture(), nullptr);
    EXPECT_FLOAT_EQ(screen.displayTime, Vyr::Content::kLogoScreenSeconds);
  }
  EXPECT_EQ(Problems(), std::vector<std::string>{});
  EXPECT_EQ(Problems(capture), std::vector<std::string>{});
}

TEST_F(ContentBuilderTest, InterfaceSoundsDecodeAsShortOggVorbis) {
  MountAll();
  for (const char* name : Vyr::Content::kInterfaceSounds) {
    Vyr::StrongRef<Vyr::File> file(root->OpenFile(name));
    ASSERT_TRUE(file) << name;
    // Declared after `file` and so destroyed before it: the decoder reads from that file and must
    // not outlive it.
    Vyr::OggDecoder decoder;
    ASSERT_TRUE(decoder.Open(file.Get())) << name;
    ASSERT_TRUE(decoder.HasInfo()) << name;
    EXPECT_EQ(decoder.Channels(), 1) << name;
    EXPECT_EQ(decoder.Rate(), 44100u) << name;
    // At 44100 samples a second on one channel, the two limits stand for 2205 and 22050 samples.
    // Both are exclusive.
    EXPECT_GT(decoder.TotalTime(), 0.05) << name;
    EXPECT_LT(decoder.TotalTime(), 0.5) << name;
    // The tone is audible: some decoded sample stands well above silence.
    std::vector<int16_t> pcm(4096);
    // Read takes and returns bytes, while the buffer counts 16-bit samples: 4096 samples are 8192
    // bytes, about 0.09 seconds. Only the beginning of the sound is therefore examined, and a
    // single call may return less than asked for.
    int bytes = decoder.Read(reinterpret_cast<char*>(pcm.data()), int(pcm.size() * 2));
    ASSERT_GT(bytes, 0) << name;
    int16_t peak = 0;
    // Goes through bytes / 2 samples and not the whole buffer, as the rest still holds the zeros
    // it was made with. The channel check above matters here too: with one channel each value is
    // one moment of the sound.
    for (int i = 0; i < bytes / 2; ++i) peak = std::max<int16_t>(peak, int16_t(std::abs(pcm[size_t(i)])));
    // 2000 of a full scale of 32767 is about 6 per cent, well above rounding noise.
    EXPECT_GT(peak, 2000) << name;
  }
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(ContentBuilderTest, MessageBoxFrameHoldsItsTextAndButtons) {
  MountAll();
  VyrTest::LogCapture capture;
  auto frame = LoadFrame("frames\\msgbox.proto_frm");
  // The names are part of the frame's contract: a widget renamed in the builder is no longer
  // found, and the ASSERTs stop the test before a null pointer is used.
  auto* text = Find<Vyr::GUITextWidget>(frame.Get(), "lblMsg");
  auto* ok = Find<Vyr::GUIButton>(frame.Get(), "btnOk");
  auto* cancel = Find<Vyr::GUIButton>(frame.Get(), "btnCancel");
  ASSERT_NE(text, nullptr);
  ASSERT_NE(ok, nullptr);
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(ok->GetEventId(), 1);
  EXPECT_EQ(cancel->GetEventId(), 2);
  // Both buttons and the text lie inside the box, the buttons side by side.
  const Vyr::Point2D<float> size = frame->GetSize();
  // The casts give the braced list a single element type; with three different pointer types the
  // loop could not deduce one. Positions are compared with the frame's size alone, so they count
  // from its corner.
  for (Vyr::GUIWidget* widget :
       {static_cast<Vyr::GUIWidget*>(text), static_cast<Vyr::GUIWidget*>(ok), static_cast<Vyr::GUIWidget*>(cancel)}) {
    EXPECT_GE(widget->GetPosition().x, 0) << widget->GetName();
    EXPECT_LE(widget->GetPosition().x + widget->GetSize().x, size.x) << widget->GetName();
    EXPECT_LE(widget->GetPosition().y + widget->GetSize().y, size.y) << widget->GetName();
  }
  // The right edge of Cancel must be left of the OK button. With Cancel at x 10 and 80 wide, for
  // instance, OK has to start beyond 90; touching at 90 fails.
  EXPECT_LT(cancel->GetPosition().x + cancel->GetSize().x, ok->GetPosition().x);
  // The launcher's frame look, not the look of whatever drawer wrote the file.
  EXPECT_EQ(frame->GetFilterColor().argb, 0xC00F0801u);
  EXPECT_EQ(frame->GetPostProcessColor().argb, 0xFFC0C0C0u);
  EXPECT_EQ(Problems(), std::vector<std::string>{});
  EXPECT_EQ(Problems(capture), std::vector<std::string>{});
}

TEST_F(ContentBuilderTest, LanguageFrameTemplateCopiesWithItsCommunityMark) {
  MountAll();
  VyrTest::LogCapture capture;
  auto frame = LoadFrame("frames\\select_language.proto_frm");
  auto* ok = Find<Vyr::GUIButton>(frame.Get(), "btnOk");
  auto* language = Find<Vyr::GUIButton>(frame.Get(), "btnLangTemplate");
  ASSERT_NE(ok, nullptr);
  ASSERT_NE(language, nullptr);
  // The window names each copy with a looked-up text, so the template's label is plain.
  EXPECT_FALSE(language->GetUseTable());
  // y grows downwards, so this places OK wholly below the template and the two cannot overlap.
  EXPECT_GT(ok->GetPosition().y, language->GetPosition().y + language->GetSize().y);

  // The window copies the template once per language; each copy keeps the mark.
  Vyr::StrongRef<Vyr::Object> copy(language->Duplicate("lang_en"));
  auto* button = Vyr::Cast<Vyr::GUIButton>(copy.Get());
  ASSERT_NE(button, nullptr);
  // Looked for inside the copy and not in the frame, so a Duplicate that leaves out the children
  // fails here even though the template still has its mark.
  auto* mark = Find<Vyr::GUISpriteWidget>(button, "icoComunity");
  ASSERT_NE(mark, nullptr);
  ASSERT_NE(mark->GetTexture(), nullptr);
  EXPECT_EQ(mark->GetTexture()->GetName(), "textures\\launcher_gui.tex");
  // 177 is also in NamedAtlasSprites, so the atlas test makes sure that this mark has a picture of
  // its own and is not the shared placeholder.
  EXPECT_EQ(mark->GetSpriteId(), 177u);
  EXPECT_TRUE(mark->HasValidSprite());
  EXPECT_EQ(Problems(), std::vector<std::string>{});
  EXPECT_EQ(Problems(capture), std::vector<std::string>{});
}

TEST_F(ContentBuilderTest, EnglishStringTablesHoldEveryIdTheStartupShows) {
  MountAll();
  VyrTest::LogCapture capture;
  // The language set-up's order: English underneath, then the main language (English too).
  ASSERT_NE(root->LoadPackage("lang_en", false, true), nullptr);
  ASSERT_NE(root->LoadPackage("lang_en", false, false), nullptr);
  Vyr::StringTable& table = root->GetStringTable();
  // Emptied so that the ids checked below can only come from the files loaded from here on; a
  // string left by an earlier load would hide one that is missing.
  table.Clear();
  // launcher.utf8 is there twice on purpose of the order shown: loading ids that the table already
  // holds must not log a problem. A result of 0 is accepted, and only a negative one counts as a
  // failed load.
  for (const char* name : {"international.utf8", "launcher.utf8", "launcher.utf8", "credits_dsk.utf8",
                           "credits_trans_dsk.utf8", "dsk_intro.utf8", "config.utf8"})
    EXPECT_GE(root->LoadStrings(name), 0) << name;
  EXPECT_EQ(Problems(), std::vector<std::string>{});
  EXPECT_EQ(Problems(capture), std::vector<std::string>{});

  // The installed supporters' list is read from the program's folder at the end of the load.
  for (const std::string& name : Vyr::Content::StartupLooseFiles()) {
    // The loose files are not all string tables, and the others would not parse as one.
    if (!name.ends_with(".utf8")) continue;
    // DiskFile takes the name relative to the working folder and asks no package, so this works
    // only because SetUp changed to folder_.
    Vyr::StrongRef<Vyr::DiskFile> file(new Vyr::DiskFile(name, "rb"));
    ASSERT_TRUE(file->IsOpen()) << name;
    EXPECT_GE(table.Load(file.Get()), 0) << name;
  }
  EXPECT_EQ(Problems(), std::vector<std::string>{});
  EXPECT_EQ(Problems(capture), std::vector<std::string>{});

  for (const char* id : kStartupStringIds) EXPECT_TRUE(table.HasString(id)) << id;
  // The language window's OK switches to the "_pad" id of its label while a pad is in use.
  {
    auto frame = LoadFrame("frames\\select_language.proto_frm");
    auto* ok = Find<Vyr::GUIButton>(frame.Get(), "btnOk");
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->GetUseTable());
    // A button labelled wnd_btn_ok, for instance, also needs wnd_btn_ok_pad. Without it the button
    // would lose its text as soon as a pad is used, which the plain check of labels below does not
    // notice.
    EXPECT_TRUE(table.HasString(ok->GetLabel() + "_pad")) << ok->GetLabel();
  }
  // Configuration strings are read lower-cased and compared with "true".
  EXPECT_EQ(table.GetString("config:launcher:is_stale"), "false");
  EXPECT_EQ(table.GetString("msg_synchronize_save_error").find('\n'), std::string::npos);

  // Every looked-up label of the frames has its text.
  for (const char* name : {"frames\\msgbox.proto_frm", "frames\\select_language.proto_frm"}) {
    auto frame = LoadFrame(name);
    // A frame without a title may still have the table flag set, so an empty label is passed over
    // and not looked up.
    if (frame->GetUseTable() && !frame->GetLabel().empty()) {
      EXPECT_TRUE(table.HasString(frame->GetLabel())) << name << ": " << frame->GetLabel();
    }
    std::list<Vyr::Object*> children;
    frame->EnumObjects(Vyr::GUIWidget::WIDGETS, children);
    for (Vyr::Object* child : children) {
      auto* widget = Vyr::Cast<Vyr::GUIWidget>(child);
      ASSERT_NE(widget, nullptr);
      // Labels without the table flag are literal text and need no entry. Unlike the frame's own
      // title, an empty label with the flag set is not passed over here.
      if (widget->GetUseTable()) {
        EXPECT_TRUE(table.HasString(widget->GetLabel())) << name << ": " << widget->GetLabel();
      }
    }
  }
}

TEST_F(ContentBuilderTest, FirstStartLanguageWindowListsEnglishAndChoosesIt) {
  // A first start (no settings yet) on a system whose language is not shipped.
  const fs::path settingsFolder = TempRoot() / ("settings_" + std::to_string(::getpid()));
  fs::remove_all(settingsFolder);
  fs::create_directories(settingsFolder);
  // The settings are one shared object. The old one has to go before the folder and the locale are
  // replaced, so that Instance() below makes a new one from the empty folder.
  OrvSettings::DestroyCurrent();
  OrvSettings::SetFolder(settingsFolder.string());
  OrvSettings::SetSystemLocaleSource([] { return std::string("xx-yy"); });
  MountAll();
  OrvSettings* settings = OrvSettings::Instance();
  // The made-up locale "xx-yy" matches no language package, so "en" can only be the result of
  // falling back and not of recognising the system's language.
  settings->SetupLanguage();
  EXPECT_EQ(settings->GetMainLanguage(), "en");

  // Emptied so that the number of language codes found in the log below was written by the window
  // and not by SetupLanguage.
  log->Clear();
  {
    // The inner block releases the window, and with it the buttons it made, before the settings it
    // was built on are destroyed.
    Vyr::StrongRef<OrvWindowLanguageSelect> window(new OrvWindowLanguageSelect(""));
    EXPECT_TRUE(log->Contains("Num language codes: 1"));
    EXPECT_EQ(OrvSettings::GameLanguages(), std::vector<std::string>{"en"}) << "found beside the program, not made up";
    const auto& entries = window->GetEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].code, "en");
    EXPECT_EQ(window->GetSelectedIndex(), 0) << "English is chosen";
    auto* button = static_cast<Vyr::GUIButton*>(entries[0].button.Get());
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->down);
    // The label is the looked-up text and not the id: the template's label is plain, so the window
    // has to translate it itself when it names a copy.
    EXPECT_EQ(button->GetLabel(), root->GetStringTable().GetString("lang_en"));
  }
  // The folder, the locale source and the settings object are shared by the whole process. Left as
  // they are, later tests would work with a deleted folder and the invented language.
  OrvSettings::DestroyCurrent();
  OrvSettings::SetFolder("");
  OrvSettings::SetSystemLocaleSource(nullptr);
  fs::remove_all(settingsFolder);
}

// The launcher's achievement and avatar managers made over the packages, as the start-up makes
// them: a save manager over a scratch folder without a profile, and no Steam, game or other games.
class LauncherManagersOnContentTest : public ContentBuilderTest {
 protected:
  void SetUp() override {
    ContentBuilderTest::SetUp();
    MountAll();
    saves_ = TempRoot() / ("saves_" + std::to_string(::getpid()));
    fs::remove_all(saves_);
    fs::create_directories(saves_);
    saveManager_ = Vyr::SaveManager2::Get();
    // Switched off before a path is set, so that removing the manager in TearDown does not write a
    // save of its own into the scratch folder.
    saveManager_->SetSaveOnDelete(false);
    saveManager_->SetSavePath(saves_.string());
    // The configuration is shared by the process, which is why TearDown sets the value to 1 again.
    // It has to be 0 before a test creates the achievement manager.
    DuskvaneConfig::Instance()->achievementsEnabled = 0;
    log->Clear();
  }
  void TearDown() override {
    // The order matters. The two managers go first, while the save manager still exists; then the
    // save thread is waited for, as it may still be writing; only after that can the save manager
    // and its folder go.
    achievements_.Reset();
    avatars_.Reset();
    DuskvaneConfig::Instance()->achievementsEnabled = 1;
    saveManager_->WaitForSaveThread();
    root->RemoveObject(saveManager_);
    fs::remove_all(saves_);
    ContentBuilderTest::TearDown();
  }

  fs::path saves_;
  // Not owned here: the root holds the save manager, and TearDown takes it out with RemoveObject
  // instead of deleting it.
  Vyr::SaveManager2* saveManager_ = nullptr;
  Vyr::StrongRef<OrvAchievManager> achievements_;
  Vyr::StrongRef<OrvAvatarManager> avatars_;
};

TEST_F(LauncherManagersOnContentTest, AchievementManagerFindsAnIconAndTextsForEveryAchievement) {
  VyrTest::LogCapture capture;
  // The language load reads the English texts from the language package.
  ASSERT_NE(root->LoadPackage("lang_en", false, true), nullptr);
  // Comes before the manager is made, so the texts are in the table by the time its construction
  // or the checks below look for them.
  EXPECT_GT(root->LoadStrings("achievements_dsk_en.utf8", false), 0);
  achievements_ = new OrvAchievManager;
  EXPECT_EQ(Problems(), std::vector<std::string>{});
  EXPECT_EQ(Problems(capture), std::vector<std::string>{});

  Vyr::Texture* icons = achievements_->iconTexture;
  ASSERT_NE(icons, nullptr);
  ASSERT_NE(icons, Vyr::Texture::PeekNullTexture());
  EXPECT_EQ(icons->GetName(), "achiev\\achiev_dsk.tex");
  ASSERT_NE(icons->GetDeviceTexture(), nullptr);
  // The icons count from 1, so the highest id equals kAchievementCount and one sprite more than
  // the number of achievements is needed. Sprite 0 is not checked.
  ASSERT_GE(icons->GetSpriteCount(), OrvAchievManager::kAchievementCount + 1);
  std::set<std::pair<float, float>> places;
  for (uint32_t number = 1; number <= OrvAchievManager::kAchievementCount; ++number) {
    const Vyr::SpriteRecord& icon = icons->GetSprite(number);
    // insert reports false in `second` when the place is already in the set, so the later of two
    // achievements that show the same picture is the one named.
    EXPECT_TRUE(places.insert({icon.left, icon.top}).second) << "icon " << number << " shares its picture";
    EXPECT_GE(icon.width, 64) << "icon " << number;
    EXPECT_EQ(icon.width, icon.height) << "icon " << number;
    EXPECT_LE(icon.right, 1.0f) << "icon " << number;
    EXPECT_LE(icon.bottom, 1.0f) << "icon " << number;
  }

  Vyr::StringTable& table = root->GetStringTable();
  int counted = 0;
  for (uint32_t n = 1; n <= OrvAchievManager::kAchievementCount; ++n) {
    // Every achievement has a gold level; a multi-level one has all three.
    EXPECT_TRUE(achievements_->HasLevel(n, 3)) << "achievement " << n;
    // Together with the gold check this leaves two forms: gold alone, or bronze, silver and gold.
    // One with only two levels fails.
    EXPECT_EQ(achievements_->HasLevel(n, 1), achievements_->HasLevel(n, 2)) << "achievement " << n;
    for (uint32_t level = 1; level <= 3; ++level)
      if (achievements_->HasLevel(n, level)) {
        EXPECT_TRUE(table.HasString(achievements_->MakeKey(n, level, "_desc"))) << "achievement " << n << "/" << level;
      }
    // Counted levels rise from bronze to gold, or progress would skip or never reach a level.
    uint32_t max1 = achievements_->GetLevelMax(n, 1), max2 = achievements_->GetLevelMax(n, 2),
             max3 = achievements_->GetLevelMax(n, 3);
    // A gold maximum of 0 marks an achievement that is earned at once and not counted, so there
    // are no steps to compare. For a counted one, 10, 50 and 100 would pass, while 10, 10 and 100
    // fail as bronze and silver fall together.
    if (max3 != 0) {
      ++counted;
      EXPECT_TRUE(achievements_->HasLevel(n, 1)) << "achievement " << n;
      EXPECT_LT(0u, max1) << "achievement " << n;
      EXPECT_LT(max1, max2) << "achievement " << n;
      EXPECT_LT(max2, max3) << "achievement " << n;
    }
  }
  // The game counts progress towards achievements 1, 7, 8, 9, 11 and 57.
  for (uint32_t n : {1u, 7u, 8u, 9u, 11u, 57u}) EXPECT_NE(achievements_->GetLevelMax(n, 3), 0u) << "achievement " << n;
  // Matches the six achievements named above. More may be counted without a change here.
  EXPECT_GE(counted, 6);
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(LauncherManagersOnContentTest, AvatarManagerReadsThisGamesAvatarsWithTheirPortraits) {
  VyrTest::LogCapture capture;
  avatars_ = new OrvAvatarManager;
  // No missing column, cell or texture along the way. A first start has no avatars file yet, which
  // the save manager reports.
  auto withoutFirstStart = [](std::vector<std::string> lines) {
    // Drops only the lines that contain this exact message; any other problem stays in the list.
    // The vector is taken by value, so the log itself is untouched.
    std::erase_if(lines,
                  [](const std::string& line) { return line.find("avatars.dat -> failed") != std::string::npos; });
    return lines;
  };
  auto problems = [&] { return withoutFirstStart(Problems()); };
  EXPECT_EQ(problems(), std::vector<std::string>{});
  EXPECT_EQ(withoutFirstStart(Problems(capture)), std::vector<std::string>{});

  std::vector<OrvAvatarInfo> own = avatars_->GetGameAvatars(OrvAvatarManager::kGameId);
  ASSERT_GE(own.size(), 4u);
  // Equal sizes mean that the table has no row belonging to another game, since GetGameAvatars
  // returns only those of kGameId.
  EXPECT_EQ(own.size(), avatars_->table.size());
  // The first start unlocks avatar 1 and chooses the first free avatar.
  auto [found, first] = avatars_->GetAvatar(1);
  ASSERT_TRUE(found);
  EXPECT_EQ(first.state, int32_t(OrvAvatarState::Unlocked));
  EXPECT_EQ(avatars_->currentAvatarId, 1);
  // Avatars are earned in id order and the metascore becomes the price of the last one, so the
  // prices of the locked avatars rise with the id.
  EXPECT_NE(avatars_->nextLockedAvatarId, 0);
  // Free avatars are skipped and do not reset the value: prices of 0, 100, 0 and 200 pass, while
  // 100 followed by 100 fails, because the second could not be told from the first.
  int32_t previousPrice = 0;
  for (const OrvAvatarInfo& info : own) {
    EXPECT_EQ(info.state, info.price == 0 ? int32_t(OrvAvatarState::Unlocked) : int32_t(OrvAvatarState::Locked))
        << "avatar " << info.id;
    if (info.price != 0) {
      EXPECT_GT(info.price, previousPrice) << "avatar " << info.id;
      previousPrice = info.price;
    }
    ASSERT_NE(info.texture, nullptr) << "avatar " << info.id;
    ASSERT_NE(info.texture, Vyr::Texture::PeekNullTexture()) << "avatar " << info.id;
    EXPECT_EQ(info.texture->GetName(), OrvAvatarManager::TextureName(info.id));
    EXPECT_NE(info.texture->GetDeviceTexture(), nullptr) << "avatar " << info.id;
    ASSERT_GE(info.texture->GetSpriteCount(), 1u) << "avatar " << info.id;
    // The avatar widgets draw sprite 0 in a 128-pixel square.
    EXPECT_EQ(info.texture->GetSprite(uint32_t(info.sprite)).width, 128) << "avatar " << info.id;
    EXPECT_EQ(info.texture->GetSprite(uint32_t(info.sprite)).height, 128) << "avatar " << info.id;
  }
  // The stand-in picture of avatars without one.
  Vyr::Texture* standIn = Vyr::TextureManager::Get()->GetTexture(OrvAvatarManager::TextureName(0), false);
  ASSERT_NE(standIn, nullptr);
  EXPECT_NE(standIn, Vyr::Texture::PeekNullTexture());
  EXPECT_EQ(standIn->GetSprite(0).width, 128);
  EXPECT_EQ(problems(), std::vector<std::string>{});
}

// The settings windows made over the packages in both interface sizes: every control they look up
// is in its frame, and every looked-up caption has its English text.
TEST_F(ContentBuilderTest, SettingsWindowsFindTheirControlsAndTextsInBothSizes) {
  MountAll();
  ASSERT_NE(root->LoadPackage("lang_en", false, true), nullptr);
  ASSERT_GT(root->LoadStrings("launcher.utf8"), 0);
  const fs::path settingsFolder = TempRoot() / ("settings_windows_" + std::to_string(::getpid()));
  fs::create_directories(settingsFolder);
  OrvSettings::DestroyCurrent();
  OrvSettings::SetFolder(settingsFolder.string());
  OrvModConfig::SetFolder(settingsFolder.string());
  // The file goes into folder_, the working folder during the test. ForgetPeripheralFile then
  // drops whatever was remembered about it, and the same pair of steps at the end undoes this for
  // the tests that follow.
  std::ofstream(folder_ / "peripheral.txt") << "";
  OrvWindowOptions::ForgetPeripheralFile();
  Vyr::StringTable& table = root->GetStringTable();
  // A std::function because the lambda calls itself for each child; with `auto` it could not name
  // itself. It walks the whole tree below a window and passes over empty labels.
  std::function<void(Vyr::GUIWidget*)> expectTexts = [&](Vyr::GUIWidget* widget) {
    if (widget->GetUseTable() && !widget->GetLabel().empty()) {
      EXPECT_TRUE(table.HasString(widget->GetLabel())) << widget->GetName() << ": " << widget->GetLabel();
    }
    for (Vyr::GUIWidget* child : widget->Widgets().Members()) expectTexts(child);
  };
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "large interface" : "normal interface");
    // Set before the windows are made, as each round is to build them in its own size. The windows
    // of a round are released at its end, before the size changes.
    OrvSettings::Instance()->SetBigUI(big);
    log->Clear();
    // Keeps the windows alive for the round. The order of the insertions matters, because the
    // checks below fetch them by position: 0 options, 2 window mode, 3 confirmation, 4 extras and
    // 5 languages.
    std::vector<Vyr::StrongRef<Vyr::GUIFrame>> windows;
    windows.emplace_back(OrvWindowOptions::Open());
    // Held under its own type as well, since Init has to be called on it and GetList is asked
    // below without a cast.
    Vyr::StrongRef<OrvWindowResolution> resolution(new OrvWindowResolution("Game Resolution"));
    resolution->Init();
    windows.emplace_back(resolution.Get());
    windows.emplace_back(new OrvWindowResolutionMode("Window Mode"));
    windows.emplace_back(OrvWindowResolutionConfirm::Open());
    windows.emplace_back(new OrvWindowExtras("Languages"));
    windows.emplace_back(new OrvWindowLanguages("Languages"));
    for (auto& window : windows) expectTexts(window.Get());
    auto* options = Vyr::Cast<OrvWindowOptions>(windows[0].Get());
    // Runs over the enum by number up to kControlCount, so a control added to the enum is checked
    // without a change here; the message names the one that is missing.
    for (int control = 0; control < OrvWindowOptions::kControlCount; ++control)
      EXPECT_NE(options->GetControl(static_cast<OrvWindowOptions::Control>(control)), nullptr)
          << OrvWindowOptions::ControlName(static_cast<OrvWindowOptions::Control>(control));
    EXPECT_NE(resolution->GetList(), nullptr);
    EXPECT_NE(Vyr::Cast<OrvWindowResolutionMode>(windows[2].Get())->GetModeButton(1), nullptr);
    EXPECT_NE(Vyr::Cast<OrvWindowResolutionConfirm>(windows[3].Get())->GetYesButton(), nullptr);
    EXPECT_NE(Vyr::Cast<OrvWindowExtras>(windows[4].Get())->GetBox(OrvWindowExtras::STEELSERIES), nullptr);
    EXPECT_NE(Vyr::Cast<OrvWindowLanguages>(windows[5].Get())->GetMoreButton(), nullptr);
    // A window that misses a control can make one itself, so the pointers above may be set
    // although the frame lacks the widget. The log line gives it away. Other problems are let
    // through, as only this message and the one below are searched for.
    for (const std::string& line : Problems())
      EXPECT_EQ(line.find("not found, creating"), std::string::npos) << line;
    for (const std::string& line : Problems())
      EXPECT_EQ(line.find("Could not open file frames"), std::string::npos) << line;
  }
  // Asked for by id, because a text need not stand on a label of the windows as they were opened;
  // expectTexts sees only the labels of that moment.
  for (const char* id : {"wnd_opt_title", "product_dsk", "product_launcher", "wnd_opt_btn_caption_lang",
                         "wnd_opt_btn_caption_resolution", "wnd_opt_btn_caption_window_mode", "wnd_opt_mode_fullscreen",
                         "wnd_opt_mode_borderless", "wnd_opt_mode_window", "wnd_opt_tip_proportional_scalling",
                         "wnd_opt_tip_vsync", "wnd_res_unadvised", "wnd_res_reverting_beg", "wnd_res_reverting_end"})
    EXPECT_TRUE(table.HasString(id)) << id;
  fs::remove(folder_ / "peripheral.txt");
  OrvWindowOptions::ForgetPeripheralFile();
  // Destroyed before the folder is given back, so the next Instance() does not go on with the
  // settings of this test. Both folder settings are process-wide and must not point at a folder
  // that is about to be deleted.
  OrvSettings::DestroyCurrent();
  OrvSettings::SetFolder("");
  OrvModConfig::SetFolder("");
  fs::remove_all(settingsFolder);
}

TEST(ContentBuilderBuild, SameSourcesGiveTheSameBytes) {
  // Two different target folders, filled one after the other, so a path or a changing value that
  // found its way into a file can show as a difference.
  fs::path first = TempRoot() / ("same_a_" + std::to_string(::getpid()));
  fs::path second = TempRoot() / ("same_b_" + std::to_string(::getpid()));
  ASSERT_EQ(Build(first), "");
  ASSERT_EQ(Build(second), "");
  auto a = FilesBelow(first), b = FilesBelow(second);
  // Without this, two builds that wrote nothing would count as equal.
  EXPECT_FALSE(a.empty());
  ASSERT_EQ(a.size(), b.size());
  // With equal sizes, finding each name of the first build in the second means that the names are
  // the same. count comes before at, which would throw for a missing name. EXPECT_TRUE on the
  // comparison keeps whole files out of the failure message.
  for (const auto& [name, bytes] : a) EXPECT_TRUE(b.count(name) && b.at(name) == bytes) << name;
  fs::remove_all(first);
  fs::remove_all(second);
}

TEST(ContentBuilderBuild, MissingSourcesFailBeforeAnythingIsWritten) {
  // `mentions` is the part of the error text that has to name the culprit, so an error that merely
  // says that something failed is not enough.
  struct Case {
    const char* what;
    std::string font, sources, mentions;
  };
  // The second case uses a file that exists but holds text, so a mere check for existence does not
  // catch it. Its path is joined by the preprocessor, which needs CONTENT_SOURCES to be a string
  // literal.
  const Case cases[] = {
      {"no font", "/nonexistent/font.ttf", CONTENT_SOURCES, "/nonexistent/font.ttf"},
      {"a font that is no font", CONTENT_SOURCES "/lang_en/launcher.utf8", CONTENT_SOURCES, "launcher.utf8"},
      {"no string sources", CONTENT_FONT, "/nonexistent/content", "/nonexistent/content"},
  };
  for (const Case& c : cases) {
    fs::path folder = TempRoot() / ("fail_" + std::to_string(::getpid()));
    std::string error = Build(folder, c.font, c.sources);
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.what << ": " << error;
    // Build deletes the folder before it starts, so finding it here means that the builder created
    // it before it had checked its sources.
    EXPECT_FALSE(fs::exists(folder)) << c.what;
    fs::remove_all(folder);
  }
}

}  // namespace
