// The influence bar following its group: widgets come, refresh, flash, keep the group's order and
// leave 1.25 s after their influence; events it cannot place are logged.
#include "game/screens/battle_gui/battle/influence_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/gui_sprite_widget.h"
#include "tests/game/screens/battle_gui/battle/influence_fixture.h"

namespace InfluenceTest {
namespace {

// Each test fills the group with Push and then hands the bar its event by hand through
// GroupChanged or Send. Until such an event arrives the bar knows nothing of the group, so a test
// can make several changes and have the bar see them at once.
class InfluenceBarTest : public InfluenceFixture {
 protected:
  void SetUp() override {
    InfluenceFixture::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so the check is needed
    // to stop here as well.
    if (HasFatalFailure()) return;
    bar = new DskInfluenceBar("bar");
    group = new DskInfluenceGroup();
  }
  void TearDown() override {
    // The order matters: the bar and the group let go first, then the influences, and the classes
    // they were initialised with come last, all while the base fixture still has the textures and
    // effects.
    bar.Reset();
    group.Reset();
    influences.clear();
    classes.clear();
    InfluenceFixture::TearDown();
  }

  // Makes a class and an influence of the same name and adds the influence to the group. The
  // fixture's vectors keep a strong reference to both, so the returned pointer stays valid until
  // TearDown, even after the group has removed the influence.
  TestInfluence* Push(const std::string& name, bool shown = true) {
    classes.emplace_back(new DskInfluenceClass(name));
    classes.back()->spriteId = kIconSprite;
    classes.back()->utfPrefix = "influence_" + name;
    influences.emplace_back(new TestInfluence(name));
    TestInfluence* influence = influences.back().Get();
    influence->Init(classes.back().Get(), 0);
    influence->shown = shown;
    EXPECT_TRUE(group->AddInfluence(influence, 1));
    return influence;
  }
  // An event's kind is the address of a character, not its value, so the kind is taken by
  // reference; a copy would have another address and match nothing. The result 1 is expected of
  // events the bar can only log, too.
  void Send(const char& kind, Vyr::Object* sender, DskInfluenceBar* to = nullptr) {
    Vyr::Event event(&kind, 0, sender);
    EXPECT_EQ((to ? to : bar.Get())->ProcessEvent(&event), 1);
  }
  void GroupChanged() { Send(InfluenceGroupChanged, group.Get()); }
  // Lists the children in the bar's member order, so comparing the result with a vector checks the
  // order as well as which widgets exist.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (Vyr::GUIWidget* child : bar->Widgets().Members()) names.push_back(child->GetName());
    return names;
  }

  Vyr::StrongRef<DskInfluenceBar> bar;
  Vyr::StrongRef<DskInfluenceGroup> group;
  std::vector<Vyr::StrongRef<DskInfluenceClass>> classes;
  std::vector<Vyr::StrongRef<TestInfluence>> influences;
};

TEST_F(InfluenceBarTest, AGroupChangeAddsWidgetsBoundToTheirInfluences) {
  TestInfluence* burn = Push("Burn");
  // 1500 becomes "1k" on the label: thousands are shortened and the remainder is dropped.
  burn->SetCounter(1500);
  Push("Hidden", false);
  GroupChanged();
  ASSERT_EQ(Names(), std::vector<std::string>{"Burn"}) << "hidden influences get no widget";
  DskInfluenceWidget* widget = bar->FindWidget(burn->GetInstanceId());
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->index, int32_t(burn->GetInstanceId()));
  EXPECT_EQ(widget->GetIconTexture(), gui.Get());
  EXPECT_EQ(widget->iconSprite, kIconSprite);
  EXPECT_EQ(widget->tooltipPrefix, "influence_Burn");
  EXPECT_EQ(widget->GetCounter()->GetLabel(), "1k");
  EXPECT_TRUE(widget->tutorialPending);
  EXPECT_EQ(widget->GetHighlight()->GetSpriteId(), DskInfluenceWidget::kHighlightSprite);

  // Changes refresh the counter text and the glow.
  burn->showsCounter = false;
  // The glow follows the active state, but the widget takes it over only while the bar processes
  // the change event below.
  burn->SetActive(true);
  EXPECT_EQ(widget->GetCounter()->GetLabel(), "1k") << "the bar hears of changes only through events";
  Send(InfluenceInstanceChanged, burn);
  EXPECT_EQ(widget->GetCounter()->GetLabel(), "");
  EXPECT_TRUE(widget->glowing);

  // A use flashes the widget with the use effect.
  const size_t before = widget->FrontEffects().size();
  // The effect count is compared with the one taken just before, so effects already playing on the
  // widget do not disturb the check.
  Send(InfluenceInstanceUsed, burn);
  ASSERT_EQ(widget->FrontEffects().size(), before + 1);
  EXPECT_EQ(widget->FrontEffects().back()->GetEffect()->GetName(), DskInfluenceBar::kUsedEffect);

  // Hovering the widget reaches the influence.
  MoveCursor(widget->GetAbsolutePosition().x + 1, widget->GetAbsolutePosition().y + 1);
  // The widget notices the cursor in its own update, for which it is given the bar's absolute
  // position as its origin. The cursor lies one unit inside the widget's corner.
  widget->UpdateWidget(0.1f, bar->GetAbsolutePosition());
  EXPECT_TRUE(burn->IsHovered());
  // The streamed front() is evaluated only when the expectation fails, that is when the log has a
  // line, so an empty log is no problem.
  EXPECT_TRUE(log->lines.empty()) << log->lines.front();
}

TEST_F(InfluenceBarTest, TheInfluencesFlagsPickThePaperLookAndTheTutorialHint) {
  // The hint is armed when either flag is set: paper alone is enough, as the third case shows, and
  // only the second case, with neither, leaves it off.
  const struct {
    bool paper;
    uint8_t tutorial;
    bool armed;
  } cases[] = {{false, 1, true}, {false, 0, false}, {true, 0, true}, {true, 1, true}};
  int n = 0;
  for (const auto& c : cases) {
    TestInfluence* influence = Push("Mark" + std::to_string(n++));
    // The flags have to be set before the group event, because the widget is created while that
    // event is processed. Earlier influences stay in the group, so the bar holds three older
    // widgets by the last case.
    influence->paper = c.paper;
    influence->tutorialFlag = c.tutorial;
    GroupChanged();
    DskInfluenceWidget* widget = bar->FindWidget(influence->GetInstanceId());
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->paperStyle, c.paper);
    EXPECT_EQ(widget->GetHighlight()->GetSpriteId(),
              c.paper ? DskInfluenceWidget::kPaperHighlightSprite : DskInfluenceWidget::kHighlightSprite);
    EXPECT_EQ(widget->tutorialPending, c.armed) << c.paper << " " << int(c.tutorial);
  }
}

TEST_F(InfluenceBarTest, ASourceOnTheGridPlaceShowsInPlaceAndAFarOneFliesIn) {
  // Where the grid puts a lone widget.
  Vyr::StrongRef<DskInfluenceBar> probe(new DskInfluenceBar("probe"));
  // The probe bar gets the widget first, so that the cell's place can be read while the bar under
  // test has none for this influence yet.
  TestInfluence* first = Push("First");
  Send(InfluenceGroupChanged, group.Get(), probe.Get());
  const Vyr::Point3D<float> place = probe->FindWidget(first->GetInstanceId())->GetPosition();
  const float cell = probe->FindWidget(first->GetInstanceId())->GetSize().x;

  bar->SetPosition({30, 40, 0});
  // The anchor is in absolute coordinates: the bar's position plus the cell's place within the
  // bar. Start and target then coincide and no flight is needed.
  first->SetAnchorPoint({30 + place.x, 40 + place.y});
  GroupChanged();
  DskInfluenceWidget* widget = bar->FindWidget(first->GetInstanceId());
  ASSERT_NE(widget, nullptr);
  EXPECT_FALSE(widget->GetFlyTween().active);
  EXPECT_EQ(widget->GetPosition().x, place.x);
  EXPECT_EQ(widget->GetPosition().y, place.y);
  ASSERT_FALSE(widget->FrontEffects().empty()) << "landing plays the add effect at once";
  EXPECT_EQ(widget->FrontEffects().back()->GetEffect()->GetName(), DskInfluenceWidget::kAddEffect);

  // A source 1200 units away takes a second, growing from nothing.
  Vyr::StrongRef<DskInfluenceBar> other(new DskInfluenceBar("other"));
  // A further bar is needed because the first one already has a widget for this influence, and the
  // flight belongs to a widget's arrival.
  other->SetPosition({30, 40, 0});
  first->SetAnchorPoint({30 + place.x - 1200, 40 + place.y});
  Send(InfluenceGroupChanged, group.Get(), other.Get());
  DskInfluenceWidget* flying = other->FindWidget(first->GetInstanceId());
  ASSERT_NE(flying, nullptr);
  EXPECT_TRUE(flying->GetFlyTween().active);
  // The rate is the share of the flight covered per second, so 1.0 means that the ten updates of
  // 0.1 s below bring the widget to its cell at full size.
  EXPECT_FLOAT_EQ(flying->GetFlyTween().rate, 1.0f);
  EXPECT_FLOAT_EQ(flying->GetPosition().x, place.x - 1200);
  EXPECT_FLOAT_EQ(flying->GetSize().x, 0.0f);
  for (int i = 0; i < 10; ++i) other->UpdateWidget(0.1f, {});
  EXPECT_FALSE(flying->GetFlyTween().active);
  EXPECT_FLOAT_EQ(flying->GetPosition().x, place.x);
  EXPECT_FLOAT_EQ(flying->GetSize().x, cell);
}

TEST_F(InfluenceBarTest, ReorderingWaitsUntilThePendingRemovalIsDone) {
  Push("A");
  TestInfluence* b = Push("B");
  TestInfluence* c = Push("C");
  GroupChanged();
  ASSERT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
  // After these two calls the group's order is C, A, while the bar still shows A, B, C.
  group->RemoveInfluence(b);
  group->MoveInfluences({c}, true);
  GroupChanged();
  EXPECT_TRUE(bar->HasOrderSource());
  ASSERT_EQ(bar->GetPendingRemovals().size(), 1u);
  bar->UpdateWidget(1.0f, {});
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"})) << "leaving widgets keep their places";
  // A second change while B fades does not start its removal again.
  GroupChanged();
  // Were the removal started again here, the 0.25 s below would not complete it and B would still
  // be listed.
  EXPECT_EQ(bar->GetPendingRemovals().size(), 1u);
  // 1.0 + 0.25 reaches 1.25 s: B goes, the group's order is applied in the same update and the bar
  // drops its order source.
  bar->UpdateWidget(0.25f, {});
  EXPECT_EQ(Names(), (std::vector<std::string>{"C", "A"}));
  EXPECT_FALSE(bar->HasOrderSource());
}

TEST_F(InfluenceBarTest, RemovalHappensInTheUpdateThatReaches125Seconds) {
  struct Case {
    std::vector<float> steps;
    bool removed;
  };
  // The steps add up to 1.25, 1.24, 1.25 and 1.5 s. In the last case two steps give only 1.0, and
  // the third passes the limit without hitting it exactly.
  const Case cases[] = {{{1.25f}, true}, {{1.0f, 0.24f}, false}, {{1.0f, 0.25f}, true}, {{0.5f, 0.5f, 0.5f}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps.size());
    Vyr::StrongRef<DskInfluenceBar> fresh(new DskInfluenceBar("fresh"));
    // GroupChanged sends to the member bar, so the fresh bar has to take its place for each case
    // to start without widgets or pending removals.
    bar = fresh;
    // The number of classes made so far is read before Push adds one, which gives the names Gone0,
    // Gone1 and so on.
    TestInfluence* gone = Push("Gone" + std::to_string(classes.size()));
    GroupChanged();
    ASSERT_NE(bar->FindWidget(gone->GetInstanceId()), nullptr);
    group->RemoveInfluence(gone);
    GroupChanged();
    for (float step : c.steps) bar->UpdateWidget(step, {});
    EXPECT_EQ(bar->FindWidget(gone->GetInstanceId()) == nullptr, c.removed);
    EXPECT_EQ(bar->GetPendingRemovals().empty(), c.removed);
  }
}

TEST_F(InfluenceBarTest, EventsItCannotPlaceAreLogged) {
  TestInfluence* stranger = Push("Stranger");
  // Another bar's widget of the same id is not this bar's.
  Vyr::StrongRef<DskInfluenceBar> other(new DskInfluenceBar("other"));
  Send(InfluenceGroupChanged, group.Get(), other.Get());
  log->Clear();
  struct Case {
    // Holds the address that identifies the event; Send(*c.kind) passes the same character by
    // reference, so the address survives the trip through the table.
    const char* kind;
    Vyr::Object* sender;
    const char* line;
  };
  // The group is not an influence, so as a sender it is reported in the same way as a null one.
  const Case cases[] = {
      {&InfluenceInstanceChanged, stranger, "DskInfluenceBar::ProcessInstanceChanged -> Can't find widget"},
      {&InfluenceInstanceChanged, nullptr, "DskInfluenceBar::ProcessInstanceChanged -> Nullptr instance"},
      {&InfluenceInstanceUsed, stranger, "DskInfluenceBar::ProcessInstanceUsed -> Can't find widget"},
      {&InfluenceInstanceUsed, group.Get(), "DskInfluenceBar::ProcessInstanceUsed -> Nullptr instance"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    log->Clear();
    Send(*c.kind, c.sender);
    EXPECT_EQ(log->Count(c.line), 1u);
  }
  // A change or use event for an unknown influence must not create a widget; only a group change
  // does that.
  EXPECT_TRUE(bar->Widgets().Members().empty());

  // A fading widget taken away by someone else.
  GroupChanged();
  DskInfluenceWidget* widget = bar->FindWidget(stranger->GetInstanceId());
  ASSERT_NE(widget, nullptr);
  group->RemoveInfluence(stranger);
  GroupChanged();
  // The pending removal remembers the influence by its id, so it outlasts the widget. The update
  // that completes it finds nothing to remove, logs the id and still drops the entry.
  bar->RemoveObject(widget);
  log->Clear();
  bar->UpdateWidget(1.25f, {});
  EXPECT_EQ(log->Count("DskInfluenceBar -> Trying to remove non-existent influence (" +
                       std::to_string(stranger->GetInstanceId()) + ")"),
            1u);
  EXPECT_TRUE(bar->GetPendingRemovals().empty());
}

TEST_F(InfluenceBarTest, SpacingFollowsTheCellSizeAfterEveryLayout) {
  Push("A");
  Push("B");
  GroupChanged();
  EXPECT_EQ(bar->spacing.x, 0.0f) << "without the flag the grid's spacing stays";
  // The spacing is taken from the cell size of the layout before it, so it is a share of a cell
  // between the two layouts' sizes.
  Vyr::StrongRef<DskInfluenceBar> spaced(new DskInfluenceBar("spaced"));
  spaced->SetSpacingFactors(0.25f, 0.15f, true);
  Send(InfluenceGroupChanged, group.Get(), spaced.Get());
  // The plain bar, laid out without spacing, gives the upper bound and the spaced bar's own cells
  // the lower one, each with a tenth of slack. With cells of 60 and 50, for example, the spacing
  // could lie between 11.25 and 16.5.
  EXPECT_GT(spaced->spacing.x, spaced->GetCellSize() * 0.25f * 0.9f);
  EXPECT_LT(spaced->spacing.x, bar->GetCellSize() * 0.25f * 1.1f);
  // Both spacings come from the same cell size, so it cancels out and the ratio can be checked
  // exactly.
  EXPECT_FLOAT_EQ(spaced->spacing.x / spaced->spacing.y, 0.25f / 0.15f);
}

}  // namespace
}  // namespace InfluenceTest
