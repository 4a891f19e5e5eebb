#pragma once
// Drives a battle the application shows: each frame its controller, then the controller's arena, and
// draws the arena under the screens inserted after it. Whoever starts a battle in the application
// inserts one before the battle screen.
#include <string>

#include "engine/app/app_object.h"
#include "engine/core/ref_obj.h"

class DskBattleControllerBase;
class DskDungeon;

class DskBattleRunner : public Vyr::AppObject {
  VYR_DECLARE_CLASS(DskBattleRunner)
 public:
  static constexpr const char* kInstanceName = "Battle Runner";

  explicit DskBattleRunner(std::string name = kInstanceName);
  ~DskBattleRunner() override;

  void SetController(DskBattleControllerBase* controller);
  DskBattleControllerBase* GetBattleController() const { return controller_.Get(); }
  DskDungeon* GetArena() const;

  int Update(Vyr::VyrTime elapsed) override;
  int Render(Vyr::VyrTime elapsed) override;

  // Whether the battle stays on its board once it has ended, no screen following it, so that its end
  // state's decision stays readable; a player's battle goes on to the next screen.
  virtual bool StaysAtItsEnd() const { return false; }
  // The runner of that controller among the application's screens, or null.
  static DskBattleRunner* Of(const DskBattleControllerBase* controller);

 private:
  Vyr::StrongRef<DskBattleControllerBase> controller_;
  Vyr::WeakRef viewSet_;  // the arena whose view rectangle was set
};
