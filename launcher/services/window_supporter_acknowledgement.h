#pragma once
// Asks a supporter who has not answered yet whether and how to be credited: with an e-mail address
// and a nick, without a nick, not at all, or later. The answer goes to the supporters manager.
#include <cstdint>
#include <string>

#include "engine/gui/gui_frame.h"

namespace Vyr {
class GUIButton;
class GUIInputbox;
}  // namespace Vyr
struct OrvSupporterInfo;

class OrvWindowSupporterAcknowledgement : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(OrvWindowSupporterAcknowledgement)
 public:
  static constexpr const char* kFrameFile = "frames\\supporter_acknowledgement.proto_frm";
  enum EventId : int32_t { SEND = 1, DENY = 2, POSTPONE = 3 };
  enum Box : int32_t { EMAIL = 0, CONFIRM = 1, NICK = 2 };
  static constexpr uint32_t kEmailLength = 254, kNickLength = 48;
  // The characters a nick may hold (UTF-8).
  static const char* NickAlphabet();

  explicit OrvWindowSupporterAcknowledgement(std::string name = "unnamed");
  ~OrvWindowSupporterAcknowledgement() override;

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  // The answer as the window hands it over: with the address and nick, or declined.
  OrvSupporterInfo MakeInfo(bool withAddress) const;

  Vyr::GUIInputbox* GetBox(Box box) const;
  Vyr::GUIButton* GetSendButton() const;
  Vyr::GUIButton* GetDenyButton() const;
  Vyr::GUIButton* GetPostponeButton() const;
  int32_t GetFocusIndex() const { return focusIndex_; }

 private:
  void LoadFrame();
  void SetupInputs();
  void FocusBox(int32_t index);
  void Send(bool withAddress);
  void ShowSentMessage();

  Vyr::WeakRef boxes_[3];
  int32_t focusIndex_ = EMAIL;
  Vyr::WeakRef sendButton_, denyButton_, postponeButton_;
};
