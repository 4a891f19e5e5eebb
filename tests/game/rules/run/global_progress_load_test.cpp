// Loading "duskvane.dat" when the main menu opens: the active slot, the other slot as fallback, and
// the quarantine with a default record when neither holds a readable file.
#include <filesystem>
#include <string_view>

#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/string_table.h"
#include "game/screens/battle_gui/cards/card_renderer_provider.h"
#include "game/screens/common/duskvane_gui_drawer.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/presentation/card_hand_layout.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/game/rules/run/persistence_fixture.h"

namespace RunTest {
namespace {

class GlobalProgressLoadTest : public PersistenceFixture {
 protected:
  // Writes the record (or raw bytes) as the file of the chosen slot, leaving the first slot active.
  void PutInSlot(bool otherSlot, const std::vector<uint8_t>& bytes) {
    if (otherSlot) manager->SwapActiveProfileSlot();
    WriteFile("duskvane.dat", bytes);
    if (otherSlot) manager->SwapActiveProfileSlot();
  }
  std::vector<uint8_t> Saved(const std::string& link) {
    DskDuskvaneData data;
    data.twitchLink = link;
    EXPECT_TRUE(DskLoaderSaver::SaveDuskvaneData(data));
    std::vector<uint8_t> bytes = ReadFile("duskvane.dat");
    std::filesystem::remove(Files() / "duskvane.dat");
    return bytes;
  }
  size_t QuarantinedCopies() {
    std::filesystem::path folder = dir / "Player.corrupted";
    if (!std::filesystem::is_directory(folder)) return 0;
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
  }
  void ExpectStartOver(bool secondHasGarbage);
  static const std::vector<uint8_t> kGarbage;
};

const std::vector<uint8_t> GlobalProgressLoadTest::kGarbage = {1, 2, 3, 4, 5, 6, 7, 8, 9};

TEST_F(GlobalProgressLoadTest, TheSecondSlotIsLoadedAndWrittenAgain) {
  const std::vector<uint8_t> good = Saved("second");
  PutInSlot(false, kGarbage);
  PutInSlot(true, good);
  game->LoadGlobalProgress();
  EXPECT_EQ(game->GetDuskvaneData().twitchLink, "second");
  EXPECT_TRUE(log->Contains("DuskvaneGame -> Failed to load duskvane.dat, changing save slot"));
  EXPECT_FALSE(log->Contains("from second slot"));
  // Written again at once: the next start reads it from the slot that is active then.
  manager->WaitForSaveThread();
  DskDuskvaneData again;
  ASSERT_TRUE(DskLoaderSaver::LoadDuskvaneData(again));
  EXPECT_EQ(again.twitchLink, "second");
  EXPECT_EQ(QuarantinedCopies(), 0u);
}

// The first slot holds garbage; the second garbage too, or no file at all, which after a failed
// first slot is no fallback either.
void GlobalProgressLoadTest::ExpectStartOver(bool secondHasGarbage) {
  PutInSlot(false, kGarbage);
  if (secondHasGarbage) PutInSlot(true, kGarbage);
  game->GetDuskvaneData().twitchLink = "stale";

  game->LoadGlobalProgress();
  EXPECT_TRUE(log->Contains("DuskvaneGame -> Failed to load duskvane.dat from second slot"));
  EXPECT_EQ(QuarantinedCopies(), 2u) << "both slots are kept aside before anything is written";
  EXPECT_EQ(game->GetDuskvaneData().twitchLink, "") << "a fresh record";
  manager->WaitForSaveThread();
  DskDuskvaneData written;
  written.twitchLink = "unread";
  ASSERT_TRUE(DskLoaderSaver::LoadDuskvaneData(written));
  EXPECT_EQ(written.twitchLink, "") << "the default record was saved";
}

TEST_F(GlobalProgressLoadTest, GarbageInBothSlotsQuarantinesAndStartsOver) { ExpectStartOver(true); }

TEST_F(GlobalProgressLoadTest, GarbageThenNoFileQuarantinesAndStartsOver) { ExpectStartOver(false); }

TEST_F(GlobalProgressLoadTest, TheMessageNamesTheFolderWithItsBackslashesDoubled) {
  const std::string strings = "msg_corrupt_save_path = \"Damaged saves in \\1, see help\\faq\"\n";
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  file->Bytes().assign(strings.begin(), strings.end());
  ASSERT_GT(root->GetStringTable().Load(file.Get()), 0);
  EXPECT_EQ(DuskvaneGame::CorruptSaveMessage("C:\\Users\\me\\Saves"),
            "Damaged saves in C:\\\\Users\\\\me\\\\Saves, see help\\\\faq");
}

TEST_F(GlobalProgressLoadTest, TheNoticeIsTallerForThePathAndOffersOnlyOk) {
  Vyr::StrongRef<DskMessageBox> plain(new DskMessageBox("plain"));
  const std::string strings = "msg_corrupt_save_path = \"Damaged saves in \\1\"\n";
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  file->Bytes().assign(strings.begin(), strings.end());
  ASSERT_GT(root->GetStringTable().Load(file.Get()), 0);
  Vyr::StrongRef<DskMessageBox> box(DuskvaneGame::ShowCorruptSaveBox("C:\\Saves"));
  EXPECT_EQ(box->GetName(), "Message box");
  EXPECT_EQ(box->GetLabel(), "msg_tit_info");
  EXPECT_TRUE(box->GetUseTable());
  EXPECT_FLOAT_EQ(box->GetSize().y, plain->GetSize().y + 100.0f);
  EXPECT_FLOAT_EQ(box->GetDescription()->GetSize().y, plain->GetDescription()->GetSize().y + 100.0f);
  EXPECT_FLOAT_EQ(box->GetBottomRow()->GetPosition().y, plain->GetBottomRow()->GetPosition().y + 100.0f);
  EXPECT_FALSE(box->GetDescription()->GetUseTable()) << "the text is already localized";
  EXPECT_NE(box->GetDescription()->GetLabel().find("Damaged saves in C:\\\\Saves"), std::string::npos);
  EXPECT_TRUE(box->IsShown(box->GetAcceptButton()));
  EXPECT_FALSE(box->IsShown(box->GetCancelButton()));
}

TEST_F(GlobalProgressLoadTest, NoFileAtAllIsANewPlayer) {
  game->GetDuskvaneData().twitchLink = "kept";
  game->LoadGlobalProgress();
  EXPECT_EQ(game->GetDuskvaneData().twitchLink, "kept");
  EXPECT_FALSE(log->Contains("Failed to load"));
  EXPECT_EQ(QuarantinedCopies(), 0u);
}

// The card text scale comes with the record: a new player, whose record is never read, draws card
// texts at the default layout's scale like everyone else, and a read record brings its own size.
TEST_F(GlobalProgressLoadTest, TheCardRenderersTakeTheRecordsCardSizeAlsoWithoutAFile) {
  CardRendererProvider provider;
  game->LoadGlobalProgress();
  EXPECT_FLOAT_EQ(provider.GetTextScale(), DskCardHandLayout::GetPreset(0, 0).CardScale());
  EXPECT_EQ(provider.GetFrontStyle(), CardRendererProvider::kNormalFrontStyle);

  DskDuskvaneData large;
  large.settings.ApplyCardUiSize(2, false);
  ASSERT_TRUE(DskLoaderSaver::SaveDuskvaneData(large));
  manager->WaitForSaveThread();
  provider.ApplyCardUiSize(0, 1.0f);
  game->LoadGlobalProgress();
  EXPECT_FLOAT_EQ(provider.GetTextScale(), DskCardHandLayout::GetPreset(2, 0).CardScale());
  EXPECT_EQ(provider.GetFrontStyle(), CardRendererProvider::kLargeFrontStyle);
}

// The interface sizes stored in the desktop profile come back with the file: the large text brings
// the drawer's big fonts, the large tooltips and the "_big" frame files; large cards the large front.
TEST_F(GlobalProgressLoadTest, ADesktopProfileWithLargeTextAndCardsLoadsTheLargeInterface) {
  CardRendererProvider provider;
  Vyr::StrongRef<DskDuskvaneGUIDrawer> drawer(new DskDuskvaneGUIDrawer);
  Vyr::IGUIDrawer::SetCurrent(drawer.Get());
  Vyr::StrongRef<VyrTest::MemoryPackage> frames(new VyrTest::MemoryPackage("frames"));
  frames->Put("frames\\probe.proto_frm", std::string_view("normal"));
  frames->Put("frames\\probe_big.proto_frm", std::string_view("large"));
  root->InsertObject(frames.Get(), Vyr::Root::PACKAGES);

  DskDuskvaneData stored;
  stored.settings.desktopProfile = {2, 2, 0};
  ASSERT_TRUE(DskLoaderSaver::SaveDuskvaneData(stored));
  manager->WaitForSaveThread();
  game->LoadGlobalProgress();
  EXPECT_TRUE(drawer->UsesBigFonts());
  EXPECT_EQ(Vyr::GUILargeTextVariant.value_or(0), 1);
  Vyr::StrongRef<Vyr::File> file(DskGUIHelpers::LoadFrameFile("frames\\probe.proto_frm"));
  ASSERT_TRUE(file);
  std::string text(static_cast<size_t>(file->GetSize()), '\0');
  file->Read(text.data(), static_cast<int>(text.size()));
  EXPECT_EQ(text, "large") << "the \"_big\" frame file";
  EXPECT_EQ(provider.GetFrontStyle(), 4) << "the large cards' renderer mode";
  EXPECT_EQ(game->GetDuskvaneData().settings.cardHandLayout, DskCardHandLayout::GetPreset(2, 0));

  Vyr::GUILargeTextVariant.reset();
  Vyr::IGUIDrawer::SetCurrent(nullptr);
  root->RemoveObject(frames.Get());
}

}  // namespace
}  // namespace RunTest
