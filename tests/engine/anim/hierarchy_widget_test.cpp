// The hierarchy preview widget: the figure it makes, the wheel, the named mover, the colorizer, the
// update speed and its record in frame files.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/hier_hierarchy_widget.h"
#include "engine/anim/hier_mover_colorizer.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/core/property.h"
#include "engine/storage/stream_serializator.h"
#include "tests/engine/anim/hierarchy_fixture.h"
#include "tests/support/fresh_root.h"
#include "tests/support/object_records.h"

namespace {

using Vyr::Color;
using Vyr::HierHierarchyWidget;
using Vyr::HierHierarchy;
using Vyr::StrongRef;

// Drives a preview widget through its setters, its named properties and its saved bytes, then
// checks the figure it holds and the movers on that figure. The figure is registered with the
// HierarchyManager under this path first, because the widget finds it by path. Record builds bytes
// by hand for cases that a saved widget would not yield, such as a name of no mover. Movers and
// SetProperty work on the widget member, so tests put another widget in its place to inspect that
// one.
constexpr const char* kFigure = "hier\\figure.hier";

class HierarchyWidgetTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    hierarchy = StrongRef<HierHierarchy>(AnimTest::MakeFigure(kFigure));
    hierarchy->Release();
    ASSERT_EQ(Vyr::HierarchyManager::Get()->InsertObject(hierarchy.Get()), 0);
    widget = StrongRef<HierHierarchyWidget>(new HierHierarchyWidget("preview"));
  }
  void TearDown() override {
    // The widget is let go before its hierarchy leaves the manager, and RemoveObject needs the
    // pointer that is cleared after it.
    widget = nullptr;
    Vyr::HierarchyManager::Get()->RemoveObject(hierarchy.Get());
    hierarchy = nullptr;
    FreshRootTest::TearDown();
  }
  // The class names of the figure's movers, first to last.
  std::vector<std::string> Movers() const {
    // An empty list means either no figure or a figure without movers; GetInstance tells the two
    // apart.
    std::vector<std::string> out;
    if (widget->GetInstance())
      for (Vyr::HierMover* m = widget->GetInstance()->GetFirstMover(); m; m = m->GetNext())
        out.push_back(m->GetClass()->GetName());
    return out;
  }
  bool SetProperty(const char* name, const std::string& text) {
    Vyr::ValueProperty* property = HierHierarchyWidget::StaticClass()->FindValueProperty(name);
    // False for an unknown property name as well as for refused text. A mover name that finds no
    // mover class still gives true: the widget clears the name instead.
    return property && property->SetText(widget.Get(), text);
  }
  std::vector<uint8_t> Save(HierHierarchyWidget& from) { return VyrTest::WriteObjectRecord(from); }
  bool Load(HierHierarchyWidget& into, const std::vector<uint8_t>& bytes) { return VyrTest::ReadObjectRecord(into, bytes); }

  // A record of version 3 with that path and mover name, facing direction 6, after the record of a
  // blank widget base.
  std::vector<uint8_t> Record(const std::string& path, const std::string& mover) {
    StrongRef<HierHierarchyWidget> blank(new HierHierarchyWidget("blank"));
    std::vector<uint8_t> bytes = Save(*blank);
    // Cuts the widget's own 26 bytes off the end: version, a flag, the lengths of two empty texts
    // and four 32-bit values. What remains is the base's part. This relies on blank having no path
    // and no mover name, and must follow the record's layout.
    bytes.resize(bytes.size() - (1 + 1 + 4 + 4 + 16));
    auto put32 = [&bytes](uint32_t v) {
      for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto putText = [&](const std::string& text) {
      // A text is a little-endian 32-bit length and then its bytes with no terminator:
      // "HierMoverIdle" gives 0D 00 00 00 and 13 letters.
      put32(static_cast<uint32_t>(text.size()));
      bytes.insert(bytes.end(), text.begin(), text.end());
    };
    bytes.push_back(3);
    bytes.push_back(1);
    putText(path);
    putText(mover);
    put32(6);
    put32(0x3F800000u);  // speed 1.0
    put32(0xFFFFFFFFu);
    put32(0x00FF0000u);
    return bytes;
  }

  StrongRef<HierHierarchy> hierarchy;
  StrongRef<HierHierarchyWidget> widget;
};

TEST_F(HierarchyWidgetTest, ANewPreviewFacesEightAndTheWheelTurnsItAroundTheDirections) {
  EXPECT_EQ(widget->GetDirection(), 0);  // no figure yet
  ASSERT_TRUE(SetProperty("Hierarchy path", kFigure));
  ASSERT_NE(widget->GetInstance(), nullptr);
  EXPECT_EQ(widget->GetHierarchy(), hierarchy.Get());
  EXPECT_EQ(widget->GetDirection(), 8);
  ASSERT_TRUE(SetProperty("Direction", "0"));
  Vyr::InputState& input = root->GetInputState();
  struct Case {
    float wheel;
    uint8_t blocked;
    int32_t direction;
  };
  // Each case goes on from the direction the last one left, starting at 0, modulo 16 and with the
  // wheel's fraction dropped: 0 - 1 wraps to 15, 15 + 3 = 18 wraps to 2, -0.9 turns nothing, 2 -
  // 20 = -18 wraps to 14, blocked input is ignored and 16 is a full turn.
  const Case cases[] = {
      {-1.0f, 0, 15}, {3.0f, 0, 2}, {-0.9f, 0, 2}, {-20.0f, 0, 14}, {5.0f, 1, 14}, {16.0f, 0, 14},
  };
  for (const Case& c : cases) {
    input.wheel = c.wheel;
    input.blocked = c.blocked;
    widget->UpdateWidget(0.0f, {});
    EXPECT_EQ(widget->GetDirection(), c.direction) << c.wheel << " " << int(c.blocked);
    EXPECT_EQ(widget->GetInstance()->GetAppliedDir(), c.direction) << "the update applies it";
  }
  // Input is unblocked so that mouse_rotate alone accounts for the wheel being ignored.
  input.blocked = 0;
  input.wheel = 1.0f;
  widget->mouse_rotate = false;
  widget->UpdateWidget(0.0f, {});
  EXPECT_EQ(widget->GetDirection(), 14);
  input.wheel = 0.0f;
}

TEST_F(HierarchyWidgetTest, TheMoverNameMustNameAMoverClass) {
  struct Case {
    const char* name;
    bool found;
  };
  const Case cases[] = {
      {"HierMoverIdle", true}, {"HierNoSuchMover", false}, {"HierDirection", false}, {"HierMover", false},
  };
  for (const Case& c : cases) {
    widget = StrongRef<HierHierarchyWidget>(new HierHierarchyWidget("preview"));
    // The path comes first because a bad name is logged and cleared at once only when there is a
    // figure; without one it is merely stored, as the end of this test shows.
    widget->SetHierarchyPath(kFigure);
    log->Clear();
    ASSERT_TRUE(SetProperty("MoverName", c.name));
    EXPECT_EQ(log->Contains("Mover was not found"), !c.found) << c.name;
    EXPECT_EQ(widget->GetMoverName(), c.found ? c.name : "") << c.name;
    // The named mover stands ahead of the colorizer, although the colorizer was attached earlier,
    // with the path.
    const std::vector<std::string> expected =
        c.found ? std::vector<std::string>{c.name, "HierMoverColorizer"} : std::vector<std::string>{"HierMoverColorizer"};
    EXPECT_EQ(Movers(), expected) << c.name;
  }
  // An empty name takes the mover off the figure.
  widget->SetMoverName("HierMoverIdle");
  widget->SetMoverName("");
  EXPECT_EQ(Movers(), std::vector<std::string>{"HierMoverColorizer"});
  EXPECT_EQ(widget->GetNamedMover(), nullptr);
  // A new path plays the named mover on the new figure; a name of no mover is cleared silently.
  widget->SetMoverName("HierMoverWalk");
  widget->SetHierarchyPath(kFigure);
  EXPECT_EQ(Movers(), (std::vector<std::string>{"HierMoverWalk", "HierMoverColorizer"}));
  log->Clear();
  StrongRef<HierHierarchyWidget> other(new HierHierarchyWidget("other"));
  other->SetMoverName("HierNoSuchMover");  // stored: there is no figure yet
  EXPECT_EQ(other->GetMoverName(), "HierNoSuchMover");
  other->SetHierarchyPath(kFigure);
  EXPECT_EQ(other->GetMoverName(), "");
  EXPECT_FALSE(log->Contains("Mover was not found"));
}

TEST_F(HierarchyWidgetTest, TheColorizerFlashesThreeSecondsAndTheSpeedScalesTheFiguresTime) {
  widget->SetColor(Color(0xFF102030u));
  widget->SetHierarchyPath(kFigure);
  Vyr::HierMoverColorizer* colorizer = widget->GetColorizer();
  ASSERT_NE(colorizer, nullptr);
  EXPECT_EQ(colorizer->color, Color(0xFF102030u));
  EXPECT_EQ(colorizer->flash_color, Color(0x00FF0000u));
  EXPECT_FLOAT_EQ(colorizer->lifetime, 3.0f);
  widget->UpdateWidget(2.5f, {});
  EXPECT_EQ(Movers(), std::vector<std::string>{"HierMoverColorizer"});
  widget->UpdateWidget(0.5f, {});
  EXPECT_TRUE(Movers().empty());
  // The widget keeps it: later colours change only what it stores.
  ASSERT_TRUE(SetProperty("ColorizeColor", "1, 2, 3, 4"));
  EXPECT_EQ(colorizer->flash_color, Color(0x04010203u));
  EXPECT_EQ(widget->colorize_color, Color(0x04010203u));
  EXPECT_TRUE(Movers().empty());

  // A new figure gets the spent colorizer as it is, and it leaves again at the next update.
  widget->SetHierarchyPath(kFigure);
  EXPECT_EQ(Movers(), std::vector<std::string>{"HierMoverColorizer"});
  widget->UpdateWidget(0.0f, {});
  EXPECT_TRUE(Movers().empty());

  // At speed 0 the figure and its movers stand still.
  widget = StrongRef<HierHierarchyWidget>(new HierHierarchyWidget("frozen"));
  widget->SetHierarchyPath(kFigure);
  colorizer = widget->GetColorizer();
  ASSERT_TRUE(SetProperty("Idle anim speed multiplier", "0"));
  const float elapsed = colorizer->elapsed;
  // 10 s would outlast the 3 s flash, but multiplied by speed 0 it advances nothing.
  widget->UpdateWidget(10.0f, {});
  EXPECT_FLOAT_EQ(widget->GetInstance()->time, 0.0f);
  EXPECT_FLOAT_EQ(colorizer->elapsed, elapsed);
  EXPECT_EQ(Movers(), std::vector<std::string>{"HierMoverColorizer"});
  widget->idle_speed = 0.5f;
  widget->UpdateWidget(1.0f, {});
  EXPECT_FLOAT_EQ(widget->GetInstance()->time, 0.5f);
}

TEST_F(HierarchyWidgetTest, APathOfNoHierarchyLeavesNoFigure) {
  widget->SetHierarchyPath(kFigure);
  // A good figure is in place first, so this shows that a failed lookup drops it rather than
  // keeping the old one.
  widget->SetHierarchyPath("hier\\missing.hier");
  EXPECT_EQ(widget->GetInstance(), nullptr);
  EXPECT_EQ(widget->GetHierarchy(), nullptr);
  EXPECT_TRUE(log->Contains("Hierarchy Resource <hier\\missing.hier> not found..."));
  EXPECT_EQ(widget->UpdateWidget(0.1f, {}), 1);
}

// ---- the record ----

TEST_F(HierarchyWidgetTest, TheRecordCarriesPathMoverDirectionSpeedAndColours) {
  widget->SetHierarchyPath(kFigure);
  widget->SetMoverName("HierMoverIdle");
  widget->SetDirection(5);
  widget->idle_speed = 0.5f;
  widget->mouse_rotate = false;
  widget->SetColor(Color(0xFF112233u));
  widget->SetColorizeColor(Color(0x80445566u));
  const std::vector<uint8_t> bytes = Save(*widget);

  StrongRef<HierHierarchyWidget> copy(new HierHierarchyWidget("copy"));
  ASSERT_TRUE(Load(*copy, bytes));
  EXPECT_EQ(copy->GetHierarchyPath(), kFigure);
  EXPECT_EQ(copy->GetMoverName(), "HierMoverIdle");
  EXPECT_EQ(copy->GetDirection(), 5);
  EXPECT_FLOAT_EQ(copy->idle_speed, 0.5f);
  EXPECT_FALSE(copy->mouse_rotate);
  EXPECT_EQ(copy->color, Color(0xFF112233u));
  ASSERT_NE(copy->GetColorizer(), nullptr);
  EXPECT_EQ(copy->GetColorizer()->flash_color, Color(0x80445566u));
  widget = copy;
  EXPECT_EQ(Movers(), (std::vector<std::string>{"HierMoverIdle", "HierMoverColorizer"}));

  // Version 2 has no direction, speed or colours: those stay as they are.
  std::vector<uint8_t> old = bytes;
  // Counts back from the end over the 16 bytes of fixed values, 4 + 13 for the mover name, 4 + 16
  // for the path, the flag and the version itself: size - 55. The check that follows catches a
  // changed layout before the byte is overwritten.
  const size_t version = old.size() - 16 - (4 + std::string("HierMoverIdle").size()) - (4 + std::string(kFigure).size()) - 1 - 1;
  ASSERT_EQ(old[version], 3);
  old[version] = 2;
  // Version 2 ends after the mover name, so the last 16 bytes have to go along with the changed
  // version byte.
  old.resize(old.size() - 16);
  StrongRef<HierHierarchyWidget> current(new HierHierarchyWidget("current"));
  current->SetHierarchyPath(kFigure);
  current->SetDirection(3);
  current->idle_speed = 0.25f;
  current->SetColor(Color(0xFF999999u));
  ASSERT_TRUE(Load(*current, old));
  EXPECT_EQ(current->GetDirection(), 3);
  EXPECT_FLOAT_EQ(current->idle_speed, 0.25f);
  EXPECT_EQ(current->color, Color(0xFF999999u));
  EXPECT_EQ(current->GetMoverName(), "HierMoverIdle");
  // Versions it does not know fail the record.
  for (uint8_t unknown : {uint8_t(1), uint8_t(4)}) {
    std::vector<uint8_t> damaged = bytes;
    damaged[version] = unknown;
    StrongRef<HierHierarchyWidget> refused(new HierHierarchyWidget("refused"));
    EXPECT_FALSE(Load(*refused, damaged)) << int(unknown);
  }
}

TEST_F(HierarchyWidgetTest, ALoadedRecordAttachesTheColorizerOnlyWithAMoverName) {
  struct Case {
    const char* path;
    const char* mover;
    bool figure;
    std::vector<std::string> movers;
  };
  // Loading differs from SetHierarchyPath, which attaches the colorizer even with no mover name:
  // here an empty name leaves the figure bare, while a name that is no mover still brings the
  // colorizer. A path that finds no hierarchy does not fail the load; it only leaves no figure.
  const Case cases[] = {
      {kFigure, "", true, {}},
      {kFigure, "HierNoSuchMover", true, {"HierMoverColorizer"}},
      {kFigure, "HierDirection", true, {"HierMoverColorizer"}},
      {kFigure, "HierMoverWalk", true, {"HierMoverWalk", "HierMoverColorizer"}},
      {"hier\\missing.hier", "HierMoverWalk", false, {}},
  };
  for (const Case& c : cases) {
    widget = StrongRef<HierHierarchyWidget>(new HierHierarchyWidget("loaded"));
    ASSERT_TRUE(Load(*widget, Record(c.path, c.mover))) << c.mover;
    EXPECT_EQ(widget->GetInstance() != nullptr, c.figure) << c.mover;
    EXPECT_EQ(Movers(), c.movers) << c.mover;
    // Without a figure GetDirection gives 0, so the 6 written by Record can be checked only where
    // one was made.
    if (c.figure) {
      EXPECT_EQ(widget->GetDirection(), 6) << c.mover;
    }
  }
}

}  // namespace
