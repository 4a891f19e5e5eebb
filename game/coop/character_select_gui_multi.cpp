#include "game/coop/character_select_gui_multi.h"

#include "engine/storage/root.h"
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
  advancedQuickplay_ = false;
  ShowJoinPopup(
      new DskLobbyWithIDJoin(*multiplayer, Characters(), kFriendsOnlyOpenings, kNormalOpenings, {}, lobby));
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
  ShowJoinPopup(new DskLobbyQuickPlayJoin(*multiplayer, kFriendsOnlyOpenings, kNormalOpenings, {}, heroes));
}

void DskCharacterSelectGUIMulti::ShowJoinPopup(DskLobbyJoin* join) {
  // Starting a flow lets go of the previous one.
  join_ = Vyr::StrongRef<DskLobbyJoin>(join);
  join_->Start();
}

int DskCharacterSelectGUIMulti::Update(Vyr::VyrTime dt) {
  Vyr::StrongRef<DskCharacterSelectGUIMulti> self(this);
  int result = DskCharacterSelectGUIBase::Update(dt);
  if (Vyr::StrongRef<DskLobbyJoin> join = join_) join->Update(dt);
  return result;
}
