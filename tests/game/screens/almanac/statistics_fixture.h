/*
 * Builds the content files the statistics frames need, serves them from memory and supplies runs
 * without any saved game. The setup has a fixed order: the package joins the root, the files and
 * texts go in, and then the managers and the two hero classes are made. A test describes its
 * heroes as Run values, turns them into instances with MakeRun and passes them to Load. Load joins
 * the frame's worker before it touches the saved runs, then updates the frame once so that it
 * picks them up. Teardown releases the managers before the base class clears the root.
 */
#pragma once
// The statistics screen's world: the built frames and layouts in a memory package, two hero classes,
// a torment manager, and finished runs made in code, handed to a frame once its worker has loaded
// the (empty) profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/root.h"
#include "game/screens/almanac/statistics_helpers.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/close_run_event.h"
#include "game/screens/common/card_list.h"
#include "game/screens/common/card_list_item_widget.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/select_list_widget.h"
#include "game/screens/torment_screens/torment_selector_widget.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_instance.h"
#include "game/rules/run/torment_manager.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/dsk_card_list_content.h"
#include "tools/content_builder/dsk_combo_content.h"
#include "tools/content_builder/dsk_statistics_frames.h"
#include "tools/content_builder/dsk_statistics_layouts.h"
#include "tools/content_builder/dsk_torment_victory_frames.h"

namespace StatisticsTest {

class StatisticsFixture : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    package = new VyrTest::MemoryPackage("statistics files");
    root->InsertObject(package, Vyr::Root::PACKAGES);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Vyr::Content::BuildStatisticsMenuFrame(false, bytes));
    package->Put(Vyr::Content::kStatisticsMenuFrame, bytes);
    for (const char* file : {Vyr::Content::kGeneralStatisticsFrame, Vyr::Content::kRunHistoryFrame,
                             Vyr::Content::kLeaderboardsFrame}) {
      ASSERT_TRUE(Vyr::Content::BuildStatisticsScreenFrame(file, false, bytes)) << file;
      package->Put(file, bytes);
    }
    // The layout builder writes to disk, unlike the frame builders above, so its output goes
    // through a scratch folder and PutFolder moves it into the package.
    scratch = VyrTest::MakeScratchFolder("statistics_layouts");
    const std::string folder = scratch.string();
    std::string error;
    ASSERT_TRUE(Vyr::Content::BuildDskStatisticsLayouts(folder, error)) << error;
    PutFolder(scratch);
    // Won and lost runs have separate details sheets, and a test may open either.
    for (bool defeated : {false, true}) {
      ASSERT_TRUE(Vyr::Content::BuildRunDetailsSheet(defeated, bytes));
      package->Put(defeated ? "frames\\run_details\\run_details_defeat.proto_frm"
                            : "frames\\run_details\\run_details_victory.proto_frm",
                   bytes);
    }
    ASSERT_TRUE(Vyr::Content::BuildComboLayout(false, bytes));
    package->Put(DskComboWidget::kLayoutFile, bytes);
    ASSERT_TRUE(Vyr::Content::BuildSelectListLayout(false, bytes));
    package->Put(DskSelectListWidget::kLayoutFile, bytes);
    ASSERT_TRUE(Vyr::Content::BuildTormentSelectorLayout(bytes));
    package->Put(DskTormentSelectorWidget::kLayoutFile, bytes);
    ASSERT_TRUE(Vyr::Content::BuildCardListLayout(bytes));
    package->Put(DskCardList::kLayoutFile, bytes);
    ASSERT_TRUE(Vyr::Content::BuildCardListItemLayout(false, bytes));
    package->Put(DskCardListItemWidget::kLayoutFile, bytes);
    package->Put("statistics_texts.utf8", Vyr::Content::DskStatisticsLayoutTexts() +
                                              Vyr::Content::DskStatisticsTexts() + ExtraTexts());
    // The texts can be loaded only after they are in the package. A count of zero would leave
    // labels without their wording, so it stops the setup.
    ASSERT_GT(root->LoadStrings("statistics_texts.utf8"), 0);
    // Hero inserts into this manager, so it must exist before the two classes are made.
    characters = new DskCharacterManager("Characters");
    knight = Hero("knight");
    mage = Hero("mage");
    torments = new DskTormentManager("Torments");
    Vyr::IGUIDrawer::GetCurrent();
    // Drops whatever the setup logged, so that a test searching the log finds only lines it caused
    // itself.
    log->Clear();
  }
  void TearDown() override {
    torments.Reset();
    characters.Reset();
    // With an error code the removal does not throw, so a folder that cannot be deleted does not
    // fail the test.
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    FreshRootTest::TearDown();
  }

  // The keys begin with the class's utfPrefix, which Hero sets to its name: "knight" finds
  // knight_disp_name.
  static std::string ExtraTexts() {
    return "knight_disp_name = \"Knight\"\nmage_disp_name = \"Mage\"\nknight_disp_name_cap = \"KNIGHT\"\n"
           "mage_disp_name_cap = \"MAGE\"\nendless_title = \"Endless\"\n";
  }

  // Every file the builder wrote below the folder, by its package name.
  void PutFolder(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      // Package names are relative to the folder and use backslashes, so a file a/b below it is
      // stored as a\b.
      std::string name = std::filesystem::relative(entry.path(), folder).string();
      for (char& c : name)
        if (c == '/') c = '\\';
      std::ifstream in(entry.path(), std::ios::binary);
      package->Put(name, std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
  }

  DskCharacterClass* Hero(const std::string& name) {
    auto* cls = new DskCharacterClass(name);
    cls->utfPrefix = name;
    characters->InsertObject(cls, 0, 1);
    return cls;
  }

  // Tests fill this with designated initialisers, which must follow the order of the fields. Both
  // times default to 0, and the run history leaves such a run out, so a test that wants a row has
  // to set one of them.
  struct Run {
    DskCharacterClass* heroClass = nullptr;
    bool coop = false;
    int32_t variant = GAME_VARIANT_STANDARD;
    // -1: no run-close event.
    int outcome = DskCloseRunEvent::WIN;
    int32_t score = 0;
    int32_t floor = 1;
    float battleTime = 0, locationTime = 0;
    std::vector<uint16_t> tormentPoints{};
    int32_t date = 0;
  };
  Vyr::StrongRef<DskCharacterInstanceBase> MakeRun(const Run& r) {
    Vyr::StrongRef<DskCharacterInstanceBase> hero;
    if (r.coop)
      hero = new DskCharacterInstanceMultiLocal("coop hero");
    else
      hero = new DskCharacterInstanceSingle("hero");
    hero->SetCharacterClass(r.heroClass ? r.heroClass : knight);
    hero->gameVariant = r.variant;
    hero->SetCharParam(CP_XP, r.score);
    hero->SetCharParam(CP_FLOOR, r.floor);
    hero->battleTime = r.battleTime;
    hero->locationTime = r.locationTime;
    hero->lastSaveTime = r.date;
    // Instance ids restart at 1 for each hero, while tormentCount runs on through the whole test
    // and keeps the class names distinct. Points of {2, 3} give two torments with ids 1 and 2 and
    // a sum of 5.
    int16_t id = 1;
    for (uint16_t points : r.tormentPoints) {
      auto* cls = new DskTormentClass("torment " + std::to_string(tormentCount++));
      cls->tormentPoints = points;
      torments->InsertObject(cls, 0, 1);
      hero->InsertObject(new DskTormentInstance(cls, id++), DskCharacterInstanceBase::TORMENTS, 1);
    }
    // Any negative outcome leaves the hero without a close event, as for a run that was never
    // finished.
    if (r.outcome >= 0) hero->PushRunEvent(new DskCloseRunEvent(static_cast<uint8_t>(r.outcome)));
    return hero;
  }

  // Waits for the frame's worker, gives its holder the runs, and takes them over with one update.
  template <class Frame>
  void Load(Frame* frame, const std::vector<Vyr::StrongRef<DskCharacterInstanceBase>>& runs, DskSavedRuns* saved,
            DskSavedRunsThread* worker) {
    // A failed assertion leaves only this function. The caller carries on with a frame that was
    // given no runs.
    ASSERT_NE(worker, nullptr);
    // Joining first keeps the worker from using the saved runs while they are filled here.
    worker->Join();
    for (const auto& hero : runs) saved->InsertObject(hero.Get(), 0, 1);
    Step(frame);
  }
  void Step(Vyr::GUIWidget* widget, int steps = 1, float dt = 1.0f / 60) {
    for (int i = 0; i < steps; ++i) widget->UpdateWidget(dt, {});
  }
  // A missing widget gives a text no label is expected to have, so the comparison fails readably
  // instead of crashing.
  static std::string Text(Vyr::GUIWidget* widget) { return widget ? widget->GetLabel() : std::string("<none>"); }

  VyrTest::MemoryPackage* package = nullptr;
  std::filesystem::path scratch;
  Vyr::StrongRef<DskCharacterManager> characters;
  Vyr::StrongRef<DskTormentManager> torments;
  // Plain pointers to classes inserted into the character manager, to be used only until teardown
  // resets it.
  DskCharacterClass* knight = nullptr;
  DskCharacterClass* mage = nullptr;
  int tormentCount = 0;
};

}  // namespace StatisticsTest
