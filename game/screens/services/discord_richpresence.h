#pragma once
// Shows in the player's Discord profile what the player does: solo or co-op, hero and floor, and
// what the party fights. The activity is rebuilt on every screen change only.
#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/core/ref_obj.h"
#include "engine/online/discord_api.h"

class DskCharacterInstanceBase;

class DskDiscordRichpresence : public Vyr::Object {
  VYR_DECLARE_CLASS(DskDiscordRichpresence)
 public:
  static constexpr const char* kLargeImage = "duskvane_rp";

  explicit DskDiscordRichpresence(std::string name = "unnamed");

  // Screen changes rebuild the activity; no event is consumed.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // Builds the activity and hands it to the Discord wrapper.
  void UpdatePresence();
  // The activity for the screen and hero held now.
  Vyr::DiscordActivityInfo BuildActivity();

  // The hero's class name, capitalised, and its floor: "Warden floor 3".
  std::string GetFloorText(DskCharacterInstanceBase& hero) const;
  // "Solo mode (...)" or "Coop mode (...)" around the floor text.
  std::string GetModeText(DskCharacterInstanceBase& hero) const;
  // What the hero fights on a battle or reward screen, else "In Lobby".
  std::string GetActivityText(DskCharacterInstanceBase& hero) const;
  // The first letter upper-cased when it is one of a to z.
  static std::string CapitalizeFirst(std::string text);

  int32_t screenId = 1;
  void SetCharacter(DskCharacterInstanceBase* hero);
  DskCharacterInstanceBase* GetCharacter() const;

 private:
  // The hero the common GUI layer shows, or null.
  static DskCharacterInstanceBase* FindShownHero();

  Vyr::WeakRef character_;
};
