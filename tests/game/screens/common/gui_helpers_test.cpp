// The helpers the screens share: rarity colours and words, play-time texts, and, over hero files in
// a temporary profile, whether a run was won, whether any finished hero satisfies a condition, the
// endless card that a standard win on the last floor unlocks for good, heroes' parties, default
// outfits and the two animation starters.
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/close_run_event.h"
#include "game/screens/common/gui_helpers.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "engine/gui/gui_button.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/cards/card_frame_rotation_animation.h"
#include "game/screens/battle_gui/cards/card_grid.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/screens/common/game_mode_gui.h"
#include "game/screens/common/game_mode_option_widget.h"
#include "tests/game/rules/content/hero_test_support.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/game/rules/run/persistence_fixture.h"
#include "tools/content_builder/dsk_menu_frames.h"

namespace RunTest {
namespace {

// Hero files land in folders named after the kind of run: slot_4 holds the finished standard runs
// and slot_2 the co-op ones, so tests can plant or remove a file by path.
class GuiHelpersTest : public PersistenceFixture {
 protected:
  // The card-rotation test takes the first card of the first group, so at least one card has to be
  // in the world that BuildWorld makes.
  void SetUp() override {
    PersistenceFixture::SetUp();
    Card("strike", 3);
    Card("guard", 2);
    BuildWorld();
  }
  // A standard hero whose run ended with these outcomes (the last one closing it) on the floor.
  Vyr::StrongRef<DskCharacterInstanceSingle> Finished(std::vector<uint8_t> outcomes, int32_t floor,
                                                      int32_t creation = 1700000000) {
    // The floor is set by a relative event that carries the target minus the present value: a hero
    // standing on floor 1 who should be on floor 12 gets +11.
    auto hero = NewSingle();
    EXPECT_TRUE(hero->ReInit());
    // Tests that save several heroes give each its own creation time.
    hero->creationTime = creation;
    // Through the run's log, as descending does: a loaded hero replays it.
    hero->PushRunEvent(new DskCharParamEvent(CP_FLOOR, floor - hero->GetCharParam(CP_FLOOR), false, false));
    // The events go in list order, so the last outcome is the newest one. An empty list leaves a
    // run with no close event at all, which the first test needs.
    for (uint8_t outcome : outcomes) hero->PushRunEvent(new DskCloseRunEvent(outcome));
    return hero;
  }
  // Saved as a finished standard run (slot 4); its file name.
  std::string SaveDead(DskCharacterInstanceSingle* hero) {
    hero->SaveContinuingRun();
    hero->SaveFinishedRun();
    // Only the file part is returned; callers put the folder in front of it, as in "slot_4/" +
    // name.
    return hero->GetSaveId() + ".dat_dead";
  }
  // Both halves count: a win on floor 11 and a death on floor 12 each give false. The tests expect
  // HasWonStandardRunToTheEnd to agree with this rule.
  static bool WonOnTheLastFloor(DskCharacterInstanceBase* hero) {
    return DskGUIHelpers::RunWasVictorius(hero) && hero->GetCharParam(CP_FLOOR) == 12;
  }
};

TEST_F(GuiHelpersTest, TheNewestCloseEventTellsWhetherTheRunWasWon) {
  struct Case {
    const char* label;
    std::vector<uint8_t> outcomes;
    bool won;
  };
  // The two mixed rows carry the test. "won, then died" must be false, which rules out looking for
  // any win or for the first event, and "died, then won" must be true, which rules out looking for
  // any death.
  const Case cases[] = {{"won", {DskCloseRunEvent::WIN}, true},
                        {"died", {DskCloseRunEvent::DEATH}, false},
                        {"retired", {DskCloseRunEvent::RETIRE}, false},
                        {"won, then died", {DskCloseRunEvent::WIN, DskCloseRunEvent::DEATH}, false},
                        {"died, then won", {DskCloseRunEvent::DEATH, DskCloseRunEvent::WIN}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(DskGUIHelpers::RunWasVictorius(Finished(c.outcomes, 5).Get()), c.won);
  }
  // The log gathers over the whole test, so this has to be checked before the hero without
  // outcomes writes the message.
  EXPECT_FALSE(log->Contains("no closerunevent found"));
  EXPECT_FALSE(DskGUIHelpers::RunWasVictorius(Finished({}, 5).Get()));
  EXPECT_TRUE(log->Contains("DskGUIHelpers::RunWasVictorius -> no closerunevent found"));
}

// The search stops at the first hero that satisfies the predicate and then answers false; with no
// such hero it answers true. The predicate notes each hero it is given, so the test sees who was
// asked and in what order.
TEST_F(GuiHelpersTest, AFirstRunAsksEveryFinishedHeroOfTheVariantUntilOneSatisfies) {
  std::vector<std::string> asked;
  auto predicate = [&asked](DskCharacterInstanceBase* hero) {
    asked.push_back(hero->GetSaveId());
    return WonOnTheLastFloor(hero);
  };
  // An empty profile is a first run, and the predicate is not called at all.
  EXPECT_TRUE(DskGUIHelpers::IsFirstRun(predicate, GAME_VARIANT_STANDARD));
  EXPECT_TRUE(asked.empty());

  // A hero who died on floor 12 and one who won on floor 11: neither counts.
  auto died = Finished({DskCloseRunEvent::DEATH}, 12, 1700000000);
  auto early = Finished({DskCloseRunEvent::WIN}, 11, 1700000100);
  SaveDead(died.Get());
  SaveDead(early.Get());
  EXPECT_TRUE(DskGUIHelpers::IsFirstRun(predicate, GAME_VARIANT_STANDARD));
  // Neither hero satisfies, so the search has to go through both files.
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_FALSE(DskGUIHelpers::HasWonStandardRunToTheEnd());

  // The winner ends the search. A co-op folder's file that does not load as a co-op hero (here a
  // single-player one) is skipped, and a stray file there is no hero and stays where it is.
  auto winner = Finished({DskCloseRunEvent::WIN}, 12, 1700000200);
  const std::string winnerFile = SaveDead(winner.Get());
  // The hero's save id gives the same name SaveDead returned for it earlier.
  const std::string diedFile = died->GetSaveId() + ".dat_dead";
  WriteFile("slot_2/" + diedFile, ReadFile("slot_4/" + diedFile));
  WriteFile("slot_2/notes.txt", {1, 2, 3});
  asked.clear();
  EXPECT_FALSE(DskGUIHelpers::IsFirstRun(predicate, GAME_VARIANT_STANDARD));
  // Guards the call to back() below, which is undefined on an empty vector.
  ASSERT_FALSE(asked.empty());
  EXPECT_TRUE(DskGUIHelpers::HasWonStandardRunToTheEnd());
  // The order of files within a folder is not fixed, so the winner may come first, second or
  // third. The bound of 3 covers the three heroes in slot_4; the copy in slot_2 must not add a
  // fourth.
  EXPECT_LE(asked.size(), 3u);
  // Whatever the order, the winner is the last one asked, because nobody is asked after a hero
  // that satisfies.
  EXPECT_EQ(asked.back(), winner->GetSaveId());
  EXPECT_TRUE(FileExists("slot_2/notes.txt"));

  // The endless game looks at other folders; an unknown variant looks nowhere.
  asked.clear();
  EXPECT_TRUE(DskGUIHelpers::IsFirstRun(predicate, GAME_VARIANT_ENDLESS));
  // The value 2 is neither the standard nor the endless variant. The answer is still true, as no
  // hero was found to satisfy.
  EXPECT_TRUE(DskGUIHelpers::IsFirstRun(predicate, static_cast<DskGameVariant>(2)));
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(FileExists("slot_4/" + winnerFile));
}

// The first panel built after such a win finds the hero file, sets gameModeFlag and marks the
// progress for saving; later panels go by the flag.
TEST_F(GuiHelpersTest, AStandardWinOnTheLastFloorUnlocksTheEndlessCardForGood) {
  // The panel loads its cards through the packages, so the layouts are built here and served from
  // memory: one for a playable card and one for a disabled card.
  Vyr::StrongRef<VyrTest::MemoryPackage> package(new VyrTest::MemoryPackage("test files"));
  root->InsertObject(package.Get(), Vyr::Root::PACKAGES);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(Vyr::Content::BuildGameModeCard(false, bytes));
  package->Put(DskGameModeOptionWidget::kLayoutFile, bytes);
  ASSERT_TRUE(Vyr::Content::BuildGameModeCard(true, bytes));
  package->Put(DskGameModeOptionWidget::kDisabledLayoutFile, bytes);
  // Each call builds a new panel, so the unlock is decided afresh each time. The endless game is
  // the second option, index 1.
  auto endlessPlayable = [] {
    Vyr::StrongRef<DskGameModeGUI> panel(new DskGameModeGUI("Game Mode Selection"));
    return panel->GetOptions().at(1)->GetPlayButton()->IsEnabled();
  };

  // The temporary reference from Finished lives until the end of the full statement, so the raw
  // pointer stays valid while SaveDead runs.
  SaveDead(Finished({DskCloseRunEvent::DEATH}, 12).Get());
  // Cleared so that the check below sees only what building the panel does.
  game->SetPendingSave(false);
  EXPECT_FALSE(endlessPlayable());
  EXPECT_FALSE(game->GetDuskvaneData().gameModeFlag);
  EXPECT_FALSE(game->IsPendingSave());

  // The file name is kept so that the winner can be deleted below. The later creation time sets
  // this hero apart from the one who died.
  const std::string winner = SaveDead(Finished({DskCloseRunEvent::WIN}, 12, 1700000300).Get());
  game->SetPendingSave(false);
  EXPECT_TRUE(endlessPlayable());
  EXPECT_TRUE(game->GetDuskvaneData().gameModeFlag);
  EXPECT_TRUE(game->IsPendingSave()) << "the unlock is saved with the progress";

  // From now on the progress answers, even with the winner gone.
  std::filesystem::remove(Files() / "slot_4" / winner);
  EXPECT_TRUE(endlessPlayable());
}

TEST_F(GuiHelpersTest, PlayTimesRoundToTheSecondAndShowDaysFromOneDayOn) {
  // The last row shows the upper limit: 1e12 seconds are cut to 2147483647, the largest 32-bit
  // signed number. That is 24855 days (2147472000 s) and 11647 s, which are 3 h, 14 min and 7 s.
  // Negative times show as zero.
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {{0, "00:00:00"},          {59.4f, "00:00:59"},     {59.5f, "00:01:00"},
               {3599.6f, "01:00:00"},    {86399.4f, "23:59:59"},  {86399.5f, "1d 00:00:00"},
               {90061, "1d 01:01:01"},   {-5, "00:00:00"},        {1e12f, "24855d 03:14:07"}};
  // Rounding comes before the split into units, so it can carry all the way up: 86399.5 becomes
  // 86400, which is one day and no longer 24 hours. Likewise 90061 is 86400 + 3661, hence "1d
  // 01:01:01".
  for (const Case& c : cases) EXPECT_EQ(DskGUIHelpers::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST_F(GuiHelpersTest, RaritiesHaveTheirColoursAndWords) {
  // Each text names its own id, so a wrong lookup shows in the failure message. The string
  // artifact_type4 is loaded although no rarity uses it: rarity 4 takes artifact_type6, and a
  // helper that just appended the number would be caught.
  std::string statements;
  for (const char* id : {"artifact_type0", "artifact_type1", "artifact_type2", "artifact_type3", "artifact_type4",
                         "artifact_type6", "twitch_rarity", "seasonal_rarity"})
    statements += std::string(id) + " = \"word of " + id + "\"\n";
  statements += "knight_disp_name = \"Knight\"\n";
  ContentTest::LoadStrings(root, statements);
  struct Case {
    uint8_t rarity;
    uint32_t colour;
    const char* word;
  } cases[] = {{0, 0xffbdbdbd, "word of artifact_type0"}, {1, 0xffe17728, "word of artifact_type1"},
               {2, 0xff8ecbcc, "word of artifact_type2"}, {3, 0xffffd700, "word of artifact_type3"},
               {4, 0xff3aa73e, "word of artifact_type6"}, {5, 0xff854fdf, "word of twitch_rarity"},
               {6, 0xff40a0ff, "word of seasonal_rarity"}, {7, 0, ""}, {255, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.rarity));
    // Emptied for each row, since the checks below also expect messages to be absent.
    log->Clear();
    EXPECT_EQ(DskGUIHelpers::GetColorOfRarity(c.rarity), c.colour);
    EXPECT_EQ(DskGUIHelpers::GetLocalizedRarityLabel(c.rarity), c.word);
    // Colour 0 marks the rows with an unknown rarity, here 7 and 255. For these both helpers log,
    // and the word is empty.
    const bool known = c.colour != 0;
    EXPECT_EQ(log->Contains("DskGUIHelpers::GetColorOfRarity -> unexpected rarity"), !known);
    EXPECT_EQ(log->Contains("DskGUIHelpers::GetLocalizedRarityLabel -> unexpected rarity"), !known);
  }

  // A companion's label: its rarity word and its class's name, in the rarity's colour.
  knight->utfPrefix = "knight";
  Vyr::StrongRef<DskCompanionClass> squire(new DskCompanionClass("squire"));
  squire->className = "knight";
  // Companion rarities sit one step below the general ones: companion rarity 0 has the word and
  // colour of rarity 1, and 2 those of rarity 3. Rarity 3 is out of range and gives no word, the
  // colour of rarity 1 and a message. The space between the parts stays even when one of them is
  // empty.
  struct Companion {
    uint8_t rarity;
    const char* className;
    const char* text;
    uint32_t colour;
    bool error;
  } companions[] = {{0, "knight", "word of artifact_type1 Knight", 0xffe17728, false},
                    {2, "knight", "word of artifact_type3 Knight", 0xffffd700, false},
                    {3, "knight", " Knight", 0xffe17728, true},
                    {1, "nobody", "word of artifact_type2 ", 0xff8ecbcc, false}};
  for (const Companion& c : companions) {
    SCOPED_TRACE(c.text);
    log->Clear();
    // One companion serves all rows, so both fields are set each time. An unknown class name only
    // leaves the name empty; it is not an error of the rarity.
    squire->rarity = c.rarity;
    squire->className = c.className;
    const DskGUIHelpers::CompanionClassLabel label = DskGUIHelpers::GetCompanionClassLabel(squire.Get());
    EXPECT_EQ(label.text, c.text);
    EXPECT_EQ(label.colour, c.colour);
    EXPECT_EQ(log->Contains("DskGUIHelpers::GetCompanionClassLabel -> unexpected companion rarity"), c.error);
  }
}

// The order of the folders is what is tested: the winner sits in the one searched last, so every
// co-op hero has to be asked before him.
TEST_F(GuiHelpersTest, EveryCoopHeroIsAskedBeforeTheFirstSinglePlayerOne) {
  // Two finished co-op heroes (kind 2) that do not satisfy, a single-player winner (kind 4) that does.
  std::vector<std::string> coop;
  int32_t creation = 1700000000;
  for (int i = 0; i < 2; ++i) {
    Vyr::StrongRef<DskCharacterInstanceMultiLocal> hero(new DskCharacterInstanceMultiLocal("coop"));
    hero->SetCharacterClass(knight.Get());
    ASSERT_TRUE(hero->ReInit());
    // The time moves on by 10 for each hero, giving 1700000010 and 1700000020 here and 1700000030
    // for the winner.
    hero->creationTime = creation += 10;
    hero->PushRunEvent(new DskCloseRunEvent(DskCloseRunEvent::DEATH));
    hero->SaveFinishedRun();
    coop.push_back(hero->GetSaveId());
  }
  auto winner = Finished({DskCloseRunEvent::WIN}, 12, creation += 10);
  SaveDead(winner.Get());
  // The saves may still be under way on the save thread; the search reads the files, so they must
  // be written first.
  manager->WaitForSaveThread();
  std::vector<std::string> asked;
  // This predicate ignores the floor, so the co-op heroes fail only because they died.
  auto won = [&asked](DskCharacterInstanceBase* hero) {
    asked.push_back(hero->GetSaveId());
    return DskGUIHelpers::RunWasVictorius(hero);
  };
  EXPECT_FALSE(DskGUIHelpers::IsFirstRun(won, GAME_VARIANT_STANDARD));
  // Exactly three: two co-op heroes and the winner. It also makes the iterator arithmetic in the
  // next check valid.
  ASSERT_EQ(asked.size(), 3u);
  // The order of the two co-op files is not fixed, so they are compared as a set. The loop above
  // has put two names into coop, as many as the range compared with it.
  EXPECT_TRUE(std::is_permutation(asked.begin(), asked.begin() + 2, coop.begin()));
  EXPECT_EQ(asked.back(), winner->GetSaveId());
}

// A hero who owns a party gets its members. A member gets the other members first and the owner
// last, and is never in its own list.
TEST_F(GuiHelpersTest, APartyIsTheRestOfTheOwnersHeroesAndThenTheOwner) {
  auto hero = NewSingle("hero");
  Vyr::StrongRef<DskCharacterInstanceCompanion> first(new DskCharacterInstanceCompanion("first"));
  Vyr::StrongRef<DskCharacterInstanceCompanion> second(new DskCharacterInstanceCompanion("second"));
  hero->InsertObject(first.Get(), DskCharacterInstanceBase::PARTY, 1);
  hero->InsertObject(second.Get(), DskCharacterInstanceBase::PARTY, 1);
  Vyr::StrongRef<DskCharacterInstanceMultiLocal> local(new DskCharacterInstanceMultiLocal("local"));
  Vyr::StrongRef<DskCharacterInstanceMultiRemote> mateA(new DskCharacterInstanceMultiRemote("mate a"));
  Vyr::StrongRef<DskCharacterInstanceMultiRemote> mateB(new DskCharacterInstanceMultiRemote("mate b"));
  local->InsertObject(mateA.Get(), DskCharacterInstanceBase::PARTY, 1);
  local->InsertObject(mateB.Get(), DskCharacterInstanceBase::PARTY, 1);
  Vyr::StrongRef<DskCharacterInstanceCompanion> stray(new DskCharacterInstanceCompanion("stray"));
  // This hero has no parent, so there is no owner whose party could be listed.
  Vyr::StrongRef<DskCharacterInstanceMultiRemote> lone(new DskCharacterInstanceMultiRemote("lone"));
  // A companion whose parent is no single-player hero has no party.
  Vyr::StrongRef<DskCharacterInstanceMultiLocal> wrongOwner(new DskCharacterInstanceMultiLocal("wrong owner"));
  wrongOwner->InsertObject(stray.Get(), DskCharacterInstanceBase::PARTY, 1);
  using Party = std::vector<DskCharacterInstanceBase*>;
  // The character is a plain object pointer because the helper accepts anything: the rows include
  // the game object and null, and both give an empty party.
  struct Case {
    const char* label;
    Vyr::Object* character;
    Party party;
  } cases[] = {{"single-player hero", hero.Get(), {first.Get(), second.Get()}},
               {"local co-op hero", local.Get(), {mateA.Get(), mateB.Get()}},
               {"companion", second.Get(), {first.Get(), hero.Get()}},
               {"other player's hero", mateA.Get(), {mateB.Get(), local.Get()}},
               {"companion of no single-player hero", stray.Get(), {}},
               {"other player's hero on its own", lone.Get(), {}},
               {"no hero", game.Get(), {}},
               {"nothing", nullptr, {}}};
  // Vectors compare element by element, so the order counts too: for the second companion it must
  // be the first companion and then the hero.
  for (const Case& c : cases) EXPECT_EQ(DskGUIHelpers::GetPartyMembers(c.character), c.party) << c.label;
}

TEST_F(GuiHelpersTest, TheDefaultOutfitIsTheClassesFirstStarterLook) {
  // Looks are added in call order, which decides which of two starter looks of one class counts as
  // the first.
  auto look = [this](const char* name, const char* cls, uint8_t rarity, const char* anim) {
    Vyr::StrongRef<DskCharacterLook> made(new DskCharacterLook(name));
    made->className = cls;
    made->rarity = rarity;
    made->animObj = anim;
    looks->InsertObject(made.Get(), 0, 1);
  };
  // This look belongs to the knight as well, but its rarity is not the starter one. The lookup has
  // to pass over it despite its class and name.
  knightDefault->className = "knight";
  knightDefault->rarity = 1;
  knightDefault->animObj = "anims\\knight_rare.vyr";
  look("knight_plain", "knight", DskCharacterLook::kRarityStarter, "anims\\knight.vyr");
  look("knight_other", "knight", DskCharacterLook::kRarityStarter, "anims\\knight_2.vyr");
  look("rogue_plain", "rogue", DskCharacterLook::kRarityStarter, "anims\\rogue.vyr");
  EXPECT_EQ(DskGUIHelpers::GetDefaultOutfitAnimObj("knight"), "anims\\knight.vyr");
  EXPECT_EQ(DskGUIHelpers::GetDefaultOutfitAnimObj("rogue"), "anims\\rogue.vyr");
  EXPECT_EQ(DskGUIHelpers::GetDefaultOutfitAnimObj("Knight"), "") << "class names compare exactly";
  // A class without any look gives an empty path.
  EXPECT_EQ(DskGUIHelpers::GetDefaultOutfitAnimObj("mage"), "");
}

// Entering a phase restarts the widget's animation, so a widget that is already in the phase must
// keep its time or it would visibly jump back.
TEST_F(GuiHelpersTest, ArtifactWidgetsTakeAPhaseOnlyWhenTheyAreNotInItAlready) {
  Vyr::StrongRef<Vyr::GUIWidget> container(new Vyr::GUIWidget("bar"));
  // The container owns the widgets; the pointers returned here are valid only as long as it lives.
  auto widget = [&](int32_t state, float time) {
    auto* made = new DskArtifactWidget("artifact");
    made->animState = state;
    made->animTime = time;
    container->InsertObject(made, Vyr::GUIWidget::WIDGETS, 1);
    return made;
  };
  DskArtifactWidget* appearing = widget(DskArtifactWidget::APPEARING, 0.3f);
  DskArtifactWidget* shown = widget(DskArtifactWidget::SHOWN, 0.2f);
  DskArtifactWidget* leaving = widget(DskArtifactWidget::DISAPPEARING, 0.1f);
  // A widget of another type among the children has to be passed over.
  container->InsertObject(new Vyr::GUIWidget("plain"), Vyr::GUIWidget::WIDGETS, 1);

  DskGUIHelpers::SetArtifactWidgetsPhase(container.Get(), DskArtifactWidget::APPEARING);
  EXPECT_EQ(appearing->animTime, 0.3f) << "already appearing: not restarted";
  // A widget that changes phase starts from the beginning: its time of 0.2 goes back to 0 and its
  // speed is 1.
  EXPECT_EQ(shown->animState, DskArtifactWidget::APPEARING);
  EXPECT_EQ(shown->animTime, 0.0f);
  EXPECT_EQ(shown->animSpeed, 1.0f);
  EXPECT_EQ(leaving->animState, DskArtifactWidget::APPEARING);
  // The removal flag and the easing are set on all three, also on the one whose animation was left
  // alone.
  for (DskArtifactWidget* w : {appearing, shown, leaving}) {
    EXPECT_FALSE(w->removeWhenGone);
    EXPECT_EQ(w->easingType, 4);
  }
  DskGUIHelpers::SetArtifactWidgetsPhase(container.Get(), DskArtifactWidget::DISAPPEARING);
  EXPECT_EQ(shown->animState, DskArtifactWidget::DISAPPEARING);
  // Artifacts leave at one and a half times the speed at which they appear.
  EXPECT_EQ(shown->animSpeed, 1.5f);
  // A time set by hand makes a restart visible, because that would put it back to 0.
  shown->animTime = 0.2f;
  DskGUIHelpers::SetArtifactWidgetsPhase(container.Get(), DskArtifactWidget::DISAPPEARING);
  EXPECT_EQ(shown->animTime, 0.2f);
  // Other phases change only the removal and the easing.
  shown->removeWhenGone = true;
  DskGUIHelpers::SetArtifactWidgetsPhase(container.Get(), DskArtifactWidget::SHOWN);
  // Asking for SHOWN does not stop the widget from disappearing; it only clears the flag that
  // would remove it at the end.
  EXPECT_EQ(shown->animState, DskArtifactWidget::DISAPPEARING);
  EXPECT_FALSE(shown->removeWhenGone);
}

// The animations still belong to the card; the list only points at them.
std::vector<Vyr::Object*> AnimationsOf(CardWidget* card) {
  std::vector<Vyr::Object*> out;
  card->EnumObjects(CardWidget::ANIMATIONS, out);
  return out;
}

TEST_F(GuiHelpersTest, ClosingCardsTurnFromTheirFramesOnceEach) {
  Vyr::StrongRef<CardGrid> grid(new CardGrid("grid"));
  // Any card class will do here, so the first card of the first group is taken.
  DskCardClass* strike = cards->Groups().Members().front()->Cards().Members().front();
  for (int i = 0; i < 2; ++i) grid->InsertObject(CreateCardWidgetForClass(strike), Vyr::VYR_GROUP_DEFAULT, 1);
  ASSERT_EQ(grid->Cards().size(), 2u);
  EXPECT_NE(DskGUIHelpers::GetCardOfWidget(grid->Cards().front()), nullptr);
  // A null widget gives no card, so callers need not check before asking.
  EXPECT_EQ(DskGUIHelpers::GetCardOfWidget(nullptr), nullptr);
  DskGUIHelpers::StartCardFrameRotation(grid.Get());
  // Started twice on purpose: the second call finds a turn on each card and must not add another
  // beside it.
  DskGUIHelpers::StartCardFrameRotation(grid.Get());
  for (CardWidget* card : grid->Cards()) {
    std::vector<Vyr::Object*> turns;
    // The group may hold other kinds of animation, so only the turns are counted.
    for (Vyr::Object* o : AnimationsOf(card))
      if (Vyr::Cast<DskCardFrameRotationAnimation>(o)) turns.push_back(o);
    ASSERT_EQ(turns.size(), 1u) << "a second start replaces the first turn";
    // The loop above has already checked the type, so a static cast is enough.
    auto* turn = static_cast<DskCardFrameRotationAnimation*>(turns.front());
    EXPECT_EQ(turn->GetName(), "rotation");
    EXPECT_EQ(turn->rate, 5.0f);
    EXPECT_EQ(turn->from, 1.0f);
    EXPECT_EQ(turn->to, 1.25f);
    EXPECT_EQ(turn->startDelay, 0.0f);
    EXPECT_NE(turn->cubic, 0);
    EXPECT_TRUE(turn->removeWhenFinished);
  }
}

}  // namespace
}  // namespace RunTest
