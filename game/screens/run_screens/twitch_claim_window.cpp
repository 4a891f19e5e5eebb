/*
 * Drives the exchange with the drops client and turns its answers into cosmetics. Start subscribes
 * to the client and sends the device request; answers come back as events through ProcessEvent,
 * which either asks the player to confirm the link or goes on to request the drops. ShowDrops then
 * stores the new unlocks, and Select steps through them one popup at a time. state_ follows this
 * path and decides whether Back has to ask before closing.
 */
#include "game/screens/run_screens/twitch_claim_window.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/input_box.h"
#include "engine/gui/widget.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "engine/storage/text_utils.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/voiceline_class.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/common/cosmetic_unlocks.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/run_screens/unlock_frame.h"
#include "game/screens/run_screens/unlock_sequence_widget.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/core/profile.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"

using namespace DskTwitchWindowsShared;

namespace {
// A cosmetic's rarity: the outfit's, voiceline's or emote's own.
uint8_t CosmeticRarity(Vyr::Object* object) {
  // Any other kind of object counts as rarity 0, which ConvertToUnlocks filters out because it
  // keeps only kTwitchRarity.
  if (auto* look = Vyr::Cast<DskCharacterLook>(object)) return look->rarity;
  if (auto* voiceline = Vyr::Cast<DskVoicelineClass>(object)) return voiceline->rarity;
  if (auto* emote = Vyr::Cast<DskEmoticonClass>(object)) return emote->rarity;
  return 0;
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskTwitchClaimWindow, "DskTwitchClaimWindow", &Vyr::NamedFactoryOf<DskTwitchClaimWindow>,
                    &Vyr::DefaultFactoryOf<DskTwitchClaimWindow>, nullptr, &RegisterControls,
                    VYR_BASE(DskTwitchClaimWindow, Vyr::GUIFrame))

DskTwitchClaimWindow::DskTwitchClaimWindow(std::string name)
    : Vyr::GUIFrame(std::move(name), {300, 200, 0}, true, true) {
  ImportFrameFile(this, kFrameFile);
  // AdoptRef takes over the reference the helper returns. That reference keeps the spinner alive
  // while it is detached, so ShowSpinner can insert it again later.
  spinner_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(this, "Spinner"));
  spinner_->DetachFromParents();
  textLabel_ = Vyr::AdoptRef(GetWidgetOrCreateText(this, "Confirmation/Text"));
  errorLabel_ = Vyr::AdoptRef(GetWidgetOrCreateText(this, "Confirmation/Error"));
  resendButton_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "Confirmation/Resend"));
  resendButton_->SetEventId(RESEND);
  // The label is set to text that is already localized, so it must not be looked up in the string
  // table again.
  resendButton_->SetUseTable(false);
  resendButton_->SetEnabled(false);
  selectButton_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "Buttons/Select Button"));
  selectButton_->SetEventId(SELECT);
  selectButton_->SetEnabled(false);
  doneButton_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "Confirmation/Done"));
  doneButton_->SetEventId(DONE);
  Vyr::StrongRef<Vyr::GUIButton> back = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "Buttons/Back Button"));
  back->SetEventId(BACK);
  CenterOnScreen();
}

DskTwitchClaimWindow::~DskTwitchClaimWindow() {
  // The client is held weakly, so it may be gone before the window; then there is nothing to
  // unsubscribe from.
  if (DskTwitchDropsAPI* api = Api()) api->RemoveObserver(this);
}

DskTwitchDropsAPI* DskTwitchClaimWindow::Api() const { return api_.GetAs<DskTwitchDropsAPI>(); }

bool DskTwitchClaimWindow::Shows(Vyr::GUIWidget* widget) {
  return widget && widget->FindParent(nullptr, StaticClass(), true) == this;
}

void DskTwitchClaimWindow::Start(const std::string& email) {
  DuskvaneGame* game = DuskvaneGame::Instance();
  auto* api = game ? Vyr::Cast<DskTwitchDropsAPI>(
                         game->FindObject(nullptr, DskTwitchDropsAPI::StaticClass(), DuskvaneGame::SERVICES))
                   : nullptr;
  api_ = api;
  // Subscribing has to come before the request below, or its answer would have no way to reach
  // this window. Without a client, SendDeviceRequest shows the error instead.
  if (api) api->AddObserver(this);
  email_ = email;
  SendDeviceRequest(true);
}

void DskTwitchClaimWindow::ShowSpinner(bool shown) {
  // Detaching first makes repeated calls harmless: showing a spinner that is already shown does
  // not insert it twice.
  spinner_->DetachFromParents();
  if (shown) InsertObject(spinner_.Get(), WIDGETS);
}

// With isStringId the text is a string table key; without it the text is shown as it stands, as
// for messages already formatted.
void DskTwitchClaimWindow::SetText(const std::string& text, bool isStringId) {
  textLabel_->SetUseTable(isStringId);
  textLabel_->SetLabel(text);
}

// Start and Resend pass true to have the mail sent, while Done passes false and only asks again
// for the link's status. Both buttons leave the window here and return in ShowConfirmation, so
// neither can start a second request while one is pending.
void DskTwitchClaimWindow::SendDeviceRequest(bool isEmailSend) {
  resendButton_->DetachFromParents();
  doneButton_->DetachFromParents();
  DskTwitchDropsAPI* api = Api();
  // No service to ask: no answer would ever come, so the player is told at once.
  if (!api || !api->HasService()) {
    Vyr::Log(Vyr::LOG_ERROR, "DskTwitchClaimWindow::SendDeviceRequest -> no drops service");
    ShowSpinner(false);
    ShowError("");
    return;
  }
  api->RequestDevice(isEmailSend, email_);
  state_ = TWITCH_CLAIM_WAITING_FOR_DEVICE;
  SetText("", false);
  ShowSpinner(true);
}

void DskTwitchClaimWindow::UpdateResendTimer(float dt) {
  resendTimer_ += dt;
  resendButton_->SetLabel(OrvLocalizedText("twitch_window_resend"));
  if (resendTimer_ >= kResendDelay) {
    resendButton_->SetEnabled(true);
    resendButton_->SetTooltipText("");
    return;
  }
  resendButton_->SetEnabled(false);
  // Rounding up keeps the countdown from showing 0 while the button is still disabled: after 3.4
  // seconds 16.6 remain and it reads 17, and at 19.2 it reads 1.
  const int left = static_cast<int>(std::ceil(kResendDelay - resendTimer_));
  resendButton_->SetTooltipText(
      Vyr::FormatString(OrvLocalizedText("twitch_window_resend_timer"), 1, std::to_string(left)));
}

int DskTwitchClaimWindow::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  spinnerAngle_ += static_cast<float>(dt);
  // The angle advances even while the spinner is detached, so it does not restart when shown
  // again.
  spinner_->SetRotation(spinnerAngle_);
  UpdateResendTimer(static_cast<float>(dt));
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}

void DskTwitchClaimWindow::SetLinked(bool linked) {
  if (DuskvaneGame* game = DuskvaneGame::Instance()) {
    game->GetDuskvaneData().twitchFlag = linked;
    game->SetPendingSave(true);
  }
}

void DskTwitchClaimWindow::ShowError(const std::string& text) {
  state_ = TWITCH_CLAIM_FINISHED;
  SetText("twitch_window_error", true);
  // The detail comes from the service or is empty, so it is shown literally rather than treated as
  // a string table key.
  errorLabel_->SetUseTable(false);
  errorLabel_->SetLabel(text);
  SetLinked(false);
}

void DskTwitchClaimWindow::ShowConfirmation() {
  state_ = TWITCH_CLAIM_AWAITING_CONFIRMATION;
  SetText("twitch_window_confirmation", true);
  // The wait starts afresh each time the confirmation appears, also when Done brought the player
  // back here without a new mail.
  resendTimer_ = 0;
  InsertObject(resendButton_.Get(), WIDGETS);
  InsertObject(doneButton_.Get(), WIDGETS);
  SetLinked(false);
}

void DskTwitchClaimWindow::ConvertToUnlocks(const std::vector<DskTwitchDrop>& drops) {
  std::vector<DskUnlockItem> locked = DskCosmeticUnlocks::GetLockedCosmetics(0, false);
  // Only locked cosmetics of the service's own rarity can match, so a drop naming any other
  // cosmetic unlocks nothing here.
  std::erase_if(locked, [](const DskUnlockItem& item) { return CosmeticRarity(item.object.Get()) != kTwitchRarity; });
  DuskvaneGame* game = DuskvaneGame::Instance();
  for (const DskTwitchDrop& drop : drops) {
    auto found = std::find_if(locked.begin(), locked.end(), [&drop](const DskUnlockItem& item) {
      return item.object && item.object->GetName() == drop.benefitId;
    });
    if (found != locked.end()) {
      // The two lists are filled together: the cosmetic to unlock and show, and the drop id to
      // report back.
      pendingUnlocks_.push_back(*found);
      entitlementIds_.push_back(drop.id);
      continue;
    }
    bool unlocked = false;
    // A drop whose cosmetic is already unlocked is passed over quietly and its id is not reported.
    // Only a name found in neither place is logged.
    if (game)
      for (const DskUnlockEntry& entry : game->GetDuskvaneData().unlockData.unlocks) unlocked |= entry.name == drop.benefitId;
    if (!unlocked)
      Vyr::Log(Vyr::LOG_ERROR, "DskTwitchClaimWindow::ConvertToUnlocks -> %s is not locked or unlocked cosmetic in game!",
               drop.benefitId.substr(0, kMaxLoggedBenefit).c_str());
  }
}

void DskTwitchClaimWindow::ApplyUnlocks() {
  DuskvaneGame* game = DuskvaneGame::Instance();
  if (!game) return;
  for (const DskUnlockItem& item : pendingUnlocks_)
    game->GetDuskvaneData().unlockData.unlocks.push_back(
        DskUnlockEntry{item.kind, item.object ? item.object->GetName() : std::string()});
  game->SetPendingSave(true);
}

void DskTwitchClaimWindow::ShowDrops(const std::vector<DskTwitchDrop>& drops) {
  state_ = TWITCH_CLAIM_FINISHED;
  // ConvertToUnlocks must run first, as it fills pendingUnlocks_ for ApplyUnlocks and
  // entitlementIds_ for UpdateDrops. The unlocks are stored before the service is told about them.
  ConvertToUnlocks(drops);
  ApplyUnlocks();
  if (!entitlementIds_.empty())
    if (DskTwitchDropsAPI* api = Api()) api->UpdateDrops(entitlementIds_, email_);
  // The count covers new unlocks, not drops received: three drops, one of them already unlocked,
  // give a message with 2.
  if (!pendingUnlocks_.empty()) {
    SetText(Vyr::FormatString(OrvLocalizedText("twitch_window_drops"), 1, std::to_string(pendingUnlocks_.size())),
            false);
    selectButton_->SetEnabled(true);
    // The player steps through the new cosmetics with Select.
    SetCloseOnEscape(false);
  } else {
    SetText("twitch_window_no_drops", true);
  }
  // The account counts as linked even when it brought no new cosmetics.
  SetLinked(true);
}

void DskTwitchClaimWindow::ShowNextUnlock() {
  // This runs for Select and again whenever a popup closes. With two cosmetics, Select shows the
  // first, closing it shows the second, and closing that one finds the queue empty and closes the
  // window.
  if (pendingUnlocks_.empty()) {
    SwapBack(false);
    return;
  }
  // The cosmetic is unlocked already: the popup only shows it.
  const DskUnlockItem item = pendingUnlocks_.front();
  // The item was copied above because this destroys the queue's element. Removing it before the
  // popup is set up means a cosmetic the popup cannot show does not block the next one.
  pendingUnlocks_.pop_front();
  Vyr::StrongRef<DskUnlockFrame> popup(new DskUnlockFrame("Unlock"));
  if (!popup->SetupCosmetic(item.kind, item.object.Get())) {
    return Vyr::Fail<void>("DskTwitchClaimWindow::ShowNextUnlock -> Type not supported");
  }
  popup->AddObserver(this);
  popup->SetFadeBackground(true);
  DskGameCommonGUI::InsertWindow(popup.Get());
  DskUnlockSequenceWidget::PlayBadgeSound();
  popup_ = popup.Get();
}

void DskTwitchClaimWindow::ConfirmExit() {
  // Only a request still waiting for its answer is worth a question; in the other states the
  // window closes at once.
  if (state_ != TWITCH_CLAIM_WAITING_FOR_DEVICE && state_ != TWITCH_CLAIM_WAITING_FOR_DROPS) {
    SwapBack(false);
    return;
  }
  Vyr::StrongRef<DskMessageBox> box =
      DskMessageBox::CreateYesNo("Message box", "twitch_window_exit_confirm", "twitch_window_exit_confirm_desc");
  box->AddObserver(this);
  DskGameCommonGUI::InsertWindow(box.Get());
  exitBox_ = box.Get();
}

int DskTwitchClaimWindow::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  if (event->kind == &Vyr::GUIEventActivated) {
    switch (static_cast<Vyr::Event*>(event)->param) {
      case BACK:
        ConfirmExit();
        return 0;
      case SELECT:
        ShowNextUnlock();
        return 0;
      case RESEND:
        SendDeviceRequest(true);
        return 0;
      case DONE:
        SendDeviceRequest(false);
        return 0;
      default:
        break;
    }
  }
  auto* sent = static_cast<Vyr::Event*>(event);
  // The sender must be non-null as well as equal, since an empty exitBox_ would otherwise match an
  // event without a sender.
  if (event->kind == &DskMessageBoxAcceptedEvent && sent->sender && sent->sender == exitBox_.Get()) {
    SwapBack(false);
    return 0;
  }
  if (event->kind == &DskUnlockFrameClosed && sent->sender && sent->sender == popup_.Get()) {
    ShowNextUnlock();
    return 0;
  }
  // Only the game's own drops client speaks for the service.
  const bool fromApi = sent->sender && sent->sender == api_.Get();
  if (event->kind == &DskEventTwitchDeviceAnswer && fromApi) {
    const DskTwitchDeviceAnswer& a = static_cast<DskTwitchDeviceAnswerEvent*>(event)->answer;
    ShowSpinner(false);
    switch (a.code) {
      case 400:
      case 401:
      case 404:
      case 500:
        ShowError(a.body);
        break;
      case 200:
        // The drops are requested only when device, mail and account name are all there. A 200
        // lacking any of them leads to the same confirmation step as a 201.
        if (a.isDeviceConfirmed && a.isEmailConfirmed && !a.twitchName.empty()) {
          if (DskTwitchDropsAPI* api = Api()) api->RequestDrops(email_);
          state_ = TWITCH_CLAIM_WAITING_FOR_DROPS;
          SetText("", false);
          ShowSpinner(true);
        } else {
          ShowConfirmation();
        }
        break;
      case 201:
        ShowConfirmation();
        break;
      default:
        break;
    }
  } else if (event->kind == &DskEventTwitchDropsAnswer && fromApi) {
    const DskTwitchDropsAnswer& d = static_cast<DskTwitchDropsAnswerEvent*>(event)->answer;
    ShowSpinner(false);
    switch (d.code) {
      // Here 201 is an error, unlike in the device answer above.
      case 201:
      case 400:
      case 401:
      case 500:
        ShowError(d.message);
        break;
      case 200:
      // 404 is handled like a success: with an empty list, ShowDrops reports that there are no
      // drops and still marks the account as linked.
      case 404:
        ShowDrops(d.drops);
        break;
      default:
        break;
    }
  }
  // Service answers go on to the base class too, whereas the button events handled above stop
  // here.
  return Vyr::GUIFrame::ProcessEvent(event);
}
