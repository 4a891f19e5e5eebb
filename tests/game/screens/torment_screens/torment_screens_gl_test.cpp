// The torment selection window and the endless modifier selection drawn for real on the OpenGL
// device (SDL's offscreen driver) from the built content at both screen sizes, held against goldens
// so that a wrong, missing or moved name, cost, point count or modifier text shows. With VYR_TEST_TMP
// set the frames are written out as PNG files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/random_engine.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/endless_manager.h"
#include "game/rules/run/endless_modifier_class.h"
#include "game/rules/run/endless_modifier_instance.h"
#include "game/rules/coop_net/endless_draft_controller.h"
#include "game/screens/torment_screens/endless_draft_screens.h"
#include "game/screens/torment_screens/endless_modifier_select_gui.h"
#include "game/screens/torment_screens/torment_modifiers_frame.h"
#include "game/screens/torment_screens/torment_modifiers_gui.h"
#include "game/screens/torment_screens/torment_selection_window.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_manager.h"
#include "launcher/gui/widget_list.h"
#include "tests/game/rules/battle/sample_battle.h"
#include "tests/game/screens/common/game_content_gl.h"
#include "tools/content_builder/dsk_torment_content.h"

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer's tracer faults at this binary's exit while the OpenGL driver's threads end; the same
// screens' objects are leak-checked by their recording-device tests.
extern "C" int __lsan_is_turned_off() { return 1; }
#endif

namespace {

using Vyr::StrongRef;

template <uint32_t W, uint32_t H>
class TormentScreensGl : public GameContentGl::Frame<W, H> {
  using Base = GameContentGl::Frame<W, H>;

 public:
  const char* ScratchArea() const override { return "torment_screens_gl"; }
  void SetUp() override {
    Base::SetUp();
    if (this->HasFatalFailure()) return;
    std::string error;
    ASSERT_TRUE(this->content_.LoadRunContent(error)) << error;
    ASSERT_NE(DskTormentManager::Instance(), nullptr);
    ASSERT_NE(DskEndlessManager::Instance(), nullptr);
    this->log->Clear();
  }
  // Every text widget below `widget` that shows a string id finds it in the English tables.
  void TextsExist(Vyr::Object* widget) {
    std::vector<Vyr::Object*> children;
    widget->EnumObjects(Vyr::VYR_GROUP_MULTIPLE, children);
    for (Vyr::Object* child : children) {
      auto* text = Vyr::Cast<Vyr::GUITextWidget>(child);
      if (text && text->GetUseTable() && !text->GetLabel().empty()) {
        EXPECT_TRUE(this->root->GetStringTable().HasString(text->GetLabel())) << text->GetLabel();
      }
      TextsExist(child);
    }
  }
};

using TormentScreensGl1080 = TormentScreensGl<1920, 1080>;
using TormentScreensGl720 = TormentScreensGl<1280, 720>;

// Every sample torment unlocked and five levels won; two of them chosen when the window opens.
template <class Test>
void ShowTormentWindow(Test& t) {
  DskDuskvaneData& data = DuskvaneGame::Instance()->GetDuskvaneData();
  data.unlockData.maxWonTorment = 5;
  std::vector<DskTormentClass*> regular;
  for (DskTormentClass* cls : DskTormentManager::Instance()->Regular().Members()) {
    data.unlockData.unlockedTorments.push_back(cls->GetName());
    regular.push_back(cls);
  }
  ASSERT_GE(regular.size(), 3u);
  const std::vector<DskTormentClass*> chosen = {regular[0], regular[2]};
  StrongRef<DskTormentModifiersGUI> screen(new DskTormentModifiersGUI(chosen));
  DskTormentModifiersFrame* window = screen->GetWindow();
  ASSERT_NE(window, nullptr);
  for (int i = 0; i < 45; ++i) screen->UpdateWidget(1.0f / 30, {0, 0, 0});
  ASSERT_EQ(window->GetState(), Vyr::GUIFrame::OPEN);
  EXPECT_EQ(window->GetItemCount(), static_cast<int32_t>(regular.size()));
  EXPECT_EQ(window->GetPoints(), regular[0]->tormentPoints + regular[2]->tormentPoints);
  EXPECT_EQ(window->GetLevelLabel()->GetLabel(), std::to_string(window->GetPoints()));
  EXPECT_EQ(window->GetPointsLeftLabel()->GetLabel(),
            std::to_string(DskTormentManager::GetPointsCap() - window->GetPoints()));
  const Vyr::RgbaImage image = t.ShootDrawn("torment_window", [&screen] { screen->RenderWidget(0, {}, 0); });
  t.ExpectGolden(image, "torment_window");
  t.Inside(window);
  t.TextsExist(screen.Get());
  EXPECT_EQ(t.Problems(), std::vector<std::string>{});
}

// The draft of a floor as the hero's screen shows it: every card is of the class expected there or skip,
// which comes last.
template <class Test>
void ShowEndlessSelection(Test& t, int32_t floor, const char* expected, const char* shot) {
  DskEndlessModifierClass* drafted = DskEndlessManager::Instance()->FindByName(expected);
  ASSERT_NE(drafted, nullptr);
  StrongRef<DskCharacterInstanceSingle> hero = SampleBattle::MakeHero(floor);
  Vyr::VisualRandomEngine().seed(20261229u);
  StrongRef<DskEndlessDraftController> draft(new DskEndlessDraftController("draft"));
  draft->SetHero(hero.Get());
  ASSERT_TRUE(DskEndlessDraftController::IsDraftFloor(hero.Get()));
  StrongRef<DskEndlessModifierSelectGUI> screen = DskEndlessDraftScreens::OpenSelection(*draft, hero.Get());
  ASSERT_NE(screen.Get(), nullptr);
  ASSERT_GE(screen->GetCards().size(), 2u);
  for (const auto& card : screen->GetCards()) {
    DskEndlessModifierInstance* modifier = card->GetModifier();
    ASSERT_NE(modifier, nullptr);
    EXPECT_TRUE(modifier->IsSkip() || modifier->GetModifierClass() == drafted);
  }
  EXPECT_TRUE(screen->GetCards().back()->GetModifier()->IsSkip());
  for (int i = 0; i < 45; ++i) screen->UpdateWidget(1.0f / 30, {0, 0, 0});
  const Vyr::RgbaImage image = t.ShootDrawn(shot, [&screen] { screen->RenderWidget(0, {}, 0); });
  t.ExpectGolden(image, shot);
  for (const auto& card : screen->GetCards()) {
    t.Inside(card.Get());
    EXPECT_GT(t.Drawn(image, card.Get()), 400) << "a card is drawn";
  }
  t.TextsExist(screen.Get());
  EXPECT_EQ(t.Problems(), std::vector<std::string>{});
}

// The floor where the sample's exclusive modifier begins offers it alone; the next draft floor offers
// the drafted one.
template <class Test>
void ShowEndlessSelections(Test& t) {
  DskEndlessModifierClass* exclusive = DskEndlessManager::Instance()->FindByName(Vyr::Content::kSampleEndlessLimitBlock);
  ASSERT_NE(exclusive, nullptr);
  {
    SCOPED_TRACE("the exclusive modifier's first floor");
    ShowEndlessSelection(t, exclusive->minimumFloor, Vyr::Content::kSampleEndlessLimitBlock, "endless_selection");
  }
  {
    SCOPED_TRACE("the next draft floor");
    ShowEndlessSelection(t, exclusive->minimumFloor + 2, Vyr::Content::kSampleEndlessOutOfStock,
                         "endless_selection_drafted");
  }
}

TEST_F(TormentScreensGl1080, TheTormentWindowWithTwoTormentsChosen) { ShowTormentWindow(*this); }
TEST_F(TormentScreensGl720, TheTormentWindowWithTwoTormentsChosen) { ShowTormentWindow(*this); }
TEST_F(TormentScreensGl1080, TheEndlessSelectionsOfTheExclusiveAndTheDraftedModifier) { ShowEndlessSelections(*this); }
TEST_F(TormentScreensGl720, TheEndlessSelectionsOfTheExclusiveAndTheDraftedModifier) { ShowEndlessSelections(*this); }

}  // namespace
