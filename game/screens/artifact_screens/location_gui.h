#pragma once
// The screen between a won battle and the party screen: three location columns (the hero's own, the
// teammates' and spare ones), whose options the player uses and pays for before leaving for the next
// floor. The screen owns the offer: it builds it with one seeded engine, keeps it in the hero's run
// state after every change so a resumed run shows the same offer, runs the actions and records them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/dyn_group.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/rules/run/location_screen.h"
#include "game/rules/edges/rules_notices.h"

class DskCardUpgradeFrame;
class DskCharacterInstanceBase;
class DskLobbyConnection;
class DskLocationActionInstance;
class DskLocationClassInstance;
class DskLocationOptionButton;
class DskLocationWidget;

class DskLocationGUI : public Vyr::AppObject, public IDskLocationScreen {
  VYR_DECLARE_CLASS(DskLocationGUI)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { CONTROLS = 0, INSTANCE = 1 };
  static constexpr const char* kInstanceName = "Locations";
  static constexpr const char* kFrameFile = "frames\\adventure\\adventure_screen.vyr";
  static constexpr const char* kGoDownName = "btn_go_down";
  static constexpr const char* kLargeFont = "fonts\\fontin17pt.vyr";
  static constexpr int32_t kGoDownEventId = 101;
  static constexpr int32_t kFirstColumnEventId = 201;
  // The notices that the run cannot go on: before leaving, when the next floor's party screen would
  // refuse the hero; after, when it did.
  static constexpr const char* kNoticeTitle = "msg_tit_info";
  static constexpr const char* kNoWayDownText = "adventure_screen_no_way_down";
  static constexpr const char* kRunHaltedText = "adventure_screen_run_halted";
  static constexpr size_t kColumnCount = 3;
  // Narrow screens (16:10 and squarer) put the columns and the button further down.
  static constexpr float kColumnsTop = 87, kNarrowColumnsTop = 130;
  static constexpr float kColumnsLeft = 4, kColumnGap = 5;
  static constexpr float kGoDownFromBottom = 170, kNarrowGoDownFromBottom = 180;

  // The registered factories' form: a screen without a hero, not for use.
  explicit DskLocationGUI(std::string name = "unnamed");
  // Builds the offer of the hero's visit (or restores the one it keeps). `screenTime` is the time
  // already spent since the battle; `partyVariant` is handed on to the party screen.
  DskLocationGUI(float screenTime, DskCharacterInstanceBase* hero, DskLobbyConnection* lobby, int32_t partyVariant);
  ~DskLocationGUI() override;

  // Makes the screen for the hero and puts it into the application in place of the screens there,
  // the town kept under it.
  static Vyr::StrongRef<DskLocationGUI> Open(float screenTime, DskCharacterInstanceBase* hero, DskLobbyConnection* lobby,
                                            int32_t partyVariant);

  // The visit's locations in slot order: the hero's own, its teammates', then spare ones from the
  // hero's adventure maps until there are three.
  static std::vector<Vyr::StrongRef<DskLocationClassInstance>> GetLocations(DskCharacterInstanceBase* hero);

  // The kept offer when there is one, otherwise a new one from a fresh seed.
  void BuildOptions();
  void GenerateOptions(DskCharacterInstanceBase* hero);
  void RestoreOptions(DskCharacterInstanceBase* hero);
  // Refreshes every column; storing moves the seed one step on and saves the hero.
  void RefreshOptions(bool store);
  // 0 when the option was acted on, 1 when it could not be (logged).
  int ChooseOption(DskLocationWidget* column, DskLocationOptionButton* button);
  void AfterOptionUsed(DskLocationWidget* column, DskLocationOptionButton* button);
  // Leaves for the party screen, once. A single-player hero whose next floor the party screen would
  // refuse stays, with the floor and the offer as they were, and is told why.
  void Leave();
  void Layout();

  // A window an option opened: shown above the columns, a card list window's result heard by the
  // screen. The result of the newest window is its option's answer under the ticket.
  void ShowCardWindow(Vyr::Object* window, DskNoticeTicket ticket = 0);
  void ShowRewardWindow(Vyr::Object* window, DskNoticeTicket ticket = 0);
  // The upgrade window lives in the overlay; the screen only hears its result.
  void ObserveUpgradeWindow(DskCardUpgradeFrame* window, DskNoticeTicket ticket = 0);
  void CompleteOption(DskLocationActionType* type, int32_t gemstonesBefore) override;

  int Update(Vyr::VyrTime elapsed) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // The controls from the last to the first: the newest window is drawn on top.
  int Render(Vyr::VyrTime elapsed) override;

  DskCharacterInstanceBase* GetHero() const;
  const std::vector<Vyr::StrongRef<DskLocationWidget>>& GetColumns() const { return columns_; }
  std::vector<DskLocationWidget*> GetColumnPointers() const;
  Vyr::GUIWidget* GetGoDownButton() const { return goDown_.Get(); }
  DskLocationWidget* GetPendingColumn() const { return pendingColumn_.Get(); }
  DskLocationActionInstance* GetPendingOption() const { return pendingOption_.Get(); }
  bool IsRefreshRequested() const { return refreshRequested_ != 0; }
  bool IsTimerRunning() const { return timerRunning_ != 0; }
  bool IsLeaving() const { return leaving_; }
  // The notice that the run cannot go on, while it is shown.
  Vyr::GUIWidget* GetOpenNotice() const;
  float GetScreenTime() const { return screenTime_; }
  int16_t GetGemstonesAtBuild() const { return gemstonesAtBuild_; }
  DskLobbyConnection* GetLobbyConnection() const { return lobby_; }

  // The transition's two steps, reachable for the navigator-less start and for tests.
  void AdvanceFloor();
  void TransitionToLobby();
  // The party screen of the hero's run in place of the screens before it, with the town shown;
  // `mode` and `variant` are handed to the party screen. A battle's error code is reported with it.
  static void TransitionToLobby(DskCharacterInstanceBase* hero, DskLobbyConnection* lobby, int32_t mode,
                                int32_t variant, std::optional<int32_t> errorCode);

 private:
  void LoadFrame();
  // Removes the columns and every control.
  void ClearControls();
  DskLocationWidget* MakeColumn(DskLocationClassInstance* location, int32_t usableOptionCount, size_t index);
  void AddColumn(DskLocationWidget* column);
  // A window's result event, given as the answer to the newest window's question.
  void AnswerWindow(const Vyr::Event& event);
  void OnTeammateOptionUsed(Vyr::VyrEvent* event);
  void QueueTutorials();
  // A card, reward or upgrade window of an option is on screen.
  bool HasOpenWindow() const;
  void SendAnalytics();
  void TransitionOut();

  Vyr::StdVectorDynGroup<Vyr::GUIWidget> controls_;
  Vyr::SingleObjectDynGroup<DskCharacterInstanceBase> hero_;
  std::vector<Vyr::StrongRef<DskLocationWidget>> columns_;
  int16_t gemstonesAtBuild_ = 0;
  Vyr::StrongRef<Vyr::GUIWidget> goDown_;
  Vyr::StrongRef<DskLocationWidget> pendingColumn_;
  Vyr::StrongRef<DskLocationActionInstance> pendingOption_;
  uint8_t refreshRequested_ = 0;
  int32_t timerRunning_ = 0;
  float screenTime_ = 0;
  DskLobbyConnection* lobby_ = nullptr;
  int32_t partyVariant_ = 0;
  bool leaving_ = false;
  Vyr::WeakRef upgradeWindow_;
  DskNoticeTicket windowTicket_ = 0;
  Vyr::WeakRef notice_;
};
