/*
 * Asks the user a question with controls read from a frame file and sends one answer to a
 * listener. The constructor imports the frame; Setup then finds the controls by name and adapts
 * them. Keys polled in UpdateWidget and button events in ProcessEvent both end in Choose, which
 * closes the box and reports. The control pointers hold no reference, so an import clears them and
 * needs a new Setup.
 */
#include "launcher/gui/message_box.h"

#include <vector>

#include "engine/app/pad_emulator.h"
#include "engine/core/property.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"
#include "launcher/gui/gui_utils.h"

using namespace OrvMessageBoxShared;

namespace OrvMessageBoxShared {

bool KeyPressed(int key) {
  Vyr::Root* root = Vyr::Root::Instance();
  return root && root->GetInputState().IsKeyPressed(key);
}

// The listener is held weakly and may be gone by now, in which case the answer is dropped. Any id
// other than OK is sent as Cancel.
void SendResult(const Vyr::WeakRef& listener, int buttonId, Vyr::Object* box) {
  auto* target = static_cast<Vyr::Object*>(listener.Get());
  if (!target) return;
  // Keeps the listener alive should its own handler drop the last other reference.
  Vyr::StrongRef<Vyr::Object> hold(target);
  Vyr::Event result(&Vyr::GUIEventActivated, buttonId == kButtonOk ? ORV_MSGBOX_EVENT_OK : ORV_MSGBOX_EVENT_CANCEL,
                    box);
  target->ProcessEvent(&result);
}

}  // namespace OrvMessageBoxShared

namespace {

void ConsumeInput() {
  if (Vyr::Root* root = Vyr::Root::Instance()) {
    root->GetInputState().blocked = 1;
    root->GetInputState().autoUnblock = 1;
  }
}

void RemoveChildWidgets(Vyr::GUIFrame& frame) {
  // Children are collected first, since removing them during the enumeration would change the
  // group being walked.
  std::vector<Vyr::Object*> children;
  frame.EnumObjects(Vyr::GUIWidget::WIDGETS, children);
  for (Vyr::Object* child : children) frame.RemoveObject(child, Vyr::VYR_GROUP_MULTIPLE);
}

}  // namespace

OrvMessageBox::OrvMessageBox(std::string title) : Vyr::GUIFrame(title, {300, 200, 0}, true, true, false, false) {
  if (Vyr::File* file = GUIUtils::OpenFrameFile(kFrameFile)) {
    Vyr::StrongRef<Vyr::File> hold(file);
    ImportFile(file);
  }
  ClearControls();
  listener_.Reset();
  SetLabel(title);
}

OrvMessageBox::~OrvMessageBox() = default;

void OrvMessageBox::ClearControls() {
  label_ = nullptr;
  ok_ = nullptr;
  cancel_ = nullptr;
}

bool OrvMessageBox::ImportFile(Vyr::File* file) {
  // Pointers are cleared before the children go, because removal may destroy the widgets they
  // point to.
  ClearControls();
  RemoveChildWidgets(*this);
  return Vyr::GUIFrame::Import(0, file);
}

bool OrvMessageBox::Import(int type, const std::string& path) {
  ClearControls();
  RemoveChildWidgets(*this);
  return Vyr::GUIFrame::Import(type, path);
}

void OrvMessageBox::Setup(Vyr::Object* listener, const std::string& text, int buttons, bool titleIsId,
                          bool textIsId) {
  label_ = Vyr::Cast<Vyr::GUITextWidget>(FindObject("lblMsg", Vyr::GUITextWidget::StaticClass(), Vyr::VYR_GROUP_MULTIPLE));
  cancel_ = Vyr::Cast<Vyr::GUIButton>(FindObject("btnCancel", Vyr::GUIButton::StaticClass(), Vyr::VYR_GROUP_MULTIPLE));
  ok_ = Vyr::Cast<Vyr::GUIButton>(FindObject("btnOk", Vyr::GUIButton::StaticClass(), Vyr::VYR_GROUP_MULTIPLE));
  listener_ = Vyr::WeakRef(listener);
  SetUseTable(titleIsId);
  if (label_) {
    label_->SetUseTable(textIsId);
    label_->SetLabel(text);
  }

  int shown = 0;
  // Takes the member by reference so that removal can null it. The event ids must stay 1 and 2,
  // the only ones HandleBoxEvent passes to Choose. A removed button returns only with a new
  // import.
  auto setButton = [&](Vyr::GUIButton*& button, int flag, int eventId, const char* caption) {
    if (buttons & flag) {
      ++shown;
      if (button) {
        button->SetEventId(eventId);
        button->SetLabel(caption);
      }
    } else if (button) {
      RemoveObject(button, Vyr::VYR_GROUP_MULTIPLE);
      button = nullptr;
    }
  };
  setButton(cancel_, ORV_MSGBOX_BTN_CANCEL, kButtonCancel, "wnd_btn_cancel");
  setButton(ok_, ORV_MSGBOX_BTN_OK, kButtonOk, "wnd_btn_ok");

  // A lone button is centred: in a frame 300 wide, a button of 100 lands at x = 100. Two buttons
  // keep the positions from the frame file. The count covers requested buttons, so the frame may
  // still lack the one wanted.
  if (shown == 1) {
    Vyr::GUIButton* single = ok_ ? ok_ : cancel_;
    if (single) {
      Vyr::Point3D<float> position = single->GetPosition();
      position.x = (GetSize().x - single->GetSize().x) * 0.5f;
      single->SetPosition(position);
    }
  }
  CenterOnScreen();
  // Comes last, once the buttons have been removed or moved.
  RebuildPadNavigation(false);
}

void OrvMessageBox::Choose(int buttonId) {
  // One answer per box: a second key or click while it closes must not answer again.
  if (answered_) return;
  answered_ = true;
  // SwapBack may drop the last reference, yet the box is still needed as the sender of the result.
  Vyr::StrongRef<OrvMessageBox> hold(this);
  SwapBack(false);
  SendResult(listener_, buttonId, this);
}

int OrvMessageBox::ProcessEvent(Vyr::VyrEvent* event) {
  int handled = HandleBoxEvent(*this, event);
  return handled >= 0 ? handled : 1;
}

int OrvMessageBox::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::StrongRef<OrvMessageBox> hold(this);
  // Escape is tested first, so with both keys pressed in one frame Cancel wins and the second
  // Choose returns at once.
  if (KeyPressed(kKeyEscape)) Choose(kButtonCancel);
  if (KeyPressed(kKeyEnter)) Choose(kButtonOk);
  Vyr::GUIFrame::UpdateWidget(dt, offset);
  // Input is consumed only after the box has polled its own keys; blocking it earlier would hide
  // them from KeyPressed.
  if (GetBlockInput()) ConsumeInput();
  return 1;
}

Vyr::Object* OrvMessageBox::GetListener() const { return static_cast<Vyr::Object*>(listener_.Get()); }

std::string OrvMessageBox::GetMessage() const { return label_ ? label_->GetLabel() : std::string(); }

void OrvMessageBox::SetMessage(const std::string& text) {
  if (label_) label_->SetLabel(text);
}

VYR_IMPLEMENT_CLASS(OrvMessageBox, "OrvMessageBox", &Vyr::NamedFactoryOf<OrvMessageBox>,
                    &Vyr::DefaultFactoryOf<OrvMessageBox>, nullptr, &RegisterBoxProperties<OrvMessageBox>,
                    VYR_BASE(OrvMessageBox, Vyr::GUIFrame))
