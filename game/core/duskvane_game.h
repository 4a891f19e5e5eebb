#pragma once
// The game object: lives while the game runs, owns the content managers (group 0) and the game's
// services (group 1), keeps the player's per-class progress and the pending-save flag, and passes
// game events on to its services.
#include <map>
#include <string>

#include "engine/core/dyn_group.h"
#include "engine/core/singleton.h"
#include "game/core/duskvane_data.h"

class DskLeaderboardCollection;

class DuskvaneGame : public Vyr::DynGroupHelper<Vyr::Object>, public Vyr::SingletonEx<DuskvaneGame> {
  VYR_DECLARE_CLASS(DuskvaneGame)
 public:
  // Group 2 holds the analytics services, which receive the analytics events in list order.
  enum Group : Vyr::VyrGroup { MANAGERS = 0, SERVICES = 1, ANALYTICS = 2 };

  // Creates the "Leaderboards" service and becomes the handler of posted game events.
  explicit DuskvaneGame(std::string name);
  ~DuskvaneGame() override;

  // Analytics events go to every analytics service and are consumed; every other event goes to the
  // services in group order until one returns 0.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // Queues one save of the global progress when the pending-save flag is set, clearing it.
  int Update(Vyr::VyrTime elapsed) override;

  // The class's progress record, created with zeros when absent.
  DskClassUnlockRecord& GetClassProgress(const std::string& className) { return data_.classProgress[className]; }
  bool HasClassProgress(const std::string& className) const { return data_.classProgress.count(className) != 0; }
  // The global progress, saved as "duskvane.dat".
  DskDuskvaneData& GetDuskvaneData() { return data_; }

  // Set by code that changed global progress; the next update queues one save.
  void SetPendingSave(bool pending) { pendingSave_ = pending; }
  bool IsPendingSave() const { return pendingSave_; }

  DskLeaderboardCollection* GetLeaderboards() const;

 private:
  Vyr::StdVectorDynGroup<Vyr::Object, 0> managers_;
  Vyr::StdVectorDynGroup<Vyr::Object, 1> services_;
  Vyr::StdVectorDynGroup<Vyr::Object, 2> analytics_;
  DskDuskvaneData data_;
  bool pendingSave_ = false;
};
