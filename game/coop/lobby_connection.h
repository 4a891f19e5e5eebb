#pragma once
// The co-op party between battles: the local hero, the other members' heroes and the lobby whose
// chat channel carries the party's messages to every member.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/dyn_group.h"
#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/online/multiplayer.h"
#include "engine/storage/file.h"

class DskCharacterInstanceMulti;
class DskCharacterInstanceMultiLocal;
class DskCharacterInstanceMultiRemote;

class DskLobbyConnection : public Vyr::AppObject, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskLobbyConnection)
 public:
  enum Group : Vyr::VyrGroup { LOCAL_INSTANCE = 0, REMOTE_INSTANCES = 1, CONTROLLERS = 2 };

  explicit DskLobbyConnection(std::string name = "Lobby Connection");
  ~DskLobbyConnection() override;

  void SetLobby(std::shared_ptr<Vyr::MultiplayerLobby> lobby) { lobby_ = std::move(lobby); }
  Vyr::MultiplayerLobby* GetLobby() const { return lobby_.get(); }

  // To every member while the lobby is joined; otherwise a warning and nothing is sent.
  void BroadcastMessage(Vyr::MultiplayerMessage message);

  // The local player's hero; null before one is bound.
  DskCharacterInstanceMultiLocal* GetLocalInstance() const { return local_.Get(); }
  // The local hero when its player has that id, else the first remote hero of that player. Null for an id that is no
  // valid peer: a hero whose player is not known yet holds that id too, and must not answer for "no player".
  DskCharacterInstanceMulti* FindCharacterInstance(const Vyr::VariantId& playerId) const;
  // The hero of the lobby's owner once the lobby is joined (null while the owner has none); before that, with a
  // warning, the local hero.
  DskCharacterInstanceMulti* GetLobbyOwner() const;

 private:
  std::shared_ptr<Vyr::MultiplayerLobby> lobby_;
  Vyr::SingleObjectDynGroup<DskCharacterInstanceMultiLocal> local_;
  Vyr::StdVectorDynGroup<DskCharacterInstanceMultiRemote, 1> remotes_;
  Vyr::StdVectorDynGroup<Vyr::Object, 2> controllers_;
};
