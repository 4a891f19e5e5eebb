/*
 * Follows lobby invitations, whether they come from a Steam event, the command line or a text kept
 * by the application. A usable invitation becomes the pending lobby; if a battle or party is
 * running, the player is first asked to leave it. A metadata lookup then runs behind a cancellable
 * box and is polled by Update, which either reports the failure in that box or queues the
 * transition to the co-op character selection. One box is observed at a time, and its answer in
 * ProcessEvent moves the sequence on or drops it.
 */
#include "game/screens/coop_screens/friend_invite_listener.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "engine/app/app.h"
#include "engine/app/program_entry.h"
#include "engine/core/log_fail.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/online/multiplayer.h"
#include "engine/online/steam_api.h"
#include "engine/online/steam_game_invite_event_param.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/screens/battle_gui/battle/battle_runner.h"
#include "game/screens/characters/character_select_gui_base.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/coop_screens/character_select_gui_multi.h"
#include "game/screens/core/lobby_connection_runner.h"
#include "game/rules/coop_net/lobby_description.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/town/town.h"
#include "launcher/app/app.h"

namespace {

// A box titled by the string id `title`, its description `text`, inserted into the GUI layer.
Vyr::StrongRef<DskMessageBox> ShowBox(const char* title, const std::string& text, bool textIsId, bool accept,
                                      bool cancel) {
  // The box is returned even when there is no application to show it, so callers can use the
  // result without a null check. textIsId is false for text that is already formatted and must not
  // be looked up in the string table.
  Vyr::StrongRef<DskMessageBox> box(new DskMessageBox("Message box"));
  box->SetLabel(title);
  box->SetUseTable(true);
  box->SetDescription(text, textIsId);
  box->SetButtons(accept, cancel);
  if (OrvApp* app = OrvApp::Instance()) app->InsertObject(box.Get());
  return box;
}

void Relabel(Vyr::GUIButton* button, const char* label) {
  if (!button) return;
  button->SetLabel(label);
  button->SetUseTable(true);
}

}  // namespace

VYR_CLASS(DskFriendInviteListener, Vyr::Object)

DskFriendInviteListener::DskFriendInviteListener(std::string name)
    : Vyr::Object(std::move(name)), pendingLobby_(Vyr::NoPeerId()), lookupLobby_(Vyr::NoPeerId()) {
  // Without a Steam instance no invite events arrive here, and only the command line and the kept
  // text remain as sources.
  if (Vyr::VyrSteamAPI* steam = Vyr::VyrSteamAPI::Instance()) steam->AddLobbyInviteListener(this);
}

bool DskFriendInviteListener::IsOtherBackendInvite(const std::string& text) {
  return text.find(kOtherBackendMarker) != std::string::npos;
}

// Gives the lobby number, or nothing for another backend's invite, an empty text, a first
// character that is no digit, zero or an overflow. The digit test comes first because strtoull
// itself accepts leading blanks and signs, and would turn "-1" into the largest 64-bit number.
std::optional<uint64_t> DskFriendInviteListener::ParseInviteLobby(const std::string& text) {
  if (IsOtherBackendInvite(text)) return std::nullopt;
  if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
  // strtoull sets errno only on failure, so an ERANGE left by an earlier call would otherwise
  // refuse a good number. 18446744073709551615 still passes; one more is out of range.
  errno = 0;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
  // A number too long for a lobby id is refused rather than clamped to another lobby.
  if (errno == ERANGE) return std::nullopt;
  if (value == 0) return std::nullopt;
  return static_cast<uint64_t>(value);
}

void DskFriendInviteListener::CheckStartupInvite() { CheckStartupInvite(Vyr::GetCommandLineArgs()); }

// Looks at the command line first and then at the application's kept text. The consumed flag
// belongs to the command line alone, whose arguments stay the same for the whole run: once its
// lobby has been followed, a later call does not follow it again.
void DskFriendInviteListener::CheckStartupInvite(const std::vector<std::string>& arguments) {
  OrvApp* app = OrvApp::Instance();
  if (app && !app->startupInviteConsumed) {
    auto arg = std::find(arguments.begin(), arguments.end(), kConnectLobbyArg);
    // The marker as the last argument has no value after it and is passed over.
    if (arg != arguments.end() && arg + 1 != arguments.end()) {
      const std::string& text = *(arg + 1);
      if (IsOtherBackendInvite(text)) {
        OnDifferentBackendInvite(kOtherBackendInvite);
      } else if (std::optional<uint64_t> lobby = ParseInviteLobby(text)) {
        OnFriendInvite(Vyr::VariantId(*lobby));
        app->startupInviteConsumed = true;
      } else {
        Vyr::Log(Vyr::LOG_WARNING, "DskFriendInviteListener -> ignoring malformed %s value", kConnectLobbyArg);
      }
    }
  }
  if (app && !app->GetPendingInvite().empty()) {
    // Works on a copy, since CheckPendingInvite empties the text it is given.
    std::string pending = app->GetPendingInvite();
    CheckPendingInvite(pending);
    // The follow-up may already have replaced the kept text: only a taken invitation empties it.
    if (pending.empty()) app->SetPendingInvite(std::string());
  }
}

void DskFriendInviteListener::CheckPendingInvite(std::string& pendingText) {
  if (pendingText.empty()) return;
  if (IsOtherBackendInvite(pendingText)) {
    OnDifferentBackendInvite(kOtherBackendInvite);
    return;
  }
  if (std::optional<uint64_t> lobby = ParseInviteLobby(pendingText)) {
    // The empty text tells CheckStartupInvite that the invitation was taken. It is cleared before
    // the follow-up starts, the number having been parsed already.
    pendingText.clear();
    OnFriendInvite(Vyr::VariantId(*lobby));
  }
}

// The newest invitation replaces the pending one. If the player has to be asked first, the lobby
// waits in pendingLobby_ until the yes answer starts the lookup from ProcessEvent.
void DskFriendInviteListener::OnFriendInvite(const Vyr::VariantId& lobby) {
  Vyr::Log(Vyr::LOG_INFO, "DskFriendInviteListener::OnFriendInvite => %s", Vyr::PeerIdToString(lobby).c_str());
  pendingLobby_ = lobby;
  if (IsInGame())
    AskToLeaveGame();
  else
    StartMetadataCheck();
}

DskMessageBox* DskFriendInviteListener::GetMessageBox() const { return messageBox_.GetAs<DskMessageBox>(); }

// Searches every object group of the application, as the runners may be in any of them. Without an
// application there is no game to leave.
bool DskFriendInviteListener::IsInGame() {
  Vyr::App* app = OrvApp::Instance();
  if (!app) return false;
  for (Vyr::VyrGroup group = 0; group < static_cast<Vyr::VyrGroup>(app->GetGroupCount()); ++group) {
    std::vector<Vyr::Object*> members;
    app->EnumObjects(group, members);
    for (Vyr::Object* member : members)
      // A battle the application shows runs in a runner; a co-op party's connection runner stays
      // in the application through its battles.
      if (member && (member->IsKindOf(DskLobbyConnectionRunner::StaticClass()) ||
                     member->IsKindOf(DskBattleRunner::StaticClass())))
        return true;
  }
  return false;
}

// Switches to the new box and stops listening to the former one, so a late answer to an old
// question is not heard. The reference is weak: a box that has gone reads as null in
// GetMessageBox.
void DskFriendInviteListener::Observe(DskMessageBox* box) {
  if (DskMessageBox* old = GetMessageBox()) old->RemoveObserver(this);
  messageBox_ = Vyr::WeakRef(box);
  if (box) box->AddObserver(this);
}

// The check and the lobby it was made for are cleared together, which lets StartMetadataCheck
// begin again.
void DskFriendInviteListener::DropLookup() {
  metadataCheck_.reset();
  lookupLobby_ = Vyr::NoPeerId();
}

// Yes leads through ProcessEvent to StartMetadataCheck; no drops the invitation's lookup. This
// method itself leaves nothing.
void DskFriendInviteListener::AskToLeaveGame() {
  Vyr::StrongRef<DskMessageBox> box = ShowBox("lobby_invite_accepted_title", "lobby_invite_accepted_desc", true,
                                              true, true);
  Relabel(box->GetAcceptButton(), "comp_retire_confirm_yes");
  Relabel(box->GetCancelButton(), "comp_retire_confirm_no");
  Observe(box.Get());
}

void DskFriendInviteListener::StartMetadataCheck() {
  // One lookup runs at a time; a check that has failed also counts until its box is acknowledged.
  if (metadataCheck_) return;
  DuskvaneGame* game = DuskvaneGame::Instance();
  Vyr::Multiplayer* multiplayer = game ? game->GetMultiplayer() : nullptr;
  if (multiplayer) metadataCheck_ = multiplayer->CreateLobbyMetadataCheck(pendingLobby_);
  Vyr::StrongRef<DskMessageBox> box =
      ShowBox("lobby_invite_accepted_title", "lobby_invite_metadata_desc", true, false, true);
  // The box is shown and observed before the check is tested, because ShowLookupFailed rewrites
  // the observed box and would otherwise find none.
  Observe(box.Get());
  if (!metadataCheck_) {
    Vyr::Log(Vyr::LOG_ERROR, "DskFriendInviteListener -> no lobby lookup available, lobby %s cannot be joined",
             Vyr::PeerIdToString(pendingLobby_).c_str());
    ShowLookupFailed();
    return;
  }
  // Kept apart from pendingLobby_, which a later invitation may overwrite while this lookup runs;
  // the join must use the lobby whose metadata was received.
  lookupLobby_ = pendingLobby_;
}

// Turns the waiting box into an error box: its cancel button gives way to an accept button, whose
// answer clears the failed lookup. With the box gone it does nothing.
void DskFriendInviteListener::ShowLookupFailed() {
  if (DskMessageBox* box = GetMessageBox()) {
    box->SetDescription("join_error_no_lobby", true);
    box->SetButtons(true, false);
  }
}

// Needs a check in the received state, as it reads the lobby's description straight from it.
void DskFriendInviteListener::JoinPendingLobby() {
  const DskLobbyDescription description(*metadataCheck_);
  const int32_t variant = description.gameVariant;
  // Variant and lobby are copied out before DropLookup destroys the check and resets the lobby.
  const Vyr::VariantId lobby = lookupLobby_;
  DropLookup();
  if (DskMessageBox* box = GetMessageBox()) {
    // Unhooked before it is sent away, so its closing cannot come back as an answer.
    box->RemoveObserver(this);
    box->SwapBack(true);
  }
  messageBox_ = Vyr::WeakRef();

  DskGUINavigator* navigator = DskGUINavigator::Instance();
  if (!navigator) {
    return Vyr::Fail<void>("DskFriendInviteListener::JoinPendingLobby -> no screen navigator");
  }
  // A transition starting from the launcher is given the main menu as its origin instead.
  const DskScreenId from =
      navigator->GetCurrentScreen() == SCREEN_LAUNCHER ? SCREEN_MAIN_MENU : navigator->GetCurrentScreen();
  Vyr::StrongRef<DskGUIScreenTransition> transition(
      new DskGUIScreenTransition(from, SCREEN_CHARACTER_SELECTION_MULTI));
  transition->SetStandardFade();
  // Runs at the switch, after this method has returned, so it holds its own copies of the lobby
  // and variant and fetches the application anew.
  transition->onSwitch = [lobby, variant] {
    OrvApp* app = OrvApp::Instance();
    if (!app) return;
    // The strong reference keeps the town alive while it changes groups.
    Vyr::StrongRef<DskTown> town(DskTown::Instance());
    std::vector<Vyr::Object*> layers;
    app->EnumObjects(Vyr::App::ACTIVE_LAYERS, layers);
    bool townActive = false;
    for (Vyr::Object* layer : layers) {
      // Every active layer except the town is removed. A town that was not active is then moved
      // over from the idle layers, so it ends up in the active group either way.
      if (town && layer == town.Get())
        townActive = true;
      else
        app->RemoveObject(layer, Vyr::App::ACTIVE_LAYERS);
    }
    if (town && !townActive) {
      app->InsertObject(town.Get(), Vyr::App::ACTIVE_LAYERS);
      app->RemoveObject(town.Get(), Vyr::App::IDLE_LAYERS);
    }
    Vyr::StrongRef<DskCharacterSelectGUIMulti> select(
        new DskCharacterSelectGUIMulti(DskCharacterSelectGUIBase::COOP, variant));
    // The join is set up before the screen enters the active layers.
    select->BeginWithIdJoin(lobby);
    app->InsertObject(select.Get(), Vyr::App::ACTIVE_LAYERS);
  };
  navigator->QueueTransition(transition.Get());
}
// Tells the player that the invitation belongs to the other backend. The code picks the order of
// the two names put into the pattern: kOtherBackendInvite gives "EOS" then "Steam". An unknown
// code fails without showing a box.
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
    return Vyr::Fail<void>("DskFriendInviteListener::OnDifferentBackendInvite -> Unexpected backend type");
  }
  const std::string& pattern = Vyr::Root::Get()->GetStringTable().GetString("different_backend_invite_desc");
  const std::string text = Vyr::FormatString(pattern, 2, std::string_view(first), std::string_view(second));
  // This box is not observed, so confirming it neither starts nor drops a lookup.
  Vyr::StrongRef<DskMessageBox> box = ShowBox("different_backend_invite_title", text, false, true, false);
  Relabel(box->GetAcceptButton(), "wnd_btn_confirm");
}

// Polls the running check. A failed one is kept until the player acknowledges the box, so its
// branch repeats with the same result on each update; a received one is dropped by the join and
// handled once.
int DskFriendInviteListener::Update(Vyr::VyrTime) {
  if (!metadataCheck_) return 1;
  switch (metadataCheck_->GetState()) {
    case Vyr::MultiplayerLobbyMetadataCheck::FAILED:
      ShowLookupFailed();
      break;
    case Vyr::MultiplayerLobbyMetadataCheck::RECEIVED:
      JoinPendingLobby();
      break;
    default:
      break;
  }
  return 1;
}

// Returns 0 for the invitations and box answers it handles and 1 for other events. Kinds are told
// apart by the address of their tag, not by a value.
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
      Vyr::Log(Vyr::LOG_WARNING, "DskFriendInviteListener -> ignoring an invite without a lobby");
      return 0;
    }
    OnFriendInvite(Vyr::VariantId(param->lobbyId));
    return 0;
  }
  const bool accepted = event->kind == &DskMessageBoxAcceptedEvent;
  if (accepted || event->kind == &DskMessageBoxCancelledEvent) {
    // A box that has answered is heard no more, so its closing cannot drop what its answer started.
    if (auto* box = Vyr::Cast<DskMessageBox>(plain->sender)) {
      box->RemoveObserver(this);
      // An answer from a box other than the current one belongs to a replaced question and changes
      // nothing.
      if (box != GetMessageBox()) return 0;
      messageBox_ = Vyr::WeakRef();
    }
    if (!accepted) {
      DropLookup();
    } else if (metadataCheck_ && metadataCheck_->GetState() == Vyr::MultiplayerLobbyMetadataCheck::FAILED) {
      // The failed lookup's box was acknowledged: the next invitation is looked up afresh.
      DropLookup();
    } else {
      // Reached by a yes to the question about leaving the game; the lookup then uses the lobby
      // stored by OnFriendInvite.
      StartMetadataCheck();
    }
    return 0;
  }
  return 1;
}
