#pragma once
// Analytics events: posted to the game object, which hands each to its analytics services. Every
// event's Vyr::Event part carries the one analytics tag; the game object casts back by it.
#include <cstdint>
#include <string>

#include "engine/gui/events.h"
#include "game/screens/services/game_analytics.h"

class DskArtifactClass;
class DskCardClass;
class DskCharacterInstanceBase;
class DskCharacterClass;
class DskLocationAction;
class DskLocationClass;
class DskMonsterClass;
class DskTormentClass;

// Texts and helpers shared by the analytics events.
namespace DuskvaneAnalytics {
// "floor_<n>".
std::string FloorText(int32_t floor);
// The game mode's dimension value: 0 to 5 have names, anything else is "null".
std::string GameModeName(int32_t mode);
// The range of three ascending thresholds the value falls in: "1", "2, 5", "6, 20" or "20+".
std::string RangeLabel(int32_t value, int32_t t0, int32_t t1, int32_t t2);
// "g[<serial range>]:t[<torment points range>]".
std::string ExperienceBracket(int32_t heroSerial, int32_t tormentPoints);
// The configuration every analytics service is initialised with: the build, the hero classes of
// the character manager, the game modes and the sixteen experience brackets.
IGameAnalytics::Config BuildConfig(const std::string& build);
// One progression event of the hero's serial, floor and "battle".
void SendBattleProgress(IGameAnalytics& service, DskCharacterInstanceBase& hero,
                        IGameAnalytics::ProgressionStatus status, int32_t score, bool hasScore);
// Appends the last 128 lines of the engine's log file up to its first empty line, newest first, or
// a marker line when there is no readable log file.
void AttachLogFileTail(IGameAnalytics::ErrorEvent& event);
// Appends the lines the recent-lines log output holds, in its order; nothing without that output.
void AttachRecentLog(IGameAnalytics::ErrorEvent& event);
// An Info error record "disconnect:" + detail with the recent log lines.
IGameAnalytics::ErrorEvent MakeDisconnectError(const std::string& detail);
// The engine's log file, empty when there is none.
std::string LogFilePath();
}  // namespace DuskvaneAnalytics

extern const char DuskvaneAnalyticsEventTag;

struct DuskvaneAnalyticsEvent {
  virtual ~DuskvaneAnalyticsEvent() = default;
  // The event's own kind, for receivers that tell them apart.
  enum Kind : int32_t {
    CHANGE_CHARACTER,
    BATTLE_START,
    RUN_END,
    TIME,
    CRASH,
    LOCATION_ACTION,
    CARD,
    ARTIFACT,
    BATTLE_END,
    ERROR_REPORT,
    RUN_MAP_CHOICE,
    TORMENT,
    GAME_MODE,
    BATTLE_PARTY,
    DISCONNECT
  };
  virtual Kind GetKind() const = 0;
  // Makes the event's calls on one analytics service.
  virtual void Send(IGameAnalytics& service) = 0;
};

// Both bases, the analytics one first, with the tag in the Vyr::Event part; every concrete event
// derives from it.
struct DuskvaneAnalyticsPostedEvent : DuskvaneAnalyticsEvent, Vyr::Event {
  DuskvaneAnalyticsPostedEvent() : Vyr::Event(&DuskvaneAnalyticsEventTag, 0, nullptr) {}
};

// The analytics event behind a posted Vyr::Event carrying the tag, or null.
DuskvaneAnalyticsEvent* AsAnalyticsEvent(Vyr::VyrEvent* event);
// Hands the event to the game object's analytics services; nothing without a game object.
void PostAnalyticsEvent(DuskvaneAnalyticsPostedEvent& event);

struct DuskvaneAnalyticsChangeCharacterEvent : DuskvaneAnalyticsPostedEvent {
  DuskvaneAnalyticsChangeCharacterEvent(DskCharacterClass* heroClass_, int32_t tormentPoints_, int32_t heroSerial_)
      : heroClass(heroClass_), tormentPoints(tormentPoints_), heroSerial(heroSerial_) {}
  Kind GetKind() const override { return CHANGE_CHARACTER; }
  void Send(IGameAnalytics& service) override;
  DskCharacterClass* heroClass;
  int32_t tormentPoints;
  int32_t heroSerial;
};

// The game mode of the character-select screen: 0 to 5 have names (custom dimension 02).
struct DuskvaneAnalyticsGameModeEvent : DuskvaneAnalyticsPostedEvent {
  explicit DuskvaneAnalyticsGameModeEvent(int32_t mode_) : mode(mode_) {}
  Kind GetKind() const override { return GAME_MODE; }
  void Send(IGameAnalytics& service) override;
  int32_t mode;
};

// A battle started with this many heroes.
struct DuskvaneAnalyticsBattlePartyEvent : DuskvaneAnalyticsPostedEvent {
  DuskvaneAnalyticsBattlePartyEvent(DskCharacterInstanceBase* hero_, int32_t partySize_)
      : hero(hero_), partySize(partySize_) {}
  Kind GetKind() const override { return BATTLE_PARTY; }
  void Send(IGameAnalytics& service) override;
  DskCharacterInstanceBase* hero;
  int32_t partySize;
};

// A co-op connection ended or changed: exactly one of three alternatives.
struct DuskvaneAnalyticsDisconnectEvent : DuskvaneAnalyticsPostedEvent {
  // The local side stays or is forced to retreat; origin 2 is the remote side.
  struct StandardDisconnect {
    int32_t origin = 0;
    int32_t decision = 0;
  };
  // The lobby binding was set up again.
  struct LobbyReinit {
    bool inDungeon = false;
  };
  // A service stayed unreachable: 1 internet, 2 the Steam backend, 3 the relay network.
  struct ServiceLost {
    int32_t service = 0;
  };
  enum Alternative : int32_t { STANDARD, LOBBY_REINIT, SERVICE_LOST };
  explicit DuskvaneAnalyticsDisconnectEvent(StandardDisconnect standard_) : alternative(STANDARD), standard(standard_) {}
  explicit DuskvaneAnalyticsDisconnectEvent(LobbyReinit reinit_) : alternative(LOBBY_REINIT), reinit(reinit_) {}
  explicit DuskvaneAnalyticsDisconnectEvent(ServiceLost lost_) : alternative(SERVICE_LOST), lost(lost_) {}
  Kind GetKind() const override { return DISCONNECT; }
  void Send(IGameAnalytics& service) override;
  // The text after "disconnect:", that of the alternative.
  std::string Detail() const;
  std::string SendStandard() const;
  std::string SendLobbyReinit() const;
  std::string SendServiceLost() const;
  Alternative alternative;
  StandardDisconnect standard;
  LobbyReinit reinit;
  ServiceLost lost;
};

struct DuskvaneAnalyticsBattleStartEvent : DuskvaneAnalyticsPostedEvent {
  explicit DuskvaneAnalyticsBattleStartEvent(DskCharacterInstanceBase* hero_) : hero(hero_) {}
  Kind GetKind() const override { return BATTLE_START; }
  void Send(IGameAnalytics& service) override;
  DskCharacterInstanceBase* hero;
};

// The end of a battle: its progression, the floor's outcome, turns, cards played, main monster and
// a flawless win.
struct DuskvaneAnalyticsBattleEndEvent : DuskvaneAnalyticsPostedEvent {
  enum Result : int32_t { VICTORY = 0, DEFEAT = 1, ERROR = 2, ABANDONED = 3 };
  DuskvaneAnalyticsBattleEndEvent(DskCharacterInstanceBase* hero_, int32_t result_, int32_t turns_,
                                  int32_t cardsPlayed_, bool flawless_)
      : hero(hero_), result(result_), turns(turns_), cardsPlayed(cardsPlayed_), flawless(flawless_) {}
  Kind GetKind() const override { return BATTLE_END; }
  void Send(IGameAnalytics& service) override;
  DskCharacterInstanceBase* hero;
  int32_t result;
  int32_t turns;
  int32_t cardsPlayed;
  bool flawless;
};

// An error worth reporting: "<text>:<number>" with the recent log lines.
struct DuskvaneAnalyticsErrorEvent : DuskvaneAnalyticsPostedEvent {
  DuskvaneAnalyticsErrorEvent(IGameAnalytics::ErrorSeverity severity_, std::string text_, int32_t number_)
      : severity(severity_), text(std::move(text_)), number(number_) {}
  Kind GetKind() const override { return ERROR_REPORT; }
  void Send(IGameAnalytics& service) override;
  IGameAnalytics::ErrorSeverity severity;
  std::string text;
  int32_t number;
};

// One path offered on the run map, chosen or not: its location and its monster.
struct DuskvaneAnalyticsRunMapChoiceEvent : DuskvaneAnalyticsPostedEvent {
  DuskvaneAnalyticsRunMapChoiceEvent(DskLocationClass* location_, DskMonsterClass* monster_, bool chosen_)
      : location(location_), monster(monster_), chosen(chosen_) {}
  Kind GetKind() const override { return RUN_MAP_CHOICE; }
  void Send(IGameAnalytics& service) override;
  DskLocationClass* location;
  DskMonsterClass* monster;
  bool chosen;
};

struct DuskvaneAnalyticsRunEndEvent : DuskvaneAnalyticsPostedEvent {
  enum Result : int32_t { NONE = 0, WIN = 1, DEATH = 2, RETIRE = 3 };
  DuskvaneAnalyticsRunEndEvent(DskCharacterInstanceBase* hero_, int32_t result_) : hero(hero_), result(result_) {}
  Kind GetKind() const override { return RUN_END; }
  void Send(IGameAnalytics& service) override;
  DskCharacterInstanceBase* hero;
  int32_t result;
};

struct DuskvaneAnalyticsTimeEvent : DuskvaneAnalyticsPostedEvent {
  enum FloorKind : int32_t { BATTLE_TIME = 0, ADVENTURE_TIME = 1, END_TURN_WAIT_TIME = 2 };
  DuskvaneAnalyticsTimeEvent(std::string id_, float value_) : id(std::move(id_)), value(value_) {}
  // A time spent on a floor; an unknown kind gives an empty id, which is not sent.
  DuskvaneAnalyticsTimeEvent(int32_t kind, int32_t floor, float value_);
  Kind GetKind() const override { return TIME; }
  void Send(IGameAnalytics& service) override;
  std::string id;
  float value;
};

// The previous run crashed: the crash notifier's version text of that run.
struct DuskvaneAnalyticsCrashEvent : DuskvaneAnalyticsPostedEvent {
  explicit DuskvaneAnalyticsCrashEvent(std::string version_) : version(std::move(version_)) {}
  Kind GetKind() const override { return CRASH; }
  void Send(IGameAnalytics& service) override;
  std::string version;
};

struct DuskvaneAnalyticsLocationActionEvent : DuskvaneAnalyticsPostedEvent {
  enum Kind_ : int32_t { TAKEN = 0, NOT_TAKEN = 1 };
  DuskvaneAnalyticsLocationActionEvent(DskLocationAction* action_, int32_t kind_) : action(action_), kind(kind_) {}
  Kind GetKind() const override { return LOCATION_ACTION; }
  void Send(IGameAnalytics& service) override;
  DskLocationAction* action;
  int32_t kind;
};

struct DuskvaneAnalyticsCardEvent : DuskvaneAnalyticsPostedEvent {
  // 0 and 2 chosen, 1 and 3 offered and not chosen, 4 removed.
  enum Kind_ : int32_t { STARTING = 0, STARTING_NOT_CHOSEN = 1, ADDED = 2, OFFERED = 3, REMOVED = 4 };
  DuskvaneAnalyticsCardEvent(DskCardClass* cardClass_, int32_t kind_) : cardClass(cardClass_), kind(kind_) {}
  Kind GetKind() const override { return CARD; }
  void Send(IGameAnalytics& service) override;
  DskCardClass* cardClass;
  int32_t kind;
};

// A new hero took an unlocked torment or left it.
struct DuskvaneAnalyticsTormentEvent : DuskvaneAnalyticsPostedEvent {
  enum Kind_ : int32_t { CHOSEN = 0, SKIPPED = 1 };
  DuskvaneAnalyticsTormentEvent(DskTormentClass* tormentClass_, int32_t kind_)
      : tormentClass(tormentClass_), kind(kind_) {}
  Kind GetKind() const override { return TORMENT; }
  void Send(IGameAnalytics& service) override;
  DskTormentClass* tormentClass;
  int32_t kind;
};

struct DuskvaneAnalyticsArtifactEvent : DuskvaneAnalyticsPostedEvent {
  enum Kind_ : int32_t { STARTING = 0, STARTING_NOT_CHOSEN = 1, CHOSEN = 2, OFFERED = 3 };
  DuskvaneAnalyticsArtifactEvent(DskArtifactClass* artifactClass_, int32_t kind_)
      : artifactClass(artifactClass_), kind(kind_) {}
  Kind GetKind() const override { return ARTIFACT; }
  void Send(IGameAnalytics& service) override;
  DskArtifactClass* artifactClass;
  int32_t kind;
};
