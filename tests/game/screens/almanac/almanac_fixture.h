/*
 * Prepares everything the almanac's screens read, so that a test can build them without files on
 * disk. SetUp fills a memory package with built layouts and texts, loads the texts, creates the
 * game and then the empty content managers with two heroes. A test adds its content and progress
 * through the helper methods and only then builds the widget it checks, because the widgets take
 * their content from this shared state. Screens that load in a worker are brought to their
 * finished state by waiting for the worker and updating once more. TearDown releases the game and
 * the managers before the root goes away.
 */
#pragma once
// A small world for the almanac: the built almanac files and texts in a memory package, content
// managers filled in code (two hero classes, cards, artifacts, companions, looks, emotes, voicelines,
// monsters) and a game whose progress unlocks some of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "game/screens/almanac/almanac_gui.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/card_group.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/companion_floor_config.h"
#include "game/rules/content/companion_manager.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/emoticon_manager.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/content/voiceline_manager.h"
#include "game/screens/almanac/almanac_frame.h"
#include "game/screens/almanac/almanac_gui.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/scrollable_widget_card_grid.h"
#include "game/screens/common/scrollable_widget_grid.h"
#include "game/screens/common/scrollable_widget_list.h"
#include "game/screens/core/duskvane_game.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/support/fresh_root.h"
#include "tools/content_builder/dsk_almanac_content.h"
#include "tools/content_builder/dsk_combo_content.h"
#include "tools/content_builder/dsk_scrollable_content.h"

namespace AlmanacTest {

// A parent that records the events its children send up.
class Recorder : public Vyr::GUIWidget {
 public:
  Recorder() : Vyr::GUIWidget("recorder") {}
  // Returns 1 for every event without calling the base class, so the event ends here and goes no
  // further up.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    kinds.push_back(event->kind);
    if (event->kind == &DskAlmanacEventClosed) ++closedEvents;
    return 1;
  }
  // Addresses of the event descriptors in the order of arrival; compare them with the address of a
  // descriptor, as ProcessEvent() does.
  std::vector<const void*> kinds;
  int closedEvents = 0;
};

// Base of the almanac tests. A derived SetUp has to call this one first, since the helper methods
// insert into the managers created here.
class AlmanacFixture : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    package = new VyrTest::MemoryPackage("almanac files");
    // The package has to be in the root before LoadStrings() below, which finds the text file
    // through it.
    root->InsertObject(package, Vyr::Root::PACKAGES);
    std::vector<uint8_t> bytes;
    for (bool large : {false, true}) {
      // Makes the file name for the size being built: the plain one, or one with "_big" before the
      // extension, so "a.vyr" becomes "a_big.vyr". The extension is cut off by its length alone,
      // so `plain` must really end with `ext`.
      auto name = [large](const std::string& plain, const char* ext) {
        return large ? plain.substr(0, plain.size() - std::string(ext).size()) + "_big" + ext : plain;
      };
      ASSERT_TRUE(Vyr::Content::BuildAlmanacLayout(large, bytes));
      package->Put(name(Vyr::Content::kAlmanacLayout, ".vyr"), bytes);
      ASSERT_TRUE(Vyr::Content::BuildAlmanacFrame(large, bytes));
      package->Put(name(Vyr::Content::kAlmanacFrame, ".proto_frm"), bytes);
      for (const std::string& file : Vyr::Content::AlmanacWidgetFiles()) {
        ASSERT_TRUE(Vyr::Content::BuildAlmanacWidgetFile(file, large, bytes)) << file;
        package->Put(name(file, ".vyr"), bytes);
      }
    }
    // The combo box and the scrollable widgets are built in one size only, so they stay outside
    // the loop over both sizes.
    ASSERT_TRUE(Vyr::Content::BuildComboLayout(false, bytes));
    package->Put(DskComboWidget::kLayoutFile, bytes);
    ASSERT_TRUE(Vyr::Content::BuildScrollableListLayout(bytes));
    package->Put(DskScrollableWidgetList::kLayoutFile, bytes);
    ASSERT_TRUE(Vyr::Content::BuildScrollableGridLayout(bytes));
    package->Put(DskScrollableWidgetGrid::kLayoutFile, bytes);
    ASSERT_TRUE(Vyr::Content::BuildScrollableCardGridLayout(bytes));
    package->Put(DskScrollableWidgetCardGrid::kLayoutFile, bytes);
    package->Put("almanac_texts.utf8", Vyr::Content::DskAlmanacTexts() + ExtraTexts());
    // A result of 0 or less would mean that no text was loaded; the test stops here instead of
    // failing later on every label.
    ASSERT_GT(root->LoadStrings("almanac_texts.utf8"), 0);
    game = new DuskvaneGame(DuskvaneGame::kInstanceName);
    BuildWorld();
    // The default drawer is made here, on the main thread, before any worker asks for it.
    Vyr::IGUIDrawer::GetCurrent();
    // Drops what the setup itself logged, so that a test's check of the log finds only its own
    // messages.
    log->Clear();
  }
  // The references are members and would otherwise live until the test object is destroyed, which
  // is after the base class has taken the root down. So they are released here first, and the base
  // class comes last.
  void TearDown() override {
    game.Reset();
    cards.Reset();
    artifacts.Reset();
    characters.Reset();
    companions.Reset();
    looks.Reset();
    emotes.Reset();
    voicelines.Reset();
    monsters.Reset();
    FreshRootTest::TearDown();
  }

  // Texts for the two heroes and artifact types 1 to 3, one `key = "value"` per line. A key found
  // neither here nor in the almanac's own texts shows as "String not found:" and the key, which
  // some tests expect.
  static std::string ExtraTexts() {
    return "knight_disp_name = \"Knight\"\nmage_disp_name = \"Mage\"\nknight = \"Knight\"\n"
           "almanac_knight_plural = \"Knights\"\nalmanac_mage_plural = \"Mages\"\n"
           "almanac_starting_knight = \"Knight's Start\"\nalmanac_starting_mage = \"Mage's Start\"\n"
           "artifact_type1 = \"Common\"\nartifact_type2 = \"Rare\"\nartifact_type3 = \"Legendary\"\n";
  }

  // Uses the name as text prefix too, so "knight" finds knight_disp_name.
  DskCharacterClass* Hero(const std::string& name) {
    auto* cls = new DskCharacterClass(name);
    cls->utfPrefix = name;
    characters->InsertObject(cls, 0, 1);
    return cls;
  }
  // A weight of 0 keeps the card out of the almanac's grids. The returned card can still be
  // changed, as long as no widget has been built from it yet.
  DskCardClass* Card(DskCardGroup* group, const std::string& name, uint32_t unlockExp, float weight = 1) {
    auto* card = new DskCardClass(name);
    card->unlockExp = unlockExp;
    card->weight = weight;
    card->utfPrefix = name;
    group->InsertObject(card, DskCardGroup::CARDS, 1);
    return card;
  }
  // An empty class name makes a group of cards that belong to no class.
  DskCardGroup* Group(const std::string& name, const std::string& className) {
    auto* group = new DskCardGroup(name);
    group->className = className;
    cards->InsertObject(group, DskCardManager::GROUPS, 1);
    return group;
  }
  // By default the artifact is visible and not temporary; a test passes the last two arguments
  // only for the exceptions.
  DskArtifactClass* Artifact(const std::string& name, int32_t type, const std::string& className, uint32_t unlockExp,
                             bool visible = true, bool temporary = false) {
    auto* artifact = new DskArtifactClass(name);
    artifact->type = type;
    artifact->className = className;
    artifact->unlockExp = unlockExp;
    artifact->isVisible = visible;
    artifact->temporary = temporary;
    artifact->utfPrefix = name;
    artifacts->InsertObject(artifact, 0, 1);
    return artifact;
  }
  DskCompanionClass* Companion(const std::string& name, const std::string& className, uint8_t rarity,
                               uint32_t unlockExp) {
    auto* companion = new DskCompanionClass(name);
    companion->className = className;
    companion->rarity = rarity;
    companion->unlockExp = unlockExp;
    // Each companion gets one floor entry, for floor 1 with 33 health, so a test can expect a
    // fixed value.
    auto* floor = new DskCompanionFloorConfig("floor 1");
    floor->floor = 1;
    floor->maxHp = 33;
    companion->InsertObject(floor, DskCompanionClass::FLOORS, 1);
    companions->InsertObject(companion, 0, 1);
    return companion;
  }
  // The look starts locked, unless its rarity is 0; call Unlock() with OUTFIT_UNLOCK and the same
  // name to open it.
  DskCharacterLook* Look(const std::string& name, const std::string& className, uint8_t rarity) {
    auto* look = new DskCharacterLook(name);
    look->className = className;
    look->rarity = rarity;
    looks->InsertObject(look, 0, 1);
    return look;
  }
  DskEmoticonClass* Emote(const std::string& name, const std::string& className, uint8_t rarity, bool battle) {
    auto* emote = new DskEmoticonClass(name);
    emote->className = className;
    emote->rarity = rarity;
    emote->isBattle = battle;
    emote->utfPrefix = name;
    emotes->InsertObject(emote, 0, 1);
    return emote;
  }
  DskMonsterClass* Monster(const std::string& name) {
    auto* monster = new DskMonsterClass(name);
    monsters->InsertObject(monster, DskMonsterManager::MONSTERS, 1);
    return monster;
  }
  // Appends an entry to the game's progress without looking for an equal one, so a second call
  // with the same values stores it twice.
  void Unlock(uint8_t kind, const std::string& name) {
    game->GetDuskvaneData().unlockData.unlocks.push_back({kind, name});
  }
  // Replaces the value and does not add to it, so a test can also lower the experience to lock
  // something again.
  void SetExperience(const std::string& className, uint32_t experience) {
    game->GetDuskvaneData().classProgress[className].experience = experience;
  }

  // Two heroes; a card of each class group plus a shared one; artifacts of every group kind.
  void BuildWorld() {
    // The managers come first because Hero() inserts into `characters`. The knight is added before
    // the mage, and the class selector lists them in that order.
    cards = new DskCardManager("Cards");
    artifacts = new DskArtifactManager("Artifacts");
    characters = new DskCharacterManager("Characters");
    companions = new DskCompanionManager("Companions");
    looks = new DskCharacterLookManager("Looks");
    emotes = new DskEmoticonManager("Emotes");
    voicelines = new DskVoicelineManager("Voicelines");
    monsters = new DskMonsterManager("Monsters");
    knight = Hero("knight");
    mage = Hero("mage");
  }

  // Updates the screen as the application does, `steps` frames of `dt`.
  void Step(Vyr::GUIWidget* screen, int steps = 1, float dt = 1.0f / 60) {
    for (int i = 0; i < steps; ++i) {
      // Cleared before each frame, so that a block left over from the frame before does not keep
      // the screen from seeing input.
      root->GetInputState().blocked = 0;
      screen->UpdateWidget(dt, {});
    }
  }
  // Waits for the worker, then updates once so that the frame takes the sections over.
  void FinishWorker(DskAlmanacGUI* gui) {
    // Without a frame or a running worker there is nothing to wait for, and only the update below
    // takes place.
    if (DskAlmanacFrame* frame = gui->GetAlmanacFrame())
      if (DskAlmanacThread* worker = frame->GetWorker()) worker->Join();
    Step(gui);
  }

  // Not released in TearDown like the references below: it was inserted into the root and is only
  // looked at from here.
  VyrTest::MemoryPackage* package = nullptr;
  Vyr::StrongRef<DuskvaneGame> game;
  Vyr::StrongRef<DskCardManager> cards;
  Vyr::StrongRef<DskArtifactManager> artifacts;
  Vyr::StrongRef<DskCharacterManager> characters;
  Vyr::StrongRef<DskCompanionManager> companions;
  Vyr::StrongRef<DskCharacterLookManager> looks;
  Vyr::StrongRef<DskEmoticonManager> emotes;
  Vyr::StrongRef<DskVoicelineManager> voicelines;
  Vyr::StrongRef<DskMonsterManager> monsters;
  // These point at the heroes held by `characters` and must not be used once that reference is
  // reset.
  DskCharacterClass* knight = nullptr;
  DskCharacterClass* mage = nullptr;
};

}  // namespace AlmanacTest
