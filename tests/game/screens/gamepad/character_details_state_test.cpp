// The hero details' pad state on the sample content's details screen, with nothing but pad states fed
// to the XInput stand-in: the first focus with and without the run's bar, the ways between the three
// areas, the card list's held stick and scroll, the shoulder buttons through the party, and closing.
#include "game/screens/gamepad/character_details_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/app/x_input_source.h"
#include "engine/core/dyn_group.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_scrollbar.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/screens/common/card_list.h"
#include "game/screens/common/character_details_gui.h"
#include "game/screens/common/progress_bar_frame.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "game/screens/common/progress_bar_regular_node.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_instance.h"
#include "launcher/gui/widget_grid.h"
#include "launcher/gui/widget_list.h"
#include "platform/xinput/xinput.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/game/screens/run_screens/progress_bar_fixture.h"

namespace ProgressBarTest {
namespace {

using Vyr::StrongRef;
using State = GamepadCharacterDetails;
using Node = DskProgressBarRegularNode;

constexpr XInput::SHORT kFull = 32767;

// Updates and holds the screen as the common overlay does, and takes it out once it reports closed.
class Owner : public Vyr::AppObject {
 public:
  Owner() : AppObject("owner") {
    screens.flags = Vyr::IDynGroup::FLAG_UPDATE | Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
    SetGroupCount(1);
    SetGroup(0, &screens);
  }
  ~Owner() override { RemoveAllGroups(true); }
  int Update(Vyr::VyrTime dt) override {
    AppObject::Update(dt);
    if (Vyr::Object* screen = closed.GetAs<Vyr::Object>()) RemoveObject(screen);
    closed = Vyr::WeakRef();
    return 1;
  }
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind == &DskDetailsClosedEvent) closed = Vyr::WeakRef(static_cast<Vyr::Event*>(event)->sender);
    return 1;
  }
  Vyr::StdVectorDynGroup<Vyr::AppObject> screens;
  Vyr::WeakRef closed;
};

class DetailsPadTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    if (HasFatalFailure()) return;
    // The screen's design size: the input keeps the pointer inside it.
    Vyr::GraphicsSettings design = root->GetSettings();
    design.designWidth = 1920;
    design.designHeight = 1080;
    ASSERT_TRUE(root->VyrInit(design));
    XInput::SetBackend(&feed);
    source = new Vyr::XInputSource("xinput");
    root->InsertObject(source, Vyr::Root::INPUT_SOURCES, 1);
    source->Attach();
    EmwSoundOutput::Set(&sounds);
    clickSound = DungeonTest::ManagedSound(State::kSwitchSound);
    controller = new GamepadController("Gamepad");
  }
  void TearDown() override {
    controller.Reset();
    if (details) details->DetachFromParents();
    details.Reset();
    owner.Reset();
    EmwSoundOutput::Set(nullptr);
    clickSound.Reset();
    Input().activePad = nullptr;
    Input().padMode = 0;
    Fixture::TearDown();
    XInput::SetBackend(nullptr);
  }

  // The details of `party`, opened as the overlay opens them and left to settle; the controller holds
  // their state.
  void Open(const std::vector<DskCharacterInstanceBase*>& party, bool withBar = true) {
    details = new DskCharacterDetailsGUI(party, withBar);
    owner = new Owner();
    owner->InsertObject(details.Get());
    DskEventCharacterDetailsOpened opened(details.Get());
    controller->ProcessEvent(&opened);
    state = std::dynamic_pointer_cast<State>(controller->GetStates().front());
    ASSERT_NE(state, nullptr);
    // The windows slide in before the pad is used.
    for (int i = 0; i < 60; ++i) owner->Update(0.05f);
    Input().padMode = 1;
  }
  // One frame as the root runs it: the pad read, the screen, the pad navigation, then the end of the
  // frame's input.
  void PadFrame(const XInput::XINPUT_GAMEPAD& gamepad, float dt = 0.016f) {
    feed.Set(0, gamepad);
    source->Poll();
    if (owner) owner->Update(dt);
    controller->Update(dt);
    Input().Update(dt);
  }
  void Stick(XInput::SHORT x, XInput::SHORT y, float dt = 0.016f) {
    XInput::XINPUT_GAMEPAD gamepad;
    gamepad.sThumbLX = x;
    gamepad.sThumbLY = y;
    PadFrame(gamepad, dt);
  }
  void Rest(int frames = 1) {
    for (int i = 0; i < frames; ++i) Stick(0, 0);
  }
  // A push of the stick for one frame, then back at rest.
  void Push(XInput::SHORT x, XInput::SHORT y) {
    Stick(x, y);
    Rest(2);
  }
  void Left() { Push(-kFull, 0); }
  void Right() { Push(kFull, 0); }
  void Tap(XInput::WORD buttons) {
    XInput::XINPUT_GAMEPAD gamepad;
    gamepad.wButtons = buttons;
    PadFrame(gamepad);
    Rest(2);
  }

  Vyr::GUIWidget* ItemsCurrent() const {
    return state->itemsFocus.points.current ? state->itemsFocus.points.current->widget.GetAs<Vyr::GUIWidget>() : nullptr;
  }
  Vyr::GUIWidget* CardsCurrent() const {
    return state->cardsFocus.points.current ? state->cardsFocus.points.current->widget.GetAs<Vyr::GUIWidget>() : nullptr;
  }
  std::vector<Vyr::GUIWidget*> Rows() const {
    const auto& members = details->GetCardList()->GetList()->Widgets().Members();
    return {members.begin(), members.end()};
  }
  std::vector<Vyr::GUIWidget*> Artifacts() const {
    const auto& members = details->GetArtifactsGrid()->Widgets().Members();
    return {members.begin(), members.end()};
  }
  static void DropArtifacts(DskCharacterInstanceBase* hero) {
    std::vector<Vyr::Object*> artifacts;
    hero->EnumObjects(DskCharacterInstanceBase::ARTIFACTS, artifacts);
    for (Vyr::Object* member : artifacts) hero->RemoveObject(member, DskCharacterInstanceBase::ARTIFACTS);
  }
  StrongRef<DskArtifactClass> GiveArtifact(DskCharacterInstanceBase* hero, const std::string& name) {
    StrongRef<DskArtifactClass> cls(new DskArtifactClass(name));
    cls->isVisible = true;
    hero->InsertObject(new DskArtifactInstance(cls.Get(), hero->GenerateArtifactInstanceId()),
                       DskCharacterInstanceBase::ARTIFACTS, 1);
    return cls;
  }
  size_t ClicksPlayed() {
    size_t n = 0;
    for (const DungeonTest::PlayRecord& p : sounds.plays)
      if (p.sound && p.sound->GetName() == State::kSwitchSound && p.volume == 1.0f) ++n;
    sounds.plays.clear();
    return n;
  }

  XInput::Feed feed;
  Vyr::XInputSource* source = nullptr;
  DungeonTest::RecordingSoundOutput sounds;
  StrongRef<Vyr::Sound> clickSound;
  StrongRef<GamepadController> controller;
  StrongRef<DskCharacterDetailsGUI> details;
  StrongRef<Owner> owner;
  std::shared_ptr<State> state;
};

Vyr::GUIWidget* Half(DskProgressBarFrame* bar, int32_t floor, Node::Side side) {
  Node* node = bar->FindRegularNode(floor);
  return node ? node->GetHalf(side) : nullptr;
}

TEST_F(DetailsPadTest, TheFirstFocusIsTheBarDuringARunAndTheCardsWithoutOne) {
  for (const bool withBar : {true, false}) {
    SCOPED_TRACE(withBar ? "with the bar" : "without a bar");
    StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
    Input().padCursorSpeed = 800;
    Open({hero.Get()}, withBar);
    EXPECT_EQ(state->progressFocus != nullptr, withBar);
    Rest();
    ASSERT_TRUE(state->active);
    EXPECT_EQ(Input().padCursorSpeed, 0) << "the state places the pointer itself";
    EXPECT_EQ(state->focus, withBar ? State::FOCUS_PROGRESS : State::FOCUS_CARDS);
    Rest();
    if (withBar) {
      EXPECT_TRUE(state->progressFocus->active);
      EXPECT_EQ(details->GetProgressBar()->GetPadFocus(), Half(details->GetProgressBar(), 1, Node::LEFT));
      EXPECT_EQ(CardsCurrent(), nullptr) << "the cards wait for their turn";
    } else {
      ASSERT_NE(CardsCurrent(), nullptr);
      EXPECT_TRUE(state->cardsFocus.active);
    }
    // The mouse takes over: the focus is let go and chosen again by the next pad frame.
    Input().padMode = 0;
    controller->Update(0.016f);
    EXPECT_EQ(state->focus, State::FOCUS_NONE);
    EXPECT_FALSE(state->active);
    Input().padMode = 1;
    Rest();
    EXPECT_EQ(state->focus, withBar ? State::FOCUS_PROGRESS : State::FOCUS_CARDS);
    controller->PopState();
    details->DetachFromParents();
    details.Reset();
    owner.Reset();
  }
}

TEST_F(DetailsPadTest, TheStickLeavesTheBarAtItsEdgesAndTheSidesLeadBackToIt) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  DropArtifacts(hero.Get());
  std::vector<StrongRef<DskArtifactClass>> kept = {GiveArtifact(hero.Get(), "first"), GiveArtifact(hero.Get(), "second")};
  Open({hero.Get()});
  DskProgressBarFrame* bar = details->GetProgressBar();
  Rest(2);
  ASSERT_EQ(state->focus, State::FOCUS_PROGRESS);
  ASSERT_EQ(bar->GetPadFocus(), Half(bar, 1, Node::LEFT));
  // Left of the first floor's left half lies nothing on the bar: the artifacts take over.
  Left();
  EXPECT_EQ(state->focus, State::FOCUS_ITEMS);
  EXPECT_FALSE(state->progressFocus->active);
  ASSERT_EQ(Artifacts().size(), 2u);
  const Vyr::GUIWidget* entered = ItemsCurrent();
  EXPECT_TRUE(entered == Artifacts()[0] || entered == Artifacts()[1]);
  // Down and up walk the column, one step per push; right of it the bar is next.
  Push(0, -kFull);
  Push(0, -kFull);
  EXPECT_EQ(ItemsCurrent(), Artifacts()[1]);
  Push(0, kFull);
  EXPECT_EQ(ItemsCurrent(), Artifacts()[0]);
  Vyr::GUIWidget* artifact = Artifacts()[0];
  const Vyr::Point3D<float> at = artifact->GetAbsolutePosition();
  EXPECT_EQ(Input().cursorX, static_cast<int32_t>(at.x + artifact->GetSize().x / 2)) << "the pointer on the focus";
  EXPECT_EQ(state->focus, State::FOCUS_ITEMS);
  Right();
  EXPECT_EQ(state->focus, State::FOCUS_PROGRESS);
  EXPECT_EQ(ItemsCurrent(), Artifacts()[0]) << "an area keeps its focus while another has it";
  // The bar walks its halves again and, past its right one, hands over to the cards.
  Right();
  EXPECT_EQ(bar->GetPadFocus(), Half(bar, 1, Node::RIGHT));
  EXPECT_EQ(state->focus, State::FOCUS_PROGRESS);
  Right();
  EXPECT_EQ(state->focus, State::FOCUS_CARDS);
  ASSERT_NE(CardsCurrent(), nullptr);
  // The bar's walk stops, and its glow goes, while the cards have the focus; left from the cards comes
  // back to it.
  Push(0, -kFull);
  EXPECT_EQ(bar->GetPadFocus(), Half(bar, 1, Node::RIGHT));
  EXPECT_EQ(bar->GetShownPadFocus(), nullptr);
  EXPECT_EQ(state->focus, State::FOCUS_CARDS);
  Left();
  EXPECT_EQ(state->focus, State::FOCUS_PROGRESS);
  Rest();
  EXPECT_EQ(bar->GetPadFocus(), Half(bar, 1, Node::RIGHT));
  EXPECT_EQ(bar->GetShownPadFocus(), bar->GetPadFocus());
}

TEST_F(DetailsPadTest, WithoutABarTheSidesLeadIntoEachOtherAndAHeroWithoutItemsKeepsTheCards) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1), bare = MakeRunHero(1), tormented = MakeRunHero(1);
  for (DskCharacterInstanceBase* member : {hero.Get(), bare.Get(), tormented.Get()}) DropArtifacts(member);
  StrongRef<DskArtifactClass> kept = GiveArtifact(hero.Get(), "only");
  StrongRef<DskTormentClass> torment(new DskTormentClass("lasting"));
  tormented->InsertObject(new DskTormentInstance(torment.Get(), 1), DskCharacterInstanceBase::TORMENTS, 1);
  Open({hero.Get(), bare.Get(), tormented.Get()}, false);
  Rest(2);
  ASSERT_EQ(state->focus, State::FOCUS_CARDS);
  Left();
  EXPECT_EQ(state->focus, State::FOCUS_ITEMS);
  EXPECT_EQ(ItemsCurrent(), Artifacts().at(0));
  // A push that finds nothing new and is not to the right stays in the area.
  Push(0, kFull);
  EXPECT_EQ(state->focus, State::FOCUS_ITEMS);
  EXPECT_EQ(ItemsCurrent(), Artifacts().at(0));
  Right();
  EXPECT_EQ(state->focus, State::FOCUS_CARDS);
  // The other hero has neither artifacts nor torments: left asks to leave, and nothing takes it.
  Tap(XInput::XINPUT_GAMEPAD_RIGHT_SHOULDER);
  ASSERT_EQ(details->GetCurrent(), bare.Get());
  EXPECT_TRUE(Artifacts().empty());
  Left();
  EXPECT_EQ(state->focus, State::FOCUS_CARDS);
  state->SetFocus(State::FOCUS_ITEMS);
  EXPECT_EQ(state->focus, State::FOCUS_CARDS);
  state->SetFocus(State::FOCUS_PROGRESS);
  EXPECT_EQ(state->focus, State::FOCUS_CARDS) << "no bar to take it";
  // A torment alone is enough to go to; the rows rebuilt for the new hero take the push as a way out,
  // not as a way back from the old hero's rows.
  Tap(XInput::XINPUT_GAMEPAD_RIGHT_SHOULDER);
  ASSERT_EQ(details->GetCurrent(), tormented.Get());
  Left();
  EXPECT_EQ(state->focus, State::FOCUS_ITEMS);
  ASSERT_EQ(details->GetTormentGrid()->Widgets().Members().size(), 1u);
  EXPECT_EQ(ItemsCurrent(), details->GetTormentGrid()->Widgets().Members().front());
}

TEST_F(DetailsPadTest, AHeldStickWalksTheCardsEvery02sAndTheListScrollsToKeepTheCardInView) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  Open({hero.Get()}, false);
  // Enough rows that the list scrolls.
  DskCardList* list = details->GetCardList();
  list->RemoveAllCards();
  std::vector<StrongRef<DskCardClass>> classes;
  std::vector<StrongRef<DskCardInstance>> cards;
  for (int i = 0; i < 30; ++i) {
    classes.emplace_back(new DskCardClass("card_" + std::to_string(100 + i)));
    cards.emplace_back(new DskCardInstance(classes.back()->GetName()));
    cards.back()->Init(classes.back().Get(), 1000 + i, false);
    list->AddCard(cards.back().Get());
  }
  Vyr::GUIScrollbar* scroll = list->GetScrollbar();
  ASSERT_TRUE(list->IsScrollbarActive());
  ASSERT_GT(scroll->GetRange(), 0u);
  const std::vector<Vyr::GUIWidget*> rows = Rows();
  Rest(2);
  ASSERT_EQ(CardsCurrent(), rows.front());

  OrvWidgetList* container = list->GetList();
  const float top = container->GetAbsolutePosition().y, bottom = top + container->GetSize().y;
  const float h = rows.front()->GetSize().y;
  auto index = [&]() -> int {
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i] == CardsCurrent()) return static_cast<int>(i);
    return -1;
  };
  // Held down with frames of 0.07 s: one row at the push, none 0.14 s later, the next at 0.21 s.
  std::vector<int> seen;
  for (int frame = 0; frame < 10; ++frame) {
    Stick(0, -kFull, 0.07f);
    seen.push_back(index());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 1, 1, 2, 2, 2, 3, 3, 3, 4}));
  // Step by step down: the list scrolls only once the card comes within three heights of the bottom,
  // and just enough to keep it there.
  auto centre = [&](Vyr::GUIWidget* row) {
    return row->GetAbsolutePosition().y + h / 2 - static_cast<float>(scroll->GetStoredPos());
  };
  Rest(30);
  for (int step = 5; step < 16; ++step) {
    SCOPED_TRACE(step);
    Push(0, -kFull);
    Rest(30);
    ASSERT_EQ(index(), step);
    const float c = centre(CardsCurrent());
    EXPECT_LE(c + 3 * h, bottom);
    if (scroll->GetStoredPos() != 0) {
      EXPECT_GT(c + 3 * h, bottom - h) << "no further than needed";
    }
  }
  EXPECT_GT(scroll->GetStoredPos(), 0u);
  // All the way down: the list follows the focus and ends scrolled to its end.
  for (int frame = 0; frame < 200; ++frame) Stick(0, -kFull, 0.05f);
  EXPECT_EQ(CardsCurrent(), rows.back());
  Rest(40);
  EXPECT_EQ(scroll->GetStoredPos(), scroll->GetRange());
  // Back up: the list stays until the card comes within three heights of the top, then scrolls just
  // enough to keep it there.
  for (int step = 0; step < 8; ++step) {
    Push(0, kFull);
    Rest(30);
  }
  ASSERT_EQ(CardsCurrent(), rows[rows.size() - 9]);
  EXPECT_EQ(scroll->GetStoredPos(), scroll->GetRange()) << "far from the top the list stays";
  for (int step = 9; step < 20; ++step) {
    SCOPED_TRACE(step);
    Push(0, kFull);
    Rest(30);
    const float c = centre(CardsCurrent());
    EXPECT_LE(top, c - 3 * h);
    if (scroll->GetStoredPos() != scroll->GetRange()) {
      EXPECT_LT(c - 3 * h, top + h) << "no further than needed";
    }
  }
  EXPECT_LT(scroll->GetStoredPos(), scroll->GetRange());
  Vyr::GUIWidget* focused = CardsCurrent();
  // The pointer lies on the card where the list draws it.
  EXPECT_EQ(state->cardsFocus.contentOffset, -static_cast<float>(scroll->GetScrollPos()));
  EXPECT_EQ(container->GetContentOffset(), state->cardsFocus.contentOffset);
  EXPECT_EQ(Input().cursorY, static_cast<int32_t>(focused->GetAbsolutePosition().y + h / 2) +
                                 static_cast<int32_t>(state->cardsFocus.contentOffset));
  // Up to the first row scrolls back to the top.
  for (int frame = 0; frame < 200; ++frame) Stick(0, kFull, 0.05f);
  Rest(40);
  EXPECT_EQ(CardsCurrent(), rows.front());
  EXPECT_EQ(scroll->GetStoredPos(), 0u);
}

TEST_F(DetailsPadTest, TheShoulderButtonsStepThroughThePartyWithAClickAndWrapAround) {
  StrongRef<DskCharacterInstanceSingle> a = MakeRunHero(1), b = MakeRunHero(5), c = MakeRunHero(9);
  Open({a.Get(), b.Get(), c.Get()});
  Rest(2);
  Right();
  Right();
  ASSERT_EQ(state->focus, State::FOCUS_CARDS);
  ClicksPlayed();
  Tap(XInput::XINPUT_GAMEPAD_RIGHT_SHOULDER);
  EXPECT_EQ(details->GetCurrent(), b.Get());
  EXPECT_EQ(details->GetProgressBar()->GetCharacter(), b.Get());
  EXPECT_EQ(state->focus, State::FOCUS_PROGRESS) << "a new hero starts on the bar";
  EXPECT_EQ(ClicksPlayed(), 1u);
  Tap(XInput::XINPUT_GAMEPAD_RIGHT_SHOULDER);
  Tap(XInput::XINPUT_GAMEPAD_RIGHT_SHOULDER);
  EXPECT_EQ(details->GetCurrent(), a.Get()) << "from the last back to the first";
  Tap(XInput::XINPUT_GAMEPAD_LEFT_SHOULDER);
  EXPECT_EQ(details->GetCurrent(), c.Get());
  EXPECT_EQ(ClicksPlayed(), 3u);
}

TEST_F(DetailsPadTest, APartyOfOneIgnoresTheShoulderButtons) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  Open({hero.Get()}, false);
  Rest(2);
  ClicksPlayed();
  for (XInput::WORD button : {XInput::XINPUT_GAMEPAD_RIGHT_SHOULDER, XInput::XINPUT_GAMEPAD_LEFT_SHOULDER})
    Tap(button);
  EXPECT_EQ(details->GetCurrent(), hero.Get());
  EXPECT_EQ(ClicksPlayed(), 0u);
  EXPECT_EQ(state->focus, State::FOCUS_CARDS);
}

TEST_F(DetailsPadTest, BAndViewPressBackAndCloseAndTheStateLeavesOnceTheScreenIsGone) {
  for (const XInput::WORD button : {XInput::XINPUT_GAMEPAD_B, XInput::XINPUT_GAMEPAD_BACK,
                                    static_cast<XInput::WORD>(XInput::XINPUT_GAMEPAD_B | XInput::XINPUT_GAMEPAD_BACK)}) {
    SCOPED_TRACE(button);
    StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
    Open({hero.Get()});
    Rest(2);
    // Only the owner holds the screen from here on.
    Vyr::WeakRef screen(details.Get());
    details.Reset();
    DskCharacterDetailsGUI* shown = state->GetDetails();
    ASSERT_NE(shown, nullptr);
    XInput::XINPUT_GAMEPAD gamepad;
    gamepad.wButtons = button;
    PadFrame(gamepad);
    EXPECT_TRUE(shown->IsClosing());
    EXPECT_GT(shown->GetBackButton()->pressHighlight, 0);
    std::weak_ptr<State> weak = state;
    state.reset();
    // The windows fade for 0.3 s; then the screen is gone and the state with it.
    for (int i = 0; i < 30 && screen.GetAs<Vyr::Object>(); ++i) Rest();
    EXPECT_EQ(screen.GetAs<Vyr::Object>(), nullptr);
    EXPECT_TRUE(weak.expired());
    ASSERT_FALSE(controller->GetStates().empty());
    EXPECT_EQ(dynamic_cast<State*>(controller->GetStates().front().get()), nullptr);
    owner.Reset();
  }
}

}  // namespace
}  // namespace ProgressBarTest
