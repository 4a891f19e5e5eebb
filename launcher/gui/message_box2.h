#pragma once
// The launcher's modal message box that builds its label and buttons in code, on a layout 700 wide
// whose height grows with the text.
#include <string>

#include "launcher/gui/message_box.h"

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
