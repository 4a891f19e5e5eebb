/*
 * Runs the join flows of the co-op character selection: joining a lobby by its id, or quick play
 * with all heroes. Both go through ShowJoinPopup, which starts the flow, keeps it in join_ and
 * shows a popup for it. From then on Update drives the flow and copies its status to the popup. A
 * finished flow leaves its result in result_ and queues the change to the lobby screen, while a
 * cancel event drops both flow and popup.
 */
#include "game/coop/character_select_gui_multi.h"

#include <cerrno>
#include <cstdlib>

#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound_manager.h"
#include "engine/gui/button.h"
#include "engine/storage/root.h"
#include "game/coop/join_popups.h"
#include "game/screens/navigator.h"
#include "launcher/app/app.h"
#include "game/core/duskvane_game.h"
#include "game/coop/lobby_quick_play_join.h"
#include "game/coop/lobby_with_id_join.h"
#include "game/run/character_instance.h"

namespace {

// A joiner keeps two normal places open and none for friends only.
constexpr int32_t kFriendsOnlyOpenings = 0;
constexpr int32_t kNormalOpenings = 2;

Vyr::Multiplayer* Transport() {
  DuskvaneGame* game = DuskvaneGame::Instance();
  return game ? game->GetMultiplayer() : nullptr;
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskCharacterSelectGUIMulti, "DskCharacterSelectGUIMulti",
                    &Vyr::NamedFactoryOf<DskCharacterSelectGUIMulti>,
                    &Vyr::DefaultFactoryOf<DskCharacterSelectGUIMulti>, nullptr, nullptr,
                    VYR_BASE(DskCharacterSelectGUIMulti, DskCharacterSelectGUIBase))

DskCharacterSelectGUIMulti::DskCharacterSelectGUIMulti(int32_t mode, int32_t variant)
    : DskCharacterSelectGUIBase(mode, variant) {
  ReloadCharacters();
}

DskCharacterSelectGUIMulti::DskCharacterSelectGUIMulti(std::string name) : DskCharacterSelectGUIBase(std::move(name)) {
  mode_ = COOP;
  ReloadCharacters();
}

DskCharacterSelectGUIMulti::~DskCharacterSelectGUIMulti() = default;

// One point on one hero is enough: heroes with 0, 0 and 1 points give true. An empty list or null
// entries add nothing and give false.
bool DskCharacterSelectGUIMulti::UsesAdvancedQuickplay(const std::vector<DskCharacterInstanceBase*>& heroes) {
  int32_t levels = 0;
  for (DskCharacterInstanceBase* hero : heroes)
    if (hero) levels += hero->SumTormentPoints();
  return levels >= 1;
}

void DskCharacterSelectGUIMulti::RefreshCharacterList() {
  hasCharacters_ = !Characters().empty() || !LegacyCharacters().empty();
}

void DskCharacterSelectGUIMulti::BeginWithIdJoin(const Vyr::VariantId& lobby) {
  Vyr::Multiplayer* multiplayer = Transport();
  if (!multiplayer) {
    Vyr::Root::Log(Vyr::LOG_ERROR, "DskCharacterSelectGUIMulti::BeginWithIdJoin -> no multiplayer service");
    return;
  }
  // Joining by id uses the plain popup whatever the heroes' points are, so a value left by an
  // earlier quick play is cleared.
  advancedQuickplay_ = false;
  ShowJoinPopup(
      new DskLobbyWithIDJoin(*multiplayer, Characters(), kFriendsOnlyOpenings, kNormalOpenings, {}, lobby), false);
}

void DskCharacterSelectGUIMulti::BeginQuickPlayWithAllCharacters() {
  const std::vector<DskCharacterInstanceBase*> heroes = Characters();
  if (heroes.empty()) {
    Vyr::Root::Log(Vyr::LOG_ERROR,
                   "DskCharacterSelectGUISMulti::BeginWithIdJoin -> No character to join friend lobby");
    return;
  }
  Vyr::Multiplayer* multiplayer = Transport();
  if (!multiplayer) {
    Vyr::Root::Log(Vyr::LOG_ERROR, "DskCharacterSelectGUIMulti::BeginQuickPlay -> no multiplayer service");
    return;
  }
  advancedQuickplay_ = UsesAdvancedQuickplay(heroes);
  ShowJoinPopup(new DskLobbyQuickPlayJoin(*multiplayer, kFriendsOnlyOpenings, kNormalOpenings, {}, heroes),
                advancedQuickplay_);
}

DskCharacterSelectJoinPopup* DskCharacterSelectGUIMulti::GetPopup() const {
  return popup_.GetAs<DskCharacterSelectJoinPopup>();
}

// Accepts an optional minus sign followed by digits and nothing else. "-5" gives -5, while an
// empty text, a lone "-", "+5" and "12%" give no value.
std::optional<int32_t> DskCharacterSelectGUIMulti::ParseProgress(const std::string& text) {
  size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
  if (digits == text.size()) return std::nullopt;
  for (size_t i = digits; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  // strtoll sets errno on overflow but doesn't clear it on success, so an old ERANGE would reject
  // a good number. A text such as "3000000000" fits long long and is turned down by the 32-bit
  // range check instead.
  errno = 0;
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (errno == ERANGE || value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<int32_t>(value);
}

void DskCharacterSelectGUIMulti::ShowJoinPopup(DskLobbyJoin* join, bool quickplayPopup) {
  // Starting a flow lets go of the previous one.
  ClosePopup();
  // Takes hold of the flow the caller has just created. It has to be set before PassStatus, which
  // reads the status from join_.
  join_ = Vyr::StrongRef<DskLobbyJoin>(join);
  finished_ = false;
  join_->Start();
  Vyr::StrongRef<DskCharacterSelectJoinPopup> popup;
  if (quickplayPopup)
    popup = new DskCharacterSelectQuickplayPopup("Join Popup");
  else
    popup = new DskCharacterSelectCustomPopup("Join Popup");
  popup->SetButtonsEnabled(true);
  PassStatus(popup.Get());
  popup->CenterOnScreen();
  InsertObject(popup.Get(), CONTROLS);
  // The control group owns the popup. This weak reference turns null if the popup is destroyed,
  // and GetPopup then returns null.
  popup_ = Vyr::WeakRef(popup.Get());
}

void DskCharacterSelectGUIMulti::PassStatus(DskCharacterSelectJoinPopup* popup) {
  popup->SetStatus(join_->GetStatusTextId(), join_->GetProgressText(), join_->IsStatusPlain());
}

void DskCharacterSelectGUIMulti::ClosePopup() {
  if (DskCharacterSelectJoinPopup* popup = GetPopup()) {
    // Detaching may release the last other reference, so this one keeps the popup alive until the
    // call has returned.
    Vyr::StrongRef<DskCharacterSelectJoinPopup> held(popup);
    popup->DetachFromParents();
  }
  popup_ = Vyr::WeakRef();
}

void DskCharacterSelectGUIMulti::UpdateJoin(Vyr::VyrTime dt) {
  // FinishJoin resets join_, so a local reference keeps the flow alive to the end of this step.
  Vyr::StrongRef<DskLobbyJoin> join = join_;
  join->Update(dt);
  DskCharacterSelectJoinPopup* popup = GetPopup();
  if (popup) {
    // The buttons are enabled again on each update and disabled further down while the flow is
    // acknowledging, so they recover by themselves when that phase ends.
    popup->SetButtonsEnabled(true);
    PassStatus(popup);
  }
  const int32_t state = join->GetState();
  // This comes before the popup test, so a flow still finishes when its popup is gone.
  if (state == DskLobbyJoin::STATE_FINISHED) {
    FinishJoin();
    return;
  }
  // In a state that is neither running nor finished, the popup stays up with the status it was
  // just given.
  if (state != DskLobbyJoin::STATE_RUNNING || !popup) return;
  if (join->IsAcknowledging()) popup->SetButtonsEnabled(false);
  if (popup->IsSecondShown()) return;
  if (std::optional<std::string> progress = join->GetProgressText()) {
    std::optional<int32_t> value = ParseProgress(*progress);
    // The comparison is strict, so progress equal to the limit doesn't show the button yet. Once
    // the button is shown, the check above ends the step early and nothing here hides it again.
    if (value && *value > kPlayAndSearchProgress) popup->ShowSecondButton();
  }
}

void DskCharacterSelectGUIMulti::FinishJoin() {
  // The result is copied out first, because the flow is released further down and the hero is read
  // from result_ after that.
  result_ = join_->GetResult();
  finished_ = true;
  EmwSoundOutput* output = EmwSoundOutput::Get();
  // The sound is optional: without a ready output or a loaded sound, the join completes silently.
  if (output && output->IsReady())
    if (Vyr::Sound* sound = Vyr::SoundManager::Instance()->GetSound(kJoinedSound, false))
      output->Play(sound, 1.0f, 0.0f, false, 1.0f, 0, 0.0f, false, false, Vyr::SP_HIGH);
  leaving_ = true;
  if (DskGUINavigator* navigator = DskGUINavigator::Instance()) {
    Vyr::StrongRef<DskGUIScreenTransition> transition(
        new DskGUIScreenTransition(SCREEN_CHARACTER_SELECTION_MULTI, SCREEN_GAME_LOBBY_MULTI));
    transition->SetFade(FADE_TIMED, 0.6f, 0.0f);
    // The navigator may run the callbacks after this screen is gone. They hold it weakly and do
    // nothing if it no longer exists.
    Vyr::WeakRef weak(this);
    transition->onStart = [weak] {
      if (auto* screen = weak.GetAs<DskCharacterSelectGUIMulti>()) screen->OpenPartyScreen();
    };
    transition->onSwitch = [weak] {
      auto* screen = weak.GetAs<DskCharacterSelectGUIMulti>();
      if (OrvApp* app = OrvApp::Instance(); screen && app) app->RemoveObject(screen);
    };
    navigator->QueueTransition(transition.Get());
  }
  // With join_ empty, Update stops calling UpdateJoin, so a flow is finished just once.
  join_.Reset();
  // A hero with a pending reward or location gets that screen opened. Other values of pending, or
  // no local hero, open nothing.
  DskCharacterInstanceBase* hero = result_.localCharacter.Get();
  if (hero && hero->locationState.pending == 1)
    OpenRewardScreen(hero);
  else if (hero && hero->locationState.pending == 2)
    OpenLocationScreen(hero);
}

void DskCharacterSelectGUIMulti::OpenPartyScreen() {
  // The co-op party screen takes the result from here once it exists; the popup goes first.
  ClosePopup();
}

int DskCharacterSelectGUIMulti::ProcessEvent(Vyr::VyrEvent* event) {
  // The event kind is compared by address. A cancel ends here with 0 and isn't passed to the base,
  // and releasing join_ is what stops the updates of the flow.
  if (event && event->kind == &DskJoinPopupCancelEvent) {
    ClosePopup();
    join_.Reset();
    return 0;
  }
  return DskCharacterSelectGUIBase::ProcessEvent(event);
}

int DskCharacterSelectGUIMulti::Update(Vyr::VyrTime dt) {
  // Keeps the screen alive until this returns, even if something during the update removes it from
  // its parent.
  Vyr::StrongRef<DskCharacterSelectGUIMulti> self(this);
  int result = DskCharacterSelectGUIBase::Update(dt);
  // Tested after the base update, so a flow cancelled during that call isn't driven once more.
  if (join_) UpdateJoin(dt);
  return result;
}
