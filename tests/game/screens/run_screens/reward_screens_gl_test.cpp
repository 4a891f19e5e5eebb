// The reward screen's summary, its card and companion choices and the character details screen with
// its run bar drawn for real on the OpenGL device (SDL's offscreen driver) from the built content at
// both screen sizes: they draw inside the screen where they stand. With VYR_TEST_TMP set the frames
// are written out as PNG files for a reader to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "engine/gui/tooltip_system.h"
#include "game/screens/common/card_list.h"
#include "game/screens/common/card_upgrade_frame.h"
#include "game/screens/run_screens/battle_ended_frame.h"
#include "game/screens/run_screens/card_reward_widget.h"
#include "game/screens/run_screens/companion_reward_widget.h"
#include "game/screens/run_screens/reward_gui.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/companion_class.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/run_screens/reward_layout.h"
#include "launcher/gui/gui_utils.h"
#include "engine/storage/input_state.h"
#include "engine/storage/random_engine.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/common/character_details_gui.h"
#include "game/screens/common/progress_bar_frame.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "game/screens/common/game_common_gui.h"
#include "launcher/gui/widget_list.h"
#include "tests/game/rules/battle/sample_battle.h"
#include "tests/game/screens/common/game_content_gl.h"

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer's tracer faults at this binary's exit while the OpenGL driver's threads end; the same
// screens' objects are leak-checked by their recording-device tests.
extern "C" int __lsan_is_turned_off() { return 1; }
#endif

namespace {

using Vyr::StrongRef;

template <uint32_t W, uint32_t H>
class RewardScreensGl : public GameContentGl::Frame<W, H> {
 public:
  const char* ScratchArea() const override { return "reward_screens_gl"; }
  // Frames past their fade-in, offers grown in.
  static void Settle(Vyr::AppObject* screen) {
    for (int i = 0; i < 40; ++i) screen->Update(1.0f / 30);
  }
  static void OpenFrame(Vyr::GUIWidget* widget) {
    if (auto* frame = Vyr::Cast<Vyr::GUIFrame>(widget)) {
      frame->SetState(Vyr::GUIFrame::OPEN);
      frame->SetProgress(1);
    }
  }
  template <class T>
  static T* Control(DskRewardGUI* screen) {
    for (Vyr::GUIWidget* widget : screen->Controls().Members())
      if (auto* cast = Vyr::Cast<T>(widget)) return cast;
    return nullptr;
  }
};

using RewardScreensGl1080 = RewardScreensGl<1920, 1080>;
using RewardScreensGl720 = RewardScreensGl<1280, 720>;

// The summary, then the card offer and the companion offer of one visit on floor 1.
template <class Test>
void ShowRewards(Test& t) {
  StrongRef<DskCharacterInstanceSingle> hero = SampleBattle::MakeHero(1);
  // The screen draws its offers' seed from the shared engine and their glows from the visual one:
  // seeded once the hero is made (making it draws from the shared engine a varying number of times),
  // the offer shots can be held against their goldens.
  Vyr::SharedRandomEngine().seed(20261229u);
  Vyr::VisualRandomEngine().seed(20261229u);
  StrongRef<DskRewardGUI> screen(new DskRewardGUI(0, GAME_VARIANT_STANDARD));
  screen->Open(hero.Get());
  DskBattleEndedFrame* summary = screen->GetSummaryFrame();
  ASSERT_NE(summary, nullptr);
  t.OpenFrame(summary);
  t.Settle(screen.Get());
  Vyr::RgbaImage image = t.ShootScreen(screen.Get(), "rewards_summary");
  t.ExpectGolden(image, "rewards_summary");
  t.Inside(summary);
  ASSERT_FALSE(summary->GetRowButtons().empty());
  for (const auto& row : summary->GetRowButtons()) EXPECT_GT(t.Drawn(image, row.Get()), 40) << "a row is drawn";
  EXPECT_GT(t.Drawn(image, summary->GetSkipButton()), 40);

  bool companion = false;
  for (const DskRewardOption& reward : screen->GetRewards()) companion |= reward.kind == RewardCompanionChoice;
  for (uint8_t kind : {uint8_t(RewardCardChoice), uint8_t(RewardCompanionChoice)}) {
    if (kind == RewardCompanionChoice && !companion) continue;
    SCOPED_TRACE(int(kind));
    size_t index = 0;
    while (screen->GetRewards()[index].kind != kind) ++index;
    screen->TakeReward(static_cast<int32_t>(index), screen->GetSummaryFrame());
    DskRewardLayout* window = t.template Control<DskRewardLayout>(screen.Get());
    ASSERT_NE(window, nullptr);
    t.Settle(screen.Get());
    const char* shot = kind == RewardCardChoice ? "rewards_card_choice" : "rewards_companion_choice";
    image = t.ShootScreen(screen.Get(), shot);
    t.ExpectGolden(image, shot);
    ASSERT_FALSE(window->GetChoiceWidgets().empty());
    for (const auto& offer : window->GetChoiceWidgets()) {
      t.Inside(offer.Get());
      EXPECT_GT(t.Drawn(image, offer.Get()), 400) << "an offer is drawn";
    }
    EXPECT_GT(t.Drawn(image, window->GetTitle()), 20) << "the title is drawn";
    // A companion offer shows its look's avatar and its rarity and class in the rarity's colour.
    if (kind == RewardCompanionChoice)
      for (const auto& widget : window->GetChoiceWidgets()) {
        auto* offer = Vyr::Cast<DskCompanionRewardWidget>(widget.Get());
        ASSERT_NE(offer, nullptr);
        DskCharacterLook* look = offer->GetCompanionClass()->GetCharacterLook();
        ASSERT_NE(look, nullptr);
        auto* avatar = Vyr::Cast<Vyr::GUISpriteWidget>(GUIUtils::FindByPath(offer, "layout/avatar_btn/image"));
        ASSERT_NE(avatar, nullptr) << "the layout holds the avatar";
        EXPECT_EQ(avatar->GetTexture(), look->GetAvatarTexture());
        EXPECT_EQ(avatar->GetSpriteId(), look->defaultAvatar);
        auto* portrait = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(offer, "layout/avatar_btn"));
        ASSERT_NE(portrait, nullptr);
        EXPECT_GT(t.Drawn(image, portrait), 400) << "the avatar is drawn";
        auto* classLine = Vyr::Cast<Vyr::GUITextWidget>(GUIUtils::FindByPath(offer, "layout/class_name"));
        ASSERT_NE(classLine, nullptr) << "the layout holds the class line";
        const DskGUIHelpers::CompanionClassLabel label = DskGUIHelpers::GetCompanionClassLabel(offer->GetCompanionClass());
        EXPECT_EQ(classLine->GetLabel(), label.text);
        EXPECT_EQ(classLine->GetColor().argb, label.colour);
        EXPECT_GT(t.Drawn(image, classLine), 20) << "the class line is drawn";
        t.FigureInside(offer->GetHierarchy(), offer);
      }
    window->CloseWithoutChoice();
    screen->Update(0.01f);
    ASSERT_NE(screen->GetSummaryFrame(), nullptr);
    t.OpenFrame(screen->GetSummaryFrame());
  }
}

// Taken rows keep their icon and text, also while the frame comes in: it is then drawn through a
// moved transform into its picture, and each row's button cuts its children at its own rectangle.
template <class Test>
void ShowTakenRows(Test& t) {
  StrongRef<DskCharacterInstanceSingle> hero = SampleBattle::MakeHero(1);
  StrongRef<DskRewardGUI> screen(new DskRewardGUI(0, GAME_VARIANT_STANDARD));
  screen->Open(hero.Get());
  std::vector<DskRewardOption> taken(screen->GetRewards());
  for (DskRewardOption& reward : taken) reward.taken = 1;
  DskBattleEndedFrame* summary = screen->GetSummaryFrame();
  ASSERT_NE(summary, nullptr);
  summary->SetRewards(taken);
  for (const int32_t state : {Vyr::GUIFrame::OPEN, Vyr::GUIFrame::APPEARING}) {
    SCOPED_TRACE(state);
    summary->SetState(state);
    summary->SetProgress(state == Vyr::GUIFrame::OPEN ? 1.0f : 0.999f);
    const Vyr::RgbaImage image =
        t.ShootScreen(screen.Get(), state == Vyr::GUIFrame::OPEN ? "rewards_taken" : "rewards_taken_appearing");
    ASSERT_FALSE(summary->GetRowButtons().empty());
    for (const auto& button : summary->GetRowButtons()) {
      ASSERT_FALSE(button->IsEnabled());
      // The icon and the text lie left of the row's middle; the box alone is one flat colour there.
      const Vyr::Point3D<float> at = button->GetAbsolutePosition();
      const Vyr::GUIRect inner{at.x + 20, at.y + 12, at.x + 300, at.y + button->GetSize().y - 12};
      int marks = 0;
      const float s = static_cast<float>(image.width) / 1920.0f;
      const uint32_t box = image.Pixel(static_cast<uint32_t>((at.x + 460) * s), static_cast<uint32_t>((at.y + 36) * s));
      for (float y = inner.top; y < inner.bottom; y += 1.5f)
        for (float x = inner.left; x < inner.right; x += 1.5f)
          if (RenderTest::ChannelDifference(image.Pixel(static_cast<uint32_t>(x * s), static_cast<uint32_t>(y * s)),
                                            box) > 60)
            ++marks;
      EXPECT_GT(marks, 40) << "the taken row shows its icon and text";
    }
  }
}

// The details of the hero and its companion, with the run bar between the windows.
template <class Test>
void ShowDetails(Test& t) {
  StrongRef<DskCharacterInstanceSingle> hero = SampleBattle::MakeHero(3);
  hero->SetUsername("Maren");
  SampleBattle::AddCompanion(hero.Get());
  std::vector<DskCharacterInstanceBase*> party = {hero.Get()};
  for (Vyr::Object* member : hero->GetCompanions()) party.push_back(Vyr::Cast<DskCharacterInstanceBase>(member));
  StrongRef<DskCharacterDetailsGUI> details(new DskCharacterDetailsGUI(party, true));
  for (Vyr::GUIWidget* window :
       {static_cast<Vyr::GUIWidget*>(details->GetLeftWindow()), static_cast<Vyr::GUIWidget*>(details->GetRightWindow()),
        static_cast<Vyr::GUIWidget*>(details->GetProgressBar())})
    t.OpenFrame(window);
  for (const char* shot : {"character_details", "character_details_companion"}) {
    SCOPED_TRACE(shot);
    t.Settle(details.Get());
    const Vyr::RgbaImage image = t.ShootScreen(details.Get(), shot);
    t.ExpectGolden(image, shot);
    t.Inside(details->GetLeftWindow());
    t.Inside(details->GetProgressBar());
    EXPECT_GT(t.Drawn(image, details->GetLeftWindow()), 2000);
    EXPECT_GT(t.Drawn(image, details->GetProgressBar()), 800);
    EXPECT_GT(t.Drawn(image, details->GetNameText()), 20) << "the name is drawn";
    EXPECT_GT(t.Drawn(image, details->GetCardList()), 300) << "the deck is drawn";
    // The deck list lies on the screen, clear of the bar.
    t.Inside(details->GetCardList());
    const float barRight = details->GetProgressBar()->GetAbsolutePosition().x + details->GetProgressBar()->GetSize().x;
    EXPECT_GE(details->GetCardList()->GetAbsolutePosition().x, barRight);
    details->SwitchCharacter(true);
  }
}

// Over a battle the details stand on the board and its hand: drawn over a loud stand-in for them,
// both windows cover it, the class icon lies inside the left window's paper and the title between
// that window's rules names the class. The hero has no user name, as a single-player hero has none.
template <class Test>
void DetailsCoverTheScreenBelow(Test& t) {
  constexpr uint32_t kBoard = 0xFFFF00FFu;
  StrongRef<DskCharacterInstanceSingle> hero = SampleBattle::MakeHero(2);
  StrongRef<DskCharacterDetailsGUI> details(new DskCharacterDetailsGUI({hero.Get()}, true));
  for (Vyr::GUIWidget* window :
       {static_cast<Vyr::GUIWidget*>(details->GetLeftWindow()), static_cast<Vyr::GUIWidget*>(details->GetRightWindow()),
        static_cast<Vyr::GUIWidget*>(details->GetProgressBar())})
    t.OpenFrame(window);
  t.Settle(details.Get());
  const Vyr::RgbaImage image = t.ShootScreen(details.Get(), "character_details_over_board", kBoard);
  const float s = 1080.0f / static_cast<float>(image.height);
  // Every second pixel of a rectangle is read: the count of them all.
  const auto samples = [s](const Vyr::GUIRect& r) {
    return static_cast<int>(((r.right - r.left) / s + 1) / 2) * static_cast<int>(((r.bottom - r.top) / s + 1) / 2);
  };
  const auto rectOf = [](Vyr::GUIWidget* widget) {
    const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
    const Vyr::Point2D<float> size = widget->GetSize();
    return Vyr::GUIRect{at.x, at.y, at.x + size.x, at.y + size.y};
  };

  // The deck window draws only its children: its sheet is the background, under the whole list.
  Vyr::GUIFrame* right = details->GetRightWindow();
  auto* sheet = Vyr::Cast<DskPaperWidget>(right->FindObject("Background", nullptr, Vyr::VYR_GROUP_MULTIPLE));
  EXPECT_NE(sheet, nullptr) << "the deck window has its background";
  // Without one, the window's whole width left of its origin is what must be covered.
  const Vyr::GUIRect back = sheet ? rectOf(sheet)
                                  : Vyr::GUIRect{right->GetAbsolutePosition().x + right->GetSize().x,
                                                 right->GetAbsolutePosition().y, right->GetAbsolutePosition().x,
                                                 right->GetAbsolutePosition().y + right->GetSize().y};
  const Vyr::GUIRect list = rectOf(details->GetCardList()->GetList());
  EXPECT_LE(back.left, list.left);
  EXPECT_GE(back.right, list.right);
  EXPECT_LE(back.top, list.top);
  EXPECT_GE(back.bottom, std::min(list.bottom, 1080.0f)) << "a long deck's last rows stand on the sheet";
  for (const Vyr::GUIRect& covered : {back, rectOf(details->GetLeftWindow())}) {
    const int shown = samples(covered) - t.Drawn(image, covered.left, covered.top, covered.right, covered.bottom, kBoard);
    EXPECT_LE(shown, samples(covered) / 100) << "the board shows through a window at x " << covered.left;
  }

  // The icon is drawn about its sprite's hot spot at its sprite scale; the paper of a window is
  // inside its border and below its title rules.
  Vyr::GUISpriteWidget* icon = details->GetClassIcon();
  Vyr::Texture* texture = icon->GetTexture();
  ASSERT_NE(texture, nullptr);
  ASSERT_LT(icon->GetSpriteId(), texture->GetSpriteCount());
  const Vyr::SpriteRecord& sprite = texture->GetSprite(icon->GetSpriteId());
  const Vyr::Point3D<float> at = icon->GetAbsolutePosition();
  const Vyr::Point2D<float> scale = icon->GetSize();
  const Vyr::GUIRect drawn{at.x - sprite.hotX * scale.x, at.y - sprite.hotY * scale.y,
                           at.x + (sprite.width - sprite.hotX) * scale.x, at.y + (sprite.height - sprite.hotY) * scale.y};
  const Vyr::GUIRect left = rectOf(details->GetLeftWindow());
  const Vyr::GUIRect paper{left.left + 9, left.top + 83, left.right - 10, left.bottom - 10};
  EXPECT_GE(drawn.left, paper.left);
  EXPECT_LE(drawn.right, paper.right);
  EXPECT_GE(drawn.top, paper.top);
  EXPECT_LE(drawn.bottom, paper.bottom);

  EXPECT_EQ(details->GetLeftWindow()->GetDisplayLabel(), hero->GetCharacterClass()->GetDisplayName());
  EXPECT_FALSE(details->GetLeftWindow()->GetDisplayLabel().empty());
  // The title's letters: light ink on the dark paper between the rules.
  const uint32_t paperInk = image.Pixel(static_cast<uint32_t>((left.left + 40) / s), static_cast<uint32_t>((left.top + 50) / s));
  int letters = 0;
  for (float y = left.top + 30; y < left.top + 74; y += 1.5f)
    for (float x = left.left + 100; x < left.right - 100; x += 1.5f)
      if (RenderTest::ChannelDifference(image.Pixel(static_cast<uint32_t>(x / s), static_cast<uint32_t>(y / s)), paperInk) > 80)
        ++letters;
  EXPECT_GT(letters, 20) << "the title is drawn between the rules";
}

// A hovered card offer asks for its tooltip once its hover is full, a quarter of a second in.
TEST_F(RewardScreensGl1080, AHoveredCardShowsItsTooltipAfterAQuarterSecond) {
  DskCardClass* card = DskCardManager::Instance()->FindCardClass("common_bonfire");
  ASSERT_NE(card, nullptr);
  StrongRef<DskCardRewardWidget> offer(new DskCardRewardWidget("card"));
  offer->SetCard(card);
  offer->SetPosition({600, 300, 0});
  Vyr::InputState& input = root->GetInputState();
  input.cursorX = static_cast<int32_t>(600 + offer->GetSize().x / 2);
  input.cursorY = static_cast<int32_t>(300 + offer->GetSize().y / 2);
  for (int i = 0; i < 4; ++i) {
    tooltips_->requested = false;
    offer->UpdateWidget(0.06f, {0, 0, 0});
    EXPECT_FALSE(tooltips_->requested) << "after " << 0.06f * (i + 1) << " s";
  }
  tooltips_->requested = false;
  offer->UpdateWidget(0.02f, {0, 0, 0});
  EXPECT_TRUE(tooltips_->requested);
}

// A right click on a card with upgrades opens their view above the screen; the view naming an upgrade
// that has upgrades of its own opens the next view; a card without upgrades opens nothing.
TEST_F(RewardScreensGl1080, ARightClickOpensTheUpgradeViewAndItsChoiceTheNext) {
  StrongRef<DskGameCommonGUI> common(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
  DskCardClass* strike = DskCardManager::Instance()->FindCardClass("wayfarer_strike");
  ASSERT_NE(strike, nullptr);
  ASSERT_FALSE(strike->GetAvailableUpgrades().empty());
  StrongRef<DskCardRewardWidget> offer(new DskCardRewardWidget("card"));
  offer->SetCard(strike);
  offer->SetPosition({600, 300, 0});
  Vyr::InputState& input = root->GetInputState();
  input.cursorX = static_cast<int32_t>(600 + offer->GetSize().x / 2);
  input.cursorY = static_cast<int32_t>(300 + offer->GetSize().y / 2);
  input.keys[2] = Vyr::KEY_RELEASED;
  EXPECT_EQ(offer->UpdateWidget(0.016f, {0, 0, 0}), 0);
  input.keys[2] = 0;
  EXPECT_EQ(common->GetPendingOverlayCount(), 1u);
  EXPECT_TRUE(offer->IsOfferEnabled()) << "looking is not taking";
  DskCardClass* upgrade = nullptr;
  for (DskCardClass* next : strike->GetAvailableUpgrades())
    if (next && !next->GetAvailableUpgrades().empty()) upgrade = next;
  if (upgrade) {
    DskCardUpgradeChosenEvent chosen(0, nullptr);
    chosen.chosenClass = upgrade;
    EXPECT_EQ(offer->ProcessEvent(&chosen), 0);
    EXPECT_EQ(common->GetPendingOverlayCount(), 2u);
  }
  common->RemoveAllGroups(true);
}

TEST_F(RewardScreensGl1080, TheSummaryAndTheCardAndCompanionOffersDrawOnTheScreen) { ShowRewards(*this); }
TEST_F(RewardScreensGl720, TheSummaryAndTheCardAndCompanionOffersDrawOnTheScreen) { ShowRewards(*this); }
TEST_F(RewardScreensGl720, TakenRowsShowTheirIconAndTextAlsoWhileTheFrameComesIn) { ShowTakenRows(*this); }
TEST_F(RewardScreensGl1080, TheDetailsScreenDrawsItsWindowsBarAndDeck) { ShowDetails(*this); }
TEST_F(RewardScreensGl720, TheDetailsScreenDrawsItsWindowsBarAndDeck) { ShowDetails(*this); }
TEST_F(RewardScreensGl1080, TheDetailsCoverTheScreenBelowAndTitleTheirHero) { DetailsCoverTheScreenBelow(*this); }
TEST_F(RewardScreensGl720, TheDetailsCoverTheScreenBelowAndTitleTheirHero) { DetailsCoverTheScreenBelow(*this); }

}  // namespace
