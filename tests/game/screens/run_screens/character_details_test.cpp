// The character details screen on the sample content: the values, artifacts and torments of the hero
// shown, stepping through the party with buttons and keys, the companion's title, the endless hero's
// missing torment level, the unlock popup's form without a bar, and closing through the common overlay.
#include "game/screens/common/card_list.h"
#include "game/screens/common/character_details_gui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/dyn_group.h"

#include "engine/gui/events.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/overlay/bottom_bar_events.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/companion_class.h"
#include "game/screens/common/card_list_item_widget.h"
#include "game/screens/common/progress_bar_frame.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_instance.h"
#include "launcher/gui/widget_grid.h"
#include "launcher/gui/widget_list.h"
#include "tests/game/screens/run_screens/progress_bar_fixture.h"

namespace ProgressBarTest {
namespace {

using Vyr::StrongRef;

// These are the codes handed to PressKey. They equal the Windows virtual key codes of Escape and
// of the letters J and K, where J steps to the previous character and K to the next.
constexpr int kKeyEscape = 27, kKeyJ = 74, kKeyK = 75;

// Holds the screen and writes down what the screen tells its parents.
class Owner : public Vyr::AppObject {
 public:
  // The group is a plain member and is registered by its address. It is flagged to hold references
  // before anything goes in, so an inserted screen stays alive as long as it sits here.
  Owner() : AppObject("owner") {
    screens.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
    SetGroupCount(1);
    SetGroup(0, &screens);
  }
  // A destructor's body runs before the members are destroyed and before the base destructor, so
  // the groups are taken off while the screens member still exists. Without this the base would be
  // left pointing at a dead group.
  ~Owner() override { RemoveAllGroups(true); }
  Vyr::StdVectorDynGroup<Vyr::AppObject> screens;
  // Event kinds are told apart by the address of their kind object, not by a name or number. The
  // owner only counts and never hides the screen, so a test can ask for the close more than once
  // and must call Hide itself.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind == &DskDetailsCloseRequestedEvent) ++closeRequests;
    if (event->kind == &DskDetailsClosedEvent) ++closed;
    return 1;
  }
  int closeRequests = 0;
  int closed = 0;
};

// Open builds the screen under a fresh owner, Activate and PressKey feed it, and Step lets it
// react to keys and time. Button events act at once, while a pressed key needs a Step.
class CharacterDetailsTest : public Fixture {
 protected:
  // The screen leaves its owner first, then both references go, and the base fixture is torn down
  // last, so nothing of the screen outlives what the fixture set up. The null check is for tests
  // that never call Open.
  void TearDown() override {
    if (details) details->DetachFromParents();
    details.Reset();
    owner.Reset();
    Fixture::TearDown();
  }

  // Inserting the screen makes the owner its parent, which is how the close events reach the
  // counters. Each call replaces both objects, so the counts start at zero again. Pass false for
  // withBar to get the form without a progress bar.
  DskCharacterDetailsGUI* Open(const std::vector<DskCharacterInstanceBase*>& party, bool withBar = true) {
    details = new DskCharacterDetailsGUI(party, withBar);
    owner = new Owner();
    owner->InsertObject(details.Get());
    return details.Get();
  }
  // One frame: the input is free at its start, as the root leaves it.
  void Step(float dt = 0.016f) {
    Input().blocked = 0;
    details->Update(dt);
    // Keys are cleared after the update, so a key pressed before Step lasts for this one frame and
    // does not step the party again in the next one.
    ClearKeys();
  }
  // A missing widget gives a text of its own, so a comparison fails with a readable message
  // instead of dereferencing null. It also differs from the empty label that the pad glyph checks
  // expect.
  static std::string Label(Vyr::GUIWidget* widget) { return widget ? widget->GetLabel() : "<none>"; }
  // The screen may keep a pointer to a widget it has taken out of the tree, so being visible is
  // judged by the parent link. A null widget counts as not attached, and a false result therefore
  // covers both cases.
  static bool Attached(Vyr::GUIWidget* widget) { return widget && widget->FirstParentLink() != nullptr; }
  // Picks the grid's members of one type and skips the others. The grid's order is kept, so a test
  // may compare by index.
  template <class T>
  static std::vector<T*> Members(OrvWidgetGrid* grid) {
    std::vector<T*> out;
    for (Vyr::GUIWidget* member : grid->Widgets().Members())
      if (auto* cast = Vyr::Cast<T>(member)) out.push_back(cast);
    return out;
  }
  // Counts only the card rows, so other widgets that sit in the same list do not change the
  // number.
  size_t CardRows() {
    size_t rows = 0;
    for (Vyr::GUIWidget* member : details->GetCardList()->GetList()->Widgets().Members())
      if (Vyr::Cast<DskCardListItemWidget>(member)) ++rows;
    return rows;
  }
  // The caller has to keep the returned reference while instances built from the raw class pointer
  // are in use.
  StrongRef<DskTormentClass> Torment(const char* name, uint16_t points) {
    StrongRef<DskTormentClass> torment(new DskTormentClass(name));
    torment->tormentPoints = points;
    return torment;
  }
  // Sends the activation straight to the screen with nothing but the button's id, so no pointer
  // position or frame is needed. It works even when the button itself is not attached.
  void Activate(int32_t id) {
    Vyr::Event event(&Vyr::GUIEventActivated, id, nullptr);
    details->ProcessEvent(&event);
  }

  StrongRef<DskCharacterDetailsGUI> details;
  StrongRef<Owner> owner;
};

TEST_F(CharacterDetailsTest, TheHerosValuesArtifactsTormentsAndDeckAreShown) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(3);
  hero->SetCharParam(CP_GEMSTONES, 17);
  hero->SetCharParam(CP_CURRENT_HP, 21);
  hero->SetCharParam(CP_MAX_HP, 30);
  hero->SetUsername("Maren");
  // A used, a lost and an unseen artifact stay off the list; the visible working one is shown.
  auto artifact = [&hero](const char* name, bool visible, uint8_t state) {
    // The class is returned so that the kept vector can hold a reference to it for the rest of the
    // test, since the instance is built from a raw pointer.
    StrongRef<DskArtifactClass> cls(new DskArtifactClass(name));
    cls->isVisible = visible;
    auto* instance = new DskArtifactInstance(cls.Get(), hero->GenerateArtifactInstanceId());
    instance->SetState(state);
    hero->InsertObject(instance, DskCharacterInstanceBase::ARTIFACTS, 1);
    return cls;
  };
  // The hero's own artifacts are removed so that exactly one shown widget can be expected. They
  // are collected into a vector first, because removing while walking the group would change it
  // under the loop.
  std::vector<Vyr::Object*> starting;
  hero->EnumObjects(DskCharacterInstanceBase::ARTIFACTS, starting);
  for (Vyr::Object* member : starting) hero->RemoveObject(member, DskCharacterInstanceBase::ARTIFACTS);
  std::vector<StrongRef<DskArtifactClass>> kept;
  kept.push_back(artifact("shown", true, DskArtifactInstance::STATE_ACTIVE));
  kept.push_back(artifact("used", true, DskArtifactInstance::STATE_USED));
  kept.push_back(artifact("lost", true, DskArtifactInstance::STATE_LOST));
  kept.push_back(artifact("unseen", false, DskArtifactInstance::STATE_ACTIVE));
  // Battle torments are listed but add nothing to the torment level.
  StrongRef<DskTormentClass> lasting = Torment("lasting", 3), fleeting = Torment("fleeting", 5);
  hero->InsertObject(new DskTormentInstance(lasting.Get(), 1), DskCharacterInstanceBase::TORMENTS, 1);
  hero->InsertObject(new DskTormentInstance(fleeting.Get(), 2), DskCharacterInstanceBase::BATTLE_TORMENTS, 1);

  Open({hero.Get()});
  EXPECT_EQ(details->GetName(), "Character Details");
  EXPECT_EQ(Label(details->GetNameText()), "Maren");
  EXPECT_EQ(Label(details->GetFloorValue()), "3");
  EXPECT_EQ(Label(details->GetResourceValue()), "17");
  EXPECT_EQ(Label(details->GetHpValue()), "21/30");
  // The level is 3 from the lasting torment alone; with the fleeting one added it would read 8.
  // The floor is also 3, but that comes from MakeRunHero.
  EXPECT_EQ(Label(details->GetChasmValue()), "3");
  EXPECT_EQ(details->GetClassIcon()->GetSpriteId(), hero->GetCharacterClass()->portraitSpriteId);
  std::vector<DskArtifactWidget*> artifacts = Members<DskArtifactWidget>(details->GetArtifactsGrid());
  ASSERT_EQ(artifacts.size(), 1u);
  EXPECT_EQ(artifacts[0]->GetName(), "Artifact");
  std::vector<DskTormentWidget*> torments = Members<DskTormentWidget>(details->GetTormentGrid());
  ASSERT_EQ(torments.size(), 2u);
  EXPECT_EQ(torments[0]->GetTormentClass(), lasting.Get());
  EXPECT_EQ(torments[1]->GetTormentClass(), fleeting.Get());
  EXPECT_TRUE(Attached(details->GetChasmValue()));
  EXPECT_TRUE(Attached(details->GetTormentIcon()));
  // The deck in the right window, one row per card class, at its place left of the window's edge.
  ASSERT_NE(details->GetCardList(), nullptr);
  EXPECT_EQ(details->GetCardList()->GetName(), "Cards");
  EXPECT_EQ(details->GetCardList()->FirstParentLink()->parent, details->GetRightWindow());
  EXPECT_GT(CardRows(), 0u);
  EXPECT_EQ(details->GetCardList()->GetPosition().x, -506);
  EXPECT_EQ(details->GetCardList()->GetList()->GetSize().x, 445);
  // The bar of the hero is embedded: it neither closes nor blocks the screens below.
  DskProgressBarFrame* bar = details->GetProgressBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetCharacter(), hero.Get());
  EXPECT_FALSE(bar->closeOnClick);
  EXPECT_FALSE(bar->closeOnSelection);
  EXPECT_FALSE(bar->GetCloseOnEscape());
  // Both windows stand 14 % of the screen's height below its top.
  const float top = 0.14f * static_cast<float>(root->GetSettings().DesignHeight());
  EXPECT_FLOAT_EQ(details->GetLeftWindow()->GetPosition().y, top);
  EXPECT_FLOAT_EQ(details->GetRightWindow()->GetPosition().y, top);
  // Every widget the screen binds is in the frame file the content builder writes.
  std::string missing;
  // GetWidgetOrCreate logs a line when it finds no widget and makes one. The lines are joined
  // rather than counted, so a failure prints which widgets are missing.
  for (const std::string& line : log->lines)
    if (line.find("GetWidgetOrCreate") != std::string::npos) missing += line + "\n";
  EXPECT_EQ(missing, "");
}

TEST_F(CharacterDetailsTest, APartyOfOneHasNoStepButtonsAndTheKeysDoNothing) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  // Null entries are dropped from the party, so three entries leave one character and there is
  // nothing to step to.
  Open({nullptr, hero.Get(), nullptr});
  ASSERT_EQ(details->GetCharacters().size(), 1u);
  EXPECT_FALSE(Attached(details->GetPrevButton()));
  EXPECT_FALSE(Attached(details->GetNextButton()));
  // Pad mode is on so that the empty labels below are due to the party of one. With three
  // characters the same mode shows the glyphs.
  Input().padMode = 1;
  for (int key : {kKeyJ, kKeyK}) {
    PressKey(key);
    Step();
    EXPECT_EQ(details->GetCurrent(), hero.Get());
  }
  Step();
  EXPECT_EQ(Label(details->GetPadPrevLabel()), "");
  EXPECT_EQ(Label(details->GetPadNextLabel()), "");
  Input().padMode = 0;
}

TEST_F(CharacterDetailsTest, ThePartyWrapsAroundAndTheBarAndDeckFollow) {
  // The floors 1, 5 and 9 differ, so the floor label alone tells which of the three is shown.
  StrongRef<DskCharacterInstanceSingle> a = MakeRunHero(1), b = MakeRunHero(5), c = MakeRunHero(9);
  ASSERT_TRUE(SampleBattle::AddDeckCard(c.Get(), "common_bonfire"));
  Open({a.Get(), b.Get(), c.Get()});
  EXPECT_TRUE(Attached(details->GetPrevButton()));
  EXPECT_EQ(details->GetNextButton()->GetEventId(), DskCharacterDetailsGUI::kNextId);
  // Right (the button) three times comes back to the first.
  const std::vector<DskCharacterInstanceBase*> expected = {b.Get(), c.Get(), a.Get()};
  // Starting at a, the steps give b, c and then a again. The bar, floor and portrait are checked
  // after each one, so a part that stays on the old character is caught at once.
  for (DskCharacterInstanceBase* next : expected) {
    Activate(DskCharacterDetailsGUI::kNextId);
    EXPECT_EQ(details->GetCurrent(), next);
    EXPECT_EQ(details->GetProgressBar()->GetCharacter(), next);
    EXPECT_EQ(Label(details->GetFloorValue()), std::to_string(next->GetCharParam(CP_FLOOR)));
    EXPECT_TRUE(details->IsPortraitSet());
  }
  // Left from the first goes to the last; J and K step as the buttons do.
  Activate(DskCharacterDetailsGUI::kPrevId);
  EXPECT_EQ(details->GetCurrent(), c.Get());
  PressKey(kKeyK);
  Step();
  EXPECT_EQ(details->GetCurrent(), a.Get());
  PressKey(kKeyJ);
  Step();
  EXPECT_EQ(details->GetCurrent(), c.Get());
  // The deck list shows the shown character's cards, not an accumulation.
  std::vector<std::string> classes;
  // The list has one row per card class, so the expected number is that of distinct class names:
  // two copies of a card make one row.
  for (DskCardInstance* card : c->GetDeckCards())
    if (card && std::find(classes.begin(), classes.end(), card->GetCardClass()->GetName()) == classes.end())
      classes.push_back(card->GetCardClass()->GetName());
  // By now c has been shown three times. Rows left over from any earlier character or visit would
  // push the count above the number of classes.
  EXPECT_EQ(CardRows(), classes.size());
  // With the pad the shoulder glyphs show beside the buttons.
  Input().padMode = 1;
  Step();
  EXPECT_EQ(Label(details->GetPadPrevLabel()), DskCharacterDetailsGUI::kPadPrevGlyph);
  EXPECT_EQ(Label(details->GetPadNextLabel()), DskCharacterDetailsGUI::kPadNextGlyph);
  Input().padMode = 0;
  Step();
  EXPECT_EQ(Label(details->GetPadNextLabel()), "");
}

TEST_F(CharacterDetailsTest, AnEndlessHeroShowsNoTormentLevelIconOrTorments) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(2);
  hero->gameVariant = GAME_VARIANT_ENDLESS;
  StrongRef<DskTormentClass> torment = Torment("endless", 4);
  // The hero does carry a torment, so the empty grid below is the effect of the endless variant
  // and not of a hero without torments.
  hero->InsertObject(new DskTormentInstance(torment.Get(), 1), DskCharacterInstanceBase::TORMENTS, 1);
  Open({hero.Get()});
  EXPECT_FALSE(Attached(details->GetChasmValue()));
  EXPECT_FALSE(Attached(details->GetTormentIcon()));
  EXPECT_TRUE(Members<DskTormentWidget>(details->GetTormentGrid()).empty());
}

TEST_F(CharacterDetailsTest, ACompanionShowsItsRarityTitleAndDescriptionAndAHeroDropsThem) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  SampleBattle::AddCompanion(hero.Get());
  auto* companion = Vyr::Cast<DskCharacterInstanceCompanion>(hero->GetCompanions().at(0));
  ASSERT_NE(companion, nullptr);
  DskCompanionClass* cls = companion->GetCompanionClass();
  // The rarity belongs to the companion's class, not to the instance, so the cases write into the
  // class. The old value is kept here and put back at the end.
  const uint8_t rarity = cls->rarity;
  struct Case {
    uint8_t rarity;
    uint32_t colour;
    const char* text;
  };
  for (const Case& c : {Case{0, 0xffe17728u, "artifact_type1"}, Case{1, 0xff8ecbccu, "artifact_type2"},
                        Case{2, 0xffffd700u, "artifact_type3"}}) {
    // The cast makes the trace print a number; a uint8_t would be streamed as a character.
    SCOPED_TRACE(int(c.rarity));
    cls->rarity = c.rarity;
    Open({companion, hero.Get()});
    ASSERT_NE(details->GetCompanionTitle(), nullptr);
    const std::string& rarityText = root->GetStringTable().GetString(c.text);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // The label must open with the rarity text and a space, and what follows is left free.
    EXPECT_EQ(details->GetCompanionTitle()->GetLabel().rfind(rarityText + " ", 0), 0u)
        << details->GetCompanionTitle()->GetLabel();
    EXPECT_EQ(details->GetCompanionTitle()->GetColor().argb, c.colour);
    ASSERT_NE(details->GetCompanionDesc(), nullptr);
    EXPECT_EQ(details->GetCompanionDesc()->GetLabel(), cls->GetDescription());
    EXPECT_EQ(Label(details->GetNameText()), cls->GetLocalizedName());
    EXPECT_FLOAT_EQ(details->GetArtifactsGrid()->GetSize().y, 400);
    // The hero takes the larger portrait and artifact column back, without the companion's texts.
    Activate(DskCharacterDetailsGUI::kNextId);
    // The title pointer has to be cleared, while the description only has to be out of the tree.
    EXPECT_EQ(details->GetCompanionTitle(), nullptr);
    EXPECT_FALSE(Attached(details->GetCompanionDesc()));
    EXPECT_FLOAT_EQ(details->GetArtifactsGrid()->GetSize().y, 540);
    // The screen leaves its old owner before the next Open replaces both.
    details->DetachFromParents();
  }
  // With the log emptied, the message found below must come from this Open. Rarity 7 lies outside
  // the handled 0 to 2, and the screen then opens without a title.
  log->Clear();
  cls->rarity = 7;
  Open({companion});
  EXPECT_EQ(details->GetCompanionTitle(), nullptr);
  EXPECT_TRUE(std::any_of(log->lines.begin(), log->lines.end(), [](const std::string& line) {
    return line.find("DskCharacterDetailsGUI::InitCompanionOverlay -> unexpected companion rarity") != std::string::npos;
  }));
  cls->rarity = rarity;
}

TEST_F(CharacterDetailsTest, OpenedFromTheUnlockPopupThereIsNoBarAndTheRightWindowBlocksAndDarkens) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  Open({hero.Get()}, false);
  EXPECT_EQ(details->GetProgressBar(), nullptr);
  EXPECT_TRUE(details->GetRightWindow()->GetBlockInput());
  EXPECT_TRUE(details->GetRightWindow()->GetFadeBackground());
  // Blocking and darkening end with the call to Hide itself, with no update in between, so the
  // screen below is usable while the window is still leaving.
  details->Hide();
  EXPECT_FALSE(details->GetRightWindow()->GetBlockInput());
  EXPECT_FALSE(details->GetRightWindow()->GetFadeBackground());
}

TEST_F(CharacterDetailsTest, BackAndEscapeAskTheOwnerAndTheScreenReportsClosed03sAfterHide) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  Open({hero.Get()});
  Activate(DskCharacterDetailsGUI::kBackId);
  EXPECT_EQ(owner->closeRequests, 1);
  PressKey(kKeyEscape);
  Step();
  EXPECT_EQ(owner->closeRequests, 2);
  details->Hide();
  EXPECT_TRUE(details->IsClosing());
  EXPECT_EQ(details->GetRightWindow()->GetState(), Vyr::GUIFrame::DISAPPEARING);
  // A window that already leaves asks nothing more.
  Activate(DskCharacterDetailsGUI::kBackId);
  EXPECT_EQ(owner->closeRequests, 2);
  // The delay runs on the time given to Update: after 0.2 s nothing is reported, and 0.2 + 0.11 =
  // 0.31 s passes the 0.3 s. The windows are then released and their getters return null.
  Step(0.2f);
  EXPECT_EQ(owner->closed, 0);
  Step(0.11f);
  EXPECT_EQ(owner->closed, 1);
  EXPECT_EQ(details->GetLeftWindow(), nullptr);
  EXPECT_EQ(details->GetRightWindow(), nullptr);
}

TEST_F(CharacterDetailsTest, TheCommonOverlayOpensThePartyHidesOnRequestAndRemovesTheClosedScreen) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  SampleBattle::AddCompanion(hero.Get());
  StrongRef<DskGameCommonGUI> common(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
  struct Opened : Vyr::Object {
    Opened() : Object("opened") {}
    int ProcessEvent(Vyr::VyrEvent* event) override {
      if (event->kind == &DskEventCharacterDetailsOpened::kKind) ++count;
      return 1;
    }
    int count = 0;
  } opened;
  common->AddObserver(&opened);
  // A companion's party is its hero's companions; the hero's is the hero and its companions.
  auto* companion = Vyr::Cast<DskCharacterInstanceBase>(hero->GetCompanions().at(0));
  EXPECT_EQ(common->DetailsParty(companion), std::vector<DskCharacterInstanceBase*>{companion});
  // The vector stands in parentheses because the comma inside its braces would otherwise split the
  // macro's arguments.
  EXPECT_EQ(common->DetailsParty(hero.Get()), (std::vector<DskCharacterInstanceBase*>{hero.Get(), companion}));

  // The StrongRef adds a reference of its own, so the screen can still be updated and asked after
  // the overlay has let go of it.
  StrongRef<DskCharacterDetailsGUI> screen(common->OpenCharacterDetails(hero.Get()));
  ASSERT_NE(screen.Get(), nullptr);
  EXPECT_EQ(opened.count, 1);
  // Opening only puts the screen in the pending overlays; this update moves it into the tree,
  // where FindObject can see it.
  common->Update(0);
  ASSERT_NE(common->FindObject(nullptr, DskCharacterDetailsGUI::StaticClass()), nullptr);
  EXPECT_EQ(screen->GetCharacters().size(), 2u);
  // Unlike the counting Owner above, the common overlay answers the request by hiding the screen.
  // The update past kCloseDelay then reports it closed, and the overlay removes it.
  screen->RequestClose();
  EXPECT_TRUE(screen->IsClosing());
  screen->Update(DskCharacterDetailsGUI::kCloseDelay + 0.01f);
  EXPECT_EQ(common->FindObject(nullptr, DskCharacterDetailsGUI::StaticClass()), nullptr);
  // The bottom bar's request for a hero's details opens them the same way.
  DskEventOpenCharacterDetails request(hero.Get());
  EXPECT_EQ(common->ProcessEvent(&request), 0);
  EXPECT_EQ(opened.count, 2);
  // No update has run since the request, so the new screen is still pending.
  EXPECT_EQ(common->GetPendingOverlayCount(), 1u);
  // The observer is a local declared after common and so is destroyed before it; it must be
  // unregistered while it still exists.
  common->RemoveObserver(&opened);
  common->RemoveAllGroups(true);
}

}  // namespace
}  // namespace ProgressBarTest
