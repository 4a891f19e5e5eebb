/*
 * Builds the class-choice frame from a layout file, fills a scrollable grid with one button per
 * class, and shows the start values and texts of the chosen class. A click travels from a button
 * to the grid, which moves the selection and passes the event up; the frame then finds the class
 * by the button's class name, refreshes the stats and sends its own event to its parents. The
 * buttons hold the selection, so the frame keeps no copy and asks the grid when it needs the
 * class. The labels must be bound before the grid is built, because building it already shows one
 * class's stats.
 */
#include "game/screens/characters/select_class_frame.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/core/dyn_group.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/widget.h"
#include "engine/render/transform.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/characters/character_class_button.h"
#include "game/screens/characters/select_class_frame_grid.h"
#include "game/screens/common/character_widgets.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/common/scrollable_widget_grid.h"
#include "game/screens/core/duskvane_game.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"
#include "launcher/gui/widget_grid.h"

namespace DskSelectClassFrameShared {

// The grid's class registration passes this function as its property hook, so it needs external
// linkage.
void RegisterControls(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

}  // namespace DskSelectClassFrameShared

// An event's kind is the address of such a variable, so the two tags differ although both hold 0.
const char DskClassSelectedEvent = 0;
const char DskShowClassDeckEvent = 0;

// The second group covers the widgets above the paper, which is where BuildClassGrid inserts the
// class grid.
void DskSelectClassFrame::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", DskGUIFrame::CONTROLS, Vyr::GUIWidget::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Controls (Above)", DskGUIFrame::ABOVE_PAPER, Vyr::GUIWidget::StaticClass()));
}

// This query also writes: the first call that finds a class open stores that in the game's record.
// Without a game there is no record to read or fill, so only classes open from the start count.
bool DskIsClassUnlocked(DskCharacterClass* cls) {
  if (!cls) return false;
  DuskvaneGame* game = DuskvaneGame::Instance();
  if (!game) return cls->IsUnlockedFromStart();
  DskClassUnlockRecord& progress = game->GetClassProgress(cls->GetName());
  if (progress.classUnlocked) return true;
  // A class that is not open from the start returns false here until a run is won, and its record
  // stays untouched. The first call after the win sets the flag and asks for a save; later calls
  // return at the flag and skip this check.
  if (!cls->IsUnlockedFromStart() && !DskGUIHelpers::HasWonStandardRunToTheEnd()) return false;
  progress.classUnlocked = true;
  game->SetPendingSave(true);
  return true;
}

// ---- frame ----

void DskSelectClassFrame::MoveSelection(int step) {
  // The shared helper works on any button flag through the two functions passed in, one reading it
  // and one writing it. MoveClassHighlight in the grid uses it the same way for the gamepad
  // highlight.
  if (!grid_) return;
  DskCharacterWidgets::MoveSelection(
      grid_->GetButtons(), step, [](DskCharacterClassButton* button) { return button->IsSelected(); },
      [](DskCharacterClassButton* button, bool on) { button->SetSelected(on); });
}

VYR_CLASS(DskSelectClassFrame, DskGUIFrame)

DskSelectClassFrame::DskSelectClassFrame(std::string name) : DskGUIFrame(name) {
  DskCharacterManager* manager = DskCharacterManager::Instance();
  // A missing manager counts as 0 classes. Up to three classes use the normal layout, four or more
  // the extended one.
  const size_t count = manager ? manager->GetCharacterClassCount() : 0;
  if (Vyr::File* file = DskGUIHelpers::LoadFrameFile(count < 4 ? kFrameFile : kExtendedFrameFile)) {
    Vyr::StrongRef<Vyr::File> held(file);
    ImportLayout(file);
  }
  // Must follow the import so that the layout's own widgets are found. It also runs when no file
  // was loaded, since the lookups create what is missing.
  BindControls();
}

DskSelectClassFrame::~DskSelectClassFrame() = default;

void DskSelectClassFrame::BindControls() {
  // The lookup helpers hand over a reference of their own; AdoptRef takes it without adding a
  // second one.
  fluff_ = Vyr::AdoptRef(GetWidgetOrCreateText(this, "Fluff"));
  Vyr::StrongRef<Vyr::GUIWidget> stats = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "Stats"));
  className_ = Vyr::AdoptRef(GetWidgetOrCreateText(stats.Get(), "Class Name"));
  hpValue_ = Vyr::AdoptRef(GetWidgetOrCreateText(stats.Get(), "HP Value"));
  resourceValue_ = Vyr::AdoptRef(GetWidgetOrCreateText(stats.Get(), "Resource Value"));
  // Has to come after the four labels are bound, because it calls ShowClassStats, which writes to
  // all of them.
  BuildClassGrid();
  cardsButton_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "Stats/Cards/Cards Button"));
  cardsButton_->SetEventId(kCardsEventId);
}

void DskSelectClassFrame::BuildClassGrid() {
  DskCharacterManager* manager = DskCharacterManager::Instance();
  if (!manager) return;
  // A copy, so the reordering below leaves the manager's own list as it is.
  std::vector<DskCharacterClass*> classes(manager->Classes().Members().begin(), manager->Classes().Members().end());
  const size_t n = classes.size();
  grid_ = new DskSelectClassFrameGrid("Scrollable grid");
  // Cells are 110 wide with 30 between them, so 450 holds three columns (390) but not four (530).
  // Up to three classes need one row of 110, which fits in 120; two rows need 250, which fits in
  // 260. A third row, from the seventh class on, needs 390 and has to scroll.
  grid_->SetSize({450, n <= 3 ? 120.0f : 260.0f});
  grid_->SetPosition({n >= 7 ? 25.0f : 40.0f, 111, 0});
  // Classes open from the start move to the front, and both groups keep their order: with only B
  // and D open, A B C D becomes B D A C. Null entries fail the test and end up in the back group,
  // where the loop skips them.
  std::stable_partition(classes.begin(), classes.end(),
                        [](DskCharacterClass* cls) { return cls && cls->IsUnlockedFromStart(); });
  bool first = true;
  for (DskCharacterClass* cls : classes) {
    if (!cls) continue;
    auto* button = new DskCharacterClassButton("Character Class Button");
    button->SetEventId(DskCharacterClassButton::kEventId);
    button->SetCharacterClass(cls);
    // Only the first usable class is selected, so the grid starts with one choice. After the
    // partition this is a class open from the start, if there is one.
    if (first) {
      button->SetSelected(true);
      ShowClassStats(cls);
      first = false;
    }
    grid_->AddButton(button);
  }
  if (OrvWidgetGrid* inner = grid_->GetGrid()) inner->SetMargins(0, 5);
  InsertObject(grid_.Get(), ABOVE_PAPER);
}

// The text ids are built from the class name: a class named "x" uses "x_desc_fluff" and
// "x_disp_name". The class must not be null; both callers check that first.
void DskSelectClassFrame::ShowClassStats(DskCharacterClass* cls) {
  hpValue_->SetLabel(std::to_string(cls->startHp));
  resourceValue_->SetLabel(std::to_string(cls->startGemstones));
  fluff_->SetLabel(OrvLocalizedText(cls->GetName() + "_desc_fluff"));
  className_->SetLabel(OrvLocalizedText(cls->GetName() + "_disp_name"));
}

int DskSelectClassFrame::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // Keeps the frame alive to the end of the method, since its members are still used after the
  // base update.
  Vyr::StrongRef<DskSelectClassFrame> held(this);
  const int result = DskGUIFrame::UpdateWidget(dt, offset);
  // Read after the base update, so a state change made there reaches the buttons in the same
  // update.
  const int32_t state = GetState();
  const bool animating = state == APPEARING || state == DISAPPEARING;
  // No scrollbar while the buttons grow in or shrink out.
  if (grid_ && grid_->IsScrollingLocked() != animating) {
    // The comparison above lets this run only when the lock has to change, so the scrollbar is
    // refreshed when an animation starts and when it ends, not on every update.
    grid_->SetScrollingLocked(animating);
    grid_->UpdateScrollbar();
  }
  if (grid_ && animating)
    for (DskCharacterClassButton* button : grid_->GetButtons()) {
      button->easeType = Vyr::EASE_CUBIC;
      // Each button is started only if it is not already in the wanted state; otherwise every
      // update would start its animation again.
      if (state == APPEARING && button->GetAnimState() != DskCharacterClassButton::APPEARING) button->StartAppear();
      if (state == DISAPPEARING && button->GetAnimState() != DskCharacterClassButton::DISAPPEARING)
        button->StartDisappear();
    }
  return result;
}

// Goes from the selected button to the class by name on each call, so the answer follows the grid
// at once. Without a grid, as when no manager existed during construction, the result is null.
DskCharacterClass* DskSelectClassFrame::GetSelectedClass() {
  DskCharacterClassButton* button = grid_ ? grid_->GetSelectedButton() : nullptr;
  if (!button) return nullptr;
  if (!DskCharacterManager::Instance()) {
    return Vyr::Fail("DskAvatarBar -> Couldn't find CharacterManager");
  }
  return DskCharacterManager::FindByName(button->GetClassName());
}

// A class button's event ends here with 0, as does one from the cards button; everything else goes
// to the base class.
int DskSelectClassFrame::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated) {
    auto* activated = static_cast<Vyr::Event*>(event);
    if (activated->param == DskCharacterClassButton::kEventId) {
      auto* button = Vyr::Cast<DskCharacterClassButton>(static_cast<Vyr::Object*>(activated->sender));
      if (!button) return 0;
      if (!DskCharacterManager::Instance()) {
        return Vyr::Fail("DskSelectClassFrame::ProcessEvent -> Couldn't find CharacterManager");
      }
      DskCharacterClass* cls = DskCharacterManager::FindByName(button->GetClassName());
      if (!cls) {
        return Vyr::Fail("DskSelectClassFrame::ProcessEvent -> Couldn't find character with class: %s",
                         button->GetClassName().c_str());
      }
      ShowClassStats(cls);
      // The grid has already moved the selection by now, so a parent that calls GetSelectedClass
      // while handling this gets the new class. The event lives on the stack and must not be kept
      // after the call.
      DskClassSelected selected(cls, this);
      SendEventToParents(&selected);
      return 0;
    }
    // Both id and sender must match, so another widget that carries the same id does not open the
    // deck.
    if (activated->param == kCardsEventId && activated->sender == cardsButton_.Get()) {
      Vyr::Event show(&DskShowClassDeckEvent, 0, this);
      SendEventToParents(&show);
      return 0;
    }
  }
  return DskGUIFrame::ProcessEvent(event);
}
