#pragma once
// The launcher's two modal message boxes. Both report the user's choice to a listener as a GUI
// activation event with the id ORV_MSGBOX_EVENT_OK or ORV_MSGBOX_EVENT_CANCEL and the box as sender.
#include <cstdint>
#include <string>

#include "engine/gui/frame.h"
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

// Builds its label and buttons in code on a layout 700 wide; the height grows with the text.
class OrvMessageBox2 : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(OrvMessageBox2)
 public:
  explicit OrvMessageBox2(std::string title = "unnamed");
  ~OrvMessageBox2() override;

  // The title is always a string id; `ignored1` and `ignored2` are kept for the callers' sake.
  void Setup(Vyr::Object* listener, const std::string& text, int buttons, bool ignored1 = true,
             bool textIsId = true, bool ignored2 = true);
  // The notice that some of the program's files are damaged ("msg_corrupt_files" under
  // "msg_tit_info", an OK button), put into `parent`; the box, held by `parent`.
  static OrvMessageBox2* ShowDamagedFiles(Vyr::Object* parent);
  // Moves the buttons up by `amount`, the label by 0.6 x `amount`, and makes the frame lower.
  void Shrink(float amount);

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  void Choose(int buttonId);

  Vyr::GUITextWidget* GetMessageLabel() const { return label_; }
  Vyr::GUIButton* GetOkButton() const { return ok_; }
  Vyr::GUIButton* GetCancelButton() const { return cancel_; }
  Vyr::Object* GetListener() const;
  bool IsAnswered() const { return answered_; }
  bool IsModal() const { return modal_; }
  std::string GetMessage() const;
  void SetMessage(const std::string& text);

 private:
  Vyr::GUITextWidget* label_ = nullptr;  // one reference each
  Vyr::GUIButton* ok_ = nullptr;
  Vyr::GUIButton* cancel_ = nullptr;
  Vyr::WeakRef listener_;
  bool modal_ = false;
  bool answered_ = false;
};
