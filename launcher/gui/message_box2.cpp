/*
 * Builds a question box in code and sends one answer to a listener. Setup creates the label,
 * derives the frame height from the measured text, and only then places the buttons against that
 * height. The box holds its own reference to the label and buttons besides inserting them as
 * children. Keys and events reach Choose through the helpers shared with the other box.
 */
#include "launcher/gui/message_box2.h"

#include "engine/app/pad_emulator.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"
#include "launcher/gui/gui_utils.h"

using namespace OrvMessageBoxShared;

OrvMessageBox2::OrvMessageBox2(std::string title) : Vyr::GUIFrame(title, {300, 200, 0}, true, true, false, false) {
  SetLabel(title);
}

// Gives back the references taken by AddRef in Setup; a pointer is null when Setup never ran or
// the button was not requested.
OrvMessageBox2::~OrvMessageBox2() {
  if (label_) label_->Release();
  if (ok_) ok_->Release();
  if (cancel_) cancel_->Release();
}

OrvMessageBox2* OrvMessageBox2::ShowDamagedFiles(Vyr::Object* parent) {
  // The local reference keeps the box alive until the parent has it. Without a parent the box ends
  // with this function, hence the null result. The null listener means that the answer goes to
  // nobody.
  Vyr::StrongRef<OrvMessageBox2> box(new OrvMessageBox2("msg_tit_info"));
  box->Setup(nullptr, "msg_corrupt_files", 1, true, true, true);
  if (parent) parent->InsertObject(box.Get());
  return parent ? box.Get() : nullptr;
}

void OrvMessageBox2::Setup(Vyr::Object* listener, const std::string& text, int buttons, bool, bool textIsId, bool) {
  listener_ = Vyr::WeakRef(listener);
  modal_ = true;
  SetUseTable(true);

  Vyr::IGUIDrawer* drawer = Vyr::IGUIDrawer::GetCurrent();
  auto* label = new Vyr::GUITextWidget("lbl", text, textIsId, nullptr, {50, 90, 0}, Vyr::Color(0xFFFFFFFFu), 22, 600, 210);
  label->AddRef();
  if (drawer && drawer->GetDefaultFont()) label->SetFont(drawer->GetDefaultFont());
  if (label_) label_->Release();
  label_ = label;
  InsertObject(label_, Vyr::VYR_GROUP_DEFAULT);

  float height = 400;
  if (Vyr::Font* font = label_->GetFont()) {
    // An id has to be resolved first, or the height would be that of the id and not of the text
    // shown.
    std::string shown = textIsId ? Vyr::Root::Get()->GetStringTable().GetString(text) : text;
    Vyr::Point2D<float> labelSize = label_->GetSize();
    float measured =
        font->GetTextHeightInRect(Vyr::TextRect{50, 90, 50 + labelSize.x, 90 + labelSize.y}, 0, 22, shown.c_str(),
                                  1.2f, 0, nullptr) +
        8;
    // The label starts 210 high in a frame of 400. A text of 252 plus 8 measures 260, so the label
    // grows to 260 and the frame to 450. Shorter text, or a label without a font, keeps 400.
    if (measured > 210) {
      label_->SetSize({labelSize.x, measured});
      height = 400 + (measured - 210);
    }
  }
  SetSize({700, height});
  // Must precede the buttons: their pad targets add the frame's position to the button's own.
  CenterOnScreen();

  const bool both = (buttons & ORV_MSGBOX_BTN_OK) && (buttons & ORV_MSGBOX_BTN_CANCEL);
  // Buttons are 220 wide in a frame of 700. A single one at 240 leaves 240 on both sides; a pair
  // at 100 and 380 leaves margins of 100 and a gap of 60. The name also serves as the caption's
  // string id.
  auto makeButton = [&](Vyr::GUIButton*& slot, const char* name, int eventId, float x) {
    auto* button = new Vyr::GUIButton(name, {x, height - 80, 0}, eventId, 1.0f, true, true, {220, 40});
    button->AddRef();
    button->SetLabel(name);
    if (slot) slot->Release();
    slot = button;
    if (Vyr::PadNavigationList* navigation = GetNavigation()) {
      Vyr::Point3D<float> p = GetPosition() + button->GetPosition();
      Vyr::Point2D<float> size = button->GetSize();
      Vyr::AddPadNavigationTarget(*navigation, false, button, -1, p.x + size.x * 0.5f, p.y + 30, p.x, p.y,
                                  p.x + size.x, p.y + size.y, 0, 0);
    }
    InsertObject(button, Vyr::VYR_GROUP_DEFAULT);
  };
  if (buttons & ORV_MSGBOX_BTN_CANCEL) makeButton(cancel_, "wnd_btn_cancel", kButtonCancel, both ? 100.0f : 240.0f);
  if (buttons & ORV_MSGBOX_BTN_OK) makeButton(ok_, "wnd_btn_ok", kButtonOk, both ? 380.0f : 240.0f);
}

// With amount 50, a 400 high frame becomes 350, the buttons go from y 320 to 270 and so stay 80
// above the bottom edge, and the label rises by 30, from 90 to 60.
void OrvMessageBox2::Shrink(float amount) {
  for (Vyr::GUIWidget* button : {static_cast<Vyr::GUIWidget*>(ok_), static_cast<Vyr::GUIWidget*>(cancel_)}) {
    if (!button) continue;
    Vyr::Point3D<float> p = button->GetPosition();
    p.y -= amount;
    button->SetPosition(p);
  }
  if (label_) {
    Vyr::Point3D<float> p = label_->GetPosition();
    p.y -= 0.6f * amount;
    label_->SetPosition(p);
  }
  Vyr::Point2D<float> size = GetSize();
  SetSize({size.x, size.y - amount});
}

void OrvMessageBox2::Choose(int buttonId) {
  // One answer per box: a second key or click while it closes must not answer again.
  if (answered_) return;
  answered_ = true;
  // The box must outlive SwapBack, since it is sent along as the sender.
  Vyr::StrongRef<OrvMessageBox2> hold(this);
  SwapBack(false);
  SendResult(listener_, buttonId, this);
}

int OrvMessageBox2::ProcessEvent(Vyr::VyrEvent* event) {
  int handled = HandleBoxEvent(*this, event);
  return handled >= 0 ? handled : 1;
}

int OrvMessageBox2::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::StrongRef<OrvMessageBox2> hold(this);
  // When both keys are pressed in one frame, Escape is taken first and answered_ stops Enter.
  if (KeyPressed(kKeyEscape)) Choose(kButtonCancel);
  if (KeyPressed(kKeyEnter)) Choose(kButtonOk);
  Vyr::GUIFrame::UpdateWidget(dt, offset);
  // Returns 0 once Setup has made the box modal, and 1 before that.
  return modal_ ? 0 : 1;
}

Vyr::Object* OrvMessageBox2::GetListener() const { return static_cast<Vyr::Object*>(listener_.Get()); }

std::string OrvMessageBox2::GetMessage() const { return label_ ? label_->GetLabel() : std::string(); }

void OrvMessageBox2::SetMessage(const std::string& text) {
  // Replaces the text only; the height stays as Setup measured it.
  if (label_) label_->SetLabel(text);
}

VYR_IMPLEMENT_CLASS(OrvMessageBox2, "OrvMessageBox2", &Vyr::NamedFactoryOf<OrvMessageBox2>,
                    &Vyr::DefaultFactoryOf<OrvMessageBox2>, nullptr, &RegisterBoxProperties<OrvMessageBox2>,
                    VYR_BASE(OrvMessageBox2, Vyr::GUIFrame))
