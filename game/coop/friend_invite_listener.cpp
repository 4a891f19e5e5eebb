/*
 * Takes lobby invitations from the command line, from a kept text and from Steam events, and leads
 * them to OnFriendInvite, or to OnDifferentBackendInvite when they belong to the other backend.
 * The invited lobby goes into pendingLobby_; during a battle the player is asked first, otherwise
 * the lookup starts directly. The lookup ends in a failure box. Button events of the box in
 * messageBox_ come back through ProcessEvent, where lookupRunning_ tells the failure box from the
 * leave question.
 */
#include "game/coop/friend_invite_listener.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "engine/app/app.h"
#include "engine/app/program_entry.h"
#include "engine/gui/button.h"
#include "engine/gui/events.h"
#include "engine/online/steam_api.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/battle/battle_controller.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_events.h"
#include "launcher/gui/message_box.h"

namespace {

// Builds a box titled `title` showing `text`, with the flagged buttons, inserted into the GUI layer.
Vyr::StrongRef<OrvMessageBox2> ShowBox(Vyr::Object* listener, const std::string& title, const std::string& text,
                                       bool textIsId, int buttons) {
  // The strong reference keeps the box alive through set-up and insertion, and then for callers
  // that still relabel its buttons.
  Vyr::StrongRef<OrvMessageBox2> box(new OrvMessageBox2(title));
  box->Setup(listener, text, buttons, true, textIsId, true);
  if (OrvApp* app = OrvApp::Instance()) app->InsertObject(box.Get());
  return box;
}

void Relabel(Vyr::GUIWidget* button, const char* label) {
  if (button) button->SetLabel(label);
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskFriendInviteListener, "DskFriendInviteListener",
                    &Vyr::NamedFactoryOf<DskFriendInviteListener>, &Vyr::DefaultFactoryOf<DskFriendInviteListener>,
                    nullptr, nullptr, VYR_BASE(DskFriendInviteListener, Vyr::Object))

DskFriendInviteListener::DskFriendInviteListener(std::string name)
    : Vyr::Object(std::move(name)), pendingLobby_(Vyr::NoPeerId()), lookupLobby_(Vyr::NoPeerId()) {
  // Without a Steam API instance nothing is registered, and only the two text checks can bring an
  // invitation.
  if (Vyr::VyrSteamAPI* steam = Vyr::VyrSteamAPI::Instance()) steam->AddLobbyInviteListener(this);
}

bool DskFriendInviteListener::IsOtherBackendInvite(const std::string& text) {
  return text.find(kOtherBackendMarker) != std::string::npos;
}

std::optional<uint64_t> DskFriendInviteListener::ParseInviteLobby(const std::string& text) {
  if (IsOtherBackendInvite(text)) return std::nullopt;
  // strtoull itself accepts leading blanks and a sign, and would turn "-1" into a huge id, so the
  // first character has to be a digit.
  if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
  // strtoull leaves errno alone on success, so an ERANGE left over from an earlier call would
  // reject a good number.
  errno = 0;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
  // A number too long for a lobby id is refused rather than clamped to another lobby.
  if (errno == ERANGE) return std::nullopt;
  if (value == 0) return std::nullopt;
  return static_cast<uint64_t>(value);
}

void DskFriendInviteListener::CheckStartupInvite() { CheckStartupInvite(Vyr::GetCommandLineArgs()); }

void DskFriendInviteListener::CheckStartupInvite(const std::vector<std::string>& arguments) {
  OrvApp* app = OrvApp::Instance();
  // The flag belongs to the application rather than to this object, so a listener built later does
  // not follow the same command-line lobby again.
  if (app && !app->startupInviteConsumed) {
    auto arg = std::find(arguments.begin(), arguments.end(), kConnectLobbyArg);
    // The lobby is the argument after the switch; a switch in last place has no value and is
    // passed over.
    if (arg != arguments.end() && arg + 1 != arguments.end()) {
      const std::string& text = *(arg + 1);
      if (IsOtherBackendInvite(text)) {
        OnDifferentBackendInvite(kOtherBackendInvite);
      } else if (std::optional<uint64_t> lobby = ParseInviteLobby(text)) {
        OnFriendInvite(Vyr::VariantId(*lobby));
        app->startupInviteConsumed = true;
      } else {
        Vyr::Root::Log(Vyr::LOG_WARNING, "DskFriendInviteListener -> ignoring malformed %s value", kConnectLobbyArg);
      }
    }
  }
  // The launcher menu's kept invitation is checked by CheckPendingInvite once the application holds one.
}

void DskFriendInviteListener::CheckPendingInvite(std::string& pendingText) {
  if (pendingText.empty()) return;
  if (IsOtherBackendInvite(pendingText)) {
    OnDifferentBackendInvite(kOtherBackendInvite);
    return;
  }
  if (std::optional<uint64_t> lobby = ParseInviteLobby(pendingText)) {
    // The text is emptied before the invitation is followed, so a repeated check returns at the
    // first test. The lobby number has already been parsed into its own variable.
    pendingText.clear();
    OnFriendInvite(Vyr::VariantId(*lobby));
  }
}

void DskFriendInviteListener::OnFriendInvite(const Vyr::VariantId& lobby) {
  Vyr::Root::Log(Vyr::LOG_INFO, "DskFriendInviteListener::OnFriendInvite => %s", Vyr::PeerIdToString(lobby).c_str());
  // Stored before the branch because the leave question is answered later, and StartMetadataCheck
  // then reads the lobby from here. A newer invitation replaces an older one.
  pendingLobby_ = lobby;
  if (IsInGame())
    AskToLeaveGame();
  else
    StartMetadataCheck();
}

// Searches the idle layers as well as the active ones, so a battle that is currently idle still
// counts. Without an application the answer is false.
bool DskFriendInviteListener::IsInGame() {
  Vyr::App* app = OrvApp::Instance();
  if (!app) return false;
  // The co-op party between battles has no class of its own yet: only a battle counts.
  for (Vyr::VyrGroup group : {Vyr::App::ACTIVE_LAYERS, Vyr::App::IDLE_LAYERS}) {
    std::vector<Vyr::Object*> members;
    app->EnumObjects(group, members);
    for (Vyr::Object* member : members)
      if (member && member->IsKindOf(DskBattleControllerBase::StaticClass())) return true;
  }
  return false;
}

void DskFriendInviteListener::AskToLeaveGame() {
  Vyr::StrongRef<OrvMessageBox2> box =
      ShowBox(this, "lobby_invite_accepted_title", "lobby_invite_accepted_desc", true,
              ORV_MSGBOX_BTN_OK | ORV_MSGBOX_BTN_CANCEL);
  Relabel(box->GetOkButton(), "comp_retire_confirm_yes");
  Relabel(box->GetCancelButton(), "comp_retire_confirm_no");
  // ProcessEvent accepts button events only from the box remembered here, so a box that needs an
  // answer has to be stored.
  messageBox_ = Vyr::WeakRef(box.Get());
}

void DskFriendInviteListener::StartMetadataCheck() {
  // The flag stays set while the failure box is open and is cleared when its OK or Cancel reaches
  // ProcessEvent; calls made in between end here.
  if (lookupRunning_) return;
  lookupRunning_ = true;
  lookupLobby_ = pendingLobby_;
  // The multiplayer service cannot look lobbies up yet, so the lookup fails at once.
  Vyr::Root::Log(Vyr::LOG_ERROR,
                 "DskFriendInviteListener -> no lobby metadata check in this build, lobby %s cannot be joined",
                 Vyr::PeerIdToString(lookupLobby_).c_str());
  ShowLookupFailed();
}

void DskFriendInviteListener::ShowLookupFailed() {
  Vyr::StrongRef<OrvMessageBox2> box =
      ShowBox(this, "lobby_invite_accepted_title", "join_error_no_lobby", true, ORV_MSGBOX_BTN_OK);
  messageBox_ = Vyr::WeakRef(box.Get());
}

void DskFriendInviteListener::OnDifferentBackendInvite(char code) {
  const char* first = nullptr;
  const char* second = nullptr;
  if (code == kSteamInviteElsewhere) {
    first = "Steam";
    second = "EOS";
  } else if (code == kOtherBackendInvite) {
    first = "EOS";
    second = "Steam";
  } else {
    Vyr::Root::Log(Vyr::LOG_ERROR, "DskFriendInviteListener::OnDifferentBackendInvite -> Unexpected backend type");
    return;
  }
  const std::string& pattern = Vyr::Root::Get()->GetStringTable().GetString("different_backend_invite_desc");
  const std::string text = Vyr::FormatString(pattern, 2, std::string_view(first), std::string_view(second));
  // The text is already formatted, so it is passed as plain text and not as a string id. With no
  // listener and no entry in messageBox_, ProcessEvent does not act on this box's button.
  Vyr::StrongRef<OrvMessageBox2> box =
      ShowBox(nullptr, "different_backend_invite_title", text, false, ORV_MSGBOX_BTN_OK);
  Relabel(box->GetOkButton(), "wnd_btn_confirm");
}

int DskFriendInviteListener::Update(Vyr::VyrTime) { return 1; }

// Returns 0 for an event handled here and 1 for one left alone, including a null event.
int DskFriendInviteListener::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  auto* plain = static_cast<Vyr::Event*>(event);
  if (event->kind == &Vyr::VyrSteamGameInviteRichPresenceEvent) {
    OnDifferentBackendInvite(kOtherBackendInvite);
    return 0;
  }
  if (event->kind == &Vyr::VyrSteamGameInviteEvent) {
    auto* param = Vyr::Cast<Vyr::VyrSteamGameInviteEventParam>(plain->sender);
    // An invite that names no lobby cannot be followed.
    if (!param || param->lobbyId == 0) {
      Vyr::Root::Log(Vyr::LOG_WARNING, "DskFriendInviteListener -> ignoring an invite without a lobby");
      return 0;
    }
    OnFriendInvite(Vyr::VariantId(param->lobbyId));
    return 0;
  }
  // The sender is tested for null first because messageBox_ yields null once its box is gone, and
  // two nulls would compare equal.
  if (event->kind == &Vyr::GUIEventActivated && plain->sender &&
      plain->sender == messageBox_.GetAs<Vyr::Object>()) {
    if (plain->param == ORV_MSGBOX_EVENT_OK) {
      // Confirming the failed lookup's box closes it; confirming the leave question looks the lobby up.
      if (lookupRunning_) {
        lookupRunning_ = false;
        lookupLobby_ = Vyr::NoPeerId();
      } else {
        StartMetadataCheck();
      }
      return 0;
    }
    // Cancel ends either kind of box without starting a lookup. pendingLobby_ keeps its value
    // until the next invitation overwrites it.
    if (plain->param == ORV_MSGBOX_EVENT_CANCEL) {
      lookupRunning_ = false;
      lookupLobby_ = Vyr::NoPeerId();
      return 0;
    }
  }
  return 1;
}
