/*
 * Shows a full tutorial from an imported layout. Setup binds the buttons and texts, and each
 * update then refreshes their pad labels and polls the keys. Clicks arrive separately, as
 * activation events carrying the id 801 or 802. Both routes end in SwapBack, and skipping notifies
 * the observers before that.
 */
#include "game/screens/common/tutorial_frame.h"

#include <set>
#include <utility>

#include "engine/app/pad_emulator.h"
#include "engine/core/cpp_class.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/storage/file.h"
#include "engine/storage/input_state.h"
#include "game/rules/coop_net/multiplayer_action.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/common/tutorial_frames.h"
#include "launcher/gui/gui_utils.h"

using namespace DskTutorialFramesShared;

VYR_CLASS(DskTutorialFrame, DskGUIFrame)

void DskTutorialFrame::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Controls below treatment", DskGUIFrame::CONTROLS, Vyr::GUIWidget::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Controls above treatment", DskGUIFrame::ABOVE_PAPER, Vyr::GUIWidget::StaticClass()));
}

DskTutorialFrame::DskTutorialFrame(std::string name) : DskGUIFrame(std::move(name)) {}

DskTutorialFrame::~DskTutorialFrame() = default;

void DskTutorialFrame::Setup(const std::string& contentPath) {
  // Without a layout file the import is left out but the binding below still runs, so the frame
  // gets a created close button and can be left.
  if (Vyr::File* file = DskGUIHelpers::LoadFrameFile(contentPath + Vyr::GUIFrame::kFileExtension)) {
    Vyr::StrongRef<Vyr::File> held(file);
    Import(0, file);
  }
  Vyr::GUIButton* close = GetWidgetOrCreateButton(this, "common_controls/btn_close");
  // close_ takes its own reference before the one from the call is released; the other way round
  // the button could be destroyed in between.
  close_ = close;
  close->Release();
  // Skipping is offered only by content that has the button.
  skip_ = Vyr::Cast<Vyr::GUIButton>(GUIUtils::FindByPath(this, "common_controls/btn_skip"));
  // Emptied first, so a second Setup does not keep the texts of the earlier content.
  texts_.clear();
  std::set<Vyr::Object*> seen;
  CollectTextWidgets(this, seen, texts_);
}

void DskTutorialFrame::Skip() {
  DskEventSkipTutorials skipped;
  NotifyObservers(&skipped);
  SwapBack(false);
}

int DskTutorialFrame::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  DskGamepadHelpers::UpdatePadLabel(close_.Get());
  DskGamepadHelpers::UpdatePadLabel(skip_.Get());
  for (auto& text : texts_) DskGamepadHelpers::UpdatePadLabel(text.Get());
  // Tried again on each update for as long as the navigation list has no targets.
  if (Vyr::PadNavigationList* navigation = GetNavigation(); navigation && navigation->targets.empty())
    RebuildPadNavigation(true);
  // The pad presses the button visibly, even when a click took this frame's input elsewhere.
  if (DskGamepadHelpers::PressWidgetOnKeys(skip_.Get(), {Vyr::VyrController::BUTTON_B})) {
    // B is tested first and the rest is an else branch: if B and Y come in the same update, the
    // tutorials are skipped and the close keys are not looked at.
    Skip();
  } else if (DskGamepadHelpers::PressWidgetOnKeys(close_.Get(), {Vyr::VyrController::BUTTON_Y}) ||
             DskGamepadHelpers::PressWidgetOnKeyboard(close_.Get(), {kVirtualKeyEscape, kVirtualKeyEnter})) {
    SwapBack(false);
  }
  return DskGUIFrame::UpdateWidget(dt, offset);
}

int DskTutorialFrame::ProcessEvent(Vyr::VyrEvent* event) {
  // Events are told apart by the address of their kind, and param is read only after that match.
  if (event && event->kind == &Vyr::GUIEventActivated) {
    const int32_t id = static_cast<Vyr::Event*>(event)->param;
    if (id == kCloseEventId) SwapBack(false);
    if (id == kSkipEventId) Skip();
  }
  DskGUIFrame::ProcessEvent(event);
  return 1;
}
