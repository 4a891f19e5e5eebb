#pragma once
// The co-op party screen between floors: the party's three slots (the local hero always in the
// middle), the ready button and the leave button. The floor starts when the party's dungeon
// transition controller has everyone ready and has counted down; the countdown shows on the
// information bar. The time spent waiting for players to fill open slots is banked into the hero.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/core/ref_obj.h"
#include "game/rules/coop_net/lobby_join.h"
#include "game/rules/coop_net/lobby_slots.h"
#include "game/screens/coop_screens/game_lobby_gui.h"

class DskInformationBar;
class DskLobbyConnection;

class DskGameLobbyGUIMulti : public DskGameLobbyGUI {
  VYR_DECLARE_CLASS(DskGameLobbyGUIMulti)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kCountdownTooltip = "lobby_countdown_text";
  static constexpr float kSoloPopupWidth = 300, kSoloPopupHeight = 200;
  // Told once to a player whose hero the join made for this party.
  static constexpr const char* kGeneratedTitle = "lobby_joined_with_generated";
  static constexpr const char* kGeneratedText = "lobby_joined_with_generated_desc";
  static constexpr const char* kGeneratedButton = "connection_lost_ok";
  enum SlotButton : int32_t { CHANGE_CHARACTER = 100, FIND_PLAYERS = 101, INVITE_FRIEND = 102, CLOSE_SLOT = 103 };
  // The stopwatch of the waiting time; 0 only before the screen has bound its hero.
  enum StopwatchState : int32_t { STOPWATCH_IDLE = 0, STOPWATCH_RUNNING = 1, STOPWATCH_PAUSED = 2 };

  // Always of the co-op mode: the mode argument is taken for the screens that pass theirs along.
  explicit DskGameLobbyGUIMulti(std::string name = "unnamed", int32_t mode = 1, int32_t variant = 0);
  ~DskGameLobbyGUIMulti() override;

  // Binds a new connection for the hero and lobby of a finished join.
  bool InitFromJoin(const DskLobbyJoinResult& result);
  // Binds the party's existing connection (back from a battle, a location or a hero change).
  bool Init(DskLobbyConnection* connection);
  // Opens every closed slot to anyone, once the connection is in its lobby.
  void OpenRemainingSlots();

  int Update(Vyr::VyrTime elapsed) override;
  int Render(Vyr::VyrTime elapsed) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;

  // The slots as the connection holds them, each at its visual place.
  void RefreshSlots();
  void UpdateReadyStatus();
  // The countdown's whole seconds left: the bar shows at 3 and hides below 1.
  void ShowCountdown(int32_t seconds);
  void Ready();
  void Leave();
  // Offers the stay-in-party prompt when the party changed since the hero last stayed (at most once).
  void StayInPartyCheck();
  // A party member is still in a battle while this hero could mark ready.
  bool IsHotJoinPending();
  // The place (0 left, 1 middle, 2 right; 3 and above not shown) of connection slot `index`.
  int32_t GetVisualSlotIdx(const DskLobbySlot& slot, int32_t index);

  DskCharacterInstanceMultiLocal* GetHero() const { return hero_.Get(); }
  DskLobbyConnection* GetConnection() const { return connection_.Get(); }
  DskInformationBar* GetInformationBar() const { return informationBar_.Get(); }
  int32_t GetStopwatchState() const { return stopwatchState_; }
  float GetWaitingTime() const { return waitingTime_; }
  bool IsStayPromptShown() const { return stayPromptShown_; }
  Vyr::GUIWidget* GetSoloPopup() const override;
  Vyr::GUIWidget* GetStayPrompt() const;
  Vyr::GUIWidget* GetGeneratedNotice() const;

 private:
  bool BindHero(DskCharacterInstanceMultiLocal* hero);
  void FinishInit();
  void ResumeStopwatch();
  void PauseStopwatch();
  // Moves the waiting time into the hero's lobby time and pauses the stopwatch.
  void BankWaitingTime();
  void ShowGeneratedNotice();
  void ShowMember(DskCharacterSlotWidget* widget, const DskLobbySlot& slot);
  // In a battle, at its rewards or a location, or changing hero: kinds 1, 2, 3 and 5.
  static bool IsAway(DskCharacterInstanceBase* member);
  void SendToggleReady();
  void RequestSlotState(int32_t index, uint8_t state);
  void ProcessPathSelected(int32_t side);
  void OpenModifierSelection();
  void UpdateReadyTooltip();
  void ProcessSlotButton(int32_t id, DskCharacterSlotWidget* slot);
  // Back to the co-op hero select screen, out of the party.
  void QueueLeave();
  // On to the hero change screen; the connection stays for the party screen it comes back to.
  void OpenCharacterChange();

  Vyr::SingleObjectDynGroup<DskCharacterInstanceMultiLocal> hero_;
  Vyr::StrongRef<DskLobbyConnection> connection_;
  Vyr::StrongRef<DskInformationBar> informationBar_;
  int32_t stopwatchState_ = STOPWATCH_IDLE;
  float waitingTime_ = 0;
  bool heroDirty_ = false;
  bool stayPromptShown_ = false;
  bool leaving_ = false;
  Vyr::WeakRef soloPopup_;
  Vyr::WeakRef stayPrompt_;
  Vyr::WeakRef generatedNotice_;
};
