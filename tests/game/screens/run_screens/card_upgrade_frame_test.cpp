// The card upgrade window on the frames the content builder writes: the base card and the
// candidates stand at the layout's anchors at the interface's card size, in the card group, locked
// candidates look locked and cannot be selected, and the cards are drawn where the window stands;
// the layouts by candidate count, hovering, the controller's focus, the picks of both modes and
// the way back of view mode, the cancel confirmation, and the upgrade's timetable as the recording
// sound output hears it.
#include "game/screens/battle_gui/cards/card_widget_common_properties.h"
#include "game/screens/common/card_upgrade_frame.h"
#include "game/screens/common/card_y_rotation_animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cmath>
#include <functional>

#include "engine/fx/effect_adv_inst_obj.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/tooltip_system.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/random_engine.h"
#include "game/rules/content/card_upgrade_config.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/battle_gui/cards/card_destroy_animation.h"
#include "game/screens/battle_gui/cards/card_exhaust_animation.h"
#include "game/screens/battle_gui/cards/card_flight_animation.h"
#include "game/screens/battle_gui/cards/card_renderer_provider.h"
#include "game/screens/battle_gui/cards/card_set_widget.h"
#include "game/screens/battle_gui/cards/card_standard_renderers.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/screens/battle_gui/cards/card_widget_effect.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_group.h"
#include "game/rules/content/card_instance.h"
#include "game/screens/core/duskvane_game.h"
#include "launcher/gui/gui_utils.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/game/screens/battle_gui/cards/card_widget_fixture.h"
#include "tools/content_builder/dsk_reward_frames.h"

namespace {

using Vyr::StrongRef;

// Runs the card upgrade window on freshly built layouts and checks it both at rest and at work.
// The base fixture stores a normal and a large layout for each slot count, then creates the game,
// a base card and three upgrades in a knight group. The derived fixture adds recorded sounds,
// tooltips, an observer for the window's answers and simulated input. Its tests set keys, cursor
// or stick first and then call Step, which updates the window before ending the input frame. The
// way back of view mode is shared by the windows, so it is cleared around each of those tests.
class CardUpgradeFrameTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    if (HasFatalFailure()) return;
    for (size_t slots = 1; slots <= DskCardUpgradeFrame::kMaxSlots; ++slots) {
      std::vector<uint8_t> bytes;
      const std::string name = DskCardUpgradeFrame::LayoutFor(slots);
      ASSERT_TRUE(Vyr::Content::BuildCardUpgradeFrame(slots, false, bytes));
      package->Put(name, bytes);
      // The suffix .proto_frm has 10 characters; cutting it off turns x.proto_frm into
      // x_big.proto_frm, the name for the large layout.
      ASSERT_TRUE(Vyr::Content::BuildCardUpgradeFrame(slots, true, bytes));
      package->Put(name.substr(0, name.size() - 10) + "_big.proto_frm", bytes);
    }
    game = new DuskvaneGame(DuskvaneGame::kInstanceName);
    renderers = new CardRendererProvider;
    base = new DskCardClass("strike");
    // Upgrades of the knight's group above its experience stay locked.
    knight = new DskCardGroup("knight cards");
    // The same name is the key under which the tests set class experience.
    knight->className = "knight";
    for (int i = 0; i < 3; ++i) {
      upgrades.emplace_back(new DskCardClass("strike_" + std::to_string(i)));
      knight->InsertObject(upgrades.back().Get(), DskCardGroup::CARDS, 1);
    }
    // Lines from the set-up are dropped, so NotFound reports only what a test's window caused.
    log->Clear();
  }
  // The cards and their group are released while the game still exists; the renderer provider is a
  // plain pointer and is deleted by hand.
  void TearDown() override {
    upgrades.clear();
    knight.Reset();
    base.Reset();
    delete renderers;
    game.Reset();
    RenderFixture::TearDown();
  }
  // Returns the first n upgrades; n must not exceed the three made in SetUp.
  std::vector<DskCardClass*> Candidates(size_t n) {
    std::vector<DskCardClass*> out;
    for (size_t i = 0; i < n; ++i) out.push_back(upgrades[i].Get());
    return out;
  }
  // Where a card stands in the window: the anchor's place inside it.
  static Vyr::Point3D<float> AnchorIn(DskCardUpgradeFrame* window, const std::string& path) {
    auto* anchor = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(window, path));
    EXPECT_NE(anchor, nullptr) << path;
    // Taking off the window's position gives a place inside the window, the same space a card's
    // position uses. With a missing anchor the check above has failed already and zero is returned
    // instead of a null access.
    return anchor ? anchor->GetAbsolutePosition() - window->GetPosition() : Vyr::Point3D<float>{};
  }
  // Collects the log lines about a part that was looked up, not found and created instead.
  std::vector<std::string> NotFound() const {
    std::vector<std::string> out;
    for (const std::string& line : log->lines)
      if (line.find("not found, creating") != std::string::npos) out.push_back(line);
    return out;
  }

  StrongRef<DuskvaneGame> game;
  // Owned by the fixture from SetUp to TearDown.
  CardRendererProvider* renderers = nullptr;
  StrongRef<DskCardClass> base;
  StrongRef<DskCardGroup> knight;
  std::vector<StrongRef<DskCardClass>> upgrades;
};

TEST_F(CardUpgradeFrameTest, TheBaseCardAndEachCandidateStandAtTheirAnchorsAtTheInterfacesCardSize) {
  for (const bool large : {false, true}) {
    // Text size 2 selects the large layouts and 0 the normal ones; it is set before the window is
    // built.
    game->GetDuskvaneData().settings.CurrentProfile().textUiSize = large ? 2 : 0;
    for (size_t n = 1; n <= DskCardUpgradeFrame::kMaxSlots; ++n) {
      SCOPED_TRACE(std::to_string(n) + (large ? " large" : ""));
      StrongRef<DskCardUpgradeFrame> window(new DskCardUpgradeFrame(DskCardUpgradeFrame::MODE_UPGRADE));
      window->Init(base.Get(), Candidates(n));
      EXPECT_EQ(NotFound(), std::vector<std::string>{}) << "the layout holds every part the window binds";
      ASSERT_NE(window->GetCancelButton(), nullptr);
      EXPECT_EQ(window->GetCancelButton()->GetEventId(), DskCardUpgradeFrame::kCancelEventId);

      // The expected card widths in design units; dividing by the renderer's card width gives the
      // zoom the window should report.
      const float width = large ? 220.0f : 190.0f;
      const float scale = width / CardStandardRendererBase::kCardWidth;
      CardWidget* baseCard = window->GetBaseCard();
      ASSERT_NE(baseCard, nullptr);
      // The widget must show the very class object passed in, not merely one of the same name.
      EXPECT_EQ(CardWidgetCardProp::GetCardInstance(baseCard)->GetCardClass(), base.Get());
      EXPECT_FLOAT_EQ(window->GetCardScale(), scale);
      // An appearing window starts its cards at nothing.
      EXPECT_FLOAT_EQ(baseCard->zoom, 0);
      const Vyr::Point3D<float> baseAt = AnchorIn(window.Get(), "UpgradedAnchor");
      EXPECT_FLOAT_EQ(baseCard->position.x, baseAt.x);
      EXPECT_FLOAT_EQ(baseCard->position.y, baseAt.y);

      std::vector<Vyr::Object*> group;
      window->EnumObjects(DskCardUpgradeFrame::APP_OBJECTS, group);
      // The group holds the base card first and the candidates after it in slot order, so slot i
      // is found at i + 1.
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
        EXPECT_FLOAT_EQ(card->zoom, 0);
        const Vyr::Point3D<float> at = AnchorIn(window.Get(), slot + "/Anchor");
        EXPECT_FLOAT_EQ(card->position.x, at.x);
        EXPECT_FLOAT_EQ(card->position.y, at.y);
        EXPECT_TRUE(GetCommonProperties(card)->selectable);
        // The slot's sprites are the layout's, hidden until the window shows them.
        EXPECT_EQ(slots[i].hover.Get(), GUIUtils::FindByPath(window.Get(), slot + "/Hover"));
        EXPECT_EQ(slots[i].arrow.Get(), GUIUtils::FindByPath(window.Get(), slot + "/Arrow"));
        // The top byte of the colour is its alpha, and 0 makes the sprite invisible.
        EXPECT_EQ(slots[i].hover->GetColor().argb >> 24, 0u);
        EXPECT_FLOAT_EQ(slots[i].arrow->GetSize().x, 0);
        EXPECT_FLOAT_EQ(slots[i].arrow->GetSize().y, 0);
        // The candidates stand in a row below the base card, apart by more than a hovered card.
        EXPECT_GT(card->position.y, baseCard->position.y + baseCard->GetHeightForWidth(width) * 1.07f);
        // A hovered card grows by up to 7 percent here: neighbours must be more than 203.3 apart
        // at width 190 and 235.4 at 220.
        if (i > 0) { EXPECT_GT(card->position.x - slots[i - 1].card->position.x, width * 1.07f); }
      }
      // The window, and so every card in it, fits the design screen.
      EXPECT_LE(window->GetSize().x, 1920);
      EXPECT_LE(window->GetSize().y, 1080);
      // The next layout starts with an empty log, so a missing part is reported for the layout it
      // belongs to.
      log->Clear();
    }
  }
}

TEST_F(CardUpgradeFrameTest, ALockedCandidateOfTheViewLooksLockedAndCannotBeSelected) {
  // One point short: the knight has 5 experience and the second upgrade asks for 6, so only index
  // 1 is locked.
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
    // The property list holds objects of the common base type; the first one that casts to the
    // card property is taken.
    CardWidgetCardProp* prop = nullptr;
    for (Vyr::Object* p : properties)
      if (!prop) prop = Vyr::Cast<CardWidgetCardProp>(p);
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->locked, locked);
    // A locked card also hides its picture behind the placeholder.
    EXPECT_EQ(prop->placeholderArt, locked);
  }
}

TEST_F(CardUpgradeFrameTest, TheCardsAreDrawnWhereTheWindowStands) {
  StrongRef<DskCardUpgradeFrame> window(new DskCardUpgradeFrame(DskCardUpgradeFrame::MODE_UPGRADE));
  window->Init(base.Get(), Candidates(2));
  // The window moves after its cards were placed, so the drawing has to add the position at draw
  // time.
  window->SetPosition({400, 50, 0});
  std::vector<std::string> journal;
  // The probes are held here so that their recorded transforms can be read after the drawing.
  std::vector<StrongRef<CardWidgetTest::JournalEffect>> probes;
  const std::vector<CardWidget*> cards = {window->GetBaseCard(), window->GetSlots()[0].card.Get(),
                                          window->GetSlots()[1].card.Get()};
  for (CardWidget* card : cards) {
    probes.emplace_back(new CardWidgetTest::JournalEffect("probe", &journal));
    // The probe rides on the card as an effect and notes the transform it is drawn with, which
    // tells where the card went.
    auto* effect = new CardWidgetEffect("probe", probes.back().Get());
    effect->layer = 3;
    card->InsertObject(effect, CardWidget::EFFECTS, 1);
  }
  // The parent offset 10, 20 comes on top of the window's own 400, 50.
  window->RenderWidget(0, {10, 20, 0}, 0);
  ASSERT_EQ(journal.size(), cards.size()) << "each card is drawn once";
  for (size_t i = 0; i < cards.size(); ++i) {
    SCOPED_TRACE(i);
    // The fourth matrix row holds the translation: 400 + 10 across and 50 + 20 down, plus the
    // card's place in the window.
    EXPECT_FLOAT_EQ(probes[i]->transformAtDraw._41, 410 + cards[i]->position.x);
    EXPECT_FLOAT_EQ(probes[i]->transformAtDraw._42, 70 + cards[i]->position.y);
  }
}

// ---- the window at work

// Writes down the window's answers: the chosen class, or none.
class ChoiceObserver : public Vyr::Object {
 public:
  ChoiceObserver() : Object("owner") {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    // Kinds are told apart by the address of their descriptor, and only after this check is the
    // cast below valid.
    if (event->kind != &DskCardUpgradeChosenEventKind) return 1;
    auto* chosen = static_cast<DskCardUpgradeChosenEvent*>(event);
    // A notice without a class means the window was left without a choice, and it is written down
    // as a word of its own.
    choices.push_back(chosen->chosenClass ? chosen->chosenClass->GetName() : "(none)");
    if (onChoice) onChoice();
    return 1;
  }
  std::vector<std::string> choices;
  std::function<void()> onChoice;
};

// Adds what a working window talks to: sound, effects, tooltips, the overlay, an observer and
// input devices.
class CardUpgradeWindowTest : public CardUpgradeFrameTest {
 protected:
  void SetUp() override {
    CardUpgradeFrameTest::SetUp();
    if (HasFatalFailure()) return;
    // The recorder is a member registered by its address, so TearDown takes it out again before
    // the fixture goes.
    EmwSoundOutput::Set(&sounds);
    // References are kept for the whole test so that these sounds exist by name when the window
    // asks for them.
    for (const char* name : {DskCardUpgradeFrame::kSwooshSound, DskCardUpgradeFrame::kImpactSound,
                             DskCardUpgradeFrame::kImpactLastSound})
      heldSounds.push_back(DungeonTest::ManagedSound(name));
    for (const char* name : DskCardUpgradeFrame::kUpgradeEffects) heldEffects.push_back(DungeonTest::KnownEffect(name));
    tooltips = std::make_unique<Vyr::TooltipSystem>();
    // The overlay holds the confirmation boxes.
    overlay = new DskGameCommonGUI("Game Common GUI");
    observer = new ChoiceObserver;
    // The history is static and would otherwise carry cards over from an earlier test.
    DskCardUpgradeFrame::History().clear();
  }
  void TearDown() override {
    DskCardUpgradeFrame::History().clear();
    // The input state holds a plain pointer to the pad, so it is cleared before the pad is
    // released.
    Input().activePad = nullptr;
    pad.Reset();
    observer.Reset();
    overlay.Reset();
    tooltips.reset();
    heldEffects.clear();
    heldSounds.clear();
    // Unregistered before the base fixture tears down the game.
    EmwSoundOutput::Set(nullptr);
    CardUpgradeFrameTest::TearDown();
  }
  Vyr::InputState& Input() { return root->GetInputState(); }
  // A fully shown window of the mode over the classes, observed.
  StrongRef<DskCardUpgradeFrame> Open(DskCardUpgradeFrame::Mode mode, DskCardClass* card,
                                      std::vector<DskCardClass*> candidates) {
    StrongRef<DskCardUpgradeFrame> window(new DskCardUpgradeFrame(mode));
    window->Init(card, std::move(candidates));
    // The window stands away from the origin, so mixing up window and screen coordinates would
    // show in the pointer tests.
    window->SetPosition({200, 100, 0});
    window->SetState(Vyr::GUIFrame::OPEN);
    // State and progress are set directly, which skips the appearing phase; the observer comes
    // last and hears only what follows.
    window->SetProgress(1);
    window->AddObserver(observer.Get());
    // The cards settle at their size, as the appearing would leave them.
    Step(window.Get(), 0);
    return window;
  }
  // One frame: the window's update, then the end of the frame (edges cleared, input unblocked).
  void Step(DskCardUpgradeFrame* window, float dt = 0.01f) {
    // The order matters: a key set before the step must still count as just pressed when the
    // window looks at it, and the input update then clears that edge.
    window->UpdateWidget(dt, {0, 0, 0});
    Input().Update(dt);
  }
  // Card targets are relative to the window, so its absolute position is added: a card at 300, 80
  // in a window at 200, 100 puts the cursor at 500, 180.
  void PointAt(DskCardUpgradeFrame* window, CardWidget* card) {
    const Vyr::Point3D<float> at = window->GetAbsolutePosition();
    Input().cursorX = static_cast<int32_t>(at.x + card->positionTarget.x);
    Input().cursorY = static_cast<int32_t>(at.y + card->positionTarget.y);
  }
  void Key(int key) { root->OnAppEvent(Vyr::Root::APP_KEY_DOWN, key, 0); }
  void Release(int key) { root->OnAppEvent(Vyr::Root::APP_KEY_UP, key, 0); }
  Vyr::VyrController* UsePad() {
    // The controller is made on first use and kept, so a second call only makes it active again.
    if (!pad) pad = new Vyr::VyrController("pad");
    Input().activePad = pad.Get();
    Input().padMode = 1;
    return pad.Get();
  }
  void Stick(float x, float y) {
    pad->leftStickX = x;
    pad->leftStickY = y;
  }
  // Both flags are set, as in the first frame of a press; the held flag alone would not be a new
  // press.
  void PadPress(int button) { pad->buttons[button] = Vyr::KEY_PRESSED | Vyr::KEY_HELD; }
  void PadRelease() { std::fill(std::begin(pad->buttons), std::end(pad->buttons), uint8_t(0)); }
  // The card gets an upgrade config for each target.
  static void GiveUpgrades(DskCardClass* card, std::vector<DskCardClass*> targets) {
    // One upgrade config per target goes into the card's upgrade group, which is where a window
    // opened by card alone gets its candidates.
    for (DskCardClass* target : targets) {
      auto* config = new DskCardUpgradeConfig;
      config->SetUpgradeCard(target);
      card->InsertObject(config, DskCardClass::UPGRADES, 1);
    }
  }
  // The plain pointer stays valid while the list of extra classes holds its reference.
  DskCardClass* NewClass(const std::string& name) {
    extra.emplace_back(new DskCardClass(name));
    return extra.back().Get();
  }
  // Names in the order in which the sounds were started, including those started with a delay.
  std::vector<std::string> Played() const {
    std::vector<std::string> out;
    for (const auto& play : sounds.plays) out.push_back(play.sound->GetName());
    return out;
  }

  // Outlives each window of a test, because the fixture owns it by value.
  DungeonTest::RecordingSoundOutput sounds;
  std::vector<StrongRef<Vyr::Sound>> heldSounds;
  std::vector<StrongRef<Vyr::ParticleEffect>> heldEffects;
  std::unique_ptr<Vyr::TooltipSystem> tooltips;
  StrongRef<ChoiceObserver> observer;
  StrongRef<DskGameCommonGUI> overlay;
  StrongRef<Vyr::VyrController> pad;
  std::vector<StrongRef<DskCardClass>> extra;
};

TEST_F(CardUpgradeWindowTest, TheLayoutFollowsTheCandidateCountAndNoCandidateLeavesTheBaseCardAndTheWayOut) {
  extra.clear();
  for (int i = 0; i < 4; ++i) NewClass("more_" + std::to_string(i));
  struct Case {
    size_t candidates, slots;
    bool error;
  };
  // Zero and four candidates are both reported as errors, yet the window still opens; of four only
  // the first three get a slot.
  const Case cases[] = {{0, 0, true}, {1, 1, false}, {2, 2, false}, {3, 3, false}, {4, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.candidates);
    log->Clear();
    std::vector<DskCardClass*> candidates;
    for (size_t i = 0; i < c.candidates; ++i) candidates.push_back(extra[i].Get());
    StrongRef<DskCardUpgradeFrame> window = Open(DskCardUpgradeFrame::MODE_UPGRADE, base.Get(), candidates);
    // The comparison works both ways: the message must appear for a wrong count and must be absent
    // for a right one.
    EXPECT_EQ(log->Contains("DskCardUpgradeFrame::Init -> Wrong upgrades count (" + std::to_string(c.candidates) +
                            "), expected from 1 to 3"),
              c.error);
    ASSERT_EQ(window->GetSlots().size(), c.slots);
    // The kept candidates are the front part of the list in its given order.
    EXPECT_EQ(window->GetCandidates(), std::vector<DskCardClass*>(candidates.begin(), candidates.begin() + c.slots));
    ASSERT_NE(window->GetBaseCard(), nullptr);
    std::vector<Vyr::Object*> cards;
    window->EnumObjects(DskCardUpgradeFrame::APP_OBJECTS, cards);
    EXPECT_EQ(cards.size(), c.slots + 1) << "the base card and one card per slot";
    EXPECT_EQ(NotFound(), std::vector<std::string>{}) << "no slot is looked up past the layout";
    // The controller's first focus is the middle slot, or the cancel button without one.
    UsePad();
    // The focus is set during an update, so one step has to pass first. Half the slot count rounds
    // down: 1 slot gives index 0, while 2 and 3 slots give index 1.
    Step(window.Get());
    if (c.slots == 0)
      EXPECT_EQ(window->GetPadFocus(), window->GetCancelButton());
    else
      EXPECT_EQ(window->GetPadFocus(), window->GetSlots()[c.slots / 2].card.Get());
    // The controller is put away so that the next window opens without one and finds its first
    // focus afresh.
    Input().activePad = nullptr;
    Input().padMode = 0;
  }
}

TEST_F(CardUpgradeWindowTest, TheStickWalksTheSlotsUpToTheBaseCardAndDownToTheCancelButton) {
  StrongRef<DskCardUpgradeFrame> window = Open(DskCardUpgradeFrame::MODE_UPGRADE, base.Get(), Candidates(2));
  UsePad();
  Step(window.Get());
  CardWidget* slot0 = window->GetSlots()[0].card.Get();
  CardWidget* slot1 = window->GetSlots()[1].card.Get();
  ASSERT_EQ(window->GetPadFocus(), slot1) << "two slots: slot 2 / 2";
  // The steps run in order and build on each other. A held stick moves the focus once and needs
  // the centre before it moves the same way again, whereas up followed directly by down counts as
  // a new direction. From the base card or the cancel button the focus returns to the slot it came
  // from, and a slight tilt on the other axis does not change the direction.
  const struct {
    const char* what;
    float x, y;
    Vyr::RefObj* focus;
  } steps[] = {
      {"left", -1, 0, slot0},        {"held left", -1, 0, slot0},     {"centre", 0, 0, slot0},
      {"left at the first slot", -1, 0, slot0}, {"centre", 0, 0, slot0}, {"right", 1, 0.3f, slot1},
      {"right at the last slot", 1, 0, slot1}, {"up", 0, 1, window->GetBaseCard()}, {"down", 0, -1, slot1},
      {"centre", 0, 0, slot1},       {"down", 0, -1, window->GetCancelButton()}, {"up", 0.2f, 1, slot1},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    Stick(s.x, s.y);
    Step(window.Get());
    EXPECT_EQ(window->GetPadFocus(), s.focus);
  }
  // The pointer rests on the focused card (the end of the frame would move it with the stick).
  Stick(0, 0);
  // The window is updated alone here, without the input update that Step adds.
  window->UpdateWidget(0.01f, {0, 0, 0});
  const Vyr::Point3D<float> at = window->GetAbsolutePosition();
  EXPECT_EQ(Input().cursorX, int32_t(at.x + slot1->positionTarget.x));
  EXPECT_EQ(Input().cursorY, int32_t(at.y + slot1->positionTarget.y));
}

TEST_F(CardUpgradeWindowTest, HoveringGrowsACardInAQuarterSecondAndShowsTheTooltipOfUnlockedCardsOnly) {
  // One point below what the second upgrade needs, so that one is locked while the first is open.
  game->GetClassProgress("knight").experience = 5;
  upgrades[1]->unlockExp = 6;
  for (auto& card : upgrades) card->tags = {"fire"};
  StrongRef<DskCardUpgradeFrame> window = Open(DskCardUpgradeFrame::MODE_VIEW, base.Get(), Candidates(2));
  const DskCardUpgradeFrame::UpgradeSlot& slot = window->GetSlots()[0];
  PointAt(window.Get(), slot.card.Get());
  // Hovering runs at 4 per second: 12 steps of 0.02 s make 0.24 s, which gives 0.96, just short of
  // full.
  for (int i = 0; i < 12; ++i) Step(window.Get(), 0.02f);
  EXPECT_NEAR(slot.hoverTime, 0.96f, 1e-4f);
  EXPECT_EQ(window->GetHoveredCard(), nullptr) << "a card counts as hovered once fully grown";
  // The thirteenth step would reach 1.04 and is held at 1.
  Step(window.Get(), 0.02f);
  EXPECT_FLOAT_EQ(slot.hoverTime, 1);
  EXPECT_EQ(window->GetHoveredCard(), slot.card.Get());
  // A fully grown card gains a fixed 0.07 on its zoom, whatever the card scale is.
  EXPECT_FLOAT_EQ(slot.card->zoomTarget, window->GetCardScale() + 0.07f);
  EXPECT_EQ(slot.hover->GetColor().argb >> 24, 255u);
  tooltips->requested = false;
  Step(window.Get());
  ASSERT_NE(tooltips->GetTooltip(), nullptr) << "an unlocked card explains its keywords";

  // Leaving: the card shrinks back (t cubed of the time left).
  Input().cursorX = Input().cursorY = 0;
  // Five steps take 0.125 s x 4 = 0.5 off the hover time. Cubed that is 0.125, so an eighth of the
  // extra 0.07 remains.
  for (int i = 0; i < 5; ++i) Step(window.Get(), 0.025f);
  EXPECT_NEAR(slot.hoverTime, 0.5f, 1e-4f);
  EXPECT_NEAR(slot.card->zoomTarget, window->GetCardScale() + 0.07f * 0.125f, 1e-5f);
  EXPECT_EQ(window->GetHoveredCard(), nullptr);

  // A locked card grows too but shows no tooltip.
  const DskCardUpgradeFrame::UpgradeSlot& locked = window->GetSlots()[1];
  PointAt(window.Get(), locked.card.Get());
  // 14 steps make 0.28 s, more than the quarter second a card needs to grow fully.
  for (int i = 0; i < 14; ++i) Step(window.Get(), 0.02f);
  EXPECT_EQ(window->GetHoveredCard(), locked.card.Get());
  // A new tooltip system starts without a tooltip, so the one from the unlocked card cannot be
  // mistaken for this one.
  tooltips.reset(new Vyr::TooltipSystem);
  Step(window.Get());
  EXPECT_EQ(tooltips->GetTooltip(), nullptr);
}

TEST_F(CardUpgradeWindowTest, AppearingAndDisappearingScaleTheCardsAndArrowsByTheProgressCubed) {
  StrongRef<DskCardUpgradeFrame> window = Open(DskCardUpgradeFrame::MODE_UPGRADE, base.Get(), Candidates(3));
  // The opened window is put back to half way through appearing, where 0.5 cubed is 0.125.
  window->SetState(Vyr::GUIFrame::APPEARING);
  window->SetProgress(0.5f);
  // An update of zero seconds applies the scale without moving the progress on.
  window->UpdateWidget(0, {0, 0, 0});
  EXPECT_FLOAT_EQ(window->GetBaseCard()->zoomTarget, 0.125f * window->GetCardScale());
  for (const auto& slot : window->GetSlots()) {
    EXPECT_FLOAT_EQ(slot.card->zoomTarget, 0.125f * window->GetCardScale());
    // Arrows use a full size of 0.6, so half way in they stand at 0.075.
    EXPECT_FLOAT_EQ(slot.arrow->GetSize().x, 0.6f * 0.125f);
  }
}

TEST_F(CardUpgradeWindowTest, UpgradeModePicksOneShownCandidateOnceAndNeverTheBaseCard) {
  StrongRef<DskCardUpgradeFrame> window = Open(DskCardUpgradeFrame::MODE_UPGRADE, base.Get(), Candidates(2));
  // The pick is made directly, without going through pointer or key.
  window->Pick(window->GetBaseCard());
  EXPECT_TRUE(observer->choices.empty()) << "the base card is no choice";
  // The number keys count the slots from 1, so the third key has no slot here.
  Key('3');
  Step(window.Get());
  Release('3');
  EXPECT_TRUE(observer->choices.empty()) << "two slots have no third key";
  EXPECT_EQ(window->GetState(), Vyr::GUIFrame::OPEN);

  CardWidget* other = window->GetSlots()[0].card.Get();
  // Picking the other candidate makes the window drop this card, and the reference keeps it alive
  // for the checks below.
  StrongRef<CardWidget> heldOther(other);
  // The second key stands for slot index 1, so strike_1 is the expected answer.
  Key('2');
  Step(window.Get());
  Release('2');
  EXPECT_EQ(observer->choices, std::vector<std::string>{"strike_1"}) << "one notice, at once";
  EXPECT_TRUE(window->IsUpgradeChosen());
  EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
  // The card the window was opened on is remembered, not the one that was picked.
  ASSERT_EQ(DskCardUpgradeFrame::History().size(), 1u);
  EXPECT_EQ(DskCardUpgradeFrame::History().back().Get(), base.Get());
  // The other candidate burns and goes.
  auto* burn = Vyr::Cast<DskCardExhaustAnimation>(other->FindObject("exhaust", nullptr, CardWidget::ANIMATIONS));
  auto* destroy = Vyr::Cast<DskCardDestroyAnimation>(other->FindObject("destroy", nullptr, CardWidget::ANIMATIONS));
  ASSERT_NE(burn, nullptr);
  ASSERT_NE(destroy, nullptr);
  // Both run at 0.4 per second and so end together after 2.5 s: the card is removed when it has
  // burnt up.
  EXPECT_FLOAT_EQ(burn->rate, 0.4f);
  EXPECT_FLOAT_EQ(destroy->rate, 0.4f);
  EXPECT_EQ(window->GetSlots()[0].card.Get(), nullptr) << "its slot gives it up";
  // Further picks change nothing.
  window->Pick(upgrades[0].Get());
  window->Pick(window->GetSlots()[1].card.Get());
  EXPECT_EQ(observer->choices.size(), 1u);
}

TEST_F(CardUpgradeWindowTest, TheUpgradeSwooshesThreeTimesStrikesAtThreeQuartersAndHoldsTheWindow) {
  // Rarity 1 selects the effect whose name is checked further down.
  base->rarity = 1;
  Vyr::SharedRandomEngine().seed(11u);
  StrongRef<DskCardUpgradeFrame> window = Open(DskCardUpgradeFrame::MODE_UPGRADE, base.Get(), Candidates(3));
  const DskCardUpgradeFrame::UpgradeSlot& chosen = window->GetSlots()[2];
  // Holds the picked card itself, so its animations and effects can be read whatever the window
  // does with the slot.
  StrongRef<CardWidget> picked(chosen.card);
  PointAt(window.Get(), picked.Get());
  Step(window.Get());
  // A copy of the generator in its state just before the pick; the end of the test draws from both
  // and compares.
  Vyr::RandomEngine untouched = Vyr::SharedRandomEngine();
  // Key code 1 picks the card under the pointer, which was placed there one step earlier.
  Key(1);
  Step(window.Get());
  Release(1);
  ASSERT_EQ(observer->choices, std::vector<std::string>{"strike_2"});

  // At the pick: the flight onto the base card and one full turn, both in 0.75 s, and three swooshes.
  auto* flight = Vyr::Cast<DskCardFlightAnimation>(picked->FindObject(nullptr, DskCardFlightAnimation::StaticClass(),
                                                                      CardWidget::ANIMATIONS));
  auto* turn = Vyr::Cast<DskCardYRotationAnimation>(picked->FindObject("move anim", nullptr, CardWidget::ANIMATIONS));
  ASSERT_NE(flight, nullptr);
  ASSERT_NE(turn, nullptr);
  // A rate of 4/3 per second completes in 0.75 s, the moment of the impact.
  EXPECT_FLOAT_EQ(flight->rate, 4.0f / 3.0f);
  // The flight ends at the place the base card is heading for, so the picked card lands on top of
  // it.
  EXPECT_FLOAT_EQ(flight->end.x, window->GetBaseCard()->positionTarget.x);
  EXPECT_FLOAT_EQ(flight->end.y, window->GetBaseCard()->positionTarget.y);
  EXPECT_FLOAT_EQ(turn->rate, 4.0f / 3.0f);
  // Start and end are counted in turns, so 0 to 1 brings the front round to the viewer again.
  EXPECT_FLOAT_EQ(turn->start, 0);
  EXPECT_FLOAT_EQ(turn->end, 1);
  const std::string swoosh = DskCardUpgradeFrame::kSwooshSound;
  // All three are handed to the sound output at once; their spacing is in the play request and not
  // in later updates.
  ASSERT_EQ(Played(), (std::vector<std::string>{swoosh, swoosh, swoosh}));
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto& play = sounds.plays[i];
    EXPECT_FLOAT_EQ(play.fadeIn, DskCardUpgradeFrame::kSwooshDelays[i]) << "started 0, 0.3 and 0.6 s on";
    // Volume, pan and pitch are random per play, so only their ranges are checked, with the upper
    // ends left out.
    EXPECT_GE(play.volume, 0.6f);
    EXPECT_LT(play.volume, 1.0f);
    EXPECT_GE(play.pan, -0.2f);
    EXPECT_LT(play.pan, 0.2f);
    EXPECT_GE(play.pitch, 0.5f);
    EXPECT_LT(play.pitch, 1.5f);
    EXPECT_EQ(play.priority, Vyr::SP_MEDIUM);
  }
  EXPECT_NE(sounds.plays[0].volume, sounds.plays[1].volume) << "each draws its own";

  // Stepped in hundredths from the pick: the impact comes with the step that reaches 0.75 s.
  float t = 0;
  // The second condition ends the loop after two seconds, so a missing impact fails the checks
  // below instead of hanging the test.
  while (sounds.plays.size() == 3 && t < 2) {
    Step(window.Get());
    t += 0.01f;
  }
  // The margin is a little over one step of 0.01 s, as the impact can only fall on a step.
  EXPECT_NEAR(t, 0.75f, 0.011f);
  // One step starts both impact sounds; the last one carries a delay of 0.1 s and so is heard at
  // 0.75 + 0.1 s.
  ASSERT_EQ(Played(), (std::vector<std::string>{swoosh, swoosh, swoosh, DskCardUpgradeFrame::kImpactSound,
                                                DskCardUpgradeFrame::kImpactLastSound}));
  EXPECT_FLOAT_EQ(sounds.plays[3].fadeIn, 0);
  EXPECT_FLOAT_EQ(sounds.plays[3].volume, 1);
  EXPECT_FLOAT_EQ(sounds.plays[4].fadeIn, 0.1f) << "the last one at 0.85 s";
  // The effect is attached to the card that flew in, not to the base card beneath it.
  auto* upgrade = Vyr::Cast<CardWidgetEffect>(picked->FindObject("upgrade", nullptr, CardWidget::EFFECTS));
  ASSERT_NE(upgrade, nullptr);
  // The effect has to follow the card's own transform, or it would stay behind when the card
  // moves.
  EXPECT_TRUE(upgrade->applyCardTransforms);
  ASSERT_NE(upgrade->GetInstance(), nullptr);
  EXPECT_EQ(upgrade->GetInstance()->GetEffect()->GetName(), "effects\\card_upgrade_fg_big2.vyr") << "rarity 1";
  EXPECT_FLOAT_EQ(upgrade->GetInstance()->scale.x, 1.85f);

  // The window stands for 1.75 s from the pick, then fades.
  while (t < 1.74f) {
    Step(window.Get());
    t += 0.01f;
    // Checked after each step, so a fade that begins too early stops the test at its time.
    ASSERT_FLOAT_EQ(window->GetProgress(), 1) << t;
  }
  // Five more hundredths carry the time safely past 1.75 s, so the fade has begun whichever step
  // the rounding puts it on.
  for (int i = 0; i < 5; ++i) Step(window.Get());
  EXPECT_LT(window->GetProgress(), 1);
  EXPECT_GT(window->GetClosingHold(), 1.75f);
  // The whole upgrade is presentation: the run's generator gives what it would have without it.
  EXPECT_EQ(Vyr::SharedRandomEngine().Next(), untouched.Next()) << "the run's generator was drawn from";
}

TEST_F(CardUpgradeWindowTest, TheImpactsEffectFollowsTheBaseCardsRarity) {
  EXPECT_STREQ(DskCardUpgradeFrame::UpgradeEffectFor(0), "effects\\card_upgrade_fg_big.vyr");
  EXPECT_STREQ(DskCardUpgradeFrame::UpgradeEffectFor(1), "effects\\card_upgrade_fg_big2.vyr");
  // Rarity 2 and anything above share one effect, up to 255, the largest value the type holds.
  for (uint8_t rarity : {uint8_t(2), uint8_t(3), uint8_t(255)})
    EXPECT_STREQ(DskCardUpgradeFrame::UpgradeEffectFor(rarity), "effects\\card_upgrade_fg.vyr");
}

TEST_F(CardUpgradeWindowTest, ViewModeDrillsDownAndThePickedBaseCardWalksBackUnlessEscapeForgotTheWay) {
  DskCardClass* top = NewClass("top");
  DskCardClass* middle = NewClass("middle");
  DskCardClass* low = NewClass("low");
  DskCardClass* leaf = NewClass("leaf");
  DskCardClass* spent = NewClass("spent");
  // The tree runs top to middle to low to leaf, with leaf also directly under top; leaf itself has
  // no upgrades.
  GiveUpgrades(top, {middle, leaf});
  GiveUpgrades(middle, {low});
  GiveUpgrades(low, {leaf});
  // A card whose only upgrade weighs nothing has none available.
  GiveUpgrades(spent, {leaf});
  auto window = [&](DskCardClass* card) {
    StrongRef<DskCardUpgradeFrame> opened(new DskCardUpgradeFrame(DskCardUpgradeFrame::MODE_VIEW));
    // Only the card is given here, so the window finds the candidates among the card's upgrade
    // configs.
    opened->SetCard(card);
    opened->SetState(Vyr::GUIFrame::OPEN);
    opened->SetProgress(1);
    opened->AddObserver(observer.Get());
    return opened;
  };
  auto history = [] {
    std::vector<std::string> names;
    // The oldest card comes first, and the last name is the one a walk back returns to.
    for (const auto& card : DskCardUpgradeFrame::History()) names.push_back(card->GetName());
    return names;
  };
  StrongRef<DskCardUpgradeFrame> first = window(top);
  // A refused pick must leave the window open, since the same window takes the next pick.
  first->Pick(leaf);
  EXPECT_TRUE(observer->choices.empty()) << "a card without upgrades leads nowhere";
  first->Pick(middle);
  EXPECT_EQ(observer->choices, std::vector<std::string>{"middle"});
  EXPECT_EQ(first->GetState(), Vyr::GUIFrame::DISAPPEARING);
  // A pick closes its window, and the test opens the next one for the chosen card as the window's
  // owner would.
  StrongRef<DskCardUpgradeFrame> second = window(middle);
  second->Pick(low);
  EXPECT_EQ(history(), (std::vector<std::string>{"top", "middle"}));
  StrongRef<DskCardUpgradeFrame> third = window(low);
  // With a way back, picking the base card takes the last entry off: from low it leads to middle,
  // and from middle to top.
  third->Pick(third->GetBaseCard());
  StrongRef<DskCardUpgradeFrame> fourth = window(middle);
  fourth->Pick(fourth->GetBaseCard());
  // Two picks down and two back up give four notices and use up the history.
  EXPECT_EQ(observer->choices, (std::vector<std::string>{"middle", "low", "middle", "top"}));
  EXPECT_TRUE(history().empty());

  // With the way back forgotten, the base card leads into its own upgrades again.
  observer->choices.clear();
  StrongRef<DskCardUpgradeFrame> again = window(top);
  again->Pick(middle);
  // At this point the way back holds top, so without the escape key the base card would lead
  // there.
  StrongRef<DskCardUpgradeFrame> deeper = window(middle);
  // The key goes through the root like a real one and takes effect in the next step.
  Key(27);
  Step(deeper.Get());
  Release(27);
  EXPECT_TRUE(history().empty()) << "escape forgets the way back";
  deeper = window(middle);
  deeper->Pick(deeper->GetBaseCard());
  // Both notices name middle: the first from picking it under top, the second from picking it as
  // the base card with an empty way back.
  EXPECT_EQ(observer->choices, (std::vector<std::string>{"middle", "middle"}));

  // An empty way back and a base card without available upgrades: nothing.
  observer->choices.clear();
  DskCardUpgradeFrame::History().clear();
  // Set only now, because low has leaf as its sole upgrade and picking low above needed that one
  // to be available.
  leaf->weight = 0;
  StrongRef<DskCardUpgradeFrame> last = window(spent);
  last->Pick(last->GetBaseCard());
  EXPECT_TRUE(observer->choices.empty());
  // The ignored pick leaves the window standing.
  EXPECT_EQ(last->GetState(), Vyr::GUIFrame::OPEN);
}

TEST_F(CardUpgradeWindowTest, TheConfirmationLeavesWithOneEmptyNoticeOrIsDismissedAndHoldsTheController) {
  StrongRef<DskCardUpgradeFrame> window = Open(DskCardUpgradeFrame::MODE_UPGRADE, base.Get(), Candidates(1));
  // With a message set, cancelling opens a box first instead of closing the window at once.
  window->SetCancelConfirmation("adventure_upgrade_cancel_msg");
  UsePad();
  Step(window.Get());
  // Button 3 is the controller's back button in this window.
  PadPress(3);
  Step(window.Get());
  PadRelease();
  ASSERT_NE(window->GetMessageBox(), nullptr) << "the controller's back button asks first";
  EXPECT_TRUE(observer->choices.empty());
  EXPECT_EQ(window->GetState(), Vyr::GUIFrame::OPEN);

  // Dismissed: the window stays and the controller waits 0.315 s.
  window->GetMessageBox()->Cancel();
  EXPECT_EQ(window->GetMessageBox(), nullptr);
  EXPECT_FLOAT_EQ(window->GetPadDelay(), 0.315f);
  float waited = 0;
  while (waited < 0.3f) {
    // Pressed and released in each round, so a fresh press is ignored every time and not just one
    // long hold.
    PadPress(3);
    Step(window.Get());
    PadRelease();
    waited += 0.01f;
    ASSERT_EQ(window->GetMessageBox(), nullptr) << waited;
  }
  // About 0.3 s have passed; three steps without a press bring it to about 0.33 s, beyond the
  // 0.315 s wait.
  for (int i = 0; i < 3; ++i) Step(window.Get());
  PadPress(3);
  Step(window.Get());
  PadRelease();
  ASSERT_NE(window->GetMessageBox(), nullptr) << "after the wait the back button asks again";

  window->GetMessageBox()->Accept();
  // Accepting sends exactly one notice, and it carries no class.
  EXPECT_EQ(observer->choices, std::vector<std::string>{"(none)"});
  EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
}

TEST_F(CardUpgradeWindowTest, TheTurnSetsTheCardsRotationAboutItsVerticalAxis) {
  StrongRef<CardWidget> held(CreateCardWidgetForClass(base.Get()));
  CardWidget* card = held.Get();
  auto* turn = new DskCardYRotationAnimation("move anim");
  // The turn need not start at 0; it covers the distance from start to end.
  turn->start = 0.25f;
  turn->end = 1.25f;
  turn->rate = 2;
  // The card's animation group takes the animation in, so the card's own update drives it.
  card->InsertObject(turn, CardWidget::ANIMATIONS, 1);
  // A quarter second at rate 2 is half the way: 0.25 + 0.5 x (1.25 - 0.25) = 0.75 turns about y,
  // while x stays at 0.
  card->Update(0.25);
  EXPECT_FLOAT_EQ(card->rotationTarget.x, 0);
  EXPECT_FLOAT_EQ(card->rotationTarget.y, 0.75f);
  EXPECT_FLOAT_EQ(card->rotationSmoothing, 0.02f);
}

}  // namespace
