// The almanac's list sections built from content made in code: artifact groups and their lock looks,
// companion groups with locked portraits that vanish out of the list's band, and the completion
// counts of a progress fixture.
#include "game/rules/content/companion_artifact_config.h"
#include "game/screens/almanac/almanac_artifacts_widget.h"
#include "game/screens/almanac/almanac_companion_section_widget.h"
#include "game/screens/almanac/almanac_companion_widget.h"
#include "game/screens/almanac/almanac_completion_widget.h"
#include "game/screens/almanac/almanac_sections.h"

#include <gtest/gtest.h>

#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_grid.h"
#include "launcher/gui/widget_list.h"
#include "tests/game/screens/almanac/almanac_fixture.h"

namespace {

using Vyr::StrongRef;
using Count = DskAlmanacCompletionWidget::Count;

// The helpers read the built widgets back by path and in list order, so the tests compare what the
// player would see and not the collected data.
class AlmanacSectionsTest : public AlmanacTest::AlmanacFixture {
 protected:
  // A child that is not there gives "(missing)" and not an empty text, so a failed comparison
  // tells a lost widget from an unlabelled one.
  static std::string Label(Vyr::GUIWidget* root, const std::string& path) {
    auto* w = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(root, path));
    return w ? w->GetLabel() : "(missing)";
  }
  // The argument must really be a scrollable list, as the cast is unchecked. The returned pointers
  // are not owned and last only as long as the section.
  static std::vector<Vyr::GUIWidget*> Items(Vyr::GUIWidget* scrollable) {
    auto* list = static_cast<DskScrollableWidgetList*>(scrollable)->GetList();
    std::vector<Vyr::Object*> objects;
    list->EnumObjects(Vyr::GUIWidget::WIDGETS, objects);
    std::vector<Vyr::GUIWidget*> out;
    for (Vyr::Object* o : objects) out.push_back(Vyr::Cast<Vyr::GUIWidget>(o));
    return out;
  }
  // The names come in grid order, so comparing them checks the sorting as well as the choice of
  // artifacts.
  static std::vector<std::string> ArtifactNames(DskAlmanacArtifactsWidget* group) {
    std::vector<std::string> names;
    for (DskArtifactWidget* w : group->GetGrid()->ArtifactWidgets()) names.push_back(w->GetArtifactName());
    return names;
  }
};

TEST_F(AlmanacSectionsTest, ArtifactGroupsFollowTypesAndClassesAndLockedOnesAreSilhouettes) {
  // Added in reverse alphabetical order, so the expected a_common before b_common proves that the
  // group is sorted by name.
  Artifact("b_common", 1, "", 0);
  Artifact("a_common", 1, "", 0);
  Artifact("hidden_common", 1, "", 0, false);
  Artifact("rare", 2, "", 0);
  Artifact("knight_start", 0, "knight", 0);
  // The knight gets 100 experience below, less than the 500 asked for here, so this one is locked
  // but still listed.
  Artifact("knight_late", 0, "knight", 500);
  // This is the mage's only starting artifact and it is not visible, so the mage gets no group at
  // all, not an empty one.
  Artifact("invisible_start", 0, "mage", 0, false);
  // The two artifacts of kind 4 differ only in the last flag, and only the one with the flag set
  // reaches the others.
  Artifact("temp", 4, "", 0, true, true);
  Artifact("not_temp", 4, "", 0, true, false);
  SetExperience("knight", 100);
  // The builder hands over a reference the caller must own; adopting it adds no second one, which
  // would keep the section alive after the test.
  StrongRef<Vyr::GUIWidget> section =
      Vyr::AdoptRef(DskAlmanacContent::BuildArtifactsSection(DskAlmanacContent::CollectArtifactGroups()));
  EXPECT_FALSE(static_cast<DskScrollableWidgetList*>(section.Get())->GetStickScrolling());
  std::vector<Vyr::GUIWidget*> groups = Items(section.Get());
  // Kinds 1 to 3, the knight's group (the mage has no visible starting artifact), then the others.
  ASSERT_EQ(groups.size(), 5u);
  struct Case {
    const char* title;
    std::vector<std::string> artifacts;
  };
  // The legendary group is listed though empty, unlike the class groups. In the knight's group the
  // locked knight_late stands before knight_start: the order follows the names and not the lock.
  const Case cases[] = {{"Common", {"a_common", "b_common"}},
                        {"Rare", {"rare"}},
                        {"Legendary", {}},
                        {"Knight's Start", {"knight_late", "knight_start"}},
                        {"Others", {"temp"}}};
  // The size check above keeps the index inside the table of five cases.
  for (size_t i = 0; i < groups.size(); ++i) {
    auto* group = Vyr::Cast<DskAlmanacArtifactsWidget>(groups[i]);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(Label(group, "sep"), cases[i].title) << i;
    EXPECT_EQ(ArtifactNames(group), cases[i].artifacts) << i;
  }
  // An empty group keeps its title and a height of the margin alone.
  EXPECT_EQ(groups[2]->GetSize().y, 20.0f);
  std::vector<DskArtifactWidget*> knightArtifacts =
      Vyr::Cast<DskAlmanacArtifactsWidget>(groups[3])->GetGrid()->ArtifactWidgets();
  // Index 0 is the locked artifact because knight_late sorts before knight_start.
  DskArtifactWidget* locked = knightArtifacts[0];
  DskArtifactWidget* open = knightArtifacts[1];
  EXPECT_TRUE(locked->IsLocked());
  // An opaque, nearly black colour, 12 of 255 in each channel, turns the icon into a silhouette.
  EXPECT_EQ(locked->GetIcon()->GetColor().argb, 0xff0c0c0cu);
  EXPECT_EQ(locked->GetLabel(), "locked_artifact_name");
  EXPECT_TRUE(locked->GetDescription().empty());
  EXPECT_FALSE(open->IsLocked());
  EXPECT_EQ(open->GetLabel(), "knight_start_name");
}

TEST_F(AlmanacSectionsTest, CompanionsJoinTheirClassLockedOnesShowASilhouetteAndPortraitsLeaveTheBand) {
  Companion("squire", "knight", 1, 200);
  Companion("page", "knight", 0, 0);
  // The class does not exist, so this companion must end up in no group.
  Companion("stray", "nobody", 1, 0);
  SetExperience("knight", 150);
  SetExperience("mage", 50);
  StrongRef<Vyr::GUIWidget> section =
      Vyr::AdoptRef(DskAlmanacContent::BuildCompanionsSection(DskAlmanacContent::CollectCompanionGroups()));
  std::vector<Vyr::GUIWidget*> groups = Items(section.Get());
  ASSERT_EQ(groups.size(), 1u) << "the mage has no companion";
  auto* knights = Vyr::Cast<DskAlmanacCompanionSectionWidget>(groups[0]);
  ASSERT_NE(knights, nullptr);
  EXPECT_EQ(Label(knights, "sep"), "Knights");
  const auto& cards = knights->GetCompanionWidgets();
  ASSERT_EQ(cards.size(), 2u);
  // Exactly the total experience (150 + 50 = 200) unlocks; no unlock experience always does.
  EXPECT_EQ(cards[0]->GetDisplayState(), DskAlmanacCompanionWidget::UNLOCKED);
  EXPECT_EQ(cards[1]->GetDisplayState(), DskAlmanacCompanionWidget::UNLOCKED);
  EXPECT_EQ(Label(cards[0].Get(), "HP value"), "33");
  // The total falls to 150 + 49 = 199, one short of the 200 the squire needs, so the two checks
  // together fix the limit at exactly 200.
  SetExperience("mage", 49);
  // A new card is built after the change, and its state is read from the experience as it stands
  // now.
  StrongRef<DskAlmanacCompanionWidget> locked(new DskAlmanacCompanionWidget(companions->FindByName("squire")));
  EXPECT_EQ(locked->GetDisplayState(), DskAlmanacCompanionWidget::LOCKED);
  EXPECT_EQ(Label(locked.Get(), "Companion name"), "???");
  // A locked card loses its artifact grid and its values altogether, so they cannot give the
  // companion away.
  EXPECT_EQ(GUIUtils::FindByPath(locked.Get(), "Grid"), nullptr);
  EXPECT_EQ(GUIUtils::FindByPath(locked.Get(), "HP value"), nullptr);
  EXPECT_EQ(Label(locked.Get(), "Description"), root->GetStringTable().GetString("almanac_companion_locked"));
  ASSERT_NE(locked->GetPortrait(), nullptr);
  // In a list of 400 units: inside the band the portrait takes the card's state, past it state 3.
  StrongRef<DskScrollableWidgetList> list(new DskScrollableWidgetList("Scrollable list"));
  list->SetSize({500, 400});
  list->AddWidget(locked.Get());
  locked->SetPosition({0, 0, 0});
  // A step of zero time with no offset: the portrait's state comes from the card's place in the
  // list and not from elapsed time.
  locked->UpdateWidget(0, {});
  EXPECT_EQ(locked->GetPortrait()->currentState, DskAlmanacCompanionWidget::LOCKED);
  // The offset is the card's height less 40 units, so a card 300 units high is moved by -260. The
  // portrait is then already out of the band and hidden, though the card itself keeps its locked
  // state.
  locked->UpdateWidget(0, {0, -locked->GetSize().y + 40, 0});
  EXPECT_EQ(locked->GetPortrait()->currentState, DskAlmanacCompanionWidget::HIDDEN);
  // Moving back restores the card's own state, so hiding is decided anew at each update.
  locked->UpdateWidget(0, {});
  EXPECT_EQ(locked->GetPortrait()->currentState, DskAlmanacCompanionWidget::LOCKED);
}

TEST_F(AlmanacSectionsTest, AnUnlockedCompanionShowsOnlyTheVisibleArtifactsOfItsFirstFloor) {
  Artifact("lamp", 0, "", 0, true);
  Artifact("secret", 0, "", 0, false);
  DskCompanionClass* squire = Companion("squire", "knight", 0, 0);
  DskCompanionFloorConfig* floor = squire->FindFloor(1);
  // The invisible artifact is put on the floor first, so a grid that merely took the first entry
  // would show the wrong one.
  for (const char* name : {"secret", "lamp"}) {
    auto* config = new DskCompanionArtifactConfig(name);
    config->SetArtifactName(name);
    config->SetAdded(true);
    floor->InsertObject(config, DskCompanionFloorConfig::ARTIFACTS, 1);
  }
  StrongRef<DskAlmanacCompanionWidget> card(new DskAlmanacCompanionWidget(squire));
  ASSERT_NE(card->GetArtifactGrid(), nullptr);
  std::vector<std::string> names;
  for (DskArtifactWidget* w : card->GetArtifactGrid()->ArtifactWidgets()) names.push_back(w->GetArtifactName());
  EXPECT_EQ(names, std::vector<std::string>{"lamp"});
  // With every artifact invisible the grid stays, empty.
  artifacts->FindByName("lamp")->isVisible = false;
  // The artifact's visibility was changed after the first card was built, so a second card is
  // needed to show the new state.
  StrongRef<DskAlmanacCompanionWidget> bare(new DskAlmanacCompanionWidget(squire));
  ASSERT_NE(bare->GetArtifactGrid(), nullptr);
  EXPECT_TRUE(bare->GetArtifactGrid()->ArtifactWidgets().empty());
}

TEST_F(AlmanacSectionsTest, TheCompletionSectionCountsExactlyWhatTheProgressUnlocked) {
  DskCardGroup* knightCards = Group("knight cards", "knight");
  DskCardGroup* mageCards = Group("mage cards", "mage");
  DskCardGroup* shared = Group("shared", "");
  Card(knightCards, "slash", 100);
  Card(knightCards, "parry", 300);
  // A card without unlock experience is available from the start and is left out of both numbers.
  Card(knightCards, "basic", 0);
  Card(mageCards, "spark", 50);
  Card(shared, "slash", 100);  // listed twice: counted once
  // A card of no class counts only in the line for all heroes, where it is measured against the
  // total of 150 + 60 = 210 experience.
  Card(shared, "rest", 10);
  Artifact("k_art", 0, "knight", 100);
  Artifact("k_art2", 2, "knight", 900);
  // No unlock experience again: the artifact total for all heroes is 2, the knight's two.
  Artifact("free", 1, "", 0);
  Companion("squire", "knight", 1, 200);
  Companion("page", "knight", 0, 0);  // no unlock experience: in no total
  Companion("stray", "nobody", 1, 10);  // no such hero: in no total
  // Only the looks with a last value of 1 to 3 are counted. The default with 0 and the special one
  // with 4 stay out, so the knight has two outfits, red and gold.
  Look("k_default", "knight", 0);
  Look("k_red", "knight", 1);
  Look("k_gold", "knight", 2);
  Look("k_special", "knight", 4);
  Look("m_blue", "mage", 3);
  Emote("wave", "knight", 1, true);
  Emote("bow", "", 2, false);
  // Unlocked further down and still not counted, as its last number is 0. For all heroes that
  // leaves wave and bow, with only bow unlocked: 1 of 2.
  Emote("basic_emote", "", 0, false);
  Monster("rat");
  Monster("bat");
  Monster("dev_dummy");
  // The text "dev_" excludes a monster only at the start of its name, so this one counts while
  // dev_dummy does not.
  Monster("rat_dev_");
  SetExperience("knight", 150);
  SetExperience("mage", 60);
  // The first argument tells the kind of unlock: 4 is used for outfits here and 6 for emotes.
  Unlock(4, "k_red");
  Unlock(4, "m_blue");
  Unlock(6, "bow");
  Unlock(6, "basic_emote");
  // The bat has an entry with zero kills, so an entry alone must not count as slain.
  game->GetDuskvaneData().achievements.killCounts = {{"rat", 3}, {"bat", 0}, {"dev_dummy", 1}, {"rat_dev_", 1}};

  // Each count is written as unlocked and then total, so {1, 2} reads one of two.
  struct Case {
    const DskCharacterClass* cls;
    Count cards, artifacts, emotes, outfits;
  };
  // Knight: slash (100 <= 150) of slash, parry; mage: spark; all: slash, parry, spark, rest (shared).
  const Case cases[] = {{knight, {1, 2}, {1, 2}, {0, 1}, {1, 2}},
                        {mage, {1, 1}, {0, 0}, {0, 0}, {1, 1}},
                        {nullptr, {3, 4}, {1, 2}, {1, 2}, {2, 3}}};
  // A null class stands for all heroes together.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls ? c.cls->GetName() : "all");
    EXPECT_EQ(DskAlmanacCompletionWidget::CountCards(c.cls), c.cards);
    EXPECT_EQ(DskAlmanacCompletionWidget::CountArtifacts(c.cls), c.artifacts);
    EXPECT_EQ(DskAlmanacCompletionWidget::CountEmotes(c.cls), c.emotes);
    EXPECT_EQ(DskAlmanacCompletionWidget::CountOutfits(c.cls), c.outfits);
    EXPECT_EQ(DskAlmanacCompletionWidget::CountVoicelines(c.cls), (Count{0, 0}));
  }
  // Total experience 210 unlocks the squire; monsters but "dev_" ones, killed at least once.
  EXPECT_EQ(DskAlmanacCompletionWidget::CountCompanions(), (Count{1, 1}));
  // Rat and rat_dev_ were slain and the bat was not, which gives 2 of 3.
  EXPECT_EQ(DskAlmanacCompletionWidget::CountMonsters(), (Count{2, 3}));

  StrongRef<Vyr::GUIWidget> section =
      Vyr::AdoptRef(DskAlmanacContent::BuildCompletionSection(DskAlmanacContent::CollectCompletion()));
  std::vector<Vyr::GUIWidget*> widgets = Items(section.Get());
  // One widget for all heroes comes first, then the knight and the mage.
  ASSERT_EQ(widgets.size(), 3u);
  Vyr::GUIWidget* all = widgets[0];
  EXPECT_EQ(Label(all, "Title"), "ALL HEROES");
  EXPECT_EQ(all->GetSize().x, 1440.0f);
  EXPECT_EQ(Label(all, "Stats group/Cards"), "Cards: 3/4");
  EXPECT_EQ(Label(all, "Stats group/Artifacts"), "Artifacts: 1/2");
  EXPECT_EQ(Label(all, "Stats group/Companions"), "Companions: 1/1");
  EXPECT_EQ(Label(all, "Stats group/Emote"), "Emotes: 1/2");
  EXPECT_EQ(Label(all, "Stats group/Outfits"), "Outfits: 2/3");
  EXPECT_EQ(Label(all, "Stats group/VO"), "Voicelines: 0/0");
  EXPECT_EQ(Label(all, "Stats group/Monsters"), "Monsters slain: 2/3");
  EXPECT_NE(GUIUtils::FindByPath(all, "Left anim"), nullptr);
  Vyr::GUIWidget* knightWidget = widgets[1];
  EXPECT_EQ(Label(knightWidget, "Title"), "KNIGHT");
  EXPECT_EQ(Label(knightWidget, "Stats group/Cards"), "Cards: 1/2");
  // Companions, avatars and monsters are not counted by class, so a hero's widget drops these
  // lines, and it has one animation in the centre in place of the two at the sides.
  for (const char* removed : {"Stats group/Companions", "Stats group/Avatars", "Stats group/Monsters", "Left anim",
                              "Right anim"})
    EXPECT_EQ(GUIUtils::FindByPath(knightWidget, removed), nullptr) << removed;
  EXPECT_NE(GUIUtils::FindByPath(knightWidget, "Center anim"), nullptr);
  EXPECT_EQ(Label(widgets[2], "Stats group/Cards"), "Cards: 1/1");
  // Each child the widgets asked for was in their layout, so none had to be made as a replacement.
  EXPECT_FALSE(log->Contains("not found, creating"));
}

TEST_F(AlmanacSectionsTest, AClassWhoseCardsAreAllAvailableShowsZeroOfZeroAndAMissingChildIsMadeEmpty) {
  // The knight's only card needs no unlock experience, so nothing is left to count and the total
  // is zero.
  Card(Group("knight cards", "knight"), "basic", 0);
  EXPECT_EQ(DskAlmanacCompletionWidget::CountCards(knight), (Count{0, 0}));
  StrongRef<DskAlmanacCompletionWidget> widget(new DskAlmanacCompletionWidget("Completion"));
  widget->Fill(knight);  // no widget file: every child is made free-standing
  // The log line is the sign that Fill made the children it could not find and went on to its end
  // without a layout.
  EXPECT_TRUE(log->Contains("not found, creating"));
}

}  // namespace
