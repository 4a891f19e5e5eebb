#pragma once
// The base of the co-op battle's channel controllers. Each owns one channel byte of battle message
// type 3: the battle hands it every such message of its channel, updates it every frame and shows
// it the battle events it reacts to. It reaches the battle through its owner.
#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/online/multiplayer.h"

class DskBattleControllerMulti;
class DskDungeon;

class DskMultiplayerController : public Vyr::Object {
  VYR_DECLARE_CLASS(DskMultiplayerController)
 public:
  static constexpr uint8_t kMessageType = 3;

  // A controller made by the registry has no owner and stays idle.
  explicit DskMultiplayerController(DskBattleControllerMulti* owner = nullptr, std::string name = "Unnamed object");
  ~DskMultiplayerController() override;

  // One message of the controller's channel, its read position just after the channel byte.
  virtual void ProcessMessage(Vyr::MultiplayerMessage& message) = 0;
  virtual uint8_t GetChannelId() const = 0;

  DskBattleControllerMulti* GetOwner() const;
  // The owner's arena, or null.
  DskDungeon* GetArena() const;
  // A message from the local peer holding the type byte and the channel byte, ready for the payload.
  Vyr::MultiplayerMessage CreateMessage() const;
  // To every connected peer through the owner's pool.
  void Broadcast(Vyr::MultiplayerMessage& message, Vyr::P2PSendFlags flags);
  // The message is this peer's own, looped back.
  bool IsFromLocalPeer(const Vyr::MultiplayerMessage& message) const;
  // The message comes from the battle's server; otherwise logged as refused.
  bool IsFromServer(const Vyr::MultiplayerMessage& message, const char* what) const;

 private:
  Vyr::WeakRef owner_;
};
