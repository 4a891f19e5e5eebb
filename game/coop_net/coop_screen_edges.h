#pragma once
// What the co-op rules and the battle's start ask of the screens above them. Each edge is named,
// bound once at start-up by the co-op screens (DskCoopScreens::BindRulesEdges) and required: a call
// through an unbound one is an error line, and the wiring check lists it.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/edges.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "game/run/screen_ids.h"

namespace Vyr {
class AppObject;
class GUIFrame;
class GUIWidget;
class Object;
struct VyrEvent;
}  // namespace Vyr

class DskBattleControllerMulti;
class DskCharacterClass;
class DskCharacterInstanceMulti;
class DskDisconnectDisplay;
class DskDungeon;
class DskEmoticonClass;
class DskLobbyConnection;
class DskMultiplayerCheck;
class EmwDungObj;

// What the co-op rules ask of the game object and of the screens around the party and the battle.
class IDskCoopShell {
 public:
  virtual ~IDskCoopShell() = default;
  // The game's check of the multiplayer services; null without a game object.
  virtual DskMultiplayerCheck* GetMultiplayerCheck() = 0;
  // Whether a class may be chosen (recording an unlock it earned in the global progress).
  virtual bool IsClassUnlocked(DskCharacterClass* cls) = 0;
  // Whether the player muted this teammate's pings; false without a common screen.
  virtual bool IsMuted(DskCharacterInstanceMulti* teammate) = 0;
  // Whether the battle screen shows the local player's turn.
  virtual bool IsLocalTurnShown(Vyr::Object* battleScreen) = 0;
  // The town while it exists.
  virtual Vyr::Object* GetTown() = 0;
  // A new screen for a co-op battle.
  virtual Vyr::StrongRef<Vyr::AppObject> MakeBattleScreen() = 0;
  // Queues the ordinary screen change from `from` to `to` running `onStart` as it starts and `onSwitch` at the
  // darkest point of its fade; false, with nothing queued, while no navigator runs.
  virtual bool QueueScreenChange(DskScreenId from, DskScreenId to, std::function<void()> onStart,
                                 std::function<void()> onSwitch) = 0;
};

// The analytics events of the co-op party; each is posted to the game object as the analytics disconnect event.
class IDskCoopAnalytics {
 public:
  virtual ~IDskCoopAnalytics() = default;
  // A battle's disconnect ended: the origin of the standard report, and the decision (1 stay, 0 retreat).
  virtual void StandardDisconnect(int32_t origin, int32_t decision) = 0;
  // The lobby binding was set up again.
  virtual void LobbyReinit(bool inDungeon) = 0;
};

// The frames the co-op controllers put over the screens, and the answers they send back.
class IDskCoopFrames {
 public:
  enum Answer : int32_t { NO_ANSWER = 0, ACCEPTED = 1, CANCELLED = 2 };
  virtual ~IDskCoopFrames() = default;
  // In the common screen's layer over every screen; nothing without a common screen.
  virtual void ShowOverScreens(Vyr::Object* frame) = 0;
  // The widget over a battle frozen by a lost connection.
  virtual Vyr::StrongRef<DskDisconnectDisplay> MakeDisconnectWidget() = 0;
  // The battle's yes/no question with the string table's title and text; `observer` hears its answer, which carries
  // `id`.
  virtual Vyr::StrongRef<Vyr::GUIFrame> MakeYesNo(const char* title, const char* text, int32_t id,
                                                  Vyr::Object* observer) = 0;
  // The answer an event from such a question carries; NO_ANSWER for any other event.
  virtual Answer AnswerOf(const Vyr::VyrEvent* event) = 0;
  // `observer` no longer hears from the question.
  virtual void StopTelling(Vyr::GUIFrame* question, Vyr::Object* observer) = 0;
};

// The battle's communication rose, emoticon selection and ping marker, as the board's communication component
// drives them.
class IDskCommunicationDisplay {
 public:
  virtual ~IDskCommunicationDisplay() = default;
  // The rose of the hero's battle emoticons around the screen point, aimed at the figure under the cursor; its
  // opening sound plays.
  virtual Vyr::StrongRef<Vyr::AppObject> OpenRose(DskDungeon* board, Vyr::Object* hero, float x, float y) = 0;
  // One step of the rose, confirmed once its button is let go; false once it ended.
  virtual bool UpdateRose(Vyr::AppObject* rose, float dt, bool held) = 0;
  // The hero's other battle emoticons at the screen point, aimed at the figure.
  virtual Vyr::StrongRef<Vyr::GUIWidget> OpenSelection(DskDungeon* board, Vyr::Object* hero, float x, float y,
                                                       Vyr::RefObj* figure) = 0;
  // One step of the selection; false once it ended.
  virtual bool UpdateSelection(Vyr::GUIWidget* selection, float dt) = 0;
  // The ping's marker on the board at the point, lifted, with the emoticon (or none) and its light in the colour.
  virtual Vyr::StrongRef<EmwDungObj> ShowMarker(DskDungeon* board, Vyr::Point2D<float> point, float lift,
                                                DskEmoticonClass* emoticon, uint32_t colour) = 0;
};

struct DskCoopEdges {
  // The screen shown while a battle's board is generated and its party connects.
  Vyr::Hook<Vyr::StrongRef<Vyr::AppObject>()> ConnectingScreen{"coop: connecting screen"};

  Vyr::EdgeSlot<IDskCoopShell> Shell{"coop: game and screens around the party"};
  Vyr::EdgeSlot<IDskCoopFrames> Frames{"coop: frames over the screens"};
  Vyr::EdgeSlot<IDskCoopAnalytics> Analytics{"coop: analytics"};
  Vyr::EdgeSlot<IDskCommunicationDisplay> CommunicationDisplay{"coop: communication rose"};

  // From a running co-op battle to the party screen: `first`, the marker, the party screen, `last`;
  // queued on the navigator when there is one. The result is the screen transition.
  using LeaveBattleForParty = Vyr::StrongRef<Vyr::RefObj>(DskBattleControllerMulti* battle, std::string marker,
                                                          std::function<void()> first, std::function<void()> last);
  Vyr::Hook<LeaveBattleForParty> QueueLeaveBattleForParty{"coop: leave battle for party"};
  // The game's notice box with only its confirm button, by the string table's title and text.
  Vyr::Hook<void(const char* title, const char* text)> ShowBattleNotice{"coop: battle notice"};
  // Closes the pause window when one is open.
  Vyr::Hook<void()> ClosePauseWindow{"coop: close pause window"};

  // The way out of the co-op screens to the main menu once connectivity is lost, queued on the navigator. The
  // result is the screen transition.
  using ConnectionLost = Vyr::StrongRef<Vyr::RefObj>(DskMultiplayerCheck* check, DskLobbyConnection* connection);
  Vyr::Hook<ConnectionLost> QueueConnectionLostTransition{"coop: connection lost transition"};
};

DskCoopEdges& GetDskCoopEdges();
