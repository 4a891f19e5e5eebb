// One party slot of the co-op party screen on stand-in slot files: which files each open state shows, the content
// lowered on screens of 16:10 and narrower, and a ready local hero's change button.
#include "game/screens/characters/character_slot_widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gui/gui_button.h"
#include "engine/storage/root.h"
#include "game/rules/coop_net/lobby_slots.h"
#include "game/rules/run/character_lobby_component.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/game/rules/run/run_fixture.h"
#include "tools/content_builder/dsk_content.h"

namespace RunTest {
namespace {

using Slot = DskCharacterSlotWidget;

// Runs slots on an in-memory package in which each slot file is a plain widget named for what it
// shows, so a case can read a slot's state as a list of child names. SetUp puts the package into
// the root before any slot asks for a file, and sets a 1920 by 1080 screen, which is wide enough
// that content is not lowered unless a case picks another size.
class CharacterSlotWidgetTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    // Each slot file is a widget named for what it shows; the change buttons hold the change button.
    auto* package = new VyrTest::MemoryPackage("slot files");
    root->InsertObject(package, Vyr::Root::PACKAGES);
    const std::pair<const char*, const char*> files[] = {
        {Slot::kEmptyFile, "empty"},         {Slot::kSearchingFile, "searching"},
        {Slot::kFindFile, "find"},           {Slot::kAcknowledgingFile, "acknowledging"},
        {Slot::kReconnectingFile, "reconnecting"}, {Slot::kWaitingFriendFile, "waiting friend"},
        {Slot::kReadyFile, "ready"},         {Slot::kAdventureFile, "adventure"},
    };
    for (const auto& [file, name] : files) {
      Vyr::StrongRef<Vyr::GUIWidget> widget(new Vyr::GUIWidget(name));
      // A position away from zero shows whether a shift is added or replaces the place: 20 + 70
      // gives 90, while x must stay 10.
      widget->SetPosition({10, 20, 0});
      Put(package, file, widget.Get());
    }
    Vyr::StrongRef<Vyr::GUIWidget> change(new Vyr::GUIWidget("change"));
    auto* row = new Vyr::GUIWidget("buttons");
    // The button sits one level down, inside the row, so the slot has to search deeper than the
    // file's own root to find it.
    row->InsertObject(new Vyr::GUIButton("Change Btn", {0, 0, 0}, 100), Vyr::GUIWidget::WIDGETS, 1);
    change->InsertObject(row, Vyr::GUIWidget::WIDGETS, 1);
    Put(package, Slot::kChangeCharacterFile, change.Get());
    Screen(1920, 1080);
  }
  static void Put(VyrTest::MemoryPackage* package, const char* file, Vyr::GUIWidget* widget) {
    std::vector<uint8_t> bytes;
    // A fatal assertion leaves just this helper, not the calling test, and needs a function that
    // returns void.
    ASSERT_TRUE(Vyr::Content::TreeBytes(widget, bytes)) << file;
    package->Put(file, bytes);
  }
  void Screen(int32_t width, int32_t height) {
    // Starts from the current settings so that nothing but the size changes.
    Vyr::GraphicsSettings settings = root->GetSettings();
    settings.width = width;
    settings.height = height;
    ASSERT_TRUE(root->VyrInit(settings));
  }
  static std::vector<std::string> Shown(Slot& slot) {
    std::vector<Vyr::Object*> children;
    slot.EnumObjects(Vyr::GUIWidget::WIDGETS, children);
    std::vector<std::string> names;
    // The names keep the order in which the children are listed, so the comparisons below check
    // order as well as content.
    for (Vyr::Object* child : children) names.push_back(child->GetName());
    return names;
  }
};

TEST_F(CharacterSlotWidgetTest, EachOpenStateShowsItsButtonsAndTextAndAcknowledgingComesFirst) {
  using Names = std::vector<std::string>;
  struct Case {
    uint8_t state;
    bool acknowledging;
    Names shown;
  };
  const Case cases[] = {
      {SLOT_OPEN_FRIENDS_ONLY, false, {"empty", "searching", "waiting friend"}},
      {SLOT_OPEN, false, {"empty", "searching"}},
      {SLOT_RESERVED, false, {"empty", "searching", "reconnecting"}},
      {SLOT_RESERVED, true, {"empty", "searching", "acknowledging"}},
      {SLOT_OPEN_FRIENDS_ONLY, true, {"empty", "searching", "acknowledging"}},
      {SLOT_CLOSED, false, {"empty", "find"}},
      {SLOT_CLOSED_LOCKED, false, {"empty"}},
  };
  // One slot goes through all the cases, so each new state must also clear what the one before it
  // showed.
  Vyr::StrongRef<Slot> slot(new Slot("Slot"));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.state) << (c.acknowledging ? " acknowledging" : ""));
    slot->SetEmptyState(c.state, c.acknowledging);
    EXPECT_EQ(Shown(*slot), c.shown);
  }
}

TEST_F(CharacterSlotWidgetTest, OnScreensOf16To10AndNarrowerEveryInsertedWidgetSits70Lower) {
  struct Case {
    int32_t width, height;
    float y;
  };
  // The limit itself counts as narrow: 1920 / 1200 is exactly 1.6 and is lowered, as is 1280 /
  // 1024 = 1.25. At 1920 / 1080, about 1.78, and wider the place stays as loaded.
  for (const Case& c : {Case{1920, 1200, 90}, Case{1280, 1024, 90}, Case{1920, 1080, 20}, Case{2560, 1080, 20}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    // The size is set before the slot is filled, because the shift is applied when a widget is
    // inserted.
    Screen(c.width, c.height);
    Vyr::StrongRef<Slot> slot(new Slot("Slot"));
    slot->SetEmptyState(SLOT_CLOSED, false);
    std::vector<Vyr::Object*> children;
    slot->EnumObjects(Vyr::GUIWidget::WIDGETS, children);
    // Without this, an empty slot would pass the loop below unchecked.
    ASSERT_EQ(children.size(), 2u);
    for (Vyr::Object* child : children) {
      const Vyr::Point3D<float> at = static_cast<Vyr::GUIWidget*>(child)->GetPosition();
      EXPECT_FLOAT_EQ(at.x, 10);
      EXPECT_FLOAT_EQ(at.y, c.y);
    }
    // A slot inside a slot keeps its place.
    Vyr::StrongRef<Slot> inner(new Slot("Inner"));
    // If the inner slot were shifted like other widgets, it would stand at 75 on the narrow
    // screens and its own content would be lowered twice.
    inner->SetPosition({0, 5, 0});
    slot->InsertObject(inner.Get(), Vyr::GUIWidget::WIDGETS, 1);
    EXPECT_FLOAT_EQ(inner->GetPosition().y, 5);
  }
}

TEST_F(CharacterSlotWidgetTest, AReadyLocalHeroCannotChangeAndShowsTheReadyPlate) {
  for (bool ready : {false, true}) {
    SCOPED_TRACE(ready ? "ready" : "not ready");
    Vyr::StrongRef<DskCharacterInstanceSingle> hero = NewSingle();
    // The flag is set before the hero is given to the slot, so the slot shows the right state from
    // the start.
    DskCharacterLobbyComponent::Ensure(hero.Get())->SetReady(ready);
    Vyr::StrongRef<Slot> slot(new Slot("Slot"));
    slot->SetLocalCharacter(hero.Get(), true, false);
    Vyr::GUIWidget* change = slot->GetChangeButton();
    ASSERT_NE(change, nullptr);
    // The cast relies on SetUp having stored a real button under this name.
    EXPECT_EQ(static_cast<Vyr::GUIButton*>(change)->IsEnabled(), !ready);
    // The tooltip tells the player why the button is off, so it must be absent while the hero can
    // still be changed.
    EXPECT_EQ(change->GetTooltipText(), ready ? Slot::kChangeTooltip : "");
    EXPECT_EQ(slot->IsReadyShown(), ready);
    const std::vector<std::string> shown = Shown(*slot);
    // Counting catches a plate inserted twice, which a plain search would miss.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "ready"), ready ? 1 : 0);
    slot->RemoveAllChildren();
  }
}

}  // namespace
}  // namespace RunTest
