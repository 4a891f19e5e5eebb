// The drop-down choice on the widget files the content builder writes: its choices and their
// errors, the list that opens below it with one row per choice, and the ways the list closes.
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/select_list_widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gui/events.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "launcher/gui/gui_utils.h"
#include "tests/game/screens/common/tooltip_fixture.h"
#include "tools/content_builder/dsk_combo_content.h"

namespace {

using TooltipTest::StrongRef;

// Keeps the activations its children send up.
class Holder : public Vyr::GUIWidget {
 public:
  using Vyr::GUIWidget::GUIWidget;
  // The kind is compared by address before the cast, because param belongs to Vyr::Event and the
  // static_cast checks nothing. Other kinds pass without a trace.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind == &Vyr::GUIEventActivated) activations.push_back(static_cast<Vyr::Event*>(event)->param);
    return 0;
  }
  // Ids in the order they arrived, so a repeated event would show as a second 7 and an empty
  // vector means that nothing was sent.
  std::vector<int32_t> activations;
};

// Notes in `drawn` when it is drawn.
class DrawMarker : public Vyr::GUIWidget {
 public:
  // Holds a reference to the caller's vector, not a copy: the test must declare the vector first
  // and keep it for as long as the marker can be drawn.
  DrawMarker(std::string name, std::vector<std::string>& drawn) : Vyr::GUIWidget(std::move(name)), drawn_(drawn) {}
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override {
    drawn_.push_back(GetName());
    return Vyr::GUIWidget::RenderWidget(dt, offset, param);
  }

 private:
  std::vector<std::string>& drawn_;
};

// The combo sits at (20, 30) in a holder that itself stands at (100, 50), so code that mixes up
// local and screen positions does not hit it by luck.
class ComboWidgetTest : public TooltipTest::TooltipFixture {
 protected:
  void SetUp() override {
    TooltipFixture::SetUp();
    // An ASSERT in the base SetUp only leaves the base function, so the failure has to be asked
    // for here before its package and root are used.
    if (HasFatalFailure()) return;
    for (bool large : {false, true}) {
      // These byte buffers hide the fixture's combo member inside the loop. The member is set
      // after the loop, when both sizes of both layouts are in the package.
      std::vector<uint8_t> combo, list;
      ASSERT_TRUE(Vyr::Content::BuildComboLayout(large, combo));
      ASSERT_TRUE(Vyr::Content::BuildSelectListLayout(large, list));
      // Cutting four characters removes the extension, so a name like x.vyr becomes x_big.vyr. A
      // layout name with a longer or shorter extension would break this.
      const std::string comboName = DskComboWidget::kLayoutFile, listName = DskSelectListWidget::kLayoutFile;
      package->Put(large ? comboName.substr(0, comboName.size() - 4) + "_big.vyr" : comboName, combo);
      package->Put(large ? listName.substr(0, listName.size() - 4) + "_big.vyr" : listName, list);
    }
    // Key and text differ on purpose: GetLabel is compared with a key such as choice_c,
    // GetDisplayLabel with its text, Large.
    LoadStrings("choice_a = \"Small\"\nchoice_b = \"Medium\"\nchoice_c = \"Large\"\n");
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
    holder = new Holder("holder", {100, 50, 0});
    holder->SetSize({1280, 720});
    combo = new DskComboWidget("combo");
    combo->SetPosition({20, 30, 0});
    // 7 is none of the choice ids the tests use, so a 7 among the activations can only be the
    // combo's own id and not that of a row.
    combo->SetEventId(7);
    holder->InsertObject(combo.Get(), Vyr::GUIWidget::WIDGETS);
    log->Clear();
  }
  void TearDown() override {
    combo.Reset();
    holder.Reset();
    TooltipFixture::TearDown();
  }
  Vyr::InputState& Input() { return root->GetInputState(); }
  // One frame of the holder with the mouse at (x, y) on the screen, the left button pressed when asked
  // and the pad's buttons as given.
  void Frame(float x, float y, bool click = false) {
    root->OnAppEvent(Vyr::Root::APP_MOUSE_MOVE, static_cast<int>(x), static_cast<int>(y));
    // Pressed and held are set together, as in the first frame of a click, and cleared after the
    // update so that the next frame starts with the button up.
    Input().keys[1] = click ? Vyr::KEY_PRESSED | Vyr::KEY_HELD : 0;
    // The glow test's numbers rest on this step of a thirtieth of a second.
    holder->UpdateWidget(1.0f / 30, {0, 0, 0});
    Input().keys[1] = 0;
    // Input taken in this frame must not hide the next one. It also wipes the evidence, so tests
    // that check blocked call UpdateWidget themselves.
    Input().blocked = 0;
  }
  // Inside the combo, on the screen.
  Vyr::Point2D<float> OnCombo() const {
    const Vyr::Point3D<float> at = combo->GetAbsolutePosition();
    return {at.x + combo->GetSize().x / 2, at.y + combo->GetSize().y / 2};
  }
  std::vector<Vyr::GUIWidget*> Rows(DskSelectListWidget* list) const {
    // The pointers are copied in the container's order and own nothing, so they are good only
    // while the list lives.
    return {list->GetItems()->Widgets().Members().begin(), list->GetItems()->Widgets().Members().end()};
  }
  void AddThree() {
    // Id 3 goes in first on purpose: it becomes the current choice, and the list has to sort the
    // ids to show 1, 2, 3.
    combo->AddChoice(3, "choice_c");
    combo->AddChoice(1, "choice_a");
    combo->AddChoice(2, "choice_b");
  }
  DskSelectListWidget* OpenList() {
    const Vyr::Point2D<float> at = OnCombo();
    // A real click in the middle of the combo, not a direct call. The result is null when no list
    // opened, so callers assert it before use.
    Frame(at.x, at.y, true);
    return combo->GetOpenList();
  }

  StrongRef<Holder> holder;
  StrongRef<DskComboWidget> combo;
};

TEST_F(ComboWidgetTest, ItsPartsComeFromTheWidgetFileAndTheFirstChoiceIsChosenQuietly) {
  EXPECT_EQ(log->Count("not found, creating"), 0u) << "every part is in the layout";
  EXPECT_EQ(combo->GetSize().x, 320);
  EXPECT_EQ(combo->GetLabelWidget()->GetLabel(), "");
  EXPECT_EQ(combo->GetChoice(), 0);
  combo->AddChoice(3, "choice_c");
  // The first choice added is taken whatever its id; until then the choice is 0 and the label
  // empty.
  EXPECT_EQ(combo->GetChoice(), 3);
  EXPECT_EQ(combo->GetLabelWidget()->GetDisplayLabel(), "Large");
  combo->AddChoice(1, "choice_a");
  EXPECT_EQ(combo->GetChoice(), 3) << "later choices leave the choice";
  EXPECT_TRUE(holder->activations.empty()) << "the first choice sends no event";

  // A second entry with id 3 is refused and logged, and it does not replace the text already
  // there.
  combo->AddChoice(3, "choice_b");
  EXPECT_EQ(log->Count("DskComboWidget::AddChoice(3, choice_b, 1) -> entry with the same id already exists"), 1u);
  EXPECT_EQ(combo->GetChoices().at(3).text, "choice_c") << "the first text stays";

  // An unknown id is only logged: choice, label and parents stay as they were, although the second
  // argument asks for an event.
  combo->SetChoice(9, true);
  EXPECT_EQ(log->Count("DskComboWidget::SetChoice(9) -> invalid choice"), 1u);
  EXPECT_EQ(combo->GetChoice(), 3);
  EXPECT_EQ(combo->GetLabelWidget()->GetLabel(), "choice_c");
  EXPECT_TRUE(holder->activations.empty());

  combo->SetChoice(1, true);
  EXPECT_EQ(combo->GetLabelWidget()->GetDisplayLabel(), "Small");
  EXPECT_EQ(holder->activations, std::vector<int32_t>{7}) << "the combo's own id reaches its parents";
}

TEST_F(ComboWidgetTest, TheLargeInterfaceTakesTheBigFiles) {
  // The size has to be set before the widgets are made, as their widths are read straight after
  // construction. The fixture's own combo was built earlier, at the small size, and is left out.
  SetTextSize(2);
  StrongRef<DskComboWidget> large(new DskComboWidget("large"));
  StrongRef<DskSelectListWidget> list(new DskSelectListWidget("list"));
  EXPECT_EQ(large->GetSize().x, 400);
  EXPECT_EQ(list->GetSize().x, 400);
}

TEST_F(ComboWidgetTest, AListOfThreeStacksItsRowsInIdOrderBelowTheCombo) {
  AddThree();
  DskSelectListWidget* list = OpenList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetName(), "Select");
  EXPECT_EQ(list->GetPosition().y, combo->GetSize().y) << "right below the combo";
  EXPECT_EQ(list->GetSize().x, combo->GetSize().x);
  const std::vector<Vyr::GUIWidget*> rows = Rows(list);
  ASSERT_EQ(rows.size(), 3u);
  // bottom carries the end of the row above, so the first row has to start at 0 and a gap or an
  // overlap fails at the row where it occurs.
  float sum = 0, bottom = 0;
  std::vector<int32_t> ids;
  for (Vyr::GUIWidget* row : rows) {
    sum += row->GetSize().y;
    ids.push_back(row->GetEventId());
    EXPECT_EQ(row->GetName(), "item");
    EXPECT_EQ(row->GetPosition().y, bottom) << "each row starts where the one above ends";
    bottom = row->GetPosition().y + row->GetSize().y;
  }
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(list->GetSize().y, sum);
  auto* label = Vyr::Cast<Vyr::GUITextWidget>(GUIUtils::FindByPath(rows[1], "label"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetDisplayLabel(), "Medium");
  // The mouse is moved far off first, so hovering cannot be what keeps the glow at 1.
  Frame(1200, 700);
  EXPECT_EQ(combo->GetGlow(), 1.0f) << "the combo glows while its list is open";
}

TEST_F(ComboWidgetTest, PickingARowSetsTheChoiceAndTellsTheParents) {
  AddThree();
  DskSelectListWidget* list = OpenList();
  ASSERT_NE(list, nullptr);
  Vyr::GUIWidget* second = Rows(list)[1];
  const Vyr::Point3D<float> at = second->GetAbsolutePosition();
  Frame(at.x + 10, at.y + second->GetSize().y / 2);
  EXPECT_EQ(list->GetHoveredRow(), second);
  auto* highlight = Vyr::Cast<Vyr::GUITextWidget>(GUIUtils::FindByPath(second, "label_highlight"));
  ASSERT_NE(highlight, nullptr);
  EXPECT_EQ(highlight->GetColor().a(), DskSelectListWidget::kHoverAlpha);
  auto* other = Vyr::Cast<Vyr::GUITextWidget>(GUIUtils::FindByPath(Rows(list)[0], "label_highlight"));
  EXPECT_EQ(other->GetColor().a(), 0);
  // The pointer stays on the same row and only the pad mode changes, so the new alpha comes from
  // the mode alone. It is set back before the click.
  Input().padMode = 1;
  Frame(at.x + 10, at.y + second->GetSize().y / 2);
  EXPECT_EQ(highlight->GetColor().a(), DskSelectListWidget::kPadHoverAlpha) << "full while the pad drives the pointer";
  Input().padMode = 0;

  Frame(at.x + 10, at.y + second->GetSize().y / 2, true);
  EXPECT_EQ(combo->GetChoice(), 2);
  EXPECT_EQ(holder->activations, std::vector<int32_t>{7});
  // Closing is put off: the update that takes the click only marks the list, which is why the
  // pointer may still be read here but not after the next frame.
  EXPECT_TRUE(list->IsCloseRequested());
  Frame(0, 0);
  EXPECT_EQ(combo->GetOpenList(), nullptr) << "the list leaves at its next update";
}

// An open list lies over the rows below its combo: it is drawn after them.
TEST_F(ComboWidgetTest, AnOpenListIsDrawnOverTheRowsBelowTheCombo) {
  AddThree();
  std::vector<std::string> drawn;
  StrongRef<DskComboWidget> below(new DskComboWidget("below"));
  below->SetPosition({20, 60, 0});
  holder->InsertObject(below.Get(), Vyr::GUIWidget::WIDGETS);
  combo->InsertObject(new DrawMarker("combo", drawn), Vyr::GUIWidget::WIDGETS);
  below->InsertObject(new DrawMarker("below", drawn), Vyr::GUIWidget::WIDGETS);
  // A first drawing with the list closed shows the plain insertion order, so the later order can
  // be put down to the open list.
  holder->RenderWidget(0, {0, 0, 0}, 0);
  ASSERT_EQ(drawn, (std::vector<std::string>{"combo", "below"})) << "the row below is drawn after the combo";

  DskSelectListWidget* list = OpenList();
  ASSERT_NE(list, nullptr);
  list->InsertObject(new DrawMarker("list", drawn), Vyr::GUIWidget::WIDGETS);
  drawn.clear();
  holder->RenderWidget(0, {0, 0, 0}, 0);
  // Gives the place of a name in the drawing order. A missing name would give the size of the
  // vector, hence the check that all three were drawn.
  const auto at = [&](const char* name) { return std::find(drawn.begin(), drawn.end(), name) - drawn.begin(); };
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_LT(at("below"), at("list"));
  // Drawing on top must not be reached by hanging the combo under a second parent.
  EXPECT_EQ(combo->GetParentCount(), 1u) << "still the holder's";
}

TEST_F(ComboWidgetTest, AClickOutsideClosesTheListWithoutAChoiceAndIsNotTaken) {
  AddThree();
  DskSelectListWidget* list = OpenList();
  ASSERT_NE(list, nullptr);
  // The steps of Frame written out, because Frame clears blocked at its end and the check below
  // would then prove nothing.
  root->OnAppEvent(Vyr::Root::APP_MOUSE_MOVE, 1200, 700);
  Input().keys[1] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
  holder->UpdateWidget(1.0f / 30, {0, 0, 0});
  EXPECT_TRUE(list->IsCloseRequested());
  EXPECT_EQ(Input().blocked, 0) << "the click still reaches what lies under it";
  Input().keys[1] = 0;
  Frame(1200, 700);
  EXPECT_EQ(combo->GetOpenList(), nullptr);
  EXPECT_EQ(combo->GetChoice(), 3) << "the first added choice stays";
  EXPECT_TRUE(holder->activations.empty());
}

TEST_F(ComboWidgetTest, ClickingTheComboAgainClosesTheListAtItsNextUpdate) {
  AddThree();
  DskSelectListWidget* list = OpenList();
  ASSERT_NE(list, nullptr);
  // Keeps the list alive after the combo drops it, so its parent count can still be read and a new
  // list cannot reuse its address and pass for the old one.
  StrongRef<DskSelectListWidget> held(list);
  combo->ToggleList();
  EXPECT_TRUE(list->IsCloseRequested());
  EXPECT_EQ(combo->GetOpenList(), list) << "still there until it updates";
  const Vyr::Point2D<float> at = OnCombo();
  Frame(at.x, at.y);
  EXPECT_EQ(combo->GetOpenList(), nullptr);
  EXPECT_EQ(list->GetParentCount(), 0u);
  // A click on the combo opens a new one.
  EXPECT_NE(OpenList(), nullptr);
  EXPECT_NE(combo->GetOpenList(), list);
}

TEST_F(ComboWidgetTest, ThePadsBackButtonClosesTheListAndTakesTheFrame) {
  AddThree();
  DskSelectListWidget* list = OpenList();
  ASSERT_NE(list, nullptr);
  Vyr::VyrController pad("pad");
  // The input state points at a local, so the pointer is cleared before the test ends.
  Input().activePad = &pad;
  pad.buttons[Vyr::VyrController::BUTTON_B] = Vyr::KEY_PRESSED;
  // The mouse is away from the list and no mouse button is down, so only the pad's button can
  // close it.
  root->OnAppEvent(Vyr::Root::APP_MOUSE_MOVE, 1200, 700);
  holder->UpdateWidget(1.0f / 30, {0, 0, 0});
  EXPECT_TRUE(list->IsCloseRequested());
  EXPECT_NE(Input().blocked, 0) << "the input of that frame is taken";
  pad.buttons[Vyr::VyrController::BUTTON_B] = 0;
  Input().activePad = nullptr;
  Frame(1200, 700);
  EXPECT_EQ(combo->GetOpenList(), nullptr);
  EXPECT_EQ(combo->GetChoice(), 3);
}

TEST_F(ComboWidgetTest, TheGlowFollowsTheMouseAndResizingKeepsThePartsInPlace) {
  const Vyr::Point2D<float> at = OnCombo();
  Frame(at.x, at.y);
  EXPECT_NEAR(combo->GetGlow(), 0.1f, 1e-5f);
  // 0.1 * 255 is 25.5 and is cut to 25. The arrow has a quarter of that strength: 6.375, cut to 6.
  EXPECT_EQ(combo->GetFrameGlow()->GetColor().a(), static_cast<uint8_t>(0.1f * 255));
  EXPECT_EQ(combo->GetArrowGlow()->GetColor().a(), static_cast<uint8_t>(0.1f * 0.25f * 255));
  // At 0.1 a frame, 40 more frames would add 4, so this also checks that the glow stops at 1.
  for (int i = 0; i < 40; ++i) Frame(at.x, at.y);
  EXPECT_EQ(combo->GetGlow(), 1.0f);
  Frame(1200, 700);
  // The glow fades faster than it rises: 4/30, about 0.133, is lost in one frame against 0.1
  // gained.
  EXPECT_NEAR(combo->GetGlow(), 1.0f - 4.0f / 30, 1e-5f);

  const Vyr::Point2D<float> before = combo->GetSize();
  const Vyr::Point2D<float> background = combo->GetBackground()->GetSize();
  auto* arrow = Vyr::Cast<Vyr::GUISpriteWidget>(GUIUtils::FindByPath(combo.Get(), "combo_main/arrow"));
  ASSERT_NE(arrow, nullptr);
  const Vyr::Point3D<float> arrowAt = arrow->GetPosition();
  // The arrow keeps its distance to the right edge, so it moves by the full 80, and its place in
  // the middle, so it moves by half the added height. The background is scaled instead: from 320
  // to 400 its width grows by 1.25.
  combo->SetSize({before.x + 80, before.y * 2});
  EXPECT_EQ(arrow->GetPosition().x, arrowAt.x + 80);
  EXPECT_EQ(arrow->GetPosition().y, arrowAt.y + before.y / 2);
  EXPECT_FLOAT_EQ(combo->GetBackground()->GetSize().x, background.x * (before.x + 80) / before.x);
  EXPECT_FLOAT_EQ(combo->GetBackground()->GetSize().y, background.y * 2);
}

}  // namespace
