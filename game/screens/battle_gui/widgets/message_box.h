#pragma once
// The game's question or notice box: a title (the frame's label), a description and up to two
// buttons. The answer, by click, Enter or Escape, goes to its observers; then the box closes.
#include <cstdint>
#include <string>

#include "engine/core/singleton.h"
#include "engine/gui/gui_frame.h"

namespace Vyr {
class GUIButton;
class GUITextWidget;
class GUIWidget;
}  // namespace Vyr

// Sent to the observers as {tag, the box's event id, the box}. A box being destroyed also sends
// the cancelled tag with id 0 and no sender, so observers that already have the answer ignore that.
extern const char DskMessageBoxAcceptedEvent;
extern const char DskMessageBoxCancelledEvent;

class DskMessageBox : public Vyr::GUIFrame, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskMessageBox)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFrameFile = "frames\\message_box.proto_frm";
  enum : int32_t { kAcceptButtonId = 101, kCancelButtonId = 102 };

  // Imports the layout and binds "Bottom", "Bottom/Ok", "Bottom/Cancel" and "Description"; a
  // missing control becomes a detached placeholder.
  explicit DskMessageBox(std::string name = "unnamed");
  ~DskMessageBox() override;

  // A question answered Yes ("comp_retire_confirm_yes") or No ("comp_retire_confirm_no"); the title
  // and the description are string ids.
  static Vyr::StrongRef<DskMessageBox> CreateYesNo(std::string name, const std::string& title,
                                                   const std::string& description);
  // A notice with its one accept button; the title and the description are string ids.
  static Vyr::StrongRef<DskMessageBox> CreateNotice(std::string name, const std::string& title,
                                                    const std::string& description);

  void SetDescription(const std::string& text, bool isStringId);
  // Shows the chosen buttons in the bottom row; a single one is centred in the box.
  void SetButtons(bool accept, bool cancel);

  // The layout for the game's current text size, the texts and shown buttons kept; sent by the
  // application's interface-settings change.
  void Rebuild();

  // Tell the observers, then close.
  void Accept();
  void Cancel();

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  Vyr::GUITextWidget* GetDescription() const { return description_.Get(); }
  Vyr::GUIButton* GetAcceptButton() const { return accept_.Get(); }
  Vyr::GUIButton* GetCancelButton() const { return cancel_.Get(); }
  Vyr::GUIWidget* GetBottomRow() const { return bottom_.Get(); }
  // Whether the button is one of the bottom row's children.
  bool IsShown(Vyr::GUIButton* button) const;

  // Sent with the answer, so an owner can tell several boxes apart.
  int32_t eventId = 0;

 private:
  void Answer(const char& tag);
  // Imports the layout for the game's text size and binds the controls.
  void LoadLayout();

  Vyr::StrongRef<Vyr::GUITextWidget> description_;
  Vyr::StrongRef<Vyr::GUIButton> accept_;
  Vyr::StrongRef<Vyr::GUIButton> cancel_;
  Vyr::StrongRef<Vyr::GUIWidget> bottom_;
  bool answered_ = false;
};
