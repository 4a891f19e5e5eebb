/*
 * Shows a turning spinner and a disabled button until Acknowledge puts in the answer and enables
 * the button; pressing it then tells the parents. Setup must run before Acknowledge, since until
 * then the control pointers are null and the other methods skip them.
 */
#include "game/screens/common/acknowledge_popup_widget.h"

#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "launcher/gui/gui_utils.h"

const char DskAcknowledgedEvent = 0;

VYR_CLASS(DskAcknowledgePopupWidget, Vyr::GUIFrame)

DskAcknowledgePopupWidget::DskAcknowledgePopupWidget(std::string name)
    : Vyr::GUIFrame(std::move(name), {300, 200, 0}, false) {}

DskAcknowledgePopupWidget::~DskAcknowledgePopupWidget() { DropControls(); }

// Gives back the one reference held on each control and clears the pointers, so a repeated call
// does nothing.
void DskAcknowledgePopupWidget::DropControls() {
  if (spinner_) spinner_->Release();
  if (text_) text_->Release();
  if (button_) button_->Release();
  spinner_ = nullptr;
  text_ = nullptr;
  button_ = nullptr;
}

void DskAcknowledgePopupWidget::Setup() {
  DskGUIHelpers::ImportFrameFile(*this, kFrameFile);
  // Releases the controls of an earlier Setup before the lookups below overwrite the pointers with
  // new references.
  DropControls();
  text_ = GetWidgetOrCreateText(this, "Text");
  spinner_ = GetWidgetOrCreateSprite(this, "Spinner");
  button_ = GetWidgetOrCreateButton(this, "Button");
  button_->SetEventId(kButtonId);
  button_->SetEnabled(false);
}

void DskAcknowledgePopupWidget::Acknowledge(const std::string& stringId) {
  if (button_) button_->SetEnabled(true);
  if (text_) {
    // The text is resolved now: the label no longer names a string.
    text_->SetUseTable(false);
    text_->SetLabel(Vyr::Root::Get()->GetStringTable().GetString(stringId));
  }
  // This only takes the spinner out of the widget tree; the popup still holds its reference, so
  // GetSpinner and UpdateWidget can go on using it.
  if (spinner_) spinner_->DetachFromParents();
}

int DskAcknowledgePopupWidget::ProcessEvent(Vyr::VyrEvent* event) {
  // A disabled button sends no activation, so only an acknowledged popup gets here.
  if (event && event->kind == &Vyr::GUIEventActivated && static_cast<Vyr::Event*>(event)->param == kButtonId &&
      button_ && button_->IsEnabled()) {
    // A parent may remove the popup while handling the event; this reference keeps it alive for
    // the base call below.
    Vyr::StrongRef<DskAcknowledgePopupWidget> held(this);
    Vyr::Event acknowledged(&DskAcknowledgedEvent, 0, nullptr);
    SendEventToParents(&acknowledged);
  }
  return Vyr::GUIFrame::ProcessEvent(event);
}

int DskAcknowledgePopupWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // The summed time is used directly as the angle, so the turning speed does not depend on the
  // frame rate.
  elapsed_ += static_cast<float>(dt);
  if (spinner_) spinner_->SetRotation(elapsed_);
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}
