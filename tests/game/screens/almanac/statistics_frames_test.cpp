// The statistics menu's buttons and section requests, and the statistics screen's frames made by
// name over the built layouts, whose close button asks the screen to leave them.
#include "game/screens/almanac/statistics_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_widget.h"
#include "engine/storage/vector_file.h"
#include "engine/gui/widget.h"
#include "engine/storage/file.h"
#include "game/screens/almanac/general_statistics_frame.h"
#include "game/screens/almanac/run_history_frame.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/support/fresh_root.h"
#include "tests/game/screens/almanac/statistics_fixture.h"
#include "tools/content_builder/dsk_statistics_frames.h"

namespace {

using Vyr::StrongRef;

// A parent that records the events its children send up, answering with `answer`.
class Recorder : public Vyr::GUIWidget {
 public:
  Recorder() : Vyr::GUIWidget("recorder") {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    // The cast is unchecked, so whatever is sent up to this parent must really be a Vyr::Event.
    auto* e = static_cast<Vyr::Event*>(event);
    seen.push_back({event->kind, e->param, e->sender});
    return answer;
  }
  struct Seen {
    const void* kind;
    int32_t param;
    // Kept as a bare pointer to compare with; it does not keep the sender alive.
    Vyr::Object* sender;
  };
  std::vector<Seen> seen;
  // In these tests 1 lets an event go on and 0 means it was consumed.
  int answer = 1;
};

// Over the built frames and layouts of the statistics fixture.
class StatisticsFramesTest : public StatisticsTest::StatisticsFixture {
 protected:
  void SetUp() override {
    StatisticsFixture::SetUp();
    // Made once the fixture stands and released before it comes down, so frames still inserted in
    // it do not outlive the fixture through this parent.
    parent = new Recorder;
  }
  void TearDown() override {
    parent.Reset();
    StatisticsFixture::TearDown();
  }
  // Plays a click without pointer or input state: the button gets an activation carrying its own
  // event id and itself as sender. The result is the answer of whoever handled it.
  static int Activate(Vyr::GUIWidget* button) {
    Vyr::Event click(&Vyr::GUIEventActivated, button->GetEventId(), button);
    return button->ProcessEvent(&click);
  }

  StrongRef<Recorder> parent;
};

TEST_F(StatisticsFramesTest, TheMenuSendsEachSectionToItsParentsAndBackClosesItUnseen) {
  StrongRef<DskStatisticsFrame> menu(new DskStatisticsFrame("Statistics"));
  EXPECT_EQ(menu->GetName(), "Statistics") << "the layout's name does not replace the menu's";
  EXPECT_FALSE(log->Contains("not found, creating"));
  // The parent has to be in place before the first click, as requests travel up from the menu to
  // it.
  parent->InsertObject(menu.Get());
  struct Case {
    DskStatisticsFrame::EventId id;
    // Whether the click also reaches the parents as the button's own activation.
    bool activationPassedOn;
  };
  // AWARDS is the odd one: its click yields the section request alone and is answered with 0. The
  // other three yield two events, first the request with the menu as sender, then the button's own
  // activation.
  for (const Case& c : {Case{DskStatisticsFrame::RANKING, true}, Case{DskStatisticsFrame::AWARDS, false},
                        Case{DskStatisticsFrame::HISTORY, true}, Case{DskStatisticsFrame::GENERAL, true}}) {
    SCOPED_TRACE(c.id);
    Vyr::GUIWidget* button = menu->GetButton(c.id);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetEventId(), c.id);
    parent->seen.clear();
    const int answer = Activate(button);
    ASSERT_EQ(parent->seen.size(), c.activationPassedOn ? 2u : 1u);
    EXPECT_EQ(parent->seen[0].kind, &DskStatisticsEvent);
    EXPECT_EQ(parent->seen[0].param, c.id);
    EXPECT_EQ(parent->seen[0].sender, menu.Get());
    if (c.activationPassedOn) { EXPECT_EQ(parent->seen[1].kind, &Vyr::GUIEventActivated); }
    if (!c.activationPassedOn) { EXPECT_EQ(answer, 0); }
  }

  parent->seen.clear();
  Vyr::GUIWidget* back = menu->GetButton(DskStatisticsFrame::BACK);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetEventId(), DskStatisticsFrame::BACK);
  // Opened first, so the DISAPPEARING state checked below can come from nothing but the click on
  // back.
  menu->SetState(Vyr::GUIFrame::OPEN);
  EXPECT_EQ(Activate(back), 0);
  EXPECT_TRUE(parent->seen.empty()) << "back never reaches the parents";
  EXPECT_EQ(menu->GetState(), Vyr::GUIFrame::DISAPPEARING);
}

TEST_F(StatisticsFramesTest, AMenuLayoutWithoutButtonsStillHasAWorkingBack) {
  // A layout holding just Bottom with Back inside it, exported to bytes. They go into the package
  // before the menu is made, because the menu reads its layout while it is being constructed.
  StrongRef<Vyr::GUIFrame> layout(new Vyr::GUIFrame("wnd_statistics_menu"));
  auto* bottom = new Vyr::GUIWidget("Bottom");
  bottom->InsertObject(new Vyr::GUIWidget("Back"));
  layout->InsertObject(bottom);
  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  ASSERT_TRUE(layout->Export(0, file.Get()));
  package->Put(DskStatisticsFrame::kFrameFile, file->Bytes());

  StrongRef<DskStatisticsFrame> menu(new DskStatisticsFrame("Statistics"));
  EXPECT_TRUE(log->Contains("not found, creating"));
  // Section buttons the layout lacks stay null, so callers of GetButton must be ready for that.
  for (auto id : {DskStatisticsFrame::RANKING, DskStatisticsFrame::AWARDS, DskStatisticsFrame::HISTORY,
                  DskStatisticsFrame::GENERAL})
    EXPECT_EQ(menu->GetButton(id), nullptr) << id;
  parent->InsertObject(menu.Get());
  menu->SetState(Vyr::GUIFrame::OPEN);
  ASSERT_NE(menu->GetButton(DskStatisticsFrame::BACK), nullptr);
  EXPECT_EQ(Activate(menu->GetButton(DskStatisticsFrame::BACK)), 0);
  EXPECT_EQ(menu->GetState(), Vyr::GUIFrame::DISAPPEARING);
  EXPECT_TRUE(parent->seen.empty());
}

// The statistics screen makes its frames by class name; each close button raises the back request.
TEST_F(StatisticsFramesTest, EachScreenFrameMadeByNameRaisesTheBackRequestFromItsCloseButton) {
  struct Case {
    const char* className;
    const char* name;
  };
  for (const Case& c : {Case{"DskLeaderboardsFrame", "Leaderboard"}, Case{"DskRunHistoryFrame", "Run History"},
                        Case{"DskGeneralStatisticsFrame", "General Statistics"}}) {
    SCOPED_TRACE(c.className);
    Vyr::Class* cls = Vyr::Class::FindClass(c.className);
    ASSERT_NE(cls, nullptr);
    ASSERT_TRUE(cls->IsKindOf(DskGUIFrame::StaticClass()));
    StrongRef<Vyr::Object> made(cls->CreateObjInstance(c.name));
    auto* frame = Vyr::Cast<DskGUIFrame>(made.Get());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetName(), c.name);
    parent->InsertObject(frame);
    Vyr::GUIWidget* close = nullptr;
    // A cast to another frame class gives null, so the branch for the frame's own class is the one
    // that sets close.
    if (auto* f = Vyr::Cast<DskLeaderboardsFrame>(frame)) close = f->GetCloseButton();
    if (auto* f = Vyr::Cast<DskRunHistoryFrame>(frame)) close = f->GetCloseButton();
    if (auto* f = Vyr::Cast<DskGeneralStatisticsFrame>(frame)) close = f->GetCloseButton();
    ASSERT_NE(close, nullptr);
    EXPECT_NE(close->FindParent(nullptr, DskGUIFrame::StaticClass(), true), nullptr) << "from the layout";
    EXPECT_EQ(close->GetEventId(), 1);
    parent->seen.clear();
    EXPECT_EQ(Activate(close), 1);
    ASSERT_EQ(parent->seen.size(), 1u);
    // The button's id 1 has become kBackRequestId on the way up and the sender is null, so a
    // receiver has to go by the id.
    EXPECT_EQ(parent->seen[0].kind, &Vyr::GUIEventActivated);
    EXPECT_EQ(parent->seen[0].param, DskGUIFrame::kBackRequestId);
    EXPECT_EQ(parent->seen[0].sender, nullptr);
    // Any other click stays in the frame.
    parent->seen.clear();
    // Id 7 differs from the close button's 1. The event is handed straight to the frame, which
    // answers 1 and sends nothing up.
    Vyr::Event other(&Vyr::GUIEventActivated, 7, close);
    EXPECT_EQ(frame->ProcessEvent(&other), 1);
    EXPECT_TRUE(parent->seen.empty());
    // Taken out before the next pass, so the recorder holds one frame at a time.
    parent->RemoveObject(frame);
  }
  // The log gathers over all three passes, so this one check covers the parts of every frame.
  EXPECT_FALSE(log->Contains("not found, creating"));
}

}  // namespace
