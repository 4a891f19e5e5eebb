// The card showcase: cards joining and leaving in screen space, the shown card's place at either
// edge, its eased rise and sink, hovering, the three ways a show ends and the leaving cards' removal,
// and the drawing order of a leaving and a new card.
#include "game/screens/battle_gui/cards/card_showcase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/screens/battle_gui/cards/card_exhaust_animation.h"
#include "game/screens/battle_gui/cards/card_set_tooltip_controller.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/game/screens/battle_gui/cards/card_set_fixture.h"

namespace {

using Names = std::vector<std::string>;

// The journal cards are 100 x 200; at the showcase's card width of 111 their scale is 1.11, so a
// resting card's centre lies 300 - 10 - 111 = 179 down and a hidden one 220 lower.
constexpr float kScale = 1.11f;
constexpr float kRestingY = 179.0f;
constexpr float kHiddenY = kRestingY + 220.0f;

// Runs a showcase frame by frame and looks at where its cards are heading, what they are playing
// and which of them it still holds.
class CardShowcaseTest : public CardSetTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    MoveCursor(1200, 700);  // away from every card
  }
  void TearDown() override {
    // The effects kept for the played cards are released before the base fixture is taken down.
    known.clear();
    Fixture::TearDown();
  }
  CardShowcase* MakeShowcase() {
    // The local reference ends with this method; the one put into sets keeps the showcase alive,
    // so the raw pointer can be used for the rest of the test.
    Vyr::StrongRef<CardShowcase> showcase(new CardShowcase("Showcase"));
    sets.emplace_back(showcase.Get());
    return showcase.Get();
  }
  // The showcase's frames until `seconds` have passed, in steps of `dt`.
  void Run(CardShowcase* showcase, float seconds, float dt = 0.05f) {
    // Runs whole steps only. The small slack absorbs the rounding of the summed time: 0.2 s in
    // steps of 0.05 must give four frames, and without it a sum just under 0.2 would add a fifth.
    for (float t = 0; t < seconds - 1e-4f; t += dt) Frame(showcase, dt);
  }
  static bool Holds(CardSetWidget* set, CardWidget* card) {
    const auto& cards = set->Cards();
    return std::find(cards.begin(), cards.end(), card) != cards.end();
  }
  // Names come in member order and repeated names are kept, so two animations called "function"
  // count as two.
  static Names AnimationNames(CardWidget* card) {
    Names out;
    std::vector<Vyr::Object*> members;
    card->EnumObjects(CardWidget::ANIMATIONS, members);
    for (Vyr::Object* member : members) out.push_back(member->GetName());
    return out;
  }
  // The cards' names in the order they were drawn.
  Names DrawOrder() {
    Names out;
    // Picks the journal lines ending in " art", which is four characters long: "c0 art" gives
    // "c0". The size check keeps the subtraction from wrapping on shorter lines.
    for (const std::string& line : journal)
      if (line.size() > 4 && line.compare(line.size() - 4, 4, " art") == 0) out.push_back(line.substr(0, line.size() - 4));
    return out;
  }

  std::vector<Vyr::StrongRef<Vyr::ParticleEffect>> known;
};

TEST_F(CardShowcaseTest, AShowcaseIsASmallSetOfUndraggableCardsWithPointerTooltipAndPadInput) {
  CardShowcase* showcase = MakeShowcase();
  EXPECT_EQ(showcase->GetSize().x, 340.0f);
  EXPECT_EQ(showcase->GetSize().y, 300.0f);
  EXPECT_EQ(showcase->GetCardWidth(), 111.0f);
  EXPECT_FALSE(showcase->draggable);
  Names inputs;
  for (CardSetInput* input : showcase->InputComponents()) inputs.push_back(input->GetName());
  // The order matters below, where the tooltip controller is taken by its index 1.
  EXPECT_EQ(inputs, (Names{"gamepad input", "tooltip controller", "mouse input"}));
  auto* tooltips = Vyr::Cast<CardSetTooltipController>(showcase->InputComponents()[1]);
  ASSERT_NE(tooltips, nullptr);
  EXPECT_FLOAT_EQ(tooltips->GetDelay(), 0.4f);
  EXPECT_FLOAT_EQ(tooltips->GetCountdown(), 0.4f);

  EXPECT_TRUE(SetProperty(showcase, "Hidden vertical offset", "100"));
  EXPECT_TRUE(SetProperty(showcase, "Highlighted scale", "0.75"));
  EXPECT_EQ(showcase->hiddenOffset, 100.0f);
  EXPECT_EQ(showcase->highlightedScale, 0.75f);
}

TEST_F(CardShowcaseTest, CardsJoinAndLeaveWhereTheyStandOnScreen) {
  CardShowcase* showcase = MakeShowcase();
  showcase->SetPosition({200, 100, 0});
  CardWidget* jumper = MakeCard("c0");
  jumper->MoveTo(300, 400, 2, 0);
  // No slot is given, so the showcase picks one from the object's class and returns it.
  ASSERT_EQ(showcase->InsertObject(jumper), CardSetWidget::CARDS);
  // On joining, the showcase's position is taken off: 300 - 200 = 100 across and 400 - 100 = 300
  // down. The depth is left alone.
  EXPECT_EQ(jumper->position.x, 100.0f);
  EXPECT_EQ(jumper->position.y, 300.0f);
  EXPECT_EQ(jumper->position.z, 2.0f);
  EXPECT_FLOAT_EQ(jumper->zoom, kScale) << "without options a card takes the set's scale at once";

  CardWidget* eased = MakeCard("c1");
  eased->MoveTo(250, 150, 0, 0);
  // With this option the scale is eased: the target is 1.11 at once while the zoom itself still
  // stands at 1.
  showcase->InsertObject(eased, CardSetWidget::CARDS, 0, CardInsertOptions{true});
  EXPECT_EQ(eased->position.x, 50.0f);
  EXPECT_FLOAT_EQ(eased->zoomTarget, kScale);
  EXPECT_EQ(eased->zoom, 1.0f);
  EXPECT_FLOAT_EQ(eased->zoomSmoothing, 0.1f);

  showcase->RemoveObject(jumper);
  EXPECT_FALSE(Holds(showcase, jumper));
  EXPECT_EQ(jumper->position.x, 300.0f);
  EXPECT_EQ(jumper->position.y, 400.0f);
  // The target is moved back to screen space along with the position; otherwise the removed card
  // would glide off towards a place meant relative to the showcase.
  EXPECT_EQ(jumper->positionTarget.x, 300.0f);
}

TEST_F(CardShowcaseTest, TheShownCardStartsHiddenHalfACardFromItsEdge) {
  const struct {
    bool rightAligned;
    float x;
  } cases[] = {{false, 55.5f}, {true, 340.0f - 55.5f}};
  // Half of the card width of 111 is 55.5, so the centre stands at 55.5 from the left edge, or at
  // 340 - 55.5 = 284.5 when right aligned.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rightAligned);
    CardShowcase* showcase = MakeShowcase();
    showcase->rightAligned = c.rightAligned;
    CardWidget* card = MakeCard("c0");
    showcase->ShowCard(card);
    EXPECT_EQ(showcase->GetShownCard(), card);
    EXPECT_TRUE(showcase->IsShowing());
    EXPECT_EQ(showcase->GetShowProgress(), 0.0f);
    // ShowCard puts the card into the set itself; it needs no insertion beforehand.
    EXPECT_TRUE(Holds(showcase, card));
    EXPECT_FLOAT_EQ(card->position.x, c.x);
    EXPECT_FLOAT_EQ(card->position.y, kHiddenY);
    EXPECT_FLOAT_EQ(card->zoom, kScale);
  }
}

// Rising takes 1/6 s on a cubic ease-out of the way left, sinking 1/3 s on a cubic ease-in.
TEST_F(CardShowcaseTest, TheCardRisesAndSinksOnCubicEases) {
  CardShowcase* showcase = MakeShowcase();
  CardWidget* card = MakeCard("c0");
  showcase->ShowCard(card);
  Frame(showcase, 1.0f / 12);
  EXPECT_NEAR(showcase->GetShowProgress(), 0.5f, 1e-5f);
  // Halfway through the rise the card has covered 0.5 cubed, an eighth of the way: its target is
  // 179 + 0.875 * 220 = 371.5. The target is checked and not the position, which follows it with a
  // smoothing of 0.1.
  EXPECT_NEAR(card->positionTarget.y, kRestingY + (1 - 0.125f) * 220, 1e-3f);
  EXPECT_FLOAT_EQ(card->positionSmoothing, 0.1f);
  EXPECT_FLOAT_EQ(card->positionTarget.x, 55.5f);
  Frame(showcase, 1.0f / 12);
  EXPECT_FLOAT_EQ(showcase->GetShowProgress(), 1.0f);
  EXPECT_FLOAT_EQ(card->positionTarget.y, kRestingY);

  // Ended without leaving, it sinks but stays in the showcase.
  showcase->EndShow(CardShowcase::END_SINK, false);
  EXPECT_FALSE(showcase->IsShowing());
  Frame(showcase, 1.0f / 6);
  EXPECT_NEAR(showcase->GetShowProgress(), 0.5f, 1e-5f);
  // The same progress of 0.5 gives another place when sinking: an eighth of the way down, 179 +
  // 27.5 = 206.5. The place therefore depends on the direction as well as on the progress.
  EXPECT_NEAR(card->positionTarget.y, kRestingY + 0.125f * 220, 1e-3f);
  Run(showcase, 0.5f);
  // The half second is longer than the sixth still needed, so this also checks that progress stops
  // at 0.
  EXPECT_EQ(showcase->GetShowProgress(), 0.0f);
  EXPECT_FLOAT_EQ(card->positionTarget.y, kHiddenY);
  EXPECT_EQ(showcase->GetShownCard(), card);
  EXPECT_TRUE(Holds(showcase, card));
}

TEST_F(CardShowcaseTest, ASunkCardRisesAgainWhenItsReshowDelayRunsOut) {
  CardShowcase* showcase = MakeShowcase();
  CardWidget* card = MakeCard("c0");
  showcase->ShowCard(card);
  Run(showcase, 0.2f);
  showcase->EndShow(CardShowcase::END_RESHOW, false);
  showcase->SetReshowDelay(0.3f);
  // The waits bracket the delay of 0.3 s: after 0.25 s the card is still down, after 0.35 s it is
  // showing again.
  Run(showcase, 0.25f);
  EXPECT_FALSE(showcase->IsShowing());
  Run(showcase, 0.1f);
  EXPECT_TRUE(showcase->IsShowing());
  Run(showcase, 0.2f);
  EXPECT_FLOAT_EQ(showcase->GetShowProgress(), 1.0f);
}

TEST_F(CardShowcaseTest, AHoveredShowingCardGrowsToTheHighlightedScaleAndBlocksTheInputUnderIt) {
  CardShowcase* showcase = MakeShowcase();
  showcase->SetPosition({100, 300, 0});
  CardWidget* card = MakeCard("c0");
  showcase->ShowCard(card);
  // Longer than the rise itself, because the hover test needs the card's smoothed position, not
  // only its target, to have arrived near the resting place.
  Run(showcase, 0.5f);
  MoveCursor(100 + 55, 300 + 179);
  // UpdateWidget is called directly and the input updated by hand afterwards, so the block can be
  // read before the input's own update clears it for the next frame.
  showcase->UpdateWidget(0.05, {0, 0, 0});
  EXPECT_EQ(showcase->GetHighlightedCard(), card);
  // The highlighted scale is used as it is, not multiplied by the set's 1.11.
  EXPECT_FLOAT_EQ(card->zoomTarget, 0.5f);
  EXPECT_FLOAT_EQ(card->zoomSmoothing, 0.1f);
  EXPECT_EQ(Input().blocked, 1);
  Input().Update(0.05);

  // A sinking card keeps the set's scale even under the pointer.
  showcase->EndShow(CardShowcase::END_SINK, false);
  showcase->UpdateWidget(0.01, {0, 0, 0});
  // Sinking only takes away the highlighted scale; the card is still the highlighted one and still
  // blocks the input beneath it.
  EXPECT_EQ(showcase->GetHighlightedCard(), card);
  EXPECT_FLOAT_EQ(card->zoomTarget, kScale);
  EXPECT_EQ(Input().blocked, 1);
  Input().Update(0.01);

  MoveCursor(1200, 700);
  showcase->UpdateWidget(0.01, {0, 0, 0});
  EXPECT_EQ(showcase->GetHighlightedCard(), nullptr);
  EXPECT_EQ(Input().blocked, 0);
}

TEST_F(CardShowcaseTest, ASunkLeavingCardIsRemovedOnceDown) {
  CardShowcase* showcase = MakeShowcase();
  CardWidget* card = MakeCard("c0");
  showcase->ShowCard(card);
  Run(showcase, 0.2f);
  showcase->EndShow(CardShowcase::END_SINK, true);
  // The card moves from the shown place to the leaving list and takes its progress of 1 along, so
  // the showcase's own progress is free to start from 0 for another card.
  EXPECT_EQ(showcase->GetShownCard(), nullptr);
  EXPECT_EQ(showcase->GetShowProgress(), 0.0f);
  ASSERT_EQ(showcase->LeavingCards().size(), 1u);
  EXPECT_EQ(showcase->LeavingCards()[0].progress, 1.0f);

  Frame(showcase, 1.0f / 6);
  EXPECT_NEAR(showcase->LeavingCards()[0].progress, 0.5f, 1e-5f);
  // A leaving card is placed at once.
  EXPECT_NEAR(card->position.y, kRestingY + 0.125f * 220, 1e-3f);
  EXPECT_TRUE(Holds(showcase, card));
  // The second sixth completes the sink of a third of a second, and the card is removed in that
  // same frame.
  Frame(showcase, 1.0f / 6);
  EXPECT_TRUE(showcase->LeavingCards().empty());
  EXPECT_FALSE(Holds(showcase, card));
  EXPECT_NEAR(card->position.y, kHiddenY, 1e-3f) << "it leaves where it is on screen";
}

// A played card bursts at once, shrinks after 0.3 s and is removed when its last animation ends,
// about 1 s later.
TEST_F(CardShowcaseTest, APlayedCardBurstsShrinksAndIsRemovedAfterASecond) {
  // Both effects are set up before a card is played and held in known, so the bursts can be told
  // apart by file name.
  for (const char* file : {"effects\\card_cast_skill_fx.vyr", "effects\\card_cast_attack_fx.vyr"})
    known.push_back(DungeonTest::KnownEffect(file));
  Vyr::StrongRef<DskCardClass> skill(new DskCardClass("focus"));
  skill->type = DskCardClass::TYPE_SKILL;
  Vyr::StrongRef<DskCardInstance> instance(new DskCardInstance("focus"));
  instance->Init(skill.Get(), 1, true);
  // A type with no cast effect of its own falls back to the attack's.
  Vyr::StrongRef<DskCardClass> odd(new DskCardClass("odd"));
  odd->type = 9;
  Vyr::StrongRef<DskCardInstance> oddInstance(new DskCardInstance("odd"));
  oddInstance->Init(odd.Get(), 1, true);

  const struct {
    const char* what;
    DskCardInstance* bound;
    const char* file;
  } cases[] = {{"a skill", instance.Get(), "effects\\card_cast_skill_fx.vyr"},
               {"another type: an attack", oddInstance.Get(), "effects\\card_cast_attack_fx.vyr"},
               {"no card: an attack", nullptr, "effects\\card_cast_attack_fx.vyr"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CardShowcase* showcase = MakeShowcase();
    CardWidget* card = MakeCard("c0");
    // In the last case the card gets no binding at all, which is different from a binding without
    // an instance.
    if (c.bound) {
      auto* prop = new CardWidgetCardProp("card");
      prop->Bind(c.bound);
      card->InsertObject(prop, CardWidget::PROPERTIES);
    }
    showcase->ShowCard(card);
    Run(showcase, 0.2f);
    showcase->EndShow(CardShowcase::END_PLAYED, true);
    auto* burst = Vyr::Cast<CardWidgetEffect>(card->FindObject("play", nullptr, CardWidget::EFFECTS));
    ASSERT_NE(burst, nullptr);
    ASSERT_NE(burst->GetInstance(), nullptr);
    EXPECT_EQ(burst->GetInstance()->GetEffect()->GetName(), c.file);
    EXPECT_EQ(AnimationNames(card), (Names{"function", "function"}));

    // The checks stand on either side of the 0.3 s: at 0.25 s the card still aims at its full
    // scale, at 0.35 s it aims at 0.
    Run(showcase, 0.25f);
    EXPECT_FLOAT_EQ(card->zoomTarget, kScale);
    Run(showcase, 0.1f);
    EXPECT_EQ(card->zoomTarget, 0.0f);
    EXPECT_FLOAT_EQ(card->zoomSmoothing, 0.15f);
    // The zoom follows its target with a smoothing of 0.15, so half a second after being played
    // the card is under half its scale but not necessarily gone.
    Run(showcase, 0.15f);
    EXPECT_LT(card->zoom, 0.5f * kScale);
    // This brings the time to 0.95 s, just short of the second, when the card must still be held.
    Run(showcase, 0.45f);
    EXPECT_TRUE(Holds(showcase, card)) << "still busy";
    // An animation that ends or leaves takes the rest of its frame from those after it, so the last
    // one ends a few frames late.
    Run(showcase, 0.25f);
    EXPECT_FALSE(Holds(showcase, card));
    EXPECT_TRUE(showcase->LeavingCards().empty());
  }
}

TEST_F(CardShowcaseTest, AnExhaustedCardBurnsAndLeavesTheShowcase) {
  CardShowcase* showcase = MakeShowcase();
  CardWidget* card = MakeCard("c0");
  showcase->ShowCard(card);
  Run(showcase, 0.2f);
  showcase->EndShow(CardShowcase::END_EXHAUSTED, true);
  ASSERT_EQ(AnimationNames(card), Names{"exhaust"});
  EXPECT_NE(Vyr::Cast<DskCardExhaustAnimation>(card->FindObject("exhaust", nullptr, CardWidget::ANIMATIONS)), nullptr);
  // The two runs only bracket the burn: the card is still there after 2 s and gone after 3 s.
  Run(showcase, 2.0f);
  EXPECT_TRUE(Holds(showcase, card));
  Run(showcase, 1.0f);
  EXPECT_FALSE(Holds(showcase, card));
  EXPECT_TRUE(showcase->LeavingCards().empty());
}

// Writes down where the card's centre lands on screen when its art is drawn.
class CentreRenderer : public CardWidgetTest::JournalRenderer {
 public:
  using JournalRenderer::JournalRenderer;
  void DrawArt(int32_t face, const CardImage& image, CardPartTransform& transform) override {
    // The base renderer goes first so that the journal still gets its entry, which DrawOrder
    // reads.
    JournalRenderer::DrawArt(face, image, transform);
    // The transform in force while the art is drawn carries the card's place; sending the origin
    // through it gives the point where the card's centre lands.
    const d3d9::D3DXMATRIX m = DX8::GetTransform();
    d3d9::D3DXVECTOR3 origin(0, 0, 0), out;
    d3d9::D3DXVec3TransformCoord(&out, &origin, &m);
    centres.push_back({out.x, out.y});
  }
  std::vector<CardPoint> centres;
};

TEST_F(CardShowcaseTest, ANewCardRisesAtOnceWhileTheOldOneSinksAndIsDrawnOnTop) {
  CardShowcase* showcase = MakeShowcase();
  showcase->SetPosition({200, 100, 0});
  CardWidget* first = MakeCard("c0");
  CardWidget* second = MakeCard("c1");
  showcase->ShowCard(first);
  Run(showcase, 0.2f);
  showcase->EndShow(CardShowcase::END_SINK, true);
  // The place is free at once because the first card left with the leaving flag set; no wait for
  // its sink is needed.
  showcase->ShowCard(second);
  EXPECT_TRUE(Holds(showcase, first)) << "the leaving card is not the shown one any more";
  Frame(showcase, 0.1f);
  // A tenth of a second is 0.6 of the rise of 1/6 s and 0.3 of the sink of 1/3 s, which leaves the
  // old card at 0.7. The two run side by side, each at its own pace.
  EXPECT_NEAR(showcase->GetShowProgress(), 0.6f, 1e-5f);
  EXPECT_NEAR(showcase->LeavingCards()[0].progress, 0.7f, 1e-5f);

  // The new renderer writes under the same name and into the same journal, so the drawing order
  // can still be read after the swap.
  auto placed = std::make_shared<CentreRenderer>("c1", &journal);
  second->SetFrontRenderer(placed);
  // Leaves only the entries of the one render below.
  journal.clear();
  EXPECT_EQ(showcase->RenderWidget(0, {10, 20, 0}, 0), 1);
  EXPECT_EQ(DrawOrder(), (Names{"c0", "c1"}));
  // Drawn at the offset plus the showcase's position.
  ASSERT_EQ(placed->centres.size(), 1u);
  // The expected place uses the card's current position, as the card is still on its way up: 10
  // from the offset, 200 from the showcase and then its own x.
  EXPECT_NEAR(placed->centres[0].x, 10 + 200 + second->position.x, 1e-3f);
  EXPECT_NEAR(placed->centres[0].y, 20 + 100 + second->position.y, 1e-3f);
}

}  // namespace
