#pragma once
// What the screens ask of the screens above them and of the game object. Each edge is named, bound once at start-up by
// the game layer (DskGameLayer::BindRulesEdges and the folders' binders it calls) and required: a
// call through an unbound one is an error line, and the wiring check lists it.
#include <cstdint>
#include <string>

#include "engine/app/app_object.h"
#include "engine/core/edges.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "game/rules/edges/game_edges.h"

namespace Vyr {
class Object;
struct VyrEvent;
}  // namespace Vyr

class DskCharacterClass;
class DskCharacterDungeonComponent;
class DskCharacterInstanceSingle;
class DskGameBottomBar;
class DskLobbyConnection;
class DskMultiplayerCheck;

// The game object as the screens use it: the rules' view and the services the menus reach.
class IDskScreensGame : public IDskGame {
 public:
  // The connectivity check; null until the game has loaded.
  virtual DskMultiplayerCheck* GetMultiplayerCheck() const = 0;
  // Creates the analytics services unless switched off or running already.
  virtual void StartAnalytics() = 0;
};

// The common screen (the bars and windows over every run screen) as the screens below it reach it.
// While there is none, each call does nothing and answers false or null.
class IDskCommonScreen {
 public:
  virtual ~IDskCommonScreen() = default;
  // The event goes to the common screen.
  virtual void ProcessEvent(Vyr::VyrEvent* event) = 0;
  // A window put among the common screen's elements, in front of them.
  virtual void InsertElement(Vyr::Object* element) = 0;
  // A frame or a tutorial is among the elements.
  virtual bool HasOpenOverlay() = 0;
  virtual bool IsCommunicationMenuOpen() = 0;
  // Takes this frame's input, then opens the pause window unless the run summary is shown.
  virtual void OpenPauseMenu() = 0;
  virtual DskGameBottomBar* GetBottomBar() = 0;
  // Queues the tutorial of that name from the manager's group of the kind, shown at `position`;
  // false when nothing was queued.
  virtual bool QueueTutorial(const std::string& name, int32_t kind, Vyr::Point3D<float> position) = 0;
};

struct DskScreenEdges {
  // The game object while one exists, else null.
  Vyr::Hook<IDskScreensGame*()> GameObject{"screens: game object"};
  // Whether the co-op screen shown (the character selection or the party) has a popup of its own up:
  // those are modal too, though they live in the screens.
  Vyr::Hook<bool(int32_t screen)> CoopPopupUp{"screens: co-op popup up"};

  Vyr::EdgeSlot<IDskCommonScreen> CommonScreen{"screens: common screen"};

  // The hero screens' ways on to the co-op screens. The co-op hero select screen of the mode and
  // variant.
  using CoopHeroSelect = Vyr::StrongRef<Vyr::AppObject>(int32_t mode, int32_t variant);
  Vyr::Hook<CoopHeroSelect> CoopHeroSelectScreen{"screens: co-op hero select"};
  // The single-player party screen of the mode and variant with the hero taken on; null when it
  // refuses the hero.
  using SingleParty = Vyr::StrongRef<Vyr::AppObject>(int32_t mode, int32_t variant, DskCharacterInstanceSingle* hero);
  Vyr::Hook<SingleParty> SinglePartyScreen{"screens: single-player party screen"};
  // The co-op party screen of the mode and variant on the party's connection, made whether or not
  // the connection could start it.
  using CoopParty = Vyr::StrongRef<Vyr::AppObject>(int32_t mode, int32_t variant, DskLobbyConnection* connection);
  Vyr::Hook<CoopParty> CoopPartyScreen{"screens: co-op party screen"};

  // The almanac's screen on that hero class (null: the class selector starts on the first class), not
  // yet shown.
  Vyr::Hook<Vyr::StrongRef<Vyr::AppObject>(DskCharacterClass* heroClass)> Almanac{"screens: almanac"};
  // The window listing the cards of one of the hero's piles over the battle, opened as the player asks
  // for it (the pile viewer of the card windows).
  Vyr::Hook<void(int32_t pile, DskCharacterDungeonComponent* component)> ShowPile{"screens: show pile"};

  // The pad's controller among the game object's services, which hears what the screens below it
  // open and close; null without one.
  Vyr::Hook<Vyr::Object*()> PadController{"screens: pad controller"};

  // The game object through the program's table.
  static IDskScreensGame* Game();
};

DskScreenEdges& GetDskScreenEdges();
