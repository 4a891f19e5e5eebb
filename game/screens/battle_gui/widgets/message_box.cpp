#include "game/screens/battle_gui/widgets/message_box.h"

#include <algorithm>
#include <vector>

#include "engine/app/pad_emulator.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/controller.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/window_helpers.h"

const char DskMessageBoxAcceptedEvent = 0;
const char DskMessageBoxCancelledEvent = 0;

namespace {

constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
// The pad's confirm (Y) accepts and its back (B) cancels, as Enter and Escape do; its A clicks at the pointer.
constexpr int kPadConfirm = Vyr::VyrController::BUTTON_Y, kPadCancel = Vyr::VyrController::BUTTON_B;

}  // namespace

void DskMessageBox::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", 0, Vyr::GUIWidget::StaticClass()));
}

namespace {

// Pressed this frame, unless the frame's input was consumed already.
bool KeyPressed(int key) {
  Vyr::Root* root = Vyr::Root::Instance();
  return root && root->GetInputState().IsKeyPressed(key);
}

}  // namespace

VYR_CLASS(DskMessageBox, Vyr::GUIFrame)

Vyr::StrongRef<DskMessageBox> DskMessageBox::CreateNotice(std::string name, const std::string& title,
                                                          const std::string& description) {
  Vyr::StrongRef<DskMessageBox> box(new DskMessageBox(std::move(name)));
  box->SetLabel(title);
  box->SetUseTable(true);
  box->SetDescription(description, true);
  box->SetButtons(true, false);
  return box;
}

// Escape is the box's own key: a box without a cancel button must not close on it unanswered.
Vyr::StrongRef<DskMessageBox> DskMessageBox::CreateYesNo(std::string name, const std::string& title,
                                                         const std::string& description) {
  Vyr::StrongRef<DskMessageBox> box(new DskMessageBox(std::move(name)));
  box->SetLabel(title);
  box->SetUseTable(true);
  box->SetDescription(description, true);
  box->GetAcceptButton()->SetLabel("comp_retire_confirm_yes");
  box->GetAcceptButton()->SetUseTable(true);
  box->GetCancelButton()->SetLabel("comp_retire_confirm_no");
  box->GetCancelButton()->SetUseTable(true);
  box->SetButtons(true, true);
  return box;
}

DskMessageBox::DskMessageBox(std::string name) : Vyr::GUIFrame(name, {300, 200, 0}, false) { LoadLayout(); }

void DskMessageBox::LoadLayout() {
  // The game's text size picks the layout, so the box's texts fit the fonts the game draws them in.
  if (Vyr::File* file = DskGUIHelpers::LoadFrameFile(kFrameFile)) {
    Vyr::StrongRef<Vyr::File> held(file);
    ImportLayout(file);
  }
  // The layout places the controls inside the box; the box stands in the middle of any screen size.
  CenterOnScreen();
  bottom_ = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "Bottom"));
  accept_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "Bottom/Ok"));
  cancel_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "Bottom/Cancel"));
  description_ = Vyr::AdoptRef(GetWidgetOrCreateText(this, "Description"));
  accept_->SetEventId(kAcceptButtonId);
  cancel_->SetEventId(kCancelButtonId);
}

void DskMessageBox::Rebuild() {
  struct Text {
    std::string label;
    bool table;
  };
  auto keep = [](Vyr::GUIWidget* widget) { return Text{widget->GetLabel(), widget->GetUseTable()}; };
  auto give = [](Vyr::GUIWidget* widget, const Text& text) {
    widget->SetUseTable(text.table);
    widget->SetLabel(text.label);
  };
  const Text title = keep(this), description = keep(description_.Get()), accept = keep(accept_.Get()),
             cancel = keep(cancel_.Get());
  const bool acceptShown = IsShown(accept_.Get()), cancelShown = IsShown(cancel_.Get());
  OrvRemoveChildWidgets(*this);
  LoadLayout();
  give(this, title);
  give(description_.Get(), description);
  give(accept_.Get(), accept);
  give(cancel_.Get(), cancel);
  // The layout holds both buttons: the ones the box did not show go again.
  if (acceptShown || cancelShown) {
    if (!acceptShown) accept_->DetachFromParents();
    if (!cancelShown) cancel_->DetachFromParents();
    SetButtons(acceptShown, cancelShown);
  }
  RebuildPadNavigation(false);
}

DskMessageBox::~DskMessageBox() {
  Vyr::Event gone(&DskMessageBoxCancelledEvent, 0, nullptr);
  NotifyObservers(&gone);
}

void DskMessageBox::SetDescription(const std::string& text, bool isStringId) {
  description_->SetUseTable(isStringId);
  description_->SetLabel(text);
}

bool DskMessageBox::IsShown(Vyr::GUIButton* button) const {
  std::vector<Vyr::Object*> children;
  bottom_->EnumObjects(Vyr::GUIWidget::WIDGETS, children);
  return std::find(children.begin(), children.end(), button) != children.end();
}

void DskMessageBox::SetButtons(bool accept, bool cancel) {
  if (!accept && !cancel) return;
  auto show = [this](Vyr::GUIButton* button) {
    if (!IsShown(button)) bottom_->InsertObject(button);
  };
  if (accept && cancel) {
    show(accept_.Get());
    show(cancel_.Get());
    return;
  }
  Vyr::GUIButton* kept = (accept ? accept_ : cancel_).Get();
  Vyr::GUIButton* hidden = (accept ? cancel_ : accept_).Get();
  hidden->DetachFromParents();
  show(kept);
  Vyr::Point3D<float> position = kept->GetPosition();
  position.x = (GetSize().x - kept->GetSize().x) / 2.0f;
  kept->SetPosition(position);
}

void DskMessageBox::Answer(const char& tag) {
  // One answer per box: a key and a click in one frame must not answer twice.
  if (answered_) return;
  answered_ = true;
  Vyr::StrongRef<DskMessageBox> held(this);
  Vyr::Event answer(&tag, eventId, this);
  NotifyObservers(&answer);
  SwapBack(false);
}

void DskMessageBox::Accept() { Answer(DskMessageBoxAcceptedEvent); }
void DskMessageBox::Cancel() { Answer(DskMessageBoxCancelledEvent); }

int DskMessageBox::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &OrvEventUISettingsChanged) {
    Rebuild();
    return Vyr::GUIFrame::ProcessEvent(event);
  }
  if (event && event->kind == &Vyr::GUIEventActivated) {
    const int32_t id = static_cast<Vyr::Event*>(event)->param;
    if (id == kAcceptButtonId) {
      Accept();
      return 0;
    }
    if (id == kCancelButtonId) {
      Cancel();
      return 0;
    }
  }
  return Vyr::GUIFrame::ProcessEvent(event);
}

int DskMessageBox::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::StrongRef<DskMessageBox> held(this);
  // The buttons sit inside the bottom row: the rebuild looks below the frame's own children.
  if (Vyr::PadNavigationList* navigation = GetNavigation(); navigation && navigation->targets.empty())
    RebuildPadNavigation(true);
  if (GetState() == OPEN) {
    Vyr::GUIButton* accept = accept_.Get();
    Vyr::GUIButton* cancel = cancel_.Get();
    for (Vyr::GUIButton* button : {accept, cancel})
      if (IsShown(button)) DskGamepadHelpers::UpdatePadLabel(button);
    // Cancelling wins over accepting pressed in the same frame.
    if (IsShown(cancel) && (KeyPressed(kKeyEscape) || DskGamepadHelpers::PressWidgetOnKeys(cancel, {kPadCancel})))
      Cancel();
    else if (IsShown(accept) && (KeyPressed(kKeyEnter) || DskGamepadHelpers::PressWidgetOnKeys(accept, {kPadConfirm})))
      Accept();
  }
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}
