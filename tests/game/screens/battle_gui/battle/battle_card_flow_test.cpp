// The battle screen's card flow driven by a hero's real pile moves: draws entering the hand one by
// one, plays, discards, burns, new cards, cards coming back from play, moves of other heroes handed
// on, and moves that wait for their widget.
#include "game/screens/battle_gui/battle/battle_card_flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/rules/board/battle_events.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/battle_gui/cards/card_effects.h"
#include "game/screens/battle_gui/cards/card_flight_animation.h"
#include "game/screens/battle_gui/cards/card_glow_effect.h"
#include "game/screens/battle_gui/cards/card_hand.h"
#include "game/screens/battle_gui/cards/card_widget_anim_base.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/presentation/common_effects_manager.h"
#include "game/rules/run/character_instance_companion.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/game/rules/battle/battle_fixture.h"

namespace {

using Vyr::StrongRef;

// Only the object SetUp() registers under this path counts as the fly sound: FlySounds() compares
// plays with it by pointer, never by name.
constexpr const char* kFlySound = "sound_emw\\item_fly.ogg";
// Pile centres are in screen space, while a widget in the hand is placed relative to the hand's
// corner. The draw pile at (100, 1000) is therefore (-200, 200) to a hand whose corner is (300,
// 800).
constexpr float kDrawX = 100, kDrawY = 1000, kDiscardX = 1800, kDiscardY = 1000;
constexpr float kHandX = 300, kHandY = 800, kHandW = 1200, kHandH = 280;

// Hands the hero's pile events to the flow, as the battle screen does for the local hero.
class Router : public Vyr::Object {
 public:
  Router() : Object("router") {}
  // With no flow attached the event is simply answered with 1, so pile moves made before SetUp()
  // ends or after TearDown() starts never touch a null flow.
  int ProcessEvent(Vyr::VyrEvent* event) override { return flow ? flow->ProcessCardEvent(event) : 1; }
  DskBattleGUICardAnimations* flow = nullptr;
};

// What the flow posted to the screen.
class ScreenEvents : public Vyr::Object {
 public:
  ScreenEvents() : Object("screen events") {}
  // Event kinds are told apart by the address of their kKind member, so the static_cast below
  // holds only inside the branch that has compared it.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    kinds.push_back(event->kind);
    if (event->kind == &DskEventCardMoveForwarded::kKind) {
      auto* f = static_cast<DskEventCardMoveForwarded*>(event);
      // Raw pointers are stored for comparison only; nothing here keeps the component or the card
      // alive.
      forwarded.push_back({f->component.GetAs<Vyr::Object>(), f->card.GetAs<Vyr::Object>(), f->from, f->to});
    }
    return 1;
  }
  size_t Count(const void* kind) const { return std::count(kinds.begin(), kinds.end(), kind); }
  struct Forwarded {
    Vyr::Object* component;
    Vyr::Object* card;
    uint8_t from, to;
    // Lets a test compare the whole forwarded list with EXPECT_EQ, which checks count, order and
    // content together.
    bool operator==(const Forwarded&) const = default;
  };
  std::vector<const void*> kinds;
  std::vector<Forwarded> forwarded;
};

// The battle screen, seen from the flow's side: every event the flow posts to it is also recorded
// (the screen itself consumes some of them), and its card groups are updated without a hero.
class FlowScreen : public DskBattleGUI {
 public:
  explicit FlowScreen(Vyr::Object* recorder) : DskBattleGUI("Battle GUI"), recorder_(recorder) {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    // Recorded before the base class sees the event, so that one the screen consumes is still
    // counted.
    recorder_->ProcessEvent(event);
    return DskBattleGUI::ProcessEvent(event);
  }
  void UpdateCardGroups(float dt) {
    for (Group group : {FLYING_CARDS, PLAY_CARDS}) {
      std::vector<Vyr::Object*> members;
      // The members are copied out first, because an update may take a widget out of the group
      // while the loop is still running.
      EnumObjects(group, members);
      for (Vyr::Object* member : members) {
        // Keeps the widget alive through its own Update(), which may remove it from the group and
        // drop the last reference to it.
        Vyr::StrongRef<Vyr::Object> held(member);
        member->Update(dt);
      }
    }
  }

 private:
  Vyr::Object* recorder_;
};

// A common effect that counts its spawns.
class CountingEffect : public DskActionFXBase {
 public:
  explicit CountingEffect(std::string name) : DskActionFXBase(std::move(name)) {}
  void CollectResources(DskResourceList&) override {}
  bool IsTargetted() override { return false; }
  // Both overloads count into the same field, so a test does not depend on which form of spawn the
  // flow picks.
  void SpawnDungObj(EmwDungeonBase*, float, float, float, float) override { ++spawns; }
  void SpawnDungObj(EmwDungeonBase*, EmwDungObj*, float, float) override { ++spawns; }
  int spawns = 0;
};

// Test moves take the same path as in play: Move() changes the hero's piles, the piles report to
// hero->hub, the router hands the event to the flow, and the flow either changes the widgets at
// once or queues work for its next Update(). Assertions straight after Move() thus check the
// immediate part, and those after Frame() or Run() the deferred part.
class CardFlowTest : public BattleTest::BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    // The output is a global pointer to a member of this fixture, so TearDown() has to clear it
    // before the fixture dies.
    EmwSoundOutput::Set(&sounds);
    flySound = DungeonTest::ManagedSound(kFlySound);
    lightAppear = DungeonTest::KnownEffect("effects\\card_appear_light_fx.vyr");
    darkAppear = DungeonTest::KnownEffect("effects\\card_appear_dark_fx.vyr");
    commonEffects = new DskCommonEffectsManager();
    // Loops over the addresses of the two member pointers, so that one body fills both; the name
    // is chosen by which member is being filled.
    for (auto** effect : {&addCard, &addStatus}) {
      *effect = new CountingEffect(effect == &addCard ? "add_card" : "add_status");
      // The fixture keeps only raw pointers to the effects. They stay usable as long as the
      // manager holds them, which is until TearDown() releases it.
      commonEffects->InsertObject(*effect, DskCommonEffectsManager::EFFECTS, 1);
    }
    screen = new FlowScreen(&posted);
    screen->SetBattleBoard(arena.Get());
    hand = new CardHand("hand");
    hand->SetPosition({kHandX, kHandY, 0});
    hand->SetSize({kHandW, kHandH});
    // The flow is given plain pointers to the screen, the hand and the piles, so it must be
    // destroyed before them.
    flow = std::make_unique<DskBattleGUICardAnimations>(screen.Get(), hand.Get(), Piles());
    flow->SetPileCentres(kDrawX, kDrawY, kDiscardX, kDiscardY);
    flow->SetHandRect(kHandX, kHandY, kHandW, kHandH);
    router.flow = flow.get();
    // Connected last, so that no pile event can reach a flow whose pile centres and hand rectangle
    // are not set yet.
    hero->hub = &router;
  }
  void TearDown() override {
    // Taken down in the reverse order: first the hub is cut so that no late event arrives, then
    // the flow goes, and only then the hand and the screen it points to. The screen also has to go
    // while its recorder, a plain member declared after it, still exists.
    hero->hub = nullptr;
    router.flow = nullptr;
    flow.reset();
    hand.Reset();
    screen.Reset();
    commonEffects.Reset();
    // The resource managers go with the root.
    flySound.Reset();
    lightAppear.Reset();
    darkAppear.Reset();
    EmwSoundOutput::Set(nullptr);
    BattleFixture::TearDown();
  }

  DskCharacterDungeonComponent* Piles() { return hero->piles.Get(); }
  // The pile event is delivered inside this call, so by the time it returns the flow has already
  // acted on the move or queued it.
  void Move(DskCardInstance* card, uint8_t to) {
    Piles()->MoveCardFromAnyPile(card, to, INSERT_BOTTOM, Vyr::SharedRandomEngine());
  }
  // One frame of the flow, the screen and the hand.
  void Frame(float dt = 0.05f) {
    // The flow runs first, so a widget it releases in this frame gets its first animation step in
    // the same frame. Tests that need the untouched start values call flow->Update() alone or pass
    // a step of 0.
    flow->Update(dt);
    screen->UpdateCardGroups(dt);
    hand->Update(dt);
  }
  void Run(float seconds, float dt = 0.05f) {
    // Rounded rather than truncated, because the float quotient can land just under a whole
    // number: 0.6 / 0.05 has to give 12 frames, not 11.
    for (long i = std::lround(seconds / dt); i > 0; --i) Frame(dt);
  }
  // `n` cards drawn into the hand through the draw queue, their widgets in place.
  std::vector<DskCardInstance*> DrawIntoHand(int n) {
    const size_t before = hand->Cards().size();
    Fill(0, n, static_cast<uint16_t>(1000 + before));
    // A copy, since each Move() below changes the pile. It takes everything in the draw pile, so
    // the pile must be empty beforehand or the count check at the end fails.
    std::vector<DskCardInstance*> cards = Piles()->Pile(PILE_DRAW);
    for (DskCardInstance* card : cards) Move(card, PILE_HAND);
    // The queue releases one card per 0.15 s, that is every third frame or so, and four cards need
    // roughly ten frames. The limit of 100 makes a queue that never empties fail the test instead
    // of hanging it.
    for (int i = 0; i < 100 && !flow->IsIdle(); ++i) Frame();
    EXPECT_EQ(hand->Cards().size(), before + static_cast<size_t>(n));
    return cards;
  }
  // Returned in group order, which the tests rely on: discarded and played widgets are put at the
  // front, so index 0 is the latest, while cards burnt straight from a pile are found at the back.
  // The pointers are not owning and may be stale after the next frame.
  std::vector<CardWidget*> Group(DskBattleGUI::Group group) {
    std::vector<Vyr::Object*> members;
    screen->EnumObjects(group, members);
    std::vector<CardWidget*> out;
    for (Vyr::Object* member : members) out.push_back(Vyr::Cast<CardWidget>(member));
    return out;
  }
  // Gives the names in group order, so comparing the full list also proves that no further
  // animation or effect is attached.
  static std::vector<std::string> Names(CardWidget* widget, Vyr::VyrGroup group) {
    std::vector<Vyr::Object*> members;
    widget->EnumObjects(group, members);
    std::vector<std::string> out;
    for (Vyr::Object* member : members) out.push_back(member->GetName());
    return out;
  }
  static bool Has(CardWidget* widget, Vyr::VyrGroup group, const std::string& name) {
    const std::vector<std::string> names = Names(widget, group);
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  // Counts since sounds.plays was last cleared and checks volume, pitch and priority of each match
  // on the way. Other sounds are skipped, so they neither count nor fail.
  size_t FlySounds() const {
    size_t n = 0;
    for (const auto& play : sounds.plays) {
      if (play.sound != flySound.Get()) continue;
      EXPECT_FLOAT_EQ(play.volume, 0.9f);
      EXPECT_FLOAT_EQ(play.pitch, 1.0f);
      EXPECT_EQ(play.priority, Vyr::SP_HIGH);
      ++n;
    }
    return n;
  }
  // Finds the widget through the card it shows. Null means that the card has no widget in the
  // hand, even if one is still flying or in play.
  CardWidget* HandWidget(DskCardInstance* card) {
    for (CardWidget* widget : hand->Cards())
      if (CardWidgetCardProp::GetCardInstance(widget) == card) return widget;
    return nullptr;
  }

  // Declared first and so destroyed last among these members, after the flow, the screen and the
  // hand.
  DungeonTest::RecordingSoundOutput sounds;
  StrongRef<Vyr::Sound> flySound;
  StrongRef<Vyr::ParticleEffect> lightAppear, darkAppear;
  StrongRef<DskCommonEffectsManager> commonEffects;
  CountingEffect* addCard = nullptr;
  CountingEffect* addStatus = nullptr;
  StrongRef<FlowScreen> screen;
  StrongRef<CardHand> hand;
  std::unique_ptr<DskBattleGUICardAnimations> flow;
  Router router;
  ScreenEvents posted;
};

TEST_F(CardFlowTest, FiveDrawsEnterTheHandOneEveryFifteenHundredthsFromTheDrawPile) {
  Fill(0, 5);
  const std::vector<DskCardInstance*> cards = Piles()->Pile(PILE_DRAW);
  for (DskCardInstance* card : cards) Move(card, PILE_HAND);
  EXPECT_TRUE(hand->Cards().empty()) << "draws wait for the frame";
  EXPECT_FALSE(flow->IsIdle());

  // 0.075 s halves 0.15 s exactly in floats.
  std::vector<int> entered;
  // Twenty steps cover 1.5 s, well past the fifth card at 0.6 s, so a card entering twice or too
  // late would show up in the list.
  for (int frame = 0; frame < 20; ++frame) {
    const size_t before = hand->Cards().size();
    // Only the flow is advanced here. The hand is updated after the checks, because its update
    // would start moving the new widget from the pile towards its slot.
    flow->Update(0.075f);
    if (hand->Cards().size() == before) continue;
    ASSERT_EQ(hand->Cards().size(), before + 1) << "one card per step";
    entered.push_back(frame);
    CardWidget* widget = hand->Cards().back();
    EXPECT_EQ(CardWidgetCardProp::GetCardInstance(widget), cards[before]) << "in the order drawn";
    // Taken into hand space where it starts: at the draw pile, shrunk.
    EXPECT_FLOAT_EQ(widget->position.x + kHandX, kDrawX);
    EXPECT_FLOAT_EQ(widget->position.y + kHandY, kDrawY);
    EXPECT_FLOAT_EQ(widget->zoom, 0.05f);
    hand->Update(0.075f);
  }
  // Two steps of 0.075 s make one interval, so entries fall on even frames; frame 8 is 0.6 s after
  // the first card.
  EXPECT_EQ(entered, (std::vector<int>{0, 2, 4, 6, 8})) << "the first at once, then every 0.15 s";
  EXPECT_TRUE(flow->IsIdle());
  EXPECT_EQ(FlySounds(), 5u);
  // A lower bound only, because the flow may announce a change more often than once per card.
  EXPECT_GE(posted.Count(&DskEventCardPlayabilityChanged::kKind), 5u);
}

TEST_F(CardFlowTest, ACardDrawnAndPlayedInOneFrameIsFlushedWithAWarningAndPlayed) {
  Fill(0, 2);
  const std::vector<DskCardInstance*> cards = Piles()->Pile(PILE_DRAW);
  Move(cards[0], PILE_HAND);
  Move(cards[1], PILE_HAND);
  // The first card still sits in the draw queue and has no place in the hand yet. The flow has to
  // pull it out of the queue before it can move it to the play group, all within this call.
  Move(cards[0], PILE_PLAYED);

  EXPECT_EQ(log->Count(" W. DskBattleGUICardAnimations::MoveCardWidgetFromHandToPlayGroup -> Played queued widget??"),
            1u)
      << "a warning";
  const std::vector<CardWidget*> played = Group(DskBattleGUI::PLAY_CARDS);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(CardWidgetCardProp::GetCardInstance(played[0]), cards[0]);
  // Only the played card is flushed. If the whole queue were emptied, the second card would
  // already be in the hand here.
  EXPECT_TRUE(hand->Cards().empty());
  EXPECT_FALSE(flow->IsIdle()) << "the other draw still waits";
  Frame();
  ASSERT_EQ(hand->Cards().size(), 1u);
  EXPECT_EQ(CardWidgetCardProp::GetCardInstance(hand->Cards()[0]), cards[1]);
  EXPECT_TRUE(flow->IsIdle());
  EXPECT_EQ(flow->PendingMoveCount(), 0u);
}

TEST_F(CardFlowTest, CardsFlyToTheDiscardPileEachOnItsOwnFlight) {
  // The hand discarded at the end of the turn: a plain flight with the fly sound each.
  const std::vector<DskCardInstance*> cards = DrawIntoHand(4);
  // Switches a glow on for each widget, so that the check below has something to see going out.
  for (CardWidget* widget : hand->Cards()) DskCardEffects::EnableGlow(widget, 0);
  // Drops the sounds of the draws, leaving only those of the discards to be counted.
  sounds.plays.clear();
  Piles()->MoveAllCards(PILE_HAND, PILE_DISCARD);
  EXPECT_TRUE(hand->Cards().empty());
  std::vector<CardWidget*> flying = Group(DskBattleGUI::FLYING_CARDS);
  ASSERT_EQ(flying.size(), 4u);
  EXPECT_EQ(FlySounds(), 4u);
  for (CardWidget* widget : flying) {
    auto* glow = Vyr::Cast<DskCardGlowEffect>(
        widget->FindObject(DskCardEffects::kBlueGlowName, nullptr, CardWidget::EFFECTS));
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->toScale, 1.0f) << "the glow went out";
    EXPECT_TRUE(Has(widget, CardWidget::ANIMATIONS, "flight"));
    EXPECT_FALSE(Has(widget, CardWidget::EFFECTS, "play"));
  }
  // The cards leave in hand order and each is inserted in front of the one before, so the last one
  // ends up at index 0.
  EXPECT_EQ(CardWidgetCardProp::GetCardInstance(flying[0]), cards[3]) << "each at the front";

  // A played card: the cast flight, no sound.
  Fill(0, 1, 50);
  DskCardInstance* played = Piles()->Pile(PILE_DRAW)[0];
  Move(played, PILE_HAND);
  Frame();
  Move(played, PILE_PLAYED);
  ASSERT_EQ(Group(DskBattleGUI::PLAY_CARDS).size(), 1u);
  // Cleared after the draw and the play, so that the zero below speaks for the discard alone.
  sounds.plays.clear();
  Move(played, PILE_DISCARD);
  EXPECT_TRUE(Group(DskBattleGUI::PLAY_CARDS).empty());
  flying = Group(DskBattleGUI::FLYING_CARDS);
  // The four earlier cards are still under way, as only one frame of 0.05 s has passed since they
  // took off.
  ASSERT_EQ(flying.size(), 5u);
  EXPECT_EQ(CardWidgetCardProp::GetCardInstance(flying[0]), played);
  EXPECT_TRUE(Has(flying[0], CardWidget::EFFECTS, "play"));
  EXPECT_EQ(FlySounds(), 0u);

  // Each is gone once it has arrived.
  Run(3.0f);
  EXPECT_TRUE(Group(DskBattleGUI::FLYING_CARDS).empty());
}

TEST_F(CardFlowTest, AnExhaustedCardRisesFromTheHandButBurnsInPlaceOnceItWasPlayed) {
  const std::vector<DskCardInstance*> cards = DrawIntoHand(2);
  // Lets the widgets reach their slots, so the start height read below is a resting position and
  // not a point on the way in.
  Run(1.0f);  // settled in the hand

  Move(cards[0], PILE_EXHAUST);
  std::vector<CardWidget*> burning = Group(DskBattleGUI::PLAY_CARDS);
  ASSERT_EQ(burning.size(), 1u);
  CardWidget* fromHand = burning[0];
  // The full list is compared: the rising variant replaces the plain "exhaust" animation and does
  // not run beside it.
  EXPECT_EQ(Names(fromHand, CardWidget::ANIMATIONS), (std::vector<std::string>{"move_exhaust"}));
  const float startY = fromHand->position.y;
  Run(0.6f);
  // Screen y grows downwards, so 96 less is a rise of 96 px. The target is compared, not the
  // position, which may still be catching up.
  EXPECT_FLOAT_EQ(fromHand->positionTarget.y, startY - 96.0f);

  Move(cards[1], PILE_PLAYED);
  // No frame runs between the two moves, so the play group alone decides that the card burns in
  // place.
  Move(cards[1], PILE_EXHAUST);
  burning = Group(DskBattleGUI::PLAY_CARDS);
  ASSERT_EQ(burning.size(), 2u);
  CardWidget* fromPlay = burning[0];
  EXPECT_EQ(CardWidgetCardProp::GetCardInstance(fromPlay), cards[1]);
  EXPECT_EQ(Names(fromPlay, CardWidget::ANIMATIONS), (std::vector<std::string>{"exhaust"}));
  // Copied by value, to be compared with the target the widget has 0.6 s later.
  const Vyr::Point3D<float> at = fromPlay->positionTarget;
  Run(0.6f);
  EXPECT_EQ(fromPlay->positionTarget.x, at.x);
  EXPECT_EQ(fromPlay->positionTarget.y, at.y);
  Run(3.0f);
  EXPECT_TRUE(Group(DskBattleGUI::PLAY_CARDS).empty()) << "burnt away";
}

TEST_F(CardFlowTest, ACardExhaustedStraightFromAPileBurnsNearThatPile) {
  struct Case {
    uint8_t from;
    float dx, dy;  // the scatter point's offset from the pile before the spread
    float pileX, pileY;
  };
  // For the draw pile the scatter point is (100 + 300, 1000 - 240) = (400, 760), and for the
  // discard pile (1500, 760): each is shifted towards the middle of the screen and up.
  const Case cases[] = {{PILE_DRAW, 300, -240, kDrawX, kDrawY}, {PILE_DISCARD, -300, -240, kDiscardX, kDiscardY}};
  uint16_t id = 1;
  for (const Case& c : cases) {
    // The spread is random, so each pile is tried eight times to make a wrong range likely to
    // show.
    for (int i = 0; i < 8; ++i) {
      SCOPED_TRACE(std::to_string(c.from) + " #" + std::to_string(i));
      StrongRef<DskCardInstance> card = MakeCard(id++);
      // InsertObject places the card without starting a show, so the exhaust move is the only
      // thing the flow reacts to.
      Piles()->InsertObject(card.Get(), c.from, 1);
      Move(card.Get(), PILE_EXHAUST);
      const std::vector<CardWidget*> flying = Group(DskBattleGUI::FLYING_CARDS);
      ASSERT_FALSE(flying.empty());
      // New widgets of this kind join at the end of the group, while those of earlier rounds are
      // still in it.
      CardWidget* widget = flying.back();
      // Placed 100 px up and left of the scatter point, which spreads 40 px either way.
      const float ox = widget->position.x + 100 - (c.pileX + c.dx);
      // Undoes the placement to get the bare spread. A draw pile card at y = 660 gives 660 + 100 -
      // 760 = 0, the middle of the range; the limits correspond to 620 and 700.
      const float oy = widget->position.y + 100 - (c.pileY + c.dy);
      EXPECT_GE(ox, -40.0f);
      EXPECT_LT(ox, 40.0f);
      EXPECT_GE(oy, -40.0f);
      EXPECT_LT(oy, 40.0f);
      // The target equals the position, so the widget does not travel; it only grows from zoom 0
      // to 0.7.
      EXPECT_EQ(widget->positionTarget.x, widget->position.x);
      EXPECT_FLOAT_EQ(widget->zoomTarget, 0.7f);
      EXPECT_EQ(widget->zoom, 0.0f);
      EXPECT_FLOAT_EQ(widget->zoomSmoothing, 0.4f);
      EXPECT_EQ(CardWidgetCardProp::GetCardInstance(widget), nullptr) << "no longer follows the card";
      auto* appear = Vyr::Cast<CardWidgetEffect>(widget->FindObject("appear", nullptr, CardWidget::EFFECTS));
      ASSERT_NE(appear, nullptr);
      EXPECT_EQ(appear->layer, 9);
      EXPECT_FALSE(appear->applyCardTransforms);
      ASSERT_NE(appear->GetInstance(), nullptr);
      // The effect is scaled with the widget's final zoom and not with its current zoom of 0: 1.85
      // * 0.7 = 1.295.
      EXPECT_FLOAT_EQ(appear->GetInstance()->scale.x, 1.85f * 0.7f);
      EXPECT_EQ(Names(widget, CardWidget::ANIMATIONS), (std::vector<std::string>{"delayed animation", "destroy"}));
    }
  }
  // A widget leaving the group ends that frame's update of the group: give the last ones time.
  Run(5.0f);
  EXPECT_TRUE(Group(DskBattleGUI::FLYING_CARDS).empty());
}

TEST_F(CardFlowTest, ANewCardAppearsWithTheEffectOfItsKindAndJoinsTheHand) {
  struct Case {
    uint8_t type;
    Vyr::ParticleEffect* effect;
    CountingEffect* common;
    CountingEffect* other;
  };
  const Case cases[] = {{DskCardClass::TYPE_STATUS, darkAppear.Get(), addStatus, addCard},
                        {DskCardClass::TYPE_SKILL, lightAppear.Get(), addCard, addStatus}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Set before the card is made and shown, because the flow picks the effect by the type of the
    // card's class.
    cardClass->type = c.type;
    // Both counters start from zero in each round, so the effect of the other kind is also proved
    // not to have spawned.
    c.common->spawns = c.other->spawns = 0;
    const size_t handBefore = hand->Cards().size();
    StrongRef<DskCardInstance> card = MakeCard(static_cast<uint16_t>(10 + c.type));
    // AddCard reports a new card, not a move between piles; that is what selects the appearing
    // show.
    Piles()->AddCard(card.Get(), PILE_HAND, INSERT_BOTTOM, Vyr::SharedRandomEngine());
    EXPECT_FALSE(flow->IsIdle());
    // Read after the card was added and before the frame, so the increase below must come from the
    // frame and not from the event itself.
    const size_t shownBefore = posted.Count(&DskEventNewCardShown::kKind);
    Frame();
    EXPECT_EQ(posted.Count(&DskEventNewCardShown::kKind), shownBefore + 1);
    EXPECT_EQ(c.common->spawns, 1);
    EXPECT_EQ(c.other->spawns, 0);
    const std::vector<CardWidget*> flying = Group(DskBattleGUI::FLYING_CARDS);
    ASSERT_EQ(flying.size(), 1u);
    auto* appear = Vyr::Cast<CardWidgetEffect>(flying[0]->FindObject("appear", nullptr, CardWidget::EFFECTS));
    ASSERT_NE(appear, nullptr);
    ASSERT_NE(appear->GetInstance(), nullptr);
    EXPECT_EQ(appear->GetInstance()->GetEffect(), c.effect);
    EXPECT_EQ(hand->Cards().size(), handBefore) << "not before it has arrived";
    Run(2.5f);
    EXPECT_TRUE(Group(DskBattleGUI::FLYING_CARDS).empty());
    ASSERT_EQ(hand->Cards().size(), handBefore + 1);
    EXPECT_NE(HandWidget(card.Get()), nullptr);
  }
}

TEST_F(CardFlowTest, ANewCardForAPileFliesThereAndIsGone) {
  // Both piles end the same way: the widget appears, flies off and disappears without ever
  // entering the hand, which is checked after each round.
  for (uint8_t pile : {PILE_DRAW, PILE_DISCARD}) {
    SCOPED_TRACE(static_cast<int>(pile));
    StrongRef<DskCardInstance> card = MakeCard(static_cast<uint16_t>(20 + pile));
    Piles()->AddCard(card.Get(), pile, INSERT_BOTTOM, Vyr::SharedRandomEngine());
    Frame();
    ASSERT_EQ(Group(DskBattleGUI::FLYING_CARDS).size(), 1u);
    EXPECT_EQ(addCard->spawns, 1);
    // Reset here so that the next round again expects exactly one spawn, and the void and exhaust
    // cases after the loop expect none.
    addCard->spawns = 0;
    Run(2.5f);
    EXPECT_TRUE(Group(DskBattleGUI::FLYING_CARDS).empty());
    EXPECT_TRUE(hand->Cards().empty());
  }
  // New cards in the void or the exhaust pile show nothing.
  for (uint8_t pile : {PILE_EXHAUST, PILE_VOID}) {
    StrongRef<DskCardInstance> card = MakeCard(static_cast<uint16_t>(30 + pile));
    Piles()->AddCard(card.Get(), pile, INSERT_BOTTOM, Vyr::SharedRandomEngine());
    Frame();
  }
  EXPECT_TRUE(Group(DskBattleGUI::FLYING_CARDS).empty());
  EXPECT_EQ(addCard->spawns, 0);
}

TEST_F(CardFlowTest, APlayedCardComingBackSwoopsBelowTheHandAndReturnsToItsPlace) {
  const std::vector<DskCardInstance*> cards = DrawIntoHand(3);
  Move(cards[1], PILE_PLAYED);
  Frame();
  CardWidget* first = HandWidget(cards[0]);
  CardWidget* last = HandWidget(cards[2]);
  // Highlights a neighbour, to check that making room for the returning card does not lose the
  // highlight.
  hand->SetHighlighted(first);
  const size_t playability = posted.Count(&DskEventCardPlayabilityChanged::kKind);
  Move(cards[1], PILE_HAND);
  // Back between the other two in the hand pile.
  std::vector<StrongRef<DskCardInstance>> keep(cards.begin(), cards.end());
  // The move back placed the card by INSERT_BOTTOM, behind the others. Taking all three out and
  // inserting them in their first order puts it in the middle, so the test can tell a return to
  // its place from a return to the end.
  for (DskCardInstance* card : cards) Piles()->RemoveObject(card, PILE_HAND);
  for (DskCardInstance* card : cards) Piles()->InsertObject(card, PILE_HAND, 1);
  EXPECT_FALSE(flow->IsIdle());
  Frame();
  EXPECT_TRUE(flow->IsIdle());
  const std::vector<CardWidget*> play = Group(DskBattleGUI::PLAY_CARDS);
  // During the swoop the widget stays in the play group; it joins the hand only when the swoop
  // ends.
  ASSERT_EQ(play.size(), 1u);
  CardWidget* widget = play[0];
  EXPECT_TRUE(Has(widget, CardWidget::EFFECTS, "play"));
  // Samples the swoop at about 0.55 s, counting the frame above, while it is still turning. The
  // next 0.3 s take it past its end.
  Run(0.5f);
  EXPECT_NE(widget->rotationTarget.x, 0.0f) << "spinning";
  Run(0.3f);
  EXPECT_TRUE(Group(DskBattleGUI::PLAY_CARDS).empty());
  EXPECT_EQ(hand->Cards(), (std::vector<CardWidget*>{first, widget, last})) << "at its place in the hand pile";
  EXPECT_EQ(hand->GetHighlightedCard(), first) << "the card that stepped aside kept its highlight";
  EXPECT_FALSE(Has(widget, CardWidget::EFFECTS, "play"));
  // Nothing of the swoop pulls it off its slot afterwards.
  Run(0.3f);
  ASSERT_EQ(hand->Slots().size(), 3u);
  // An animation left behind would keep writing these targets and fight the hand's layout, so they
  // are compared with the middle slot after further frames.
  EXPECT_FLOAT_EQ(widget->positionTarget.x, hand->Slots()[1].x);
  EXPECT_FLOAT_EQ(widget->positionTarget.y, hand->Slots()[1].y);
  EXPECT_FLOAT_EQ(widget->rotationTarget.x, hand->Slots()[1].rotation);
  EXPECT_FLOAT_EQ(first->positionTarget.x, hand->Slots()[0].x);
  EXPECT_GT(posted.Count(&DskEventCardPlayabilityChanged::kKind), playability);
}

TEST_F(CardFlowTest, ACardReachingTheHandFromAnotherPileEntersAtOnceAndOneLeavingWithoutAShowJustGoes) {
  // Discard, exhaust and void to hand: a new widget straight into the hand, with the fly sound.
  uint16_t id = 100;
  for (uint8_t from : {PILE_DISCARD, PILE_EXHAUST, PILE_VOID}) {
    SCOPED_TRACE(static_cast<int>(from));
    StrongRef<DskCardInstance> card = MakeCard(id++);
    Piles()->InsertObject(card.Get(), from, 1);
    const size_t before = hand->Cards().size();
    sounds.plays.clear();
    // The event is built by hand and given to the flow directly. The card itself stays in its old
    // pile, so only the flow's reaction to the pair of pile numbers is tested.
    DskEventCardMoved moved(Piles(), card.Get(), from, PILE_HAND);
    flow->ProcessCardEvent(&moved);
    EXPECT_EQ(hand->Cards().size(), before + 1);
    EXPECT_NE(HandWidget(card.Get()), nullptr);
    EXPECT_EQ(FlySounds(), 1u);
    // Nothing was queued: unlike a draw, the widget is in the hand before any frame has run.
    EXPECT_TRUE(flow->IsIdle());
  }

  // Out of the hand or the play group to a pile with no show: the widget is simply let go.
  const std::vector<DskCardInstance*> cards = DrawIntoHand(2);
  Move(cards[0], PILE_DRAW);
  EXPECT_EQ(HandWidget(cards[0]), nullptr);
  Move(cards[1], PILE_PLAYED);
  ASSERT_EQ(Group(DskBattleGUI::PLAY_CARDS).size(), 1u);
  DskEventCardMoved toVoid(Piles(), cards[1], PILE_PLAYED, PILE_VOID);
  flow->ProcessCardEvent(&toVoid);
  EXPECT_TRUE(Group(DskBattleGUI::PLAY_CARDS).empty());
  EXPECT_TRUE(Group(DskBattleGUI::FLYING_CARDS).empty());
  // A move without a show counts as done. It must not be left among the waiting moves, where it
  // would be retried each frame.
  EXPECT_EQ(flow->PendingMoveCount(), 0u);
}

TEST_F(CardFlowTest, ADrawnCardThatCannotBeKeptFliesFromTheDrawPileToTheDiscardPile) {
  Fill(0, 1);
  DskCardInstance* card = Piles()->Pile(PILE_DRAW)[0];
  Move(card, PILE_DISCARD);
  EXPECT_TRUE(Group(DskBattleGUI::FLYING_CARDS).empty()) << "not before the next frame";
  // A step of zero releases the queued show without advancing it, so position and zoom can be
  // checked at their start values.
  Frame(0.0f);
  const std::vector<CardWidget*> flying = Group(DskBattleGUI::FLYING_CARDS);
  ASSERT_EQ(flying.size(), 1u);
  CardWidget* widget = flying[0];
  EXPECT_EQ(CardWidgetCardProp::GetCardInstance(widget), card);
  EXPECT_FLOAT_EQ(widget->zoom, 0.175f);
  EXPECT_FLOAT_EQ(widget->zoomTarget, 0.175f);
  EXPECT_FLOAT_EQ(widget->position.x, kDrawX);
  EXPECT_FLOAT_EQ(widget->position.y, kDrawY);
  EXPECT_EQ(Names(widget, CardWidget::ANIMATIONS), (std::vector<std::string>{"flight", "rotation", "destroy"}));
  auto* flight = Vyr::Cast<DskCardFlightAnimation>(widget->FindObject("flight", nullptr, CardWidget::ANIMATIONS));
  ASSERT_NE(flight, nullptr);
  EXPECT_EQ(flight->end.x, kDiscardX);
  EXPECT_EQ(flight->end.y, kDiscardY);
  auto* destroy = Vyr::Cast<CardWidgetAnimBase>(widget->FindObject("destroy", nullptr, CardWidget::ANIMATIONS));
  ASSERT_NE(destroy, nullptr);
  // The timer that removes the widget lasts exactly as long as the flight, so the card vanishes on
  // arrival, neither in mid-air nor after resting on the pile.
  EXPECT_FLOAT_EQ(destroy->GetDuration(), flight->GetDuration());
  EXPECT_EQ(FlySounds(), 1u);
  // The duration is read before the frames run, as the flight is gone with its widget afterwards.
  // The extra 0.1 s is two more frames for rounding.
  Run(flight->GetDuration() + 0.1f);
  EXPECT_TRUE(Group(DskBattleGUI::FLYING_CARDS).empty());
}

// A move whose widget does not exist yet is retried every frame; one whose card is gone is dropped.
TEST_F(CardFlowTest, AWaitingMoveIsRetriedUntilItsWidgetExistsAndDroppedWithItsCard) {
  Fill(2, 0);
  // Fill puts these cards into the hand pile directly, with no move for the flow to build widgets
  // from.
  std::vector<DskCardInstance*> cards = Piles()->Pile(PILE_HAND);  // no widgets yet
  Piles()->MoveAllCards(PILE_HAND, PILE_DISCARD);
  EXPECT_EQ(flow->PendingMoveCount(), 2u);
  Frame();
  EXPECT_EQ(flow->PendingMoveCount(), 2u);
  EXPECT_TRUE(flow->IsIdle()) << "waiting moves are not queued animations";

  // The first card's widget turns up: its move runs.
  StrongRef<CardWidget> widget(CreateCardWidget(cards[0], nullptr));
  // The widget is put in by the test itself, standing in for one that the flow would have created
  // later.
  hand->InsertObject(widget.Get(), CardSetWidget::CARDS, 1);
  Frame();
  EXPECT_EQ(flow->PendingMoveCount(), 1u);
  EXPECT_TRUE(hand->Cards().empty());
  const std::vector<CardWidget*> flying = Group(DskBattleGUI::FLYING_CARDS);
  ASSERT_EQ(flying.size(), 1u);
  // The waiting move must use the widget it found and not build a second one for the same card.
  EXPECT_EQ(flying[0], widget.Get());

  // The second card leaves the battle for good.
  Vyr::WeakRef gone(cards[1]);
  Piles()->RemoveObject(cards[1], PILE_DISCARD);
  // Makes sure the card is really destroyed. If something still held it, the move would rightly go
  // on waiting and the check below would test nothing.
  ASSERT_EQ(gone.Get(), nullptr);
  Frame();
  EXPECT_EQ(flow->PendingMoveCount(), 0u);
}

TEST_F(CardFlowTest, APileNumberPastTheSixPilesIsIgnored) {
  StrongRef<DskCardInstance> card = MakeCard(1);
  Piles()->InsertObject(card.Get(), PILE_DRAW, 1);
  // 6 is the first number past the valid 0 to 5. The other events use larger values, up to 255,
  // the most a uint8_t holds, and put the bad number on either side of the move.
  DskEventCardMoved toBad(Piles(), card.Get(), PILE_DRAW, 6);
  DskEventCardMoved fromBad(Piles(), card.Get(), 200, PILE_HAND);
  DskEventCardMoved exhaustFromBad(Piles(), card.Get(), 255, PILE_EXHAUST);
  DskEventCardAdded addedBad(Piles(), card.Get(), 9);
  DskEventCardMoveForwarded forwardedBad(screen.Get(), Piles(), card.Get(), 5, 77);
  DskEventCardMoveForwarded forwardedFromBad(screen.Get(), Piles(), card.Get(), 99, PILE_HAND);
  for (Vyr::VyrEvent* event : std::initializer_list<Vyr::VyrEvent*>{&toBad, &fromBad, &exhaustFromBad, &addedBad,
                                                                    &forwardedBad, &forwardedFromBad})
    EXPECT_EQ(flow->ProcessCardEvent(event), 1);
  Run(0.5f);
  EXPECT_TRUE(flow->IsIdle());
  EXPECT_EQ(flow->PendingMoveCount(), 0u);
  EXPECT_TRUE(hand->Cards().empty());
  EXPECT_TRUE(Group(DskBattleGUI::FLYING_CARDS).empty());
  EXPECT_TRUE(Group(DskBattleGUI::PLAY_CARDS).empty());
  // Nothing was posted at all: a bad number is dropped before the flow forwards anything or
  // announces a change.
  EXPECT_TRUE(posted.kinds.empty());
}

TEST_F(CardFlowTest, AnotherHerosMovesAreHandedOnAndActedOnOnlyByItsOwnFlow) {
  StrongRef<DskCharacterInstanceCompanion> squire(new DskCharacterInstanceCompanion("squire"));
  StrongRef<DskCharacterDungeonComponent> squirePiles(new DskCharacterDungeonComponent("squire piles"));
  // Being a component of a companion is what sets these piles apart from the stranger's, which
  // belong to no one.
  squire->InsertObject(squirePiles.Get(), DskCharacterInstanceBase::COMPONENTS, 1);
  StrongRef<DskCharacterDungeonComponent> strangerPiles(new DskCharacterDungeonComponent("stranger piles"));
  StrongRef<DskCardInstance> card = MakeCard(7);

  // A companion's new card comes back from the void; another hero's new card is not shown.
  DskEventCardAdded added(squirePiles.Get(), card.Get(), PILE_HAND);
  DskEventCardAdded strangerAdded(strangerPiles.Get(), card.Get(), PILE_HAND);
  DskEventCardMoved moved(squirePiles.Get(), card.Get(), PILE_DRAW, PILE_HAND);
  DskEventCardMoved same(squirePiles.Get(), card.Get(), PILE_HAND, PILE_HAND);
  for (Vyr::VyrEvent* event : std::initializer_list<Vyr::VyrEvent*>{&added, &strangerAdded, &moved, &same})
    flow->ProcessCardEvent(event);
  using F = ScreenEvents::Forwarded;
  // Four events give two entries. The new card is rewritten as a move from the void to the hand
  // and the draw is passed on unchanged, while the stranger's card and the move within one pile
  // are dropped.
  EXPECT_EQ(posted.forwarded, (std::vector<F>{{squirePiles.Get(), card.Get(), PILE_VOID, PILE_HAND},
                                              {squirePiles.Get(), card.Get(), PILE_DRAW, PILE_HAND}}));
  EXPECT_TRUE(flow->IsIdle()) << "the local flow does nothing itself";

  // The companion's slot flow acts on them; the local flow ignores forwarded moves of others.
  StrongRef<CardHand> squireHand(new CardHand("squire hand"));
  // A second flow on the same screen, bound to the companion's piles and its own hand. Its flying
  // cards therefore land in the shared FLYING_CARDS group checked below.
  DskBattleGUICardAnimations slot(screen.Get(), squireHand.Get(), squirePiles.Get());
  DskEventCardMoveForwarded newCard(screen.Get(), squirePiles.Get(), card.Get(), PILE_VOID, PILE_HAND);
  DskEventCardMoveForwarded newToDiscard(screen.Get(), squirePiles.Get(), card.Get(), PILE_VOID, PILE_DISCARD);
  DskEventCardMoveForwarded drawn(screen.Get(), squirePiles.Get(), card.Get(), PILE_DRAW, PILE_HAND);
  // Each event goes to both flows, so the same input shows one acting and the other ignoring it.
  for (Vyr::VyrEvent* event : std::initializer_list<Vyr::VyrEvent*>{&newCard, &newToDiscard, &drawn}) {
    flow->ProcessCardEvent(event);
    slot.ProcessCardEvent(event);
  }
  EXPECT_TRUE(flow->IsIdle());
  EXPECT_FALSE(slot.IsIdle());
  slot.Update(0.05f);
  EXPECT_EQ(squireHand->Cards().size(), 1u) << "the draw";
  // For a forwarded move, void to discard shows nothing, although the hero's own new card for the
  // discard pile does fly there.
  EXPECT_EQ(Group(DskBattleGUI::FLYING_CARDS).size(), 1u) << "one new card, only the one to the hand";
  slot.Update(0.3f);
  EXPECT_TRUE(slot.IsIdle());
}

TEST_F(CardFlowTest, IsIdleOnlyWhenEveryQueueIsEmpty) {
  Fill(0, 3);
  const std::vector<DskCardInstance*> cards = Piles()->Pile(PILE_DRAW);
  EXPECT_TRUE(flow->IsIdle());
  Move(cards[0], PILE_DISCARD);  // the deferred show
  EXPECT_FALSE(flow->IsIdle());
  Frame();
  // Idle although the card is still in the air: only the queues count, not the animations already
  // released.
  EXPECT_TRUE(flow->IsIdle());
  ASSERT_EQ(Group(DskBattleGUI::FLYING_CARDS).size(), 1u);
  // Two in a row: the second enters the screen 0.25 s after the first (0.125 s steps halve it
  // exactly).
  Move(cards[1], PILE_DISCARD);
  Move(cards[2], PILE_DISCARD);
  // The second card enters at once, the first show being long released. The next step brings the
  // wait to 0.125 s, still too short, and the one after to 0.25 s, which lets the third card in.
  Frame(0.125f);
  EXPECT_EQ(Group(DskBattleGUI::FLYING_CARDS).size(), 2u);
  Frame(0.125f);
  EXPECT_FALSE(flow->IsIdle());
  EXPECT_EQ(Group(DskBattleGUI::FLYING_CARDS).size(), 2u);
  Frame(0.125f);
  EXPECT_TRUE(flow->IsIdle());
  // All three are in the group together, as the first has flown for less than half a second.
  EXPECT_EQ(Group(DskBattleGUI::FLYING_CARDS).size(), 3u);
  EXPECT_EQ(FlySounds(), 3u);
}

}  // namespace
