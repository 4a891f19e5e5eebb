// The card upgrade window on the frames the content builder writes: the base card and the
// candidates stand at the layout's anchors at the interface's card size, in the card group, locked
// candidates look locked and cannot be selected, and the cards are drawn where the window stands.
#include "game/run_screens/card_upgrade_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/button.h"
#include "engine/gui/sprite_widget.h"
#include "game/battle_gui/cards/card_renderer_provider.h"
#include "game/battle_gui/cards/card_set_widget.h"
#include "game/battle_gui/cards/card_standard_renderers.h"
#include "game/battle_gui/cards/card_widget.h"
#include "game/battle_gui/cards/card_widget_binding.h"
#include "game/content/card_class.h"
#include "game/content/card_group.h"
#include "game/content/card_instance.h"
#include "game/core/duskvane_game.h"
#include "launcher/gui/gui_utils.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/game/battle_gui/cards/card_widget_fixture.h"
#include "tools/content_builder/dsk_reward_frames.h"

namespace {

using Vyr::StrongRef;

// Writes the layouts of the window into the package for each slot count, once at the small and
// once at the large size, so the window loads them by name as it would load shipped ones. The
// tests open a window over the base card and the first n upgrades, then compare the cards with
// anchors looked up by path in that same window. No coordinates are repeated here, so a moved
// anchor moves the expectation with it.
class CardUpgradeFrameTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the code below would go on with a half-made fixture.
    if (HasFatalFailure()) return;
    for (size_t slots = 1; slots <= DskCardUpgradeFrame::kMaxSlots; ++slots) {
      std::vector<uint8_t> bytes;
      const std::string name = DskCardUpgradeFrame::LayoutFor(slots);
      ASSERT_TRUE(Vyr::Content::BuildCardUpgradeFrame(slots, false, bytes));
      package->Put(name, bytes);
      // The suffix ".proto_frm" has 10 characters; cutting it off and adding "_big.proto_frm"
      // turns "x.proto_frm" into "x_big.proto_frm". LayoutFor must therefore return a name with
      // that ending.
      ASSERT_TRUE(Vyr::Content::BuildCardUpgradeFrame(slots, true, bytes));
      package->Put(name.substr(0, name.size() - 10) + "_big.proto_frm", bytes);
    }
    game = new DuskvaneGame(DuskvaneGame::kInstanceName);
    renderers = new CardRendererProvider;
    base = new DskCardClass("strike");
    // Upgrades of the knight's group above its experience stay locked.
    knight = new DskCardGroup("knight cards");
    knight->className = "knight";
    // The upgrades are kept in insertion order, so upgrades[1] is "strike_1" and is also the
    // second candidate handed to a window.
    for (int i = 0; i < 3; ++i) {
      upgrades.emplace_back(new DskCardClass("strike_" + std::to_string(i)));
      knight->InsertObject(upgrades.back().Get(), DskCardGroup::CARDS, 1);
    }
    // Drops what the setup logged, so that NotFound reports only lines written while a window is
    // built.
    log->lines.clear();
  }
  // Card classes and their group go before the renderer provider and the game, and the base
  // fixture is torn down last, the reverse of SetUp.
  void TearDown() override {
    upgrades.clear();
    knight.Reset();
    base.Reset();
    delete renderers;
    game.Reset();
    RenderFixture::TearDown();
  }
  // Returns borrowed pointers to the first n upgrades; upgrades keeps them alive. The index is not
  // checked, so n may be at most 3, and kMaxSlots must not grow past the number of upgrades SetUp
  // makes.
  std::vector<DskCardClass*> Candidates(size_t n) {
    std::vector<DskCardClass*> out;
    for (size_t i = 0; i < n; ++i) out.push_back(upgrades[i].Get());
    return out;
  }
  // Where a card stands in the window: the anchor's place inside it.
  static Vyr::Point3D<float> AnchorIn(DskCardUpgradeFrame* window, const std::string& path) {
    auto* anchor = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(window, path));
    EXPECT_NE(anchor, nullptr) << path;
    // Subtracting the window's position gives a place relative to the window, which can be
    // compared with card->position even for an anchor nested in a slot. A missing anchor has
    // already failed the expectation above and yields the origin, so the test goes on instead of
    // dereferencing null.
    return anchor ? anchor->GetAbsolutePosition() - window->GetPosition() : Vyr::Point3D<float>{};
  }
  std::vector<std::string> NotFound() const {
    std::vector<std::string> out;
    for (const std::string& line : log->lines)
      if (line.find("not found, creating") != std::string::npos) out.push_back(line);
    return out;
  }

  StrongRef<DuskvaneGame> game;
  // A raw pointer owned by the fixture: made in SetUp and deleted in TearDown.
  CardRendererProvider* renderers = nullptr;
  StrongRef<DskCardClass> base;
  StrongRef<DskCardGroup> knight;
  std::vector<StrongRef<DskCardClass>> upgrades;
};

TEST_F(CardUpgradeFrameTest, TheBaseCardAndEachCandidateStandAtTheirAnchorsAtTheInterfacesCardSize) {
  for (const bool large : {false, true}) {
    // Set before the window is created, because the card size expected below depends on it: 2 goes
    // with the 220 wide cards, 0 with the 190 wide ones.
    game->GetDuskvaneData().settings.CurrentProfile().textUiSize = large ? 2 : 0;
    for (size_t n = 1; n <= DskCardUpgradeFrame::kMaxSlots; ++n) {
      SCOPED_TRACE(std::to_string(n) + (large ? " large" : ""));
      StrongRef<DskCardUpgradeFrame> window(new DskCardUpgradeFrame(DskCardUpgradeFrame::MODE_UPGRADE));
      window->Init(base.Get(), Candidates(n));
      EXPECT_EQ(NotFound(), std::vector<std::string>{}) << "the layout holds every part the window binds";
      ASSERT_NE(window->GetCancelButton(), nullptr);
      EXPECT_EQ(window->GetCancelButton()->GetEventId(), DskCardUpgradeFrame::kCancelEventId);

      const float width = large ? 220.0f : 190.0f;
      // The zoom is the wanted width over the renderer's own card width, so a card drawn at
      // kCardWidth comes out 190 or 220 wide.
      const float scale = width / CardStandardRendererBase::kCardWidth;
      CardWidget* baseCard = window->GetBaseCard();
      ASSERT_NE(baseCard, nullptr);
      EXPECT_EQ(CardWidgetCardProp::GetCardInstance(baseCard)->GetCardClass(), base.Get());
      EXPECT_FLOAT_EQ(baseCard->zoom, scale);
      const Vyr::Point3D<float> baseAt = AnchorIn(window.Get(), "UpgradedAnchor");
      EXPECT_FLOAT_EQ(baseCard->position.x, baseAt.x);
      EXPECT_FLOAT_EQ(baseCard->position.y, baseAt.y);

      std::vector<Vyr::Object*> group;
      window->EnumObjects(DskCardUpgradeFrame::APP_OBJECTS, group);
      // The group holds the base card first and then the candidates in the order given to Init, so
      // candidate i is at group[i + 1]; with two candidates there are three entries.
      ASSERT_EQ(group.size(), n + 1);
      EXPECT_EQ(group[0], baseCard);
      const auto& slots = window->GetSlots();
      ASSERT_EQ(slots.size(), n);
      for (size_t i = 0; i < n; ++i) {
        const std::string slot = "Upgrade" + std::to_string(i);
        CardWidget* card = slots[i].card.Get();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(group[i + 1], card);
        EXPECT_EQ(CardWidgetCardProp::GetCardInstance(card)->GetCardClass(), upgrades[i].Get());
        EXPECT_FLOAT_EQ(card->zoom, scale);
        const Vyr::Point3D<float> at = AnchorIn(window.Get(), slot + "/Anchor");
        EXPECT_FLOAT_EQ(card->position.x, at.x);
        EXPECT_FLOAT_EQ(card->position.y, at.y);
        EXPECT_TRUE(GetCommonProperties(card)->selectable);
        // The slot's sprites are the layout's, hidden until the window shows them.
        EXPECT_EQ(slots[i].hover.Get(), GUIUtils::FindByPath(window.Get(), slot + "/Hover"));
        EXPECT_EQ(slots[i].arrow.Get(), GUIUtils::FindByPath(window.Get(), slot + "/Arrow"));
        // The shift leaves the alpha byte of the colour. The hover sprite is hidden by zero alpha,
        // while the arrow is hidden by a size of zero.
        EXPECT_EQ(slots[i].hover->GetColor().argb >> 24, 0u);
        EXPECT_FLOAT_EQ(slots[i].arrow->GetSize().x, 0);
        EXPECT_FLOAT_EQ(slots[i].arrow->GetSize().y, 0);
        // The candidates stand in a row below the base card, apart by more than a hovered card.
        EXPECT_GT(card->position.y, baseCard->position.y + baseCard->GetHeightForWidth(width) * 1.07f);
        // The 7 percent leaves room for a hovered card: neighbours must be more than 203.3 apart
        // at width 190 and 235.4 at width 220. The first candidate has no left neighbour to
        // compare with.
        if (i > 0) EXPECT_GT(card->position.x - slots[i - 1].card->position.x, width * 1.07f);
      }
      // The window, and so every card in it, fits the design screen.
      EXPECT_LE(window->GetSize().x, 1920);
      EXPECT_LE(window->GetSize().y, 1080);
      // The log is shared by all rounds of the loops, so it is emptied for the next window's
      // NotFound check.
      log->lines.clear();
    }
  }
}

TEST_F(CardUpgradeFrameTest, ALockedCandidateOfTheViewLooksLockedAndCannotBeSelected) {
  // One point short of the 6 that the second upgrade asks for. The progress is looked up by the
  // className of the group holding the upgrades, "knight".
  game->GetClassProgress("knight").experience = 5;
  upgrades[1]->unlockExp = 6;
  StrongRef<DskCardUpgradeFrame> window(new DskCardUpgradeFrame(DskCardUpgradeFrame::MODE_VIEW));
  window->Init(base.Get(), Candidates(3));
  const auto& slots = window->GetSlots();
  ASSERT_EQ(slots.size(), 3u);
  for (size_t i = 0; i < slots.size(); ++i) {
    SCOPED_TRACE(i);
    const bool locked = i == 1;
    EXPECT_EQ(GetCommonProperties(slots[i].card.Get())->selectable, !locked);
    std::vector<Vyr::Object*> properties;
    slots[i].card->EnumObjects(CardWidget::PROPERTIES, properties);
    CardWidgetCardProp* prop = nullptr;
    // Takes the first card property among the widget's properties and skips properties of other
    // types.
    for (Vyr::Object* p : properties)
      if (!prop) prop = Vyr::Cast<CardWidgetCardProp>(p);
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->locked, locked);
    EXPECT_EQ(prop->placeholderArt, locked);
  }
}

TEST_F(CardUpgradeFrameTest, TheCardsAreDrawnWhereTheWindowStands) {
  StrongRef<DskCardUpgradeFrame> window(new DskCardUpgradeFrame(DskCardUpgradeFrame::MODE_UPGRADE));
  window->Init(base.Get(), Candidates(2));
  // The window moves only after Init has placed the cards, so the card positions stay relative to
  // it and the drawing has to add the offset.
  window->SetPosition({400, 50, 0});
  std::vector<std::string> journal;
  std::vector<StrongRef<CardWidgetTest::JournalEffect>> probes;
  const std::vector<CardWidget*> cards = {window->GetBaseCard(), window->GetSlots()[0].card.Get(),
                                          window->GetSlots()[1].card.Get()};
  for (CardWidget* card : cards) {
    // The probes keep their own references to the effects, so the transform recorded during the
    // draw can still be read afterwards.
    probes.emplace_back(new CardWidgetTest::JournalEffect("probe", &journal));
    auto* effect = new CardWidgetEffect("probe", probes.back().Get());
    effect->layer = 3;
    card->InsertObject(effect, CardWidget::EFFECTS, 1);
  }
  window->RenderWidget(0, {10, 20, 0}, 0);
  ASSERT_EQ(journal.size(), cards.size()) << "each card is drawn once";
  for (size_t i = 0; i < cards.size(); ++i) {
    SCOPED_TRACE(i);
    // _41 and _42 are the x and y translation of the matrix. The window stands at (400, 50) and is
    // rendered with offset (10, 20), so a card's own position is shifted by 410 and 70.
    EXPECT_FLOAT_EQ(probes[i]->transformAtDraw._41, 410 + cards[i]->position.x);
    EXPECT_FLOAT_EQ(probes[i]->transformAtDraw._42, 70 + cards[i]->position.y);
  }
}

}  // namespace
