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

namespace {

constexpr int kButtonOk = 1;
constexpr int kButtonCancel = 2;
constexpr int kKeyEscape = 27;
constexpr int kKeyEnter = 13;

// Escape and Enter pressed this frame while the frame's input is not consumed yet.
bool KeyPressed(int key) {
  Vyr::Root* root = Vyr::Root::Instance();
  return root && root->GetInputState().IsKeyPressed(key);
}

void ConsumeInput() {
  if (Vyr::Root* root = Vyr::Root::Instance()) {
    root->GetInputState().blocked = 1;
    root->GetInputState().autoUnblock = 1;
  }
}

void RemoveChildWidgets(Vyr::GUIFrame& frame) {
  std::vector<Vyr::Object*> children;
  frame.EnumObjects(Vyr::GUIWidget::WIDGETS, children);
  for (Vyr::Object* child : children) frame.RemoveObject(child, Vyr::VYR_GROUP_MULTIPLE);
}

// Sends the listener {activated, 99008 or 99009, box}.
void SendResult(const Vyr::WeakRef& listener, int buttonId, Vyr::Object* box) {
  auto* target = static_cast<Vyr::Object*>(listener.Get());
  if (!target) return;
  Vyr::StrongRef<Vyr::Object> hold(target);
  Vyr::Event result(&Vyr::GUIEventActivated, buttonId == kButtonOk ? ORV_MSGBOX_EVENT_OK : ORV_MSGBOX_EVENT_CANCEL,
                    box);
  target->ProcessEvent(&result);
}

// Handles what both boxes handle; -1 when the event is not theirs.
template <class Box>
int HandleBoxEvent(Box& box, Vyr::VyrEvent* event) {
  Vyr::Event* widgetEvent = OrvAsWidgetEvent(event);
  if (!widgetEvent) return -1;
  if (widgetEvent->sender == &box) return 0;
  if (event->kind == &OrvResolutionChangedEvent) {
    box.CenterOnScreen();
    return 0;
  }
  if (event->kind == &Vyr::GUIEventActivated && (widgetEvent->param == kButtonOk || widgetEvent->param == kButtonCancel)) {
    box.Choose(widgetEvent->param);
    return 0;
  }
  return -1;
}

template <class Box>
void RegisterBoxProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<Box, std::string>(
      "Message", 0, [](Box& b) { return b.GetMessage(); }, [](Box& b, const std::string& v) { b.SetMessage(v); }));
}

}  // namespace

// OrvMessageBox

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

  if (shown == 1) {
    Vyr::GUIButton* single = ok_ ? ok_ : cancel_;
    if (single) {
      Vyr::Point3D<float> position = single->GetPosition();
      position.x = (GetSize().x - single->GetSize().x) * 0.5f;
      single->SetPosition(position);
    }
  }
  CenterOnScreen();
  RebuildPadNavigation(false);
}

void OrvMessageBox::Choose(int buttonId) {
  // One answer per box: a second key or click while it closes must not answer again.
  if (answered_) return;
  answered_ = true;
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
  if (KeyPressed(kKeyEscape)) Choose(kButtonCancel);
  if (KeyPressed(kKeyEnter)) Choose(kButtonOk);
  Vyr::GUIFrame::UpdateWidget(dt, offset);
  if (GetBlockInput()) ConsumeInput();
  return 1;
}

Vyr::Object* OrvMessageBox::GetListener() const { return static_cast<Vyr::Object*>(listener_.Get()); }

std::string OrvMessageBox::GetMessage() const { return label_ ? label_->GetLabel() : std::string(); }

void OrvMessageBox::SetMessage(const std::string& text) {
  if (label_) label_->SetLabel(text);
}

// OrvMessageBox2

OrvMessageBox2::OrvMessageBox2(std::string title) : Vyr::GUIFrame(title, {300, 200, 0}, true, true, false, false) {
  SetLabel(title);
}

OrvMessageBox2::~OrvMessageBox2() {
  if (label_) label_->Release();
  if (ok_) ok_->Release();
  if (cancel_) cancel_->Release();
}

OrvMessageBox2* OrvMessageBox2::ShowDamagedFiles(Vyr::Object* parent) {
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
    std::string shown = textIsId ? Vyr::Root::Get()->GetStringTable().GetString(text) : text;
    Vyr::Point2D<float> labelSize = label_->GetSize();
    float measured =
        font->GetTextHeightInRect(Vyr::TextRect{50, 90, 50 + labelSize.x, 90 + labelSize.y}, 0, 22, shown.c_str(),
                                  1.2f, 0, nullptr) +
        8;
    if (measured > 210) {
      label_->SetSize({labelSize.x, measured});
      height = 400 + (measured - 210);
    }
  }
  SetSize({700, height});
  CenterOnScreen();

  const bool both = (buttons & ORV_MSGBOX_BTN_OK) && (buttons & ORV_MSGBOX_BTN_CANCEL);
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
  if (KeyPressed(kKeyEscape)) Choose(kButtonCancel);
  if (KeyPressed(kKeyEnter)) Choose(kButtonOk);
  Vyr::GUIFrame::UpdateWidget(dt, offset);
  return modal_ ? 0 : 1;
}

Vyr::Object* OrvMessageBox2::GetListener() const { return static_cast<Vyr::Object*>(listener_.Get()); }

std::string OrvMessageBox2::GetMessage() const { return label_ ? label_->GetLabel() : std::string(); }

void OrvMessageBox2::SetMessage(const std::string& text) {
  if (label_) label_->SetLabel(text);
}

VYR_IMPLEMENT_CLASS(OrvMessageBox, "OrvMessageBox", &Vyr::NamedFactoryOf<OrvMessageBox>,
                    &Vyr::DefaultFactoryOf<OrvMessageBox>, nullptr, &RegisterBoxProperties<OrvMessageBox>,
                    VYR_BASE(OrvMessageBox, Vyr::GUIFrame))
VYR_IMPLEMENT_CLASS(OrvMessageBox2, "OrvMessageBox2", &Vyr::NamedFactoryOf<OrvMessageBox2>,
                    &Vyr::DefaultFactoryOf<OrvMessageBox2>, nullptr, &RegisterBoxProperties<OrvMessageBox2>,
                    VYR_BASE(OrvMessageBox2, Vyr::GUIFrame))
