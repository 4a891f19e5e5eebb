/*
 * Takes the player's mail address and hands it to the claim window. The address is checked on each
 * update to switch the Select button, and once more when it is sent. A click and the send key
 * share one path through ProcessEvent, which saves the address, starts the claim and swaps the
 * windows.
 */
#include "game/screens/run_screens/twitch_email_window.h"

#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "engine/storage/text_utils.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/voiceline_class.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/common/cosmetic_unlocks.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/run_screens/twitch_claim_window.h"
#include "game/screens/run_screens/twitch_windows.h"
#include "game/screens/run_screens/unlock_frame.h"
#include "game/screens/run_screens/unlock_sequence.h"
#include "game/screens/services/twitch_drops_api.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/core/profile.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"

using namespace DskTwitchWindowsShared;

VYR_IMPLEMENT_CLASS(DskTwitchEmailWindow, "DskTwitchEmailWindow", &Vyr::NamedFactoryOf<DskTwitchEmailWindow>,
                    &Vyr::DefaultFactoryOf<DskTwitchEmailWindow>, nullptr, &RegisterControls,
                    VYR_BASE(DskTwitchEmailWindow, Vyr::GUIFrame))

DskTwitchEmailWindow::DskTwitchEmailWindow(std::string name)
    : Vyr::GUIFrame(std::move(name), {300, 200, 0}, true, true) {
  ImportFrameFile(this, kFrameFile);
  inputBox_ = Vyr::AdoptRef(GetWidgetOrCreate<Vyr::GUIInputbox>(this, "Input", "GUIInputbox"));
  // The character set and length limit only restrict typing; whether the text is an address is
  // decided in ValidateEmail.
  inputBox_->SetAllowedChars(OrvLocalizedText("supported_email_characters").c_str());
  inputBox_->SetMaxLabelLength(kMaxEmailLength);
  inputBox_->SetGamepadInputDescription(OrvLocalizedText("twitch_window_email_prompt"));
  selectButton_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "Buttons/Select Button"));
  selectButton_->SetEventId(SELECT);
  Vyr::StrongRef<Vyr::GUIButton> back = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "Buttons/Back Button"));
  back->SetEventId(BACK);
  Vyr::StrongRef<Vyr::GUIButton> about = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "Email/About"));
  about->SetEventId(ABOUT);
  // Gives Select its proper state from the start, before the first update has run.
  ValidateEmail();
}

DskTwitchEmailWindow::~DskTwitchEmailWindow() = default;

// Select is not refreshed here; it follows the new text at the next UpdateWidget.
void DskTwitchEmailWindow::SetEmail(const std::string& text) { inputBox_->SetLabel(text); }

void DskTwitchEmailWindow::ValidateEmail() {
  const bool valid = Vyr::IsEmailAddress(inputBox_->GetLabel());
  selectButton_->SetEnabled(valid);
  // The tooltip explains the disabled button and is cleared as soon as the address passes.
  selectButton_->SetTooltipText(valid ? "" : "twitch_window_email_error");
}

int DskTwitchEmailWindow::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // This must come before the key test, so that the key is judged by the current text and not by
  // the button's state from the previous update.
  ValidateEmail();
  if (Vyr::Root::Get()->GetInputState().IsKeyPressed(kSendKey) && selectButton_->IsEnabled()) {
    // The key sends the same event as a click, so saving and opening the claim window are written
    // only once.
    Vyr::Event send(&Vyr::GUIEventActivated, SELECT, selectButton_.Get());
    // A result of 0 means the event was handled and, with a valid address, this window has already
    // been swapped out, so the base update is skipped.
    if (ProcessEvent(&send) == 0) return 0;
  }
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}

int DskTwitchEmailWindow::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated) {
    switch (static_cast<Vyr::Event*>(event)->param) {
      case ABOUT:
        OrvUtils::OpenURL({}, OrvLocalizedText("twitch_window_help"));
        // Unlike the other two buttons, this one leaves the window open and lets the event go on
        // to the base class.
        break;
      case BACK:
        SwapBack(false);
        return 0;
      case SELECT: {
        // Only an address passes; the key and a disabled button's click are no way around that.
        const std::string email = inputBox_->GetLabel();
        // The event still counts as consumed when the address fails; nothing is saved and the
        // window stays open.
        if (!Vyr::IsEmailAddress(email)) return 0;
        if (DuskvaneGame* game = DuskvaneGame::Instance()) {
          // Only the address is stored here. Whether the link succeeded is a separate flag,
          // twitchFlag, which the claim window sets once it has an answer.
          game->GetDuskvaneData().twitchLink = email;
          game->SetPendingSave(true);
        }
        Vyr::StrongRef<DskTwitchClaimWindow> claim(new DskTwitchClaimWindow("Twitch link"));
        // The request goes out before the claim window is inserted, so it appears already waiting,
        // or already showing the error if there is no drops service. The local reference keeps it
        // alive until then.
        claim->Start(email);
        SwapBack(false);
        DskGameCommonGUI::InsertWindow(claim.Get());
        return 0;
      }
      default:
        break;
    }
  }
  return Vyr::GUIFrame::ProcessEvent(event);
}
