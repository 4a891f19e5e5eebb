/*
 * Sets up the game object's three groups, passes events to their members and writes the pending
 * save ahead of the group update.
 */
#include "game/core/duskvane_game.h"

#include "engine/core/ref_obj.h"
#include "game/almanac/leaderboards.h"
#include "game/content/influence_battle_hooks.h"
#include "game/run/loader_saver.h"
#include "game/services/analytics_events.h"

VYR_IMPLEMENT_CLASS(DuskvaneGame, "DuskvaneGame", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DuskvaneGame, Vyr::Object))

DuskvaneGame::DuskvaneGame(std::string name) : DynGroupHelper(std::move(name)) {
  managers_.flags = Vyr::IDynGroup::FLAG_UPDATE | Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  services_.flags = Vyr::IDynGroup::FLAG_UPDATE | Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  // No update flag here: analytics services are held but not updated with the group.
  analytics_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroupCount(3);
  SetGroup(MANAGERS, &managers_);
  SetGroup(SERVICES, &services_);
  SetGroup(ANALYTICS, &analytics_);
  Vyr::StrongRef<DskLeaderboardCollection> leaderboards(new DskLeaderboardCollection("Leaderboards"));
  InsertObject(leaderboards.Get(), SERVICES, 1);
  DskGameEvents::BindHandler(this);
}

DuskvaneGame::~DuskvaneGame() { RemoveAllGroups(true); }

int DuskvaneGame::ProcessEvent(Vyr::VyrEvent* event) {
  bool analytics = AsAnalyticsEvent(event) != nullptr;
  auto& group = analytics ? analytics_.Members() : services_.Members();
  // Iterates over a copy, since a handler may add or remove services and so invalidate the group's
  // iterators.
  std::vector<Vyr::Object*> services(group.begin(), group.end());
  for (Vyr::Object* service : services) {
    Vyr::StrongRef<Vyr::Object> held(service);
    if (!service->ProcessEvent(event) && !analytics) return 0;
  }
  return 1;
}

int DuskvaneGame::Update(Vyr::VyrTime elapsed) {
  if (pendingSave_) {
    // Cleared before saving, so a request raised during the save is kept for the next update.
    pendingSave_ = false;
    DskLoaderSaver::SaveDuskvaneData(data_);
  }
  return DynGroupHelper::Update(elapsed);
}

// Searches the services by type and gives null when none matches.
DskLeaderboardCollection* DuskvaneGame::GetLeaderboards() const {
  for (Vyr::Object* service : services_.Members())
    if (auto* boards = Vyr::Cast<DskLeaderboardCollection>(service)) return boards;
  return nullptr;
}
