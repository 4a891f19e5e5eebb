/*
 * Collects a supporter's answer and hands it to the supporters manager as an OrvSupporterInfo.
 * LoadFrame finds the widgets and keeps weak references to them, and SetupInputs then gives them
 * ids and input limits, so the two must run in that order. UpdateWidget handles Tab and decides on
 * each update whether Send may be pressed; ProcessEvent turns a button press into an answer, a
 * confirmation message and the closing of the window. Postponing or pressing outside closes it
 * without an answer.
 */
#include "launcher/services/window_supporter_acknowledgement.h"

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/online/steam_api.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "engine/storage/text_utils.h"
#include "launcher/gui/message_box.h"
#include "launcher/gui/window_helpers.h"
#include "launcher/services/service_windows.h"
#include "launcher/services/supporters_manager.h"

namespace {

constexpr int kKeyTab = 9;
// Indexed by Box, so the order must stay that of EMAIL, CONFIRM and NICK.
constexpr const char* kBoxNames[3] = {"in_email", "in_confirm_email", "in_nick"};

}  // namespace

// Capitals and small letters are listed separately, so a new letter needs both forms. The text is
// UTF-8 and this source must be saved as such.
const char* OrvWindowSupporterAcknowledgement::NickAlphabet() {
  // Some letters stand twice; that changes nothing.
  return
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!()'\",.?¡¿+-%=#$&/*~`@$^_[]{};:<>©"
      "®ÙÛÜŸÀÂÆÇÉÈÊËÏÎÔŒÄÖÜẞÀÈÉÌÒÓÙĄĆĘŁŃÓŚŹŻÃÁÀÂÇÉÊÍ"
      "ÕÓÔÚÜÁÉÍÑÓÚÜÚŮÝŽÁČĎÉĚÍŇÓŘŠŤÉËÏÓÖÜÄÅÉÖÅÆÉØÄÅÖÁ"
      "ÉÍÖÓŐÜÚŰÅÆÂÉÈÊØÓÒÔÇĞIİÖŞÜùûüÿàâæçéèêëïîôœäöüßà"
      "èéìòóùąćęłńóśźżãáàâçéêíõóôúüáéíñóúüúůýžáčďéěí"
      "ňóřšťéëïóöüäåéöåæéøäåöáéíöóőüúűåæâéèêøóòôçğıö"
      "şü1234567890 '-_";
}

OrvWindowSupporterAcknowledgement::OrvWindowSupporterAcknowledgement(std::string name)
    : Vyr::GUIFrame(name, {300, 200, 0}, true, true) {
  LoadFrame();
  SetupInputs();
}

OrvWindowSupporterAcknowledgement::~OrvWindowSupporterAcknowledgement() = default;

void OrvWindowSupporterAcknowledgement::LoadFrame() {
  OrvImportFrameFile(*this, Vyr::Root::Get()->OpenFile(kFrameFile, true), kFrameFile, false);
  sendButton_ = Vyr::WeakRef(OrvFindChild<Vyr::GUIButton>(this, "btn_send"));
  denyButton_ = Vyr::WeakRef(OrvFindChild<Vyr::GUIButton>(this, "btn_deny"));
  postponeButton_ = Vyr::WeakRef(OrvFindChild<Vyr::GUIButton>(this, "btn_postpone"));
  // A box the frame lacks leaves a reference that yields null; the code using the boxes checks for
  // that.
  for (int i = 0; i < 3; ++i) boxes_[i] = Vyr::WeakRef(OrvFindChild<Vyr::GUIInputbox>(this, kBoxNames[i]));
  if (Vyr::GUIInputbox* box = GetBox(static_cast<Box>(focusIndex_))) Vyr::GUIWidget::SetFocus(box);
  CenterOnScreen();
  // Comes after the import, since the pad targets are built from the widgets that exist by then.
  RebuildPadNavigation(true);
}

void OrvWindowSupporterAcknowledgement::SetupInputs() {
  if (Vyr::GUIButton* send = GetSendButton()) send->SetEventId(SEND);
  if (Vyr::GUIButton* deny = GetDenyButton()) deny->SetEventId(DENY);
  if (Vyr::GUIButton* postpone = GetPostponeButton()) postpone->SetEventId(POSTPONE);
  Vyr::StringTable& strings = Vyr::Root::Get()->GetStringTable();
  const std::string email = strings.GetString("supported_email_characters");
  // Both address boxes get the same characters and length, so an address that fits the first can
  // be repeated in the second.
  for (Box which : {EMAIL, CONFIRM})
    if (Vyr::GUIInputbox* box = GetBox(which)) {
      box->SetAllowedChars(email.c_str());
      box->SetMaxLabelLength(kEmailLength);
      box->SetGamepadInputDescription(strings.GetString(which == EMAIL ? "supporter_ack_email" : "supporter_ack_confirm"));
    }
  if (Vyr::GUIInputbox* nick = GetBox(NICK)) {
    nick->SetAllowedChars(NickAlphabet());
    nick->SetMaxLabelLength(kNickLength);
    nick->SetGamepadInputDescription(strings.GetString("supporter_ack_nick"));
  }
}

Vyr::GUIInputbox* OrvWindowSupporterAcknowledgement::GetBox(Box box) const {
  // The range check keeps a cast index from reaching past the three references.
  return box >= EMAIL && box <= NICK ? boxes_[box].GetAs<Vyr::GUIInputbox>() : nullptr;
}
Vyr::GUIButton* OrvWindowSupporterAcknowledgement::GetSendButton() const { return sendButton_.GetAs<Vyr::GUIButton>(); }
Vyr::GUIButton* OrvWindowSupporterAcknowledgement::GetDenyButton() const { return denyButton_.GetAs<Vyr::GUIButton>(); }
Vyr::GUIButton* OrvWindowSupporterAcknowledgement::GetPostponeButton() const {
  return postponeButton_.GetAs<Vyr::GUIButton>();
}

void OrvWindowSupporterAcknowledgement::FocusBox(int32_t index) {
  focusIndex_ = index;
  if (Vyr::GUIInputbox* box = GetBox(static_cast<Box>(index))) Vyr::GUIWidget::SetFocus(box);
}

int OrvWindowSupporterAcknowledgement::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // SwapBack may drop the last other reference to the window; this one keeps it valid until the
  // return.
  Vyr::StrongRef<OrvWindowSupporterAcknowledgement> hold(this);
  // A window already on its way out is not swapped back a second time.
  if (GetState() != DISAPPEARING && IsPressedOutside(offset)) {
    // Nothing is sent: the window is offered again at the next check.
    SwapBack(false);
    return 0;
  }
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  if (input.IsKeyPressed(kKeyTab)) {
    // The next box that exists, at most three steps on.
    for (int step = 1; step <= 3; ++step) {
      // Wraps around: from the nick box (2) one step gives 3 % 3 = 0, the e-mail box. If the
      // confirmation box is missing, Tab on the e-mail box skips 1 and takes 2. The third step
      // comes back to the starting box.
      const int32_t next = (focusIndex_ + step) % 3;
      if (GetBox(static_cast<Box>(next))) {
        FocusBox(next);
        break;
      }
    }
  }
  if (Vyr::GUIButton* send = GetSendButton()) {
    Vyr::GUIInputbox* email = GetBox(EMAIL);
    Vyr::GUIInputbox* confirm = GetBox(CONFIRM);
    // Needs a well-formed address typed the same way twice. The nick plays no part, since it may
    // stay empty.
    send->SetEnabled(email && confirm && Vyr::IsEmailAddress(email->GetLabel()) &&
                     confirm->GetLabel() == email->GetLabel());
  }
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}

int OrvWindowSupporterAcknowledgement::ProcessEvent(Vyr::VyrEvent* event) {
  // Events other than activations, and presses while the window is disappearing, end here, so one
  // answer cannot be sent again during the closing.
  if (!event || event->kind != &Vyr::GUIEventActivated || GetState() == DISAPPEARING) return 1;
  switch (static_cast<Vyr::Event*>(event)->param) {
    case SEND:
      Send(true);
      ShowSentMessage();
      SwapBack(false);
      break;
    case DENY:
      Send(false);
      ShowSentMessage();
      SwapBack(false);
      break;
    case POSTPONE:
      SwapBack(false);
      break;
    default:
      break;
  }
  return 1;
}

// There are three outcomes. Declining gives the account id alone, with the anonymous status; an
// address without a nick adds the e-mail but stays anonymous; a nick makes the status credited.
OrvSupporterInfo OrvWindowSupporterAcknowledgement::MakeInfo(bool withAddress) const {
  OrvSupporterInfo info;
  info.steamId = std::to_string(Vyr::VyrSteamAPI::GetLocalAccountId());
  info.status = OrvSupporterAnonymous;
  if (withAddress) {
    Vyr::GUIInputbox* email = GetBox(EMAIL);
    Vyr::GUIInputbox* nick = GetBox(NICK);
    info.email = email ? email->GetLabel() : std::string();
    info.name = nick ? nick->GetLabel() : std::string();
    if (!info.name.empty()) info.status = OrvSupporterCredited;
  }
  return info;
}

void OrvWindowSupporterAcknowledgement::Send(bool withAddress) {
  // Both address boxes must exist, for a refusal too; otherwise nothing reaches the manager.
  if (!GetBox(EMAIL) || !GetBox(CONFIRM)) return;
  if (OrvSupportersManager* supporters = OrvSupportersManager::Instance())
    supporters->AddSupporter(MakeInfo(withAddress));
}

void OrvWindowSupporterAcknowledgement::ShowSentMessage() {
  Vyr::StrongRef<OrvMessageBox> box(new OrvMessageBox("supporter_ack_sent_title"));
  box->Setup(nullptr, "supporter_ack_sent_text", ORV_MSGBOX_BTN_OK, true, true);
  // The message goes into the application and not into this window, which the caller closes right
  // afterwards.
  OrvServiceWindows::InsertIntoApp(box.Get());
}

VYR_IMPLEMENT_CLASS(OrvWindowSupporterAcknowledgement, "OrvWindowSupporterAcknowledgement",
                    &Vyr::NamedFactoryOf<OrvWindowSupporterAcknowledgement>,
                    &Vyr::DefaultFactoryOf<OrvWindowSupporterAcknowledgement>, nullptr,
                    &OrvServiceWindows::RegisterControls, VYR_BASE(OrvWindowSupporterAcknowledgement, Vyr::GUIFrame))
