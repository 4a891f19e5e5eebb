/*
 * Sets up a game, a torment manager and an in-memory package of freshly built layouts, then opens
 * either the bare window or the whole screen beneath a recording host. Tests add torments first
 * and open afterwards, so that the rows exist when the helpers look for them. Row, Click, Press,
 * RowOrder and IconCount all work on the `window` member. A screen test must therefore point
 * `window` at the screen's own window, as Choose does, before it uses them.
 */
#pragma once
// The torment selection window and its screen on their built layouts, with a host that records what
// they send to their parents.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dungeon/gui/widgets/gui_button_param.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/torment_screens/torment_modifiers_frame.h"
#include "game/screens/torment_screens/torment_modifiers_gui.h"
#include "game/screens/torment_screens/torment_modifiers_widget.h"
#include "game/screens/torment_screens/torment_selection_window.h"
#include "launcher/gui/widget_list.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/game/screens/torment_screens/torment_widget_fixture.h"
#include "tools/content_builder/dsk_torment_frames.h"

namespace TormentScreenFixture {

using Vyr::StrongRef;
using Names = std::vector<std::string>;

// Records what the screens send to their parents.
class HostRecorder : public Vyr::GUIWidget {
 public:
  using GUIWidget::GUIWidget;
  // Only a choice is answered with 0. Saves and closings are counted and, like other events,
  // answered with 1.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind == &DskTormentEventChosen::kKind) {
      auto* chosen = static_cast<DskTormentEventChosen*>(event);
      ++chosenCount;
      if (chosen->torments) {
        Names names;
        // Names are copied out, so a test can compare the outcome after the event and its list are
        // gone.
        for (DskTormentClass* cls : *chosen->torments) names.push_back(cls->GetName());
        delivered = names;
      } else {
        // A null list (Cancel) leaves no value, which differs from the empty list that OK sends
        // when nothing is chosen.
        delivered.reset();
      }
      return 0;
    }
    if (event->kind == &DskTormentEventSavePreset::kKind) ++saves;
    if (event->kind == &DskTormentEventScreenClosed::kKind) ++closed;
    return 1;
  }
  int chosenCount = 0, saves = 0, closed = 0;
  // Holds the latest outcome only. No value can also mean that nothing has arrived yet;
  // chosenCount tells the two apart.
  std::optional<Names> delivered;
};

class TormentSelectionTest : public TormentWidgetTest::TormentWidgetFixture {
 protected:
  void SetUp() override {
    TormentWidgetFixture::SetUp();
    // A fatal failure in the base only returns from the base's SetUp, so it has to be checked here
    // before `root` is used.
    if (HasFatalFailure()) return;
    game = new DuskvaneGame("Duskvane");
    manager = new DskTormentManager("Torments");
    frames = new VyrTest::MemoryPackage("torment frames");
    root->InsertObject(frames, Vyr::Root::PACKAGES);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Vyr::Content::BuildTormentWindowFrame(bytes));
    frames->files[DskTormentModifiersFrame::kFrameFile] = bytes;
    ASSERT_TRUE(Vyr::Content::BuildTormentListItem(bytes));
    frames->files[DskTormentModifiersWidget::kLayoutFile] = bytes;
    ASSERT_TRUE(Vyr::Content::BuildTormentScreen(bytes));
    frames->files[DskTormentModifiersGUI::kLayoutFile] = bytes;
    ContentTest::LoadStrings(root, Vyr::Content::DskTormentFrameTexts());
    host = new HostRecorder("host");
    // Tests about the cap lower this before opening; a level of 4 gives them a cap of 5.
    Data().unlockData.maxWonTorment = 100;
  }
  // Drops the widgets first, then the torments and the manager, then the game, and leaves the
  // base's objects until last.
  void TearDown() override {
    screen.Reset();
    window.Reset();
    host.Reset();
    pool.clear();
    manager.Reset();
    game.Reset();
    TormentWidgetFixture::TearDown();
  }
  DskDuskvaneData& Data() { return game->GetDuskvaneData(); }
  // An unlocked torment of the manager.
  DskTormentClass* Torment(const std::string& name, uint16_t points, bool unlocked = true) {
    StrongRef<DskTormentClass> cls(new DskTormentClass(name));
    // The name label looks up this prefix plus "_name", so torment "abc" shows the string
    // "abc_name".
    cls->utfPrefix = name;
    cls->tormentPoints = points;
    cls->spriteId = 826;
    manager->InsertObject(cls.Get(), 0, 1);
    // A locked torment is still in the manager but gets no row.
    if (unlocked) Data().unlockData.unlockedTorments.push_back(name);
    // Keeps the returned plain pointer valid until TearDown.
    pool.push_back(cls);
    return cls.Get();
  }
  // A window opened as the host opens it and shown fully.
  DskTormentModifiersFrame& Open(const std::vector<DskTormentClass*>& initial = {}) {
    window = new DskTormentModifiersFrame("Torments", initial);
    host->InsertObject(window.Get());
    // State and progress are set by hand because a window that is not fully shown ignores presses.
    window->SetState(Vyr::GUIFrame::OPEN);
    window->SetProgress(1);
    return *window;
  }
  // Gives null for a torment without a row, such as a locked one.
  DskTormentModifiersWidget* Row(const std::string& name) {
    for (const auto& [cls, row] : window->Items())
      if (cls->GetName() == name) return row.Get();
    return nullptr;
  }
  // Skips the mouse hit test and hands the window the activation directly. 0 means the row was
  // toggled, 1 that it was refused.
  int Click(DskTormentModifiersWidget* row) {
    Vyr::Event e(&Vyr::GUIEventActivated, 0, row);
    return window->ProcessEvent(&e);
  }
  // The result is not a success flag: Save and Clear take effect and still return 1.
  int Press(Vyr::GUIButton* button) {
    Vyr::Event e(&Vyr::GUIEventActivated, button->GetEventId(), button);
    return window->ProcessEvent(&e);
  }
  Names RowOrder() {
    Names out;
    for (Vyr::GUIWidget* w : window->GetTormentList()->Widgets().Members())
      out.push_back(static_cast<DskTormentModifiersWidget*>(w)->GetTormentClass()->GetName());
    return out;
  }
  std::string Text(Vyr::GUITextWidget* label) { return label->GetLabel(); }
  // Counts icons that are still fading out as well.
  size_t IconCount() {
    size_t n = 0;
    for (Vyr::GUIWidget* w : window->GetTormentGrid()->Widgets().Members()) n += Vyr::Cast<DskTormentWidget>(w) ? 1 : 0;
    return n;
  }

  StrongRef<DuskvaneGame> game;
  StrongRef<DskTormentManager> manager;
  VyrTest::MemoryPackage* frames = nullptr;
  StrongRef<HostRecorder> host;
  StrongRef<DskTormentModifiersFrame> window;
  StrongRef<DskTormentModifiersGUI> screen;
  std::vector<StrongRef<DskTormentClass>> pool;
};

class TormentScreenTest : public TormentSelectionTest {
 protected:
  DskTormentModifiersGUI& OpenScreen(const std::vector<DskTormentClass*>& current = {}) {
    screen = new DskTormentModifiersGUI(current);
    host->InsertObject(screen.Get());
    return *screen;
  }
  // Lets the window finish appearing, which brings the ribbons in.
  void Appear() {
    DskTormentModifiersFrame* w = screen->GetWindow();
    w->SetState(Vyr::GUIFrame::OPEN);
    w->SetProgress(1);
    // An update of zero seconds lets the screen notice the open window without advancing the
    // ribbons' slide.
    screen->UpdateWidget(0, {0, 0, 0});
  }
  // The number is both the event's id and the index of the entry, from 1 to 5.
  int ClickRibbon(int32_t number) {
    Vyr::Event e(&Vyr::GUIEventActivated, number, screen->Entries()[number].button.Get());
    return screen->ProcessEvent(&e);
  }
  float RibbonX(int32_t number) { return screen->Entries()[number].button->GetPosition().x; }
  float BaseX(int32_t number) { return screen->Entries()[number].basePosition.x; }
  void Choose(const std::string& name) {
    window = screen->GetWindow();
    Click(Row(name));
  }
};

}  // namespace TormentScreenFixture
