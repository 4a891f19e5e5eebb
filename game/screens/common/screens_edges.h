#pragma once
// What the screens below the game object ask of it. Bound once at start-up by the screens
// (DskGameLayer::BindRulesEdges) and required, as the rules' edges are: a call through an unbound
// one is an error line, and the wiring check lists it.
#include <cstdint>

#include "engine/core/edges.h"
#include "game/rules/edges/game_edges.h"

class DskMultiplayerCheck;

// The game object as the screens use it: the rules' view and the services the menus reach.
class IDskScreensGame : public IDskGame {
 public:
  // The connectivity check; null until the game has loaded.
  virtual DskMultiplayerCheck* GetMultiplayerCheck() const = 0;
  // Creates the analytics services unless switched off or running already.
  virtual void StartAnalytics() = 0;
};

struct DskScreensEdges {
  // The game object while one exists, else null.
  Vyr::Hook<IDskScreensGame*()> GameObject{"screens: game object"};
  // Whether the co-op screen shown (the character selection or the party) has a popup of its own up:
  // those are modal too, though they live in the screens.
  Vyr::Hook<bool(int32_t screen)> CoopPopupUp{"screens: co-op popup up"};

  // The game object through the program's table.
  static IDskScreensGame* Game();
};

DskScreensEdges& GetDskScreensEdges();
