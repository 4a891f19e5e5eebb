#pragma once
// The game-wide overlay above the screens: it lives from the end of loading until the game ends,
// holds the current hero, inserts the overlays queued for it, draws them above the bars and relays
// the hero's run events to the game object.
#include <deque>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/dyn_group.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/gui/events.h"
#include "game/screens/common/communication_center.h"
#include "game/screens/common/communication_gui_model.h"

namespace Vyr {
class GUITextWidget;
class GUIWidget;
}  // namespace Vyr
class DskCharacterDetailsGUI;
class DskCharacterInstanceBase;
class DskGameBottomBar;
class DskGameBottomBarSection;
class DskGameInfoBar;
class DskGameOptionsBar;
class DskTutorialClass;

// The pause menu: param 0 opens it in a run, 1 elsewhere; 2 tells that it closed. Observers and the
// battle also get it with no object once the window is made.
struct DskEventPauseMenu : Vyr::Event {
  static const char kKind;
  enum Param : int32_t { IN_RUN = 0, OUTSIDE_RUN = 1, CLOSED = 2 };
  explicit DskEventPauseMenu(int32_t param, Vyr::Object* window = nullptr) : Vyr::Event(&kKind, param, window) {}
};

// The game's options window opened (10, the window as object) or closed (11).
struct DskEventOptionsWindow : Vyr::Event {
  static const char kKind;
  enum Param : int32_t { OPENED = 10, CLOSED = 11 };
  explicit DskEventOptionsWindow(int32_t param, Vyr::Object* window = nullptr) : Vyr::Event(&kKind, param, window) {}
};

// The torment screen opened (10, the screen as object) or closed (11).
struct DskEventTormentModifiers : Vyr::Event {
  static const char kKind;
  enum Param : int32_t { OPENED = 10, CLOSED = 11 };
  explicit DskEventTormentModifiers(int32_t param, Vyr::Object* screen = nullptr) : Vyr::Event(&kKind, param, screen) {}
};

// Told to the observers when the overlay opened the almanac (the almanac as object).
struct DskEventAlmanacOpened : Vyr::Event {
  static const char kKind;
  explicit DskEventAlmanacOpened(Vyr::Object* almanac) : Vyr::Event(&kKind, 0, almanac) {}
};

// Told to the observers when the overlay opened a hero's details (the screen as object).
struct DskEventCharacterDetailsOpened : Vyr::Event {
  static const char kKind;
  explicit DskEventCharacterDetailsOpened(Vyr::Object* screen) : Vyr::Event(&kKind, 0, screen) {}
};

// The party screen asks the pad navigation to focus one of its widgets (the event's object); the
// overlay passes it on to its observers.
struct DskEventLobbyFocus : Vyr::Event {
  static const char kKind;
  explicit DskEventLobbyFocus(Vyr::Object* widget) : Vyr::Event(&kKind, 0, widget) {}
};

// An overlay asks to be taken out of the overlay; it is the event's object.
struct DskEventCloseOverlay : Vyr::Event {
  static const char kKind;
  explicit DskEventCloseOverlay(Vyr::Object* overlay) : Vyr::Event(&kKind, 0, overlay) {}
};

// A tutorial waiting to be shown: kind 0 full, 1 contextual; with a position, the popup goes there.
struct TutorialQueueEntry {
  Vyr::StrongRef<DskTutorialClass> tutorial;
  int32_t kind = 0;
  Vyr::Point3D<float> position;
  bool hasPosition = false;
  // Seconds it waits at the front of the queue before it shows, and seconds it stays shown before
  // it closes by itself (0: until the player closes it).
  float delay = 0;
  float display = 0;
};

class DskGameCommonGUI : public Vyr::AppObject,
                         public IDskCommunicationGuiModel,
                         public Vyr::SingletonEx<DskGameCommonGUI>,
                         public Vyr::Observable {
  VYR_DECLARE_CLASS(DskGameCommonGUI)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { GUI_ELEMENTS = 0, CHARACTER = 1 };
  static constexpr const char* kInstanceName = "Game Common GUI";

  explicit DskGameCommonGUI(std::string name = "unnamed");
  ~DskGameCommonGUI() override;

  // Inserts the overlays queued since the last frame at the front, starts the next waiting
  // tutorial once none is open, updates the communication centre, opens the pause menu on Escape
  // or the pad's Start, then updates the groups.
  int Update(Vyr::VyrTime elapsed) override;
  // The elements from the back to the front: the newest overlay is drawn last, on top; then the
  // gamepad mark.
  int Render(Vyr::VyrTime elapsed) override;
  // Run events of the current hero also go to the game object, wrapped for its relay. Entering a
  // run takes the party screen's hero as the current one; leaving it lets the hero go. Pause,
  // skip, close and communication events are consumed (0); the others go on (1).
  int ProcessEvent(Vyr::VyrEvent* event) override;

  // Queues a frame for the next update, holding a reference to it. A counted frame stops counting
  // as open until it is inserted.
  void AddOverlay(Vyr::AppObject* frame) override;
  // The hero of group 1, or null.
  DskCharacterInstanceBase* GetCharacter() const;
  size_t GetPendingOverlayCount() const { return pendingOverlays_.size(); }

  // Queues the tutorial of that name from the manager's group of the kind (every group for kind 2).
  // False, with nothing queued, while tutorials are off, when it was shown before or when the
  // manager has no such tutorial.
  // A delay holds the entry at the front of the queue that long; a display time closes the shown
  // frame after that long.
  bool QueueTutorial(const std::string& name, int32_t kind, Vyr::Point3D<float> position, bool hasPosition,
                     float delay = 0, float display = 0);
  const std::deque<TutorialQueueEntry>& GetTutorialQueue() const { return tutorialQueue_; }
  void QueueContextualTutorialAt(const std::string& name, float x, float y, float z);
  // Opens the entry's frame or popup, placed on screen, and marks the tutorial as shown.
  void ShowTutorial(const TutorialQueueEntry& entry);
  Vyr::Object* GetCurrentTutorial() const { return static_cast<Vyr::Object*>(currentTutorial_.Get()); }
  // The name of the tutorial shown; empty while none is.
  std::string GetCurrentTutorialName() const { return currentTutorial_.IsAlive() ? currentTutorialName_ : std::string(); }

  // The screens of a run (party, battle, reward and location screens).
  static bool IsRunScreen(int32_t screen);
  // The hero's section in the bottom bar, or -1 without the overlay or the section.
  static int32_t BottomBarSlotOf(DskCharacterInstanceBase* hero);

  // Hides the three bars (the bottom bar and options bar slide out, the info bar leaves the top).
  void RefreshBottomBar();
  // The almanac is among the overlay's windows.
  bool ShowsAlmanac();
  // The bottom bar builds its sections anew at its next refresh.
  void InvalidateBottomBar();
  // The party changed: the bottom bar builds its sections anew now and every bar stays as it is.
  void RebuildBottomBar();
  void ShowGameBars(bool showInfoBar);
  // Shown: the three buttons slide in one after another.
  void SetOptionsBarShown(bool shown);
  // Shown at (20, 16); hidden just above the top edge.
  void SetInfoBarShown(bool shown);
  // Every teammate's section shows whether the communication centre mutes that player.
  void RefreshMuteFlags();
  DskGameBottomBar* GetBottomBar() const { return bottomBar_.Get(); }
  DskGameOptionsBar* GetOptionsBar() const { return optionsBar_.Get(); }
  DskGameInfoBar* GetInfoBar() const { return infoBar_.Get(); }
  bool IsOptionsBarShown() const { return optionsBarShown_; }

  // The current hero's deck in a card window, closed again with Q.
  void ShowCards();
  // The almanac "Almanac" on the current hero's class (none outside a run), closed again with I
  // unless the communication menu is open; its observers hear that it opened.
  void ShowAlmanacWithDefaultCharacter();

  // The character's details over the screens, stepping through its party; the observers hear that
  // it opened. Null without a character. The unlock popup shows no progress bar.
  DskCharacterDetailsGUI* OpenCharacterDetails(DskCharacterInstanceBase* character, bool withProgressBar = true);
  // The current hero's details, opened as a click on its portrait opens them; an error without a hero.
  void OpenCurrenctCharacterDetails();
  // The character first, then without repeats: a single-player hero's companions, a co-op hero's
  // teammates, a companion's fellow companions, or for a remote hero the local hero's teammates.
  std::vector<DskCharacterInstanceBase*> DetailsParty(DskCharacterInstanceBase* character);

  // Takes this frame's input, then opens the pause window unless the run summary is shown.
  void OpenPauseMenu();
  // The game's options window "Dsk Options": swapped in for the pause window when that is open,
  // else inserted in front; the observers hear that it opened.
  void OpenOptions();
  // Puts a window over the screens: into the common GUI, or into the application while there is none.
  static void InsertWindow(Vyr::Object* window);
  // No pause on the main menu and the run summary, over an open frame, tutorial popup, character
  // details, almanac, a reward choice, or the communication menu.
  bool CanOpenPauseMenu();
  // A frame or a tutorial is among the elements.
  bool HasOpenOverlay();

  // The focus mark of the gamepad over `target` with the glyph text; no target empties it.
  void SetGamepadMark(Vyr::RefObj* target, const std::string& text);
  Vyr::GUITextWidget* GetGamepadMark() const { return gamepadMark_.Get(); }
  bool gamepadMarkVisible = false;

  bool IsCommunicationMenuOpen() const { return communication_.IsMenuOpen(); }
  bool IsCommunicationSelectorOpen() const { return communication_.IsSelectorOpen(); }
  void CloseCommunicationMenu();
  // Opens the communication menu when closed, closes it (with its selector) when open.
  void ToggleCommunicationMenu();
  DskCommunicationCenter& GetCommunicationCenter() { return communication_; }

  // The communication model.
  bool IsCommunicationAvailable() override;
  Vyr::Point3D<float> GetCommunicationAnchor() override;
  void ChangeCommunicationGlow(float delta) override;
  std::optional<Vyr::Point3D<float>> GetBalloonAnchor(DskCharacterInstanceBase* character) override;
  std::string GetCharacterClassName() override;
  void SendVoiceline(const std::string& voicelineId) override;
  void SendEmoticon(const std::string& emoticonId) override;
  void SendCardAddedMessage(Vyr::Object* card) override;
  void SendCardRemovedMessage(Vyr::Object* card) override;
  void SendCardUpgradedMessage(Vyr::Object* firstCard, Vyr::Object* secondCard) override;
  void SetMuted(DskCharacterInstanceBase* character, bool muted) override;

  // Lobby message types of the communication items.
  enum MessageType : uint8_t {
    MESSAGE_VOICELINE = 11,
    MESSAGE_EMOTICON = 12,
    MESSAGE_CARD_ADDED = 13,
    MESSAGE_CARD_REMOVED = 14,
    MESSAGE_CARD_UPGRADED = 15,
  };

 private:
  void OnScreenChanged(int32_t from, int32_t to);
  void TakeRunHero();
  int OnPauseMenu(int32_t param);
  // To the co-op party through its lobby, or to this overlay's own centre in single player.
  void SendCommunication(const char* operation, uint8_t messageType, int32_t incomingKind, const std::string& text,
                         const std::string& secondText = {});

  // ---- game bars (options, info and bottom bar)
  // Screen changes: the bottom bar made once on entering a run, the bars shown on run screens (the
  // info bar not on the party screens) and hidden elsewhere, the info bar's floor and torments.
  void UpdateGameBars(int32_t from, int32_t to);
  // Events the bottom bar follows (hero, card, colour and connection changes), then the mute flags.
  void RelayToGameBars(Vyr::VyrEvent* event);
  // The bottom bar exists, is shown and fully in.
  bool AreGameBarsAvailable();
  // The current hero's section of the bottom bar, or null.
  DskGameBottomBarSection* CurrentSection();
  // ---- end of game bars

  Vyr::AppObjectList elements_{Vyr::IDynGroup::FLAG_UPDATE | Vyr::IDynGroup::FLAG_HOLDS_REFERENCES};
  Vyr::SingleObjectDynGroup<Vyr::Object> character_;
  std::vector<Vyr::StrongRef<Vyr::AppObject>> pendingOverlays_;
  Vyr::StrongRef<Vyr::GUITextWidget> gamepadMark_;
  Vyr::StrongRef<DskGameBottomBar> bottomBar_;
  Vyr::StrongRef<DskGameOptionsBar> optionsBar_;
  Vyr::StrongRef<DskGameInfoBar> infoBar_;
  bool optionsBarShown_ = false;
  DskCommunicationCenter communication_{this};
  Vyr::WeakRef currentTutorial_;
  std::string currentTutorialName_;
  // Seconds left before the shown tutorial closes by itself; 0 while it waits for the player.
  float currentTutorialLife_ = 0;
  std::deque<TutorialQueueEntry> tutorialQueue_;
  bool tearingDown_ = false;
};
