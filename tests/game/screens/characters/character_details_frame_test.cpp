// The details panels of the character select screens on the recording device: what they show of a
// hero, of none, of an endless hero and of its past companions, and what their buttons ask for.
#include "game/screens/characters/character_details_base_frame.h"
#include "game/screens/characters/character_details_frame.h"
#include "game/screens/characters/character_details_multi_frame.h"
#include "game/screens/characters/character_details_single_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/common/companion_retire_frame.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/companion_class.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/common/companion_select_screen_widget.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_instance.h"
#include "game/rules/run/torment_manager.h"
#include "tests/game/screens/characters/character_select_fixture.h"

namespace {

using CharacterSelectTest::Fixture;
using CharacterSelectTest::Recorder;
using Vyr::StrongRef;

// Each test gets a fresh single-player panel as the child of a Recorder instead of a real select
// screen. Tests hand heroes straight to the panel and read its widgets back; whatever event the
// panel passes up lands in the Recorder's list.
class CharacterDetailsFrameTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so without this check
    // the panel would be built on a half-made world.
    if (HasFatalFailure()) return;
    frame = new DskCharacterDetailsSingleFrame("Character Details");
    parent = new Recorder();
    // Group 0 is the Recorder's one group and it holds references, so the panel is kept alive by
    // both `parent` and `frame`.
    parent->InsertObject(frame.Get(), 0);
  }
  void TearDown() override {
    // `parent` is null when SetUp stopped early. The panel's references go before the base
    // TearDown, which destroys the fonts, textures and device that widgets are drawn with.
    if (parent) parent->RemoveAllGroups(true);
    frame.Reset();
    parent.Reset();
    companionClasses.clear();
    Fixture::TearDown();
  }
  // Makes a companion at full health, so an hp of 14 reads "14/14" on its slot. The class is also
  // stored in companionClasses, which keeps it alive until TearDown after the local reference is
  // gone.
  StrongRef<DskCharacterInstanceCompanion> Companion(const std::string& name, int32_t hp) {
    StrongRef<DskCompanionClass> cls(new DskCompanionClass(name));
    companionClasses.push_back(cls);
    StrongRef<DskCharacterInstanceCompanion> companion(new DskCharacterInstanceCompanion(name));
    companion->SetCompanionClass(cls.Get());
    companion->SetCharParam(CP_MAX_HP, hp);
    companion->SetCharParam(CP_CURRENT_HP, hp);
    return companion;
  }
  // The companions each slot shows, null for a locked slot.
  std::vector<DskCharacterInstanceBase*> Shown() {
    return {frame->GetCompanion(0)->GetCompanion(), frame->GetCompanion(1)->GetCompanion()};
  }
  std::vector<std::string> GridNames(Vyr::Object* grid) {
    std::vector<Vyr::Object*> items;
    grid->EnumObjects(Vyr::GUIWidget::WIDGETS, items);
    std::vector<std::string> names;
    for (Vyr::Object* item : items) {
      if (auto* torment = Vyr::Cast<DskTormentWidget>(item)) names.push_back(torment->GetName());
      if (auto* artifact = Vyr::Cast<DskArtifactWidget>(item)) names.push_back(artifact->GetArtifactName());
    }
    return names;
  }

  StrongRef<DskCharacterDetailsSingleFrame> frame;
  StrongRef<Recorder> parent;
  std::vector<StrongRef<DskCompanionClass>> companionClasses;
};

TEST_F(CharacterDetailsFrameTest, BothPanelsAreBuiltFromTheirFilesWithoutPlaceholders) {
  StrongRef<DskCharacterDetailsMultiFrame> coop(new DskCharacterDetailsMultiFrame("Character Details"));
  // The base SetUp clears the log as its last step and both panels are built after that, so these
  // two checks cover the loading of both.
  EXPECT_FALSE(log->Contains("not found, creating")) << log->lines.size();
  EXPECT_FALSE(log->Contains("lacks the panel's texts"));
  // The casts give the list one element type; the checks then run on the base class that both
  // panels share.
  for (DskCharacterDetailsBaseFrame* panel : {static_cast<DskCharacterDetailsBaseFrame*>(frame.Get()),
                                             static_cast<DskCharacterDetailsBaseFrame*>(coop.Get())}) {
    EXPECT_EQ(panel->GetName(), "Character Details");
    EXPECT_FALSE(panel->GetBlockInput());
    EXPECT_EQ(panel->GetCardsButton()->GetEventId(), DskCharacterDetailsBaseFrame::CARDS);
    EXPECT_EQ(panel->GetRetireButton()->GetEventId(), DskCharacterDetailsBaseFrame::RETIRE);
  }
  EXPECT_NE(coop->GetAvatar(), nullptr);
  ASSERT_NE(frame->GetAvatar(), nullptr);
  EXPECT_EQ(frame->GetCompanion(0)->GetPosition().x, DskCharacterDetailsSingleFrame::kCompanion1X);
  EXPECT_EQ(frame->GetCompanion(1)->GetPosition().x, DskCharacterDetailsSingleFrame::kCompanion2X);
  EXPECT_EQ(frame->GetCompanion(1)->GetPosition().y, DskCharacterDetailsSingleFrame::kCompanionY);
}

TEST_F(CharacterDetailsFrameTest, AHeroShowsItsStatsVisibleArtifactsAndRunThenBattleTorments) {
  // The floor is reached through a run event that adds the difference to the current floor, while
  // the values below are set directly.
  auto hero = Hero(4);
  hero->SetCharParam(CP_MAX_HP, 12);
  hero->SetCharParam(CP_CURRENT_HP, 7);
  hero->SetCharParam(CP_GEMSTONES, 35);
  auto* pain = new DskTormentClass("pain");
  pain->tormentPoints = 3;
  auto* fog = new DskTormentClass("fog");
  torments->InsertObject(pain, DskTormentManager::REGULAR, 1);
  torments->InsertObject(fog, DskTormentManager::REGULAR, 1);
  // The two torments arrive in different forms: pain as the class itself in the default group, fog
  // wrapped in an instance in BATTLE_TORMENTS. The grid has to bring both down to a class, with
  // the run's torment first.
  hero->InsertObject(pain, Vyr::VYR_GROUP_DEFAULT, DskCharacterInstanceBase::kRunChange);
  StrongRef<DskTormentInstance> battle(new DskTormentInstance(fog, 40));
  hero->InsertObject(battle.Get(), DskCharacterInstanceBase::BATTLE_TORMENTS);
  // Each of the last three entries fails one condition: "hidden" is not visible, "spent" is used
  // and "lost" is lost. Just "lamp" passes both the visibility and the state test, hence the
  // single widget expected below.
  struct Kept {
    const char* name;
    bool visible;
    uint8_t state;
  } kept[] = {{"lamp", true, DskArtifactInstance::STATE_ACTIVE},
              {"hidden", false, DskArtifactInstance::STATE_ACTIVE},
              {"spent", true, DskArtifactInstance::STATE_USED},
              {"lost", true, DskArtifactInstance::STATE_LOST}};
  // Counts up from 100, so the four artifacts have distinct ids 100 to 103.
  int16_t id = 100;
  for (const Kept& k : kept) {
    DskArtifactClass* cls = Artifact(k.name);
    cls->isVisible = k.visible;
    StrongRef<DskArtifactInstance> artifact(new DskArtifactInstance(cls, id++));
    artifact->SetState(k.state);
    hero->InsertObject(artifact.Get(), DskCharacterInstanceBase::ARTIFACTS);
  }
  frame->SetHasCharacter(true);
  frame->SetCharacter(hero.Get());
  EXPECT_EQ(frame->GetHpValue()->GetLabel(), "7/12");
  EXPECT_EQ(frame->GetResourceValue()->GetLabel(), "35");
  EXPECT_EQ(frame->GetFloorValue()->GetLabel(), "4");
  EXPECT_EQ(frame->GetTormentValue()->GetLabel(), "3") << "the run torments' points";
  EXPECT_EQ(frame->GetLabel(), "KNIGHT");
  // The label already holds the finished text "KNIGHT", so the string table must be off; the panel
  // without a hero holds a key instead and turns it on.
  EXPECT_FALSE(frame->GetUseTable());
  std::vector<Vyr::Object*> icons;
  frame->GetTormentGrid()->EnumObjects(DskTormentGrid::ITEMS, icons);
  // Fatal on purpose, because the next lines index both entries.
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(Vyr::Cast<DskTormentWidget>(icons[0])->GetTormentClass(), pain);
  EXPECT_EQ(Vyr::Cast<DskTormentWidget>(icons[1])->GetTormentClass(), fog);
  EXPECT_EQ(frame->GetArtifactGrid()->ArtifactWidgets().size(), 1u) << "only the visible artifact still held";
  EXPECT_TRUE(frame->GetCardsButton()->IsEnabled());

  // Shown again, nothing doubles; null changes nothing.
  frame->SetCharacter(hero.Get());
  frame->SetCharacter(nullptr);
  // Emptied first so that the size below counts the second enumeration alone.
  icons.clear();
  frame->GetTormentGrid()->EnumObjects(DskTormentGrid::ITEMS, icons);
  EXPECT_EQ(icons.size(), 2u);
  EXPECT_EQ(frame->GetArtifactGrid()->ArtifactWidgets().size(), 1u);
  EXPECT_EQ(frame->GetHpValue()->GetLabel(), "7/12");
}

TEST_F(CharacterDetailsFrameTest, AnEndlessHeroShowsNoTormentValueOrIcon) {
  auto hero = Hero();
  // Set before SetCharacter, because the panel is checked right after that call with nothing
  // refreshing it in between.
  hero->gameVariant = GAME_VARIANT_ENDLESS;
  frame->SetCharacter(hero.Get());
  // A parent count of zero means the widget was taken out of the panel, not merely blanked; the
  // getter still reaches it.
  EXPECT_EQ(frame->GetTormentValue()->GetParentCount(), 0u);
  EXPECT_EQ(frame->GetTormentIcon()->GetParentCount(), 0u);
}

TEST_F(CharacterDetailsFrameTest, WithoutAHeroThePanelShowsDashesAndOffButtons) {
  auto hero = Hero();
  // A hero is shown first, so the dashes, the empty portrait and the empty slots must replace real
  // content. Clearing takes SetHasCharacter(false), as SetCharacter(nullptr) leaves the last hero
  // standing.
  frame->SetCharacter(hero.Get());
  frame->SetHasCharacter(false);
  for (Vyr::GUITextWidget* text :
       {frame->GetHpValue(), frame->GetResourceValue(), frame->GetFloorValue(), frame->GetTormentValue()})
    EXPECT_EQ(text->GetLabel(), "-") << text->GetName();
  // This is a string table key, not the shown text, which is why GetUseTable must be true here.
  EXPECT_EQ(frame->GetLabel(), "no_character_details_label");
  EXPECT_TRUE(frame->GetUseTable());
  EXPECT_FALSE(frame->GetCardsButton()->IsEnabled());
  EXPECT_FALSE(frame->GetRetireButton()->IsEnabled());
  EXPECT_EQ(frame->GetAvatar()->GetSpriteId(), 0);
  EXPECT_EQ(Shown(), (std::vector<DskCharacterInstanceBase*>{nullptr, nullptr}));
  // The flag alone turns the buttons back on, without another SetCharacter.
  frame->SetHasCharacter(true);
  EXPECT_TRUE(frame->GetCardsButton()->IsEnabled());
  EXPECT_TRUE(frame->GetRetireButton()->IsEnabled());
}

TEST_F(CharacterDetailsFrameTest, ThePortraitIsTheLooksAvatar) {
  auto hero = Hero();
  // Hero() has already given the hero this look, so changing the look afterwards still reaches the
  // portrait when the hero is shown.
  knightDefault->defaultAvatar = 5;
  frame->SetCharacter(hero.Get());
  EXPECT_EQ(frame->GetAvatar()->GetSpriteId(), 5);
  // A null look gives sprite 0, the same as the panel without a hero.
  frame->SetAvatar(nullptr);
  EXPECT_EQ(frame->GetAvatar()->GetSpriteId(), 0);
}

// All cases run on one panel, so each starts with the slots the previous one filled. After squire
// and hound, the hero with owl, squire and hound must show owl and squire; a shorter list must
// leave null in the slots it does not reach.
TEST_F(CharacterDetailsFrameTest, TheCompanionSlotsShowTheFirstTwoPastCompanions) {
  auto a = Companion("squire", 9), b = Companion("hound", 14), c = Companion("owl", 5);
  struct Case {
    std::vector<DskCharacterInstanceCompanion*> past;
    std::vector<DskCharacterInstanceBase*> shown;
  } cases[] = {
      {{a.Get(), b.Get()}, {a.Get(), b.Get()}},
      // More than two: the first two of this hero, not what the previous hero left in the slots.
      {{c.Get(), a.Get(), b.Get()}, {c.Get(), a.Get()}},
      {{b.Get()}, {b.Get(), nullptr}},
      {{}, {nullptr, nullptr}},
  };
  // Keeps the heroes alive past the loop, since the first one is shown again at the end.
  std::vector<StrongRef<DskCharacterInstanceSingle>> heroes;
  for (const Case& test : cases) {
    // The sizes 2, 3, 1 and 0 differ, so the trace tells which case failed.
    SCOPED_TRACE(test.past.size());
    auto hero = heroes.emplace_back(Hero());
    for (DskCharacterInstanceCompanion* companion : test.past)
      hero->InsertObject(companion, DskCharacterInstanceBase::PAST_COMPANIONS, 1);
    frame->SetCharacter(hero.Get());
    EXPECT_EQ(Shown(), test.shown);
  }
  // A shown companion's name and health; a locked slot shows the locked layout.
  heroes[0]->RemoveObject(a.Get(), DskCharacterInstanceBase::PAST_COMPANIONS);
  // The first hero had squire and hound. With squire removed, hound moves up to slot 0 with its 14
  // health and slot 1 becomes locked.
  frame->SetCharacter(heroes[0].Get());
  DskCompanionSelectScreenWidget* slot = frame->GetCompanion(0);
  EXPECT_EQ(slot->GetHpLabel()->GetLabel(), "14/14");
  EXPECT_EQ(slot->GetContent()->GetName(), "Companion Present");
  EXPECT_EQ(frame->GetCompanion(1)->GetContent()->GetName(), "Companion Locked");
}

TEST_F(CharacterDetailsFrameTest, TheButtonsAskTheScreenAndTheAvatarsNeedTheOverlay) {
  struct Case {
    int32_t id;
    // Event kinds are told apart by the address of their kind object, so the Recorder compares
    // pointers.
    const void* kind;
  } cases[] = {{DskCharacterDetailsBaseFrame::CARDS, &DskShowCharacterDetailsEvent},
               {DskCharacterDetailsBaseFrame::RETIRE, &DskRetireCharacterRequestedEvent}};
  for (const Case& c : cases) {
    // The activation is handed directly to the panel with the button's id and a null sender, so no
    // mouse input or drawing is involved.
    Vyr::Event click(&Vyr::GUIEventActivated, c.id, nullptr);
    EXPECT_EQ(frame->ProcessEvent(&click), 0);
    EXPECT_EQ(parent->Count(c.kind), 1u) << c.id;
  }
  Vyr::Event avatars(&Vyr::GUIEventActivated, DskCharacterDetailsBaseFrame::AVATAR, nullptr);
  EXPECT_EQ(frame->ProcessEvent(&avatars), 0);
  EXPECT_TRUE(log->Contains("DskCharacterDetailsBaseFrame -> couldn't find common gui"));
  // The two events are those from the loop above; the avatar click added none, having ended at the
  // logged message.
  EXPECT_EQ(parent->events.size(), 2u);
}

}  // namespace
