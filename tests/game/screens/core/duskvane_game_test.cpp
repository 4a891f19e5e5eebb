// The game object outside loading: its languages, its event hub, its start and its frame pacer.
#include "game/screens/core/duskvane_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/storage/cpp_package.h"
#include "engine/storage/folder_package.h"
#include "engine/storage/pac_mem_package.h"
#include "engine/storage/pac_package.h"
#include "engine/storage/package.h"
#include "game/screens/core/frame_pacer.h"
#include "game/screens/core/game_parts.h"
#include "game/screens/services/duskvane_analytics_event.h"
#include "launcher/gui/settings.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"
#include "tools/pac_packer/pac_writer.h"

namespace {

namespace fs = std::filesystem;

// Counts the events it hears and answers as told.
class EventCounter : public Vyr::Object {
 public:
  // The answer is what ProcessEvent returns to the hub, so a test can compare the hub's own result
  // with what its receiver said.
  explicit EventCounter(std::string name, int answer_ = 1) : Vyr::Object(std::move(name)), answer(answer_) {}
  int ProcessEvent(Vyr::VyrEvent*) override {
    ++heard;
    return answer;
  }
  int heard = 0;
  int answer;
};

// Each test works inside a scratch folder made the current directory, because the helpers write
// packs and folders by relative name and the game's package names are compared without a path.
class GameObjectTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    dir = VyrTest::MakeScratchFolder("game_core");
    previous = fs::current_path();
    // The old directory is stored before the change, since TearDown and the language cases have to
    // return to it.
    fs::current_path(dir);
    OrvSettings::SetFolder(dir.string());
  }
  void TearDown() override {
    // The game is released first, while the settings and the base fixture's set-up still exist;
    // the working directory is put back before the base fixture tears down.
    game.Reset();
    Vyr::Singleton<OrvSettings>::DestroyCurrent();
    fs::current_path(previous);
    FreshRootTest::TearDown();
  }

  static void MakeFolder(const std::string& name) {
    fs::create_directories(name);
    std::ofstream(fs::path(name) / "marker.txt") << name;
  }
  static void MakePac(const std::string& name) {
    Vyr::PacWriter writer;
    writer.AddEntry("marker.txt", std::string_view(name));
    // ASSERT_TRUE leaves only the function it stands in and needs a void return, so a failed write
    // ends this helper and not the calling test.
    ASSERT_TRUE(writer.WriteToPath(name + ".pac"));
  }
  // A pack whose last entry's data was cut off, as a download that stopped short leaves it.
  static void MakeCutPac(const std::string& name) {
    Vyr::PacWriter writer;
    writer.AddEntry("marker.txt", std::string_view(name));
    writer.AddEntry("strings.utf8", std::string(4096, 'x'));
    ASSERT_TRUE(writer.WriteToPath(name + ".pac"));
    // The 1000 bytes taken off are fewer than the 4096 of the last entry, which is why that entry
    // is made so long; marker.txt is added ahead of it.
    fs::resize_file(name + ".pac", fs::file_size(name + ".pac") - 1000);
  }
  static void SetLanguage(const std::string& code) {
    // This changes the settings only; the tests then call OnLanguageChanged on the game
    // themselves.
    OrvSettings* settings = OrvSettings::Instance();
    settings->SetSupportedLanguages({"en", "de"});
    settings->SetMainLanguage(code, false);
  }
  // Names come in the order of ownedPackages, so comparing the result checks the order of mounting
  // as well as the set. The game must exist.
  std::vector<std::string> Owned() const {
    std::vector<std::string> names;
    for (Vyr::Object* package : game->ownedPackages) names.push_back(package->GetName());
    return names;
  }

  fs::path dir, previous;
  Vyr::StrongRef<DuskvaneGame> game;
};

TEST_F(GameObjectTest, LanguagesMountEnglishFirstAndOnlyEnglishIsRequired) {
  struct Case {
    const char* label;
    const char* language;
    std::vector<std::string> pacs, folders;
    std::vector<std::string> mounted;
    bool complete;
    // Packs to be written and then cut short; the empty default lets the rows without damage leave
    // the field out.
    std::vector<std::string> cutPacs = {};
  };
  // In the expected lists a pack comes before the folder of the same name, and English before
  // German. Being mounted and being complete are separate: the English folder without its pack is
  // mounted and a cut pack is listed too, yet both rows expect contentComplete to be false.
  const Case cases[] = {
      {"english only", "en", {"dsk_lang_en", "dsk_lang_en_memstr"}, {"dsk_lang_en", "dsk_lang_en_memstr"},
       {"dsk_lang_en.pac", "dsk_lang_en", "dsk_lang_en_memstr.pac", "dsk_lang_en_memstr"}, true},
      {"german after english", "de", {"dsk_lang_en", "dsk_lang_en_memstr", "dsk_lang_de"}, {},
       {"dsk_lang_en.pac", "dsk_lang_en_memstr.pac", "dsk_lang_de.pac"}, true},
      {"a missing german pack is no damage", "de", {"dsk_lang_en", "dsk_lang_en_memstr"}, {},
       {"dsk_lang_en.pac", "dsk_lang_en_memstr.pac"}, true},
      {"an english folder without its pack", "en", {"dsk_lang_en_memstr"}, {"dsk_lang_en"},
       {"dsk_lang_en", "dsk_lang_en_memstr.pac"}, false},
      // A pack that is there but cut short is damaged, needed or not.
      {"a cut english pack", "en", {"dsk_lang_en_memstr"}, {}, {"dsk_lang_en.pac", "dsk_lang_en_memstr.pac"}, false,
       {"dsk_lang_en"}},
      {"a cut german pack", "de", {"dsk_lang_en", "dsk_lang_en_memstr"}, {},
       {"dsk_lang_en.pac", "dsk_lang_en_memstr.pac", "dsk_lang_de.pac"}, false, {"dsk_lang_de"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Every row needs an empty folder: the third expects no German pack although the second wrote
    // one. The process steps out of the old folder before one of the same name is made again.
    fs::current_path(previous);
    dir = VyrTest::MakeScratchFolder("game_core");
    fs::current_path(dir);
    for (const std::string& pac : c.pacs) MakePac(pac);
    for (const std::string& pac : c.cutPacs) MakeCutPac(pac);
    for (const std::string& folder : c.folders) MakeFolder(folder);
    SetLanguage(c.language);
    // A new game for each row starts with no packages from the row before.
    game = new DuskvaneGame("game");
    game->OnLanguageChanged();
    EXPECT_EQ(Owned(), c.mounted);
    EXPECT_EQ(game->contentComplete, c.complete);
    for (const std::string& pac : c.cutPacs)
      EXPECT_TRUE(log->Contains("DuskvaneGame -> package " + pac + ".pac could not be read whole"));
    game.Reset();
  }
}

TEST_F(GameObjectTest, ChangingTheLanguageKeepsTheGamesOwnPackagesMounted) {
  MakePac("dsk_lang_en");
  MakePac("dsk_lang_de");
  SetLanguage("en");
  game = new DuskvaneGame("game");
  game->OnLanguageChanged();
  SetLanguage("de");
  game->OnLanguageChanged();
  // The second call adds German behind English; English is neither dropped nor listed twice.
  EXPECT_EQ(Owned(), (std::vector<std::string>{"dsk_lang_en.pac", "dsk_lang_de.pac"}));
}

TEST_F(GameObjectTest, EventsReachTheirReceivers) {
  game = new DuskvaneGame("game");
  Vyr::StrongRef<EventCounter> service(new EventCounter("service"));
  // This counter answers 1, so the 0 expected below can't be its answer passed on: the game itself
  // reports the event as consumed.
  Vyr::StrongRef<EventCounter> analytics(new EventCounter("analytics", 1));
  game->InsertObject(service.Get(), DuskvaneGame::SERVICES, 1);
  game->InsertObject(analytics.Get(), DuskvaneGame::ANALYTICS, 1);

  DuskvaneAnalyticsTimeEvent timing("runData:runtime:playtime", 1.0f);
  EXPECT_EQ(game->ProcessEvent(&timing), 0) << "analytics events are consumed";
  EXPECT_EQ(analytics->heard, 1);
  EXPECT_EQ(service->heard, 0);

  // An event with no type is not an analytics event, so it goes to the service, whose answer 1
  // comes back, and the analytics count stays at 1.
  Vyr::Event other(nullptr, 0, nullptr);
  EXPECT_EQ(game->ProcessEvent(&other), 1);
  EXPECT_EQ(service->heard, 1);
  EXPECT_EQ(analytics->heard, 1);
}

// The progress collectors are parts from the screens above: the game object is made with the
// leaderboards first and the achievement collector after them, or, without the parts, with neither
// and the slot's error line.
TEST_F(GameObjectTest, TheProgressCollectorsComeFromTheGamesParts) {
  game = new DuskvaneGame("game");
  Vyr::Object* first = game->GetLeaderboards<Vyr::Object>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetName(), "Leaderboards");
  // The two getters return different types; casting to Vyr::Object lets the pointers be compared
  // as one object.
  EXPECT_EQ(dynamic_cast<Vyr::Object*>(game->GetRunLeaderboards()), first);
  ASSERT_NE(game->GetAchievements<Vyr::Object>(), nullptr);
  EXPECT_EQ(game->GetAchievements<Vyr::Object>()->GetName(), "Achievements");
  game.Reset();

  IDskGameParts* parts = GetDskGamePartsEdges().Parts.Get();
  // The binding is shared by the whole process, so it is empty only while the constructor runs and
  // is restored before any check. The getters still return null afterwards, as the parts are asked
  // for during construction.
  GetDskGamePartsEdges().Parts.Bind(nullptr);
  game = new DuskvaneGame("game");
  GetDskGamePartsEdges().Parts.Bind(parts);
  EXPECT_EQ(log->Count("Edge not bound: game object: parts from the screens above"), 1u);
  EXPECT_EQ(game->GetRunLeaderboards(), nullptr);
  EXPECT_EQ(game->GetAchievements<Vyr::Object>(), nullptr);
}

TEST_F(GameObjectTest, TheClassRegistersItsTwoGroupsAndBothBases) {
  Vyr::CppClass* cls = DuskvaneGame::StaticClass();
  EXPECT_EQ(cls->GetName(), "DuskvaneGame");
  Vyr::StrongRef<Vyr::Object> made(cls->CreateObjInstance("made"));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->GetName(), "made");
  EXPECT_NE(made->CastTo(OrvGameBase::StaticClass()), nullptr);
  EXPECT_EQ(DuskvaneGame::Instance(), Vyr::Cast<DuskvaneGame>(made.Get()));
  // This was the only strong reference, so the instance going null shows that the singleton does
  // not keep the game alive.
  made.Reset();
  EXPECT_EQ(DuskvaneGame::Instance(), nullptr);
}

TEST(FramePacer, IntervalAndPictureReference) {
  struct Case {
    int32_t rate;
    uint32_t interval;
  };
  // The interval is whole milliseconds, rounded down: 1000 / 144 is 6.9 and gives 6, 1000 / 60
  // gives 16. Rates of 0 and below have no usable quotient and get the 16 of 60 frames a second.
  for (const Case& c : {Case{0, 16}, Case{60, 16}, Case{144, 6}, Case{30, 33}, Case{-1, 16}})
    EXPECT_EQ(BogusFrameRenderer::IntervalForRate(c.rate), c.interval) << c.rate;

  // A plain TEST has no fixture to renew the root, so any root left by an earlier test is dropped
  // here.
  Vyr::Singleton<Vyr::Root>::DestroyCurrent();
  Vyr::Root::Get()->SetEchoToStdErr(false);
  Vyr::StrongRef<Vyr::Object> picture(new Vyr::Object("picture"));
  // The count is compared with its starting value, so the check covers just the one reference the
  // pacer takes and gives back at the end of its scope.
  const int before = picture->GetRefCount();
  {
    BogusFrameRenderer pacer(picture.Get());
    EXPECT_EQ(picture->GetRefCount(), before + 1);
    EXPECT_EQ(BogusFrameRenderer::PictureHolders(), 1);
  }
  EXPECT_EQ(picture->GetRefCount(), before);
  EXPECT_EQ(BogusFrameRenderer::PictureHolders(), 0);
  { BogusFrameRenderer none(nullptr); }
  EXPECT_EQ(BogusFrameRenderer::PictureHolders(), 0);
}

}  // namespace
