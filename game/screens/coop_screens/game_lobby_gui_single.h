#pragma once
// The single-player party screen between the floors of a run: the player picks the next destination
// and the screen starts the floor's battle itself; an endless hero drafts the floor's modifier first.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "engine/core/ref_obj.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/coop_screens/game_lobby_gui.h"

class DskBattleControllerSingle;
class DskBattleGUI;
class DskBattleRunner;
class DskCharacterInstanceBase;
class DskCharacterInstanceSingle;
class DskEndlessDraftController;
class DskProgressBarFrame;

class DskGameLobbyGUISingle : public DskGameLobbyGUI {
  VYR_DECLARE_CLASS(DskGameLobbyGUISingle)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit DskGameLobbyGUISingle(std::string name = "unnamed", int32_t mode = 0, int32_t variant = 0);
  ~DskGameLobbyGUISingle() override;

  static constexpr const char* kDraftControllerName = "Endless Draft Controller";
  static constexpr const char* kConfirmTitle = "comp_map_change_confirm_title";
  static constexpr const char* kConfirmText = "comp_map_change_confirm_msg";
  static constexpr const char* kConfirmYes = "comp_map_change_confirm_yes";
  static constexpr const char* kConfirmNo = "comp_map_change_confirm_no";
  static constexpr const char* kCompanionTitleFont = "fonts\\tiresias18pt.vyr";
  static constexpr const char* kCompanionTitlePositive = "companion_destination_title_positive";
  static constexpr const char* kCompanionTitleNegative = "companion_destination_title_negative";

  // Takes the hero chosen on the character select screen. A hero whose run map does not hold its
  // current floor's paths is refused: logged, false, and the screen stays without a hero. An endless
  // hero gets the screen's draft controller, its permanent modifiers and their notices.
  bool Init(DskCharacterInstanceSingle* hero);
  // Whether Init takes the hero on that floor: its run map holds paths there to choose and fight.
  static bool TakesHeroOn(DskCharacterInstanceBase* hero, int32_t floor);
  // Starts the current floor's battle once its destination is chosen; false, doing nothing, before.
  // An endless hero picks up the floor's modifier and leaves with every drafted modifier applied.
  bool Play();
  // No destination chosen: 0; an endless floor still to draft: 2; otherwise play (4).
  void UpdateReadyStatus();

  int Update(Vyr::VyrTime elapsed) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;

  DskCharacterInstanceSingle* GetHero() const { return hero_.Get(); }
  DskEndlessDraftController* GetDraftController() const;

  // A single-player battle takes the application's screens as a player's way in gives it them: the
  // runner goes in before the battle screen it draws under, the controller starts with the hero, the
  // screen left (`leaving`, may be null) goes out, and the town stays loaded under the battle but is
  // no longer updated and drawn as a screen. Every start of a single-player battle goes through here.
  static void EnterBattle(DskBattleRunner* runner, DskBattleGUI* screen, DskBattleControllerSingle* controller,
                          DskCharacterInstanceSingle* hero, Vyr::Object* leaving);

 private:
  // The ready button or Enter: the progress bar until a destination is chosen, then the battle.
  void Ready();
  // A path chosen on a bar: the hero's, or a companion's, whose change of its own path uses one of
  // the hero's companion map changes, asked first when `allowConfirmation` is set.
  void ProcessPathSelectedEvent(int32_t side, Vyr::Object* sender, bool allowConfirmation);
  void AskCompanionPathChange(int32_t side, DskProgressBarFrame* bar);
  // The companion's map, locked when no change is left, under a title saying how many are.
  void OpenCompanionProgressBar(DskCharacterInstanceBase* companion);
  // The confirmation box takes the input while it is open.
  bool IsInputBlocked() const;
  // The leave button: back to the hero select screen with this screen's mode and variant.
  void Leave();
  // At the darkest point of the fade: the battle screen and its controller replace this screen.
  void StartBattle();
  // The hero's and the companions' endless torments rebuilt from the drafted modifiers; with
  // `force` the modifiers not picked up yet count too.
  void ApplyEndlessModifiers(bool force);
  // The party as the screen shows it, with its endless torments.
  void RefreshSlots();

  Vyr::SingleObjectDynGroup<DskCharacterInstanceSingle> hero_;
  Vyr::StrongRef<DskEndlessDraftController> draftController_;
  Vyr::WeakRef confirmBox_;
  int32_t pendingPathChoice_ = 0;
  Vyr::WeakRef pendingPathSender_;
  bool leaving_ = false;
};
