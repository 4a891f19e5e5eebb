#pragma once
// Asked before a solo run map starts: start alone, open the lobby to others and start, or cancel.
// The answer goes to its observers; a press outside the popup closes it without one.
#include <cstdint>
#include <string>

#include "engine/core/singleton.h"
#include "engine/gui/gui_frame.h"

namespace Vyr {
class GUIButton;
}  // namespace Vyr

// Sent to the observers as {tag, result id, the popup}.
extern const char DskSoloStartResultEvent;

class DskSoloStartPopup : public Vyr::GUIFrame, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskSoloStartPopup)
 public:
  static constexpr const char* kOpenAndStartLayout = "frames\\lobby\\solo_lobby_open_and_start.proto_frm";
  static constexpr const char* kStartLayout = "frames\\lobby\\solo_lobby_start.proto_frm";
  // The results: open the lobby to others and start, start alone, cancel.
  enum : int32_t { kOpenAndStart = 101, kStart = 102, kCancel = 103 };

  // Set up without the open-and-start choice.
  explicit DskSoloStartPopup(std::string name = "unnamed");
  ~DskSoloStartPopup() override;

  // Lays out the popup for the choice; a second call replaces the first layout.
  void Setup(bool openAndStart);

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  Vyr::GUIButton* GetOkButton() const { return ok_; }
  Vyr::GUIButton* GetCancelButton() const { return cancel_; }

 private:
  void DropButtons();
  // Starts closing and tells the observers; their answer (0: consumed). One result per popup.
  int Answer(int32_t id);

  Vyr::GUIButton* ok_ = nullptr;  // one reference each
  Vyr::GUIButton* cancel_ = nullptr;
  bool answered_ = false;
};
