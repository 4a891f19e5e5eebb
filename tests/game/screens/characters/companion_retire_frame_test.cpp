// The companion retire window on the built frame file: the number keys and buttons, the
// confirmation box's answers, the panels' contents, the figures' facing; and the details panel's
// companion slot.
#include "game/screens/common/companion_retire_frame.h"
#include "game/screens/common/companion_select_screen_widget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/gui_text_widget.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/common/character_details_gui.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_grid.h"
#include "tests/dungeon/scene/compass_directions.h"
#include "tests/engine/gui/gui_fixture.h"
#include "tests/engine/storage/memory_package.h"
#include "tools/content_builder/dsk_character_create_content.h"
#include "tools/content_builder/dsk_character_details_content.h"

namespace {

using Vyr::StrongRef;

// Key codes in the form Press takes them. The digits run on from 49, so key n is 48 + n. In these
// tests 1 and 2 ask about the first and second companion, 3 rejects the offer, and the left arrow
// does the same as 1.
constexpr int kKey1 = 49, kKey2 = 50, kKey3 = 51, kKeyLeft = 37;

// Counts the retirements the frame announces.
class RetireObserver : public Vyr::Object {
 public:
  RetireObserver() : Vyr::Object("observer") {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    // Kinds are compared by address, and the cast is made only once the kind has matched, because
    // only that kind carries a companion. Other events the frame announces pass without being
    // recorded.
    if (event->kind == &DskCompanionRetiredEvent) retired.push_back(static_cast<DskCompanionRetired*>(event)->companion);
    return 1;
  }
  // Plain pointers in order of arrival, compared by identity only. The size matters as much as the
  // content, since a retirement announced twice would show up as a second entry.
  std::vector<DskCharacterInstanceCompanion*> retired;
};

// Puts the window on a hero with two companions in the party and a third on offer, with an
// observer listening. The tests count on this order: panels 0 and 1 show the party, panel 2 the
// newcomer.
class CompanionRetireFrameTest : public GuiTest::GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
    // checked here before root is used. TearDown allows for this early return by testing app for
    // null.
    if (HasFatalFailure()) return;
    package = new VyrTest::MemoryPackage("creation files");
    // The package is in the root and filled before any widget under test is constructed, so a
    // widget that looks up its layout while being built can find it.
    root->InsertObject(package, Vyr::Root::PACKAGES);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    ASSERT_TRUE(Vyr::Content::BuildCharacterCreateFiles(files));
    for (const auto& [name, bytes] : files) package->Put(name, bytes);
    // The companion slot's two layouts come with the details panel's files.
    std::vector<uint8_t> slot;
    ASSERT_TRUE(Vyr::Content::BuildCompanionPresentWidget(slot));
    package->Put(Vyr::Content::kCompanionPresentWidget, slot);
    ASSERT_TRUE(Vyr::Content::BuildCompanionLockedWidget(slot));
    package->Put(Vyr::Content::kCompanionLockedWidget, slot);
    app = new OrvApp("Duskvane");
    root->InsertObject(app);
    hero = new DskCharacterInstanceSingle("hero");
    // The order fixes the indices: current[0] is the squire, current[1] the herbalist. The fixture
    // keeps plain pointers to them, so they may be used only while hero still holds them.
    for (const char* name : {"squire", "herbalist"}) {
      auto* companion = new DskCharacterInstanceCompanion(name);
      hero->InsertObject(companion, DskCharacterInstanceBase::PARTY, 1);
      current.push_back(companion);
    }
    // The offered companion is not put into the hero's party, so it needs a reference of its own
    // here, and the party counts in the tests start from 2, not 3.
    offered = new DskCharacterInstanceCompanion("pilgrim");
    frame = new DskCompanionRetireFrame("retire frame");
    frame->SetCompanions(current[0], current[1], offered.Get());
    observer = new RetireObserver;
    frame->AddObserver(observer.Get());
    app->InsertObject(frame.Get());
    // Cleared last, so that a later check for a missing message speaks about the test's own
    // widgets and not about messages logged during setup.
    log->Clear();
  }
  void TearDown() override {
    frame.Reset();
    offered.Reset();
    hero.Reset();
    observer.Reset();
    // The fixture's references are dropped first, then the app is taken out of its parents, and
    // only then does the base fixture tear down. The pointer is null if SetUp returned early.
    if (app) app->DetachFromParents();
    GuiFixture::TearDown();
  }
  // One frame of the window with the key pressed.
  void PressKey(int key) {
    // The update has to run between press and release, or the window would never see the key down.
    // EndFrame then closes the frame, so two calls in a row count as two separate presses.
    Press(key);
    frame->UpdateWidget(0.016, {0, 0, 0});
    Release(key);
    EndFrame();
  }
  // Lists whichever group is passed, not just the party: PARTY gives the companions still
  // travelling, PAST_COMPANIONS the retired ones.
  std::vector<Vyr::Object*> Party(Vyr::VyrGroup group) {
    std::vector<Vyr::Object*> members;
    hero->EnumObjects(group, members);
    return members;
  }
  // Closing is read from the state as soon as it changes, so the tests need not run the frames in
  // which the window disappears.
  bool Closing() { return frame->GetState() == Vyr::GUIFrame::DISAPPEARING; }
  // The hero whose details screen the overlay opened since the last call (which closes it), or null.
  Vyr::Object* DetailsShown(DskGameCommonGUI* common) {
    // A press on a details button leaves blocked at 1, so it is cleared before the overlay
    // updates. The update comes before the lookup, so that a request made since the last call has
    // become a details screen by then.
    root->GetInputState().blocked = 0;
    common->Update(0);
    auto* details =
        Vyr::Cast<DskCharacterDetailsGUI>(common->FindObject(nullptr, DskCharacterDetailsGUI::StaticClass()));
    // The shown character is read before the screen is removed, because the screen may not outlive
    // its removal. Removing it also makes the next call report only a newer request.
    Vyr::Object* shown = details ? details->GetCurrent() : nullptr;
    if (details) common->RemoveObject(details);
    return shown;
  }

  VyrTest::MemoryPackage* package = nullptr;
  OrvApp* app = nullptr;
  StrongRef<DskCharacterInstanceSingle> hero;
  std::vector<DskCharacterInstanceCompanion*> current;
  StrongRef<DskCharacterInstanceCompanion> offered;
  StrongRef<DskCompanionRetireFrame> frame;
  StrongRef<RetireObserver> observer;
};

TEST_F(CompanionRetireFrameTest, ThePanelsShowTheCompanionsAndTheirButtons) {
  for (int i = 0; i < DskCompanionRetireFrame::kPanels; ++i) {
    ASSERT_NE(frame->GetPanel(i), nullptr) << i;
    // Panel indices count from 0 but the layout names from 1, so panel 0 is "cmp1" and panel 2 is
    // "cmp3".
    EXPECT_EQ(frame->GetPanel(i)->GetName(), "cmp" + std::to_string(i + 1));
    ASSERT_NE(frame->GetActionButton(i), nullptr) << i;
  }
  EXPECT_EQ(frame->GetActionButton(0)->GetName(), "Retire");
  EXPECT_EQ(frame->GetActionButton(1)->GetEventId(), DskCompanionRetireFrame::RETIRE_SECOND);
  EXPECT_EQ(frame->GetActionButton(2)->GetName(), "Reject");
  EXPECT_EQ(frame->GetActionButton(2)->GetEventId(), DskCompanionRetireFrame::REJECT);
  auto* hp = Vyr::Cast<Vyr::GUITextWidget>(GUIUtils::FindByPath(frame->GetPanel(0), "hp group/hp_value"));
  ASSERT_NE(hp, nullptr);
  // The companions were made from a name alone, so both the current and the full hit points are 0.
  EXPECT_EQ(hp->GetLabel(), "0/0");
  // The pending value is the index of the panel being asked about, 0 or 1. As 0 is a real panel,
  // -1 stands for no question.
  EXPECT_EQ(frame->GetPendingRetire(), -1);
}

TEST_F(CompanionRetireFrameTest, PanelsShowOnlyVisibleArtifactsWhateverTheirState) {
  StrongRef<DskArtifactClass> shown(new DskArtifactClass("lantern"));
  shown->isVisible = true;
  StrongRef<DskArtifactClass> hidden(new DskArtifactClass("innate"));
  hidden->isVisible = false;
  StrongRef<DskCharacterInstanceCompanion> carrier(new DskCharacterInstanceCompanion("carrier"));
  auto* used = new DskArtifactInstance(shown.Get(), 1);
  // The visible artifact is marked used on purpose: if the grid filtered by state as well as by
  // visibility, it would come out empty.
  used->SetState(DskArtifactInstance::STATE_USED);
  carrier->InsertObject(used, DskCharacterInstanceBase::ARTIFACTS, 1);
  carrier->InsertObject(new DskArtifactInstance(hidden.Get(), 2), DskCharacterInstanceBase::ARTIFACTS, 1);
  // Setting the companions again refills the panels of the existing window. The carrier takes the
  // third place, hence panel 2 below.
  frame->SetCompanions(current[0], current[1], carrier.Get());
  auto* grid = Vyr::Cast<OrvWidgetGrid>(GUIUtils::FindByPath(frame->GetPanel(2), "artifact_grid"));
  ASSERT_NE(grid, nullptr);
  std::vector<Vyr::Object*> icons;
  grid->EnumObjects(Vyr::GUIWidget::WIDGETS, icons);
  // One icon from two artifacts proves both halves: the used one stayed and the invisible one was
  // left out.
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0]->GetName(), "art");
}

TEST_F(CompanionRetireFrameTest, TwoAsksForTheSecondCompanionAndOkRetiresItOnce) {
  PressKey(kKey2);
  DskMessageBox* box = frame->GetConfirmBox();
  ASSERT_NE(box, nullptr);
  // Key 2 stands for index 1. Nothing is retired at this point; the index is only remembered until
  // the box is answered.
  EXPECT_EQ(frame->GetPendingRetire(), 1);
  EXPECT_EQ(box->GetName(), "Confirm");
  EXPECT_EQ(box->GetLabel(), "herbalist_name");
  EXPECT_EQ(box->GetDescription()->GetLabel(), "comp_retire_confirm");
  EXPECT_EQ(box->GetAcceptButton()->GetLabel(), "comp_retire_confirm_yes");
  EXPECT_EQ(box->GetCancelButton()->GetLabel(), "comp_retire_confirm_no");
  // While the box is open the keys do nothing.
  PressKey(kKey1);
  // Without a box open, key 1 would change the pending index to 0 and key 3 would start closing
  // the window. The two checks below would catch either.
  PressKey(kKey3);
  EXPECT_EQ(frame->GetPendingRetire(), 1);
  EXPECT_FALSE(Closing());

  // The answer takes effect within this call: the announcement, the move between groups and the
  // closing are all checked without running another frame.
  box->Accept();
  ASSERT_EQ(observer->retired.size(), 1u);
  EXPECT_EQ(observer->retired[0], current[1]);
  EXPECT_EQ(Party(DskCharacterInstanceBase::PARTY).size(), 1u);
  // The retired companion is moved rather than dropped: the party goes from 2 to 1 and the same
  // object turns up among the past companions.
  EXPECT_EQ(Party(DskCharacterInstanceBase::PAST_COMPANIONS), (std::vector<Vyr::Object*>{current[1]}));
  EXPECT_TRUE(Closing());
}

TEST_F(CompanionRetireFrameTest, CancelLeavesTheCompanionsAndThreeOrRejectOnlyClose) {
  PressKey(kKeyLeft);
  ASSERT_NE(frame->GetConfirmBox(), nullptr);
  EXPECT_EQ(frame->GetPendingRetire(), 0);
  frame->GetConfirmBox()->Cancel();
  EXPECT_TRUE(observer->retired.empty());
  EXPECT_EQ(Party(DskCharacterInstanceBase::PARTY).size(), 2u);
  EXPECT_FALSE(Closing());
  // An Ok of some other box retires nobody.
  StrongRef<DskMessageBox> stranger(new DskMessageBox("Message box"));
  // The frame is made an observer of the foreign box so that its Ok really arrives. The frame must
  // then tell it from an answer to its own question.
  stranger->AddObserver(frame.Get());
  stranger->Accept();
  EXPECT_TRUE(observer->retired.empty());

  // The button takes the same path as the key: a question for index 0 and no retirement yet. It
  // also shows that a cancelled question can be asked again.
  Vyr::Event retire(&Vyr::GUIEventActivated, DskCompanionRetireFrame::RETIRE_FIRST, frame->GetActionButton(0));
  EXPECT_EQ(frame->ProcessEvent(&retire), 0);
  EXPECT_EQ(frame->GetPendingRetire(), 0);
  frame->GetConfirmBox()->Cancel();
  // The cancelled box and its frame are finished first, so that key 3 reaches a window with no
  // question open.
  EndFrame();
  PressKey(kKey3);
  EXPECT_TRUE(Closing());
  EXPECT_TRUE(observer->retired.empty());
  EXPECT_EQ(Party(DskCharacterInstanceBase::PARTY).size(), 2u);
}

TEST_F(CompanionRetireFrameTest, TheRejectButtonClosesWithoutARetirement) {
  Vyr::Event reject(&Vyr::GUIEventActivated, DskCompanionRetireFrame::REJECT, frame->GetActionButton(2));
  // Rejecting asks no question, so this single event is enough to start the closing.
  EXPECT_EQ(frame->ProcessEvent(&reject), 0);
  EXPECT_TRUE(Closing());
  EXPECT_TRUE(observer->retired.empty());
}

TEST_F(CompanionRetireFrameTest, EachDetailsButtonAndThePadOnAnActionOpenThatCompanionsDetails) {
  // Nothing here hands the overlay to the window. It is constructed under its instance name, and
  // the details screens the window asks for turn up in it.
  StrongRef<DskGameCommonGUI> common(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
  auto opened = [&] { return DetailsShown(common.Get()); };
  DskCharacterInstanceCompanion* const all[] = {current[0], current[1], offered.Get()};
  for (int i = 0; i < DskCompanionRetireFrame::kPanels; ++i) {
    SCOPED_TRACE(i);
    // The details ids follow one another from DETAILS_FIRST, one per panel, so DETAILS_FIRST + 2
    // must open the offered companion, all[2].
    Vyr::Event pressed(&Vyr::GUIEventActivated, DskCompanionRetireFrame::DETAILS_FIRST + i, frame.Get());
    EXPECT_EQ(frame->ProcessEvent(&pressed), 0);
    EXPECT_EQ(root->GetInputState().blocked, 1) << "the press is not also a click beneath";
    EXPECT_EQ(opened(), all[i]);
  }

  // With the pad, its first button opens the details of the panel whose action the pointer is on.
  StrongRef<Vyr::VyrController> pad(new Vyr::VyrController("pad"));
  Vyr::InputState& input = root->GetInputState();
  input.padMode = 1;
  input.activePad = pad.Get();
  // With the window at the origin, the panel's position plus the button's gives the button's place
  // on the screen. The 5 added below moves the pointer inside its corner.
  frame->SetPosition({0, 0, 0});
  Vyr::GUIButton* action = frame->GetActionButton(1);
  const Vyr::Point3D<float> at = frame->GetPanel(1)->GetPosition() + action->GetPosition();
  input.cursorX = static_cast<int32_t>(at.x + 5);
  input.cursorY = static_cast<int32_t>(at.y + 5);
  input.blocked = 0;
  pad->buttons[0] = Vyr::KEY_PRESSED;
  EXPECT_EQ(frame->UpdateWidget(0.016, {0, 0, 0}), 0);
  pad->buttons[0] = 0;
  // The pointer is on the retire button, yet the pad's first button opens the details instead of
  // retiring, and the window stays open.
  EXPECT_EQ(opened(), current[1]);
  EXPECT_FALSE(Closing());

  // Its fourth button rejects the offer.
  input.blocked = 0;
  pad->buttons[3] = Vyr::KEY_PRESSED;
  frame->UpdateWidget(0.016, {0, 0, 0});
  pad->buttons[3] = 0;
  EXPECT_TRUE(Closing());
  EXPECT_TRUE(observer->retired.empty());
  // Put back before the local pad goes out of scope, so the input state is not left referring to
  // it.
  input.activePad = nullptr;
  input.padMode = 0;
  common->RemoveAllGroups(true);
}

// The figures' one facing rule on screen axes: straight below gives 10, straight right 6 (Part
// 28.114), and so on round the compass.
TEST(CompanionRetireFrameFacing, AFigureLooksTowardsThePoint) {
  for (const FacingTest::Compass& c : FacingTest::kCompass) {
    SCOPED_TRACE(c.name);
    // The first pair is the point looked at, the second the figure. Screen y grows downwards, so
    // (100, 250) seen from (100, 200) lies straight below.
    EXPECT_EQ(DskCompanionRetireFrame::FacingAngle(100 + 50 * c.dx, 200 + 50 * c.dy, 100, 200), c.direction);
  }
  // Two directions are repeated with plain numbers, so the rule is also checked without the
  // compass table.
  EXPECT_EQ(DskCompanionRetireFrame::FacingAngle(100, 250, 100, 200), 10);
  EXPECT_EQ(DskCompanionRetireFrame::FacingAngle(150, 200, 100, 200), 6);
}

TEST_F(CompanionRetireFrameTest, TheCompanionSlotShowsACompanionOrTheLock) {
  StrongRef<DskCompanionSelectScreenWidget> slot(new DskCompanionSelectScreenWidget("Companion"));
  slot->SetCompanion(current[0]);
  // The log was cleared at the end of SetUp, so this message could only come from the slot failing
  // to find a widget in its layout.
  EXPECT_FALSE(log->Contains("not found, creating"));
  EXPECT_EQ(slot->GetCompanion(), current[0]);
  EXPECT_EQ(slot->GetCheckStatsButton()->GetEventId(), DskCompanionSelectScreenWidget::kCheckStatsEventId);
  EXPECT_EQ(slot->GetNameLabel()->GetLabel(), root->GetStringTable().GetString("squire_name"));
  EXPECT_EQ(slot->GetHpLabel()->GetLabel(), "0/0");
  EXPECT_EQ(slot->GetHierarchy()->GetName(), "Comp Hierarchy");
  StrongRef<DskGameCommonGUI> common(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
  auto detailsOf = [&] { return DetailsShown(common.Get()); };
  Vyr::Event check(&Vyr::GUIEventActivated, DskCompanionSelectScreenWidget::kCheckStatsEventId,
                   slot->GetCheckStatsButton());
  EXPECT_EQ(slot->ProcessEvent(&check), 0);
  EXPECT_EQ(detailsOf(), current[0]);
  slot->SetLocked();
  // The same event that returned 0 before must now be refused with another value, and no details
  // screen may open.
  EXPECT_NE(slot->ProcessEvent(&check), 0) << "a locked slot has no companion to show";
  EXPECT_EQ(detailsOf(), nullptr);
  common->RemoveAllGroups(true);
  EXPECT_EQ(slot->GetCompanion(), nullptr);
  ASSERT_NE(slot->GetContent(), nullptr);
  EXPECT_EQ(slot->GetContent()->GetName(), "Companion Locked");
  std::vector<Vyr::Object*> children;
  slot->EnumObjects(Vyr::GUIWidget::WIDGETS, children);
  // The children are counted because the two layouts must replace each other. A present layout
  // left beneath the lock would make two.
  EXPECT_EQ(children.size(), 1u) << "the companion's content went";
}

}  // namespace
