#include "game/coop_net/dungeon_join_controller.h"

#include <algorithm>

#include "engine/core/class_registry.h"
#include "engine/gui/button.h"
#include "engine/gui/events.h"
#include "engine/gui/text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/battle/battle_controller_multi.h"
#include "game/battle_gui/battle/battle_gui.h"
#include "game/content/character_class.h"
#include "game/coop_net/coop_screen_edges.h"
#include "game/coop_net/lobby_connection.h"
#include "game/gamepad/gamepad_helpers.h"
#include "game/run/character_variants.h"
#include "game/screens/game_common_gui.h"
#include "game/screens/gui_frame.h"
#include "launcher/gui/gui_utils.h"

const char DskDungeonJoinAcceptEvent = 0;
const char DskDungeonJoinDismissEvent = 0;

namespace {

template <class T>
void Drop(T*& slot) {
  if (slot) slot->Release();
  slot = nullptr;
}

Vyr::Object* MakeNamed(const char* name) {
  return new DskLobbyDungeonJoinController(nullptr, nullptr, name ? name : "Unnamed object");
}
Vyr::RefObj* MakeDefault() { return new DskLobbyDungeonJoinController(); }

using Heroes = DskLobbyDungeonJoinController::Heroes;

bool ByIdentity(const Vyr::StrongRef<DskCharacterInstanceMulti>& a,
                const Vyr::StrongRef<DskCharacterInstanceMulti>& b) {
  return std::less<>()(a.Get(), b.Get());
}

bool Holds(const Heroes& heroes, const DskCharacterInstanceMulti* hero) {
  return std::any_of(heroes.begin(), heroes.end(), [hero](const auto& held) { return held.Get() == hero; });
}

void Erase(Heroes& heroes, const DskCharacterInstanceMulti* hero) {
  std::erase_if(heroes, [hero](const auto& held) { return held.Get() == hero; });
}

// The heroes of `from` not in `minus`, both sorted by identity.
Heroes Difference(const Heroes& from, const Heroes& minus) {
  Heroes out;
  std::set_difference(from.begin(), from.end(), minus.begin(), minus.end(), std::back_inserter(out), ByIdentity);
  return out;
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskLobbyDungeonJoinFrame, "DskLobbyDungeonJoinFrame",
                    &Vyr::NamedFactoryOf<DskLobbyDungeonJoinFrame>, &Vyr::DefaultFactoryOf<DskLobbyDungeonJoinFrame>,
                    nullptr, nullptr,
                    VYR_BASE(DskLobbyDungeonJoinFrame, Vyr::GUIFrame))
VYR_IMPLEMENT_CLASS(DskLobbyDungeonJoinController, "DskLobbyDungeonJoinController", &MakeNamed, &MakeDefault, nullptr,
                    nullptr, VYR_BASE(DskLobbyDungeonJoinController, DskMultiplayerController))

// ---- frame ----

DskLobbyDungeonJoinFrame::DskLobbyDungeonJoinFrame(std::string name)
    : Vyr::GUIFrame(std::move(name), {0, 0, 0}, false) {
  DskGUIHelpers::ImportFrameFile(*this, kFrameFile);
  accept_ = GetWidgetOrCreateButton(this, "wnd_btn_cancel");
  dismiss_ = GetWidgetOrCreateButton(this, "wnd_btn_ok");
  text_ = GetWidgetOrCreateText(this, "lbl");
  accept_->SetEventId(kAcceptId);
  dismiss_->SetEventId(kDismissId);
}

DskLobbyDungeonJoinFrame::~DskLobbyDungeonJoinFrame() {
  Drop(accept_);
  Drop(dismiss_);
  Drop(text_);
}

void DskLobbyDungeonJoinFrame::SetJoiner(DskCharacterInstanceMulti* joiner) {
  joiner_ = joiner;
  joinerLeft_ = false;
  SetText("player_joined_desc");
  accept_->SetEnabled(true);
}

void DskLobbyDungeonJoinFrame::MarkJoinerLeft() {
  SetText("player_joined_and_left_desc");
  accept_->SetEnabled(false);
  joinerLeft_ = true;
}

void DskLobbyDungeonJoinFrame::SetText(const std::string& textId) {
  DskCharacterInstanceMulti* joiner = joiner_.Get();
  const std::string name = joiner ? joiner->GetUsername() : std::string();
  DskCharacterClass* cls = joiner ? joiner->GetCharacterClass() : nullptr;
  const std::string className = cls ? cls->GetDisplayName() : std::string();
  const std::string floor = std::to_string(joiner ? joiner->GetCharParam(CP_FLOOR) : 0);
  const std::string& pattern = Vyr::Root::Get()->GetStringTable().GetString(textId);
  text_->SetUseTable(false);
  text_->SetLabel(Vyr::FormatString(pattern, 3, std::string_view(name), std::string_view(className),
                                    std::string_view(floor)));
}

void DskLobbyDungeonJoinFrame::Send(const char& tag) {
  Vyr::StrongRef<DskLobbyDungeonJoinFrame> held(this);
  Vyr::Event event(&tag, 0, this);
  NotifyObservers(&event);
}

int DskLobbyDungeonJoinFrame::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated) {
    const int32_t id = static_cast<Vyr::Event*>(event)->param;
    if (id == kAcceptId) {
      if (accept_->IsEnabled()) Send(DskDungeonJoinAcceptEvent);
      return 0;
    }
    if (id == kDismissId) {
      Send(DskDungeonJoinDismissEvent);
      return 0;
    }
  }
  return Vyr::GUIFrame::ProcessEvent(event);
}

int DskLobbyDungeonJoinFrame::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::StrongRef<DskLobbyDungeonJoinFrame> held(this);
  DskGamepadHelpers::UpdatePadSprite(accept_);
  DskGamepadHelpers::UpdatePadSprite(dismiss_);
  if (accept_->IsEnabled() && DskGamepadHelpers::PressWidgetOnKeys(accept_, {kPadAccept}))
    Send(DskDungeonJoinAcceptEvent);
  else if (DskGamepadHelpers::PressWidgetOnKeys(dismiss_, {kPadDismiss}))
    Send(DskDungeonJoinDismissEvent);
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}

// ---- controller ----

DskLobbyDungeonJoinController::DskLobbyDungeonJoinController(DskBattleControllerMulti* owner,
                                                             DskLobbyConnection* connection, std::string name)
    : DskMultiplayerController(owner, std::move(name)), lobby_(connection) {
  known_ = Occupants();
}

DskLobbyDungeonJoinController::~DskLobbyDungeonJoinController() { CloseFrame(); }

DskLobbyConnection* DskLobbyDungeonJoinController::Connection() const { return lobby_.GetAs<DskLobbyConnection>(); }

Heroes DskLobbyDungeonJoinController::Occupants() const {
  Heroes out;
  if (DskLobbyConnection* connection = Connection())
    for (const DskLobbySlot& slot : connection->GetSlots().slots)
      if (slot.state == SLOT_OCCUPIED && slot.instance) out.emplace_back(slot.instance.Get());
  std::sort(out.begin(), out.end(), ByIdentity);
  return out;
}

void DskLobbyDungeonJoinController::CloseFrame() {
  if (DskLobbyDungeonJoinFrame* frame = GetFrame()) {
    Vyr::StrongRef<DskLobbyDungeonJoinFrame> held(frame);
    frame->RemoveObserver(this);
    frame->DetachFromParents();
  }
  frame_.Reset();
}

bool DskLobbyDungeonJoinController::IsLocalTurnActive() const {
  DskBattleControllerMulti* owner = GetOwner();
  auto* screen = owner ? Vyr::Cast<DskBattleGUI>(owner->GetScreen()) : nullptr;
  return screen && screen->turnActive;
}

void DskLobbyDungeonJoinController::OpenSlots(int n) {
  DskLobbyConnection* connection = Connection();
  if (connection)
    for (int index = 0; index < DskLobbySlots::kCount && n > 0; ++index)
      if (connection->GetSlots().slots[index].state == SLOT_CLOSED) {
        connection->OpenSlot(index);
        --n;
      }
  if (n > 0)
    Vyr::Root::Log(Vyr::LOG_WARNING, "DskLobbyDungeonJoinController::OpenSlots - not enough slots to open");
}

void DskLobbyDungeonJoinController::ShowJoinFrame(DskCharacterInstanceMulti* joiner) {
  Vyr::StrongRef<DskLobbyDungeonJoinFrame> frame(new DskLobbyDungeonJoinFrame("Dungeon Join"));
  frame->AddObserver(this);
  frame->SetJoiner(joiner);
  if (DskGameCommonGUI* common = DskGameCommonGUI::Instance())
    common->InsertObject(frame.Get(), DskGameCommonGUI::GUI_ELEMENTS);
  frame_ = frame;
}

int DskLobbyDungeonJoinController::Update(Vyr::VyrTime) {
  Vyr::StrongRef<DskLobbyDungeonJoinController> self(this);
  DskBattleControllerMulti* owner = GetOwner();
  if (!owner) return 1;
  const Heroes current = Occupants();
  Heroes added = Difference(current, known_);
  Heroes removed = Difference(known_, current);
  const std::vector<DskCharacterInstanceMulti*> connected = owner->GetConnectedInstances();
  std::erase_if(removed, [&](const auto& hero) {
    const Vyr::VariantId peer = owner->PeerOf(hero.Get());
    return std::any_of(connected.begin(), connected.end(),
                       [&](DskCharacterInstanceMulti* in) { return owner->PeerOf(in) == peer; });
  });
  std::vector<Vyr::Object*> battleHeroes;
  owner->GetCharacters(battleHeroes);
  std::erase_if(added, [&](const auto& hero) {
    return std::find(battleHeroes.begin(), battleHeroes.end(), hero.Get()) != battleHeroes.end();
  });
  // The same player's hero object replaced by a new one is no newcomer.
  Heroes replaced;
  for (const auto& in : added)
    for (const auto& out : removed)
      if (owner->PeerOf(in.Get()) == owner->PeerOf(out.Get())) {
        replaced.push_back(in);
        replaced.push_back(out);
      }
  for (const auto& hero : replaced) {
    Erase(added, hero.Get());
    Erase(removed, hero.Get());
  }
  known_ = current;
  if (!owner->IsServer()) return 1;

  DskLobbyDungeonJoinFrame* frame = GetFrame();
  if (!removed.empty()) {
    if (frame && !frame->HasJoinerLeft() && Holds(removed, frame->GetJoiner())) {
      frame->MarkJoinerLeft();
      Erase(removed, frame->GetJoiner());
    }
    int reopen = 0;
    for (const auto& hero : removed)
      if (Holds(waiting_, hero.Get())) {
        Erase(waiting_, hero.Get());
        ++reopen;
      }
    if (reopen > 0) OpenSlots(reopen);
  }
  if (!added.empty()) {
    if (frame && frame->HasJoinerLeft()) {
      DskCharacterInstanceMulti* again = Holds(added, frame->GetJoiner()) ? frame->GetJoiner() : added.front().Get();
      Vyr::StrongRef<DskCharacterInstanceMulti> held(again);
      frame->SetJoiner(again);
      Erase(added, again);
    } else if (!frame && IsLocalTurnActive()) {
      ShowJoinFrame(added.front().Get());
      added.erase(added.begin());
    }
    waiting_.insert(waiting_.end(), added.begin(), added.end());
  }
  if (!GetFrame() && !waiting_.empty() && IsLocalTurnActive()) {
    Vyr::StrongRef<DskCharacterInstanceMulti> next = waiting_.front();
    waiting_.erase(waiting_.begin());
    ShowJoinFrame(next.Get());
  }
  return 1;
}

int DskLobbyDungeonJoinController::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  Vyr::StrongRef<DskLobbyDungeonJoinController> self(this);
  if (event->kind == &DskDungeonJoinAcceptEvent) {
    Vyr::MultiplayerMessage message = CreateMessage();
    Broadcast(message, Vyr::P2P_SEND_LOOP_BACK);
    LeaveForParty();
    return 0;
  }
  if (event->kind == &DskDungeonJoinDismissEvent) {
    if (DskLobbyDungeonJoinFrame* frame = GetFrame()) {
      if (frame->HasJoinerLeft()) OpenSlots(1);
      CloseFrame();
    }
    return 0;
  }
  return 1;
}

void DskLobbyDungeonJoinController::ProcessMessage(Vyr::MultiplayerMessage& message) {
  if (IsFromLocalPeer(message)) return;
  if (!IsFromServer(message, "DskLobbyDungeonJoinController::ProcessMessage")) return;
  LeaveForParty();
}

void DskLobbyDungeonJoinController::LeaveForParty() {
  CloseFrame();
  DskBattleControllerMulti* owner = GetOwner();
  const bool wasServer = owner && owner->IsServer();
  leave_ = DskCoopEdges::QueueLeaveBattleForParty()(owner, "Lobby join in-battle", nullptr, [wasServer] {
    if (!wasServer) DskCoopEdges::ShowBattleNotice()("player_joined_not_owner_title", "player_joined_not_owner_desc");
  });
}
