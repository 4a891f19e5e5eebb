#pragma once
// Turns a friend's invitation into a co-op join: a platform lobby invite while the game runs, the
// "+connect_lobby" argument Steam starts the program with, or an invitation the launcher menu took
// before the game existed. The invited lobby's data is looked up first; an invitation of the other
// online backend only gets an explanatory box.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref_obj.h"
#include "engine/online/peer_id.h"

class DskMessageBox;
namespace Vyr {
class MultiplayerLobbyMetadataCheck;
}

class DskFriendInviteListener : public Vyr::Object {
  VYR_DECLARE_CLASS(DskFriendInviteListener)
 public:
  // Marks an invitation text of the other online backend.
  static constexpr const char* kOtherBackendMarker = "VYR_EPIC";
  static constexpr const char* kConnectLobbyArg = "+connect_lobby";
  // Backend codes of OnDifferentBackendInvite: a Steam invitation in the other build, and the other
  // backend's invitation in this build.
  static constexpr char kSteamInviteElsewhere = 'e';
  static constexpr char kOtherBackendInvite = 'f';

  // Listens to the platform's lobby invites from now on.
  explicit DskFriendInviteListener(std::string name = "unnamed");

  // Follows an invitation given at program start, once per application run, then the one the
  // launcher menu kept in the application.
  void CheckStartupInvite();
  // The same over given program arguments (the process's own in the form above).
  void CheckStartupInvite(const std::vector<std::string>& arguments);
  // The test applied to an invitation the launcher menu kept: a lobby number is followed and the
  // text emptied, the other backend's text is explained and kept, anything else is left alone.
  void CheckPendingInvite(std::string& pendingText);

  void OnFriendInvite(const Vyr::VariantId& lobby);
  void OnDifferentBackendInvite(char code);

  int Update(Vyr::VyrTime elapsed) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;

  // The lobby an invitation of an outside sender names: its leading decimal digits as a 64-bit id.
  // None for the other backend's marker, no leading digit, a number beyond 64 bits or lobby 0 (no
  // lobby at all).
  static std::optional<uint64_t> ParseInviteLobby(const std::string& text);
  static bool IsOtherBackendInvite(const std::string& text);

  const Vyr::VariantId& GetPendingLobby() const { return pendingLobby_; }
  DskMessageBox* GetMessageBox() const;
  // The lobby whose data is being looked up; empty while none is.
  const Vyr::VariantId& GetLookupLobby() const { return lookupLobby_; }
  bool IsLookupRunning() const { return metadataCheck_ != nullptr; }

 private:
  void AskToLeaveGame();
  void StartMetadataCheck();
  // The lobby answered: its description gives the game variant, and the co-op selection joins it.
  void JoinPendingLobby();
  // The lookup failed: the box says so and offers only the confirm button; the lookup stays until
  // the box answers.
  void ShowLookupFailed();
  // The box the listener shows from now on; it no longer hears the previous one.
  void Observe(DskMessageBox* box);
  void DropLookup();
  // True when the player is in a co-op party or a battle.
  static bool IsInGame();

  Vyr::VariantId pendingLobby_;
  Vyr::VariantId lookupLobby_;
  Vyr::WeakRef messageBox_;
  std::shared_ptr<Vyr::MultiplayerLobbyMetadataCheck> metadataCheck_;
};
