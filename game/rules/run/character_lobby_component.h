#pragma once
// A co-op hero's lobby-level flags: ready to leave the party screen, and whether the peer
// connection to its player is up for the coming battle.
#include <string>

#include "engine/core/object.h"

class DskCharacterInstanceBase;

// Sent to the component's parents when the ready flag is set.
extern const char DskLobbyComponentChanged;

class DskCharacterLobbyComponent : public Vyr::Object {
  VYR_DECLARE_CLASS(DskCharacterLobbyComponent)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit DskCharacterLobbyComponent(std::string name);
  ~DskCharacterLobbyComponent() override;

  // The hero's component among its components; null when it has none.
  static DskCharacterLobbyComponent* Of(DskCharacterInstanceBase* hero);
  // The hero's component, a new "Lobby Component" when it has none yet.
  static DskCharacterLobbyComponent* Ensure(DskCharacterInstanceBase* hero);
  // A member's component goes with it to its new hero, in place of one the new hero had.
  static void Move(DskCharacterInstanceBase* from, DskCharacterInstanceBase* to);

  bool IsReady() const { return isReady_; }
  // Stores the flag and tells the parents, also when it did not change.
  void SetReady(bool ready);

  bool isP2PConnectionCreated = false;

 private:
  bool isReady_ = false;
};
