#pragma once
// The launcher's modal message box read from a frame file, and what it shares with the one built
// in code (message_box2.h). Both report the user's choice to a listener as a GUI activation event
// with the id ORV_MSGBOX_EVENT_OK or ORV_MSGBOX_EVENT_CANCEL and the box as sender.
#include <cstdint>
#include <string>

#include "engine/gui/gui_frame.h"
#include "engine/core/property.h"
#include "engine/gui/gui_widget.h"
#include "launcher/gui/gui_events.h"

namespace Vyr {
class GUIButton;
class GUITextWidget;
}  // namespace Vyr

constexpr int ORV_MSGBOX_BTN_OK = 1;
constexpr int ORV_MSGBOX_BTN_CANCEL = 2;
constexpr int ORV_MSGBOX_EVENT_OK = 99008;
constexpr int ORV_MSGBOX_EVENT_CANCEL = 99009;

// Its controls come from "frames\msgbox.proto_frm": "lblMsg", "btnOk" and "btnCancel".
class OrvMessageBox : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(OrvMessageBox)
 public:
  static constexpr const char* kFrameFile = "frames\\msgbox.proto_frm";

  explicit OrvMessageBox(std::string title = "unnamed");
  ~OrvMessageBox() override;

  // Finds the controls, labels and shows the flagged buttons, centres the box. The flags say
  // whether title and text are string-table ids.
  void Setup(Vyr::Object* listener, const std::string& text, int buttons, bool titleIsId = true,
             bool textIsId = true);

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  bool Import(int type, const std::string& path) override;
  // Re-imports a frame file: the controls are found again only by a new Setup.
  bool ImportFile(Vyr::File* file);

  // Closes the box and sends the listener the result for button id 1 (OK) or 2 (Cancel).
  void Choose(int buttonId);

  Vyr::GUITextWidget* GetMessageLabel() const { return label_; }
  Vyr::GUIButton* GetOkButton() const { return ok_; }
  Vyr::GUIButton* GetCancelButton() const { return cancel_; }
  Vyr::Object* GetListener() const;
  bool IsAnswered() const { return answered_; }
  std::string GetMessage() const;
  void SetMessage(const std::string& text);

 private:
  void ClearControls();

  Vyr::GUITextWidget* label_ = nullptr;  // owned by the frame's child group
  Vyr::GUIButton* ok_ = nullptr;
  Vyr::GUIButton* cancel_ = nullptr;
  Vyr::WeakRef listener_;
  bool answered_ = false;
};

// What both boxes share.
namespace OrvMessageBoxShared {

constexpr int kButtonOk = 1;
constexpr int kButtonCancel = 2;
constexpr int kKeyEscape = 27;
constexpr int kKeyEnter = 13;

// Escape and Enter pressed this frame while the frame's input is not consumed yet.
bool KeyPressed(int key);
// Sends the listener {activated, 99008 or 99009, box}.
void SendResult(const Vyr::WeakRef& listener, int buttonId, Vyr::Object* box);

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

}  // namespace OrvMessageBoxShared
