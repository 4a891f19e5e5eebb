#pragma once
// The main menu's second "Twitch link" window: it links the drops account of the address, waits for
// the player to confirm the link by mail, fetches the drops and turns those whose cosmetics are still
// locked into unlocks reported back as fulfilled.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/run_screens/twitch_windows.h"
#include "game/screens/services/twitch_drops_api.h"

class DskTwitchClaimWindow : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(DskTwitchClaimWindow)
 public:
  static constexpr const char* kFrameFile = "frames\\twitch\\twitch_link_2.proto_frm";
  enum ButtonId : int32_t { BACK = 101, SELECT = 102, RESEND = 103, DONE = 104 };
  // Seconds before the mail may be sent again.
  static constexpr float kResendDelay = 20.0f;
  // A benefit id from the service is logged up to this length.
  static constexpr size_t kMaxLoggedBenefit = 64;
  // The drops service's own rarity of the cosmetics it grants.
  static constexpr uint8_t kTwitchRarity = 5;

  explicit DskTwitchClaimWindow(std::string name = "unnamed");
  ~DskTwitchClaimWindow() override;

  // Links through the game's drops client (which must exist) with this address.
  void Start(const std::string& email);
  void SendDeviceRequest(bool isEmailSend);

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  DskTwitchClaimState GetClaimState() const { return state_; }
  const std::string& GetEmail() const { return email_; }
  const std::deque<DskUnlockItem>& GetPendingUnlocks() const { return pendingUnlocks_; }
  const std::vector<std::string>& GetEntitlementIds() const { return entitlementIds_; }
  Vyr::GUITextWidget* GetTextLabel() const { return textLabel_.Get(); }
  Vyr::GUITextWidget* GetErrorLabel() const { return errorLabel_.Get(); }
  Vyr::GUIButton* GetResendButton() const { return resendButton_.Get(); }
  Vyr::GUIButton* GetDoneButton() const { return doneButton_.Get(); }
  Vyr::GUIButton* GetSelectButton() const { return selectButton_.Get(); }
  Vyr::GUISpriteWidget* GetSpinner() const { return spinner_.Get(); }
  // Whether the widget is one of the window's children now.
  bool Shows(Vyr::GUIWidget* widget);
  Vyr::Object* GetExitBox() const { return exitBox_.GetAs<Vyr::Object>(); }
  Vyr::Object* GetPopup() const { return popup_.GetAs<Vyr::Object>(); }

 private:
  DskTwitchDropsAPI* Api() const;
  void ShowSpinner(bool shown);
  void SetText(const std::string& text, bool isStringId);
  void UpdateResendTimer(float dt);
  void ShowError(const std::string& text);
  void ShowConfirmation();
  void ShowDrops(const std::vector<DskTwitchDrop>& drops);
  void ConvertToUnlocks(const std::vector<DskTwitchDrop>& drops);
  void ApplyUnlocks();
  void ShowNextUnlock();
  void ConfirmExit();
  void SetLinked(bool linked);

  DskTwitchClaimState state_ = TWITCH_CLAIM_IDLE;
  std::string email_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> spinner_;
  float spinnerAngle_ = 0;
  Vyr::StrongRef<Vyr::GUIButton> resendButton_;
  float resendTimer_ = 0;
  Vyr::StrongRef<Vyr::GUITextWidget> textLabel_;
  Vyr::StrongRef<Vyr::GUITextWidget> errorLabel_;
  Vyr::StrongRef<Vyr::GUIButton> selectButton_;
  Vyr::StrongRef<Vyr::GUIButton> doneButton_;
  Vyr::WeakRef api_;
  Vyr::WeakRef exitBox_;
  // The unlock popup on show, whose closing shows the next one.
  Vyr::WeakRef popup_;
  std::deque<DskUnlockItem> pendingUnlocks_;
  std::vector<std::string> entitlementIds_;
};
