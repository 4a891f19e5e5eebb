#pragma once
// What the disconnect controller shows over a frozen co-op battle: each player's status, the state of the
// connection and which buttons work, and the yes/no questions it asks. The co-op screens draw them
// (DskDisconnectWidget) and answer under the notices' tickets.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "game/rules/edges/rules_notices.h"

// A player of the battle as the disconnect controller tracks it.
struct DskDisconnectPlayer {
  enum Status : uint8_t { DISCONNECTED = 0, DECIDING = 1, RETREATED = 2, READY = 3, RECONNECTED = 4 };
  Vyr::WeakRef instance;
  uint8_t status = DECIDING;
  // The connected players this player last reported, itself included.
  uint32_t count = 0;
};

struct DskDisconnectView {
  enum Connectivity : uint32_t { STANDARD = 0, NO_INTERNET = 1, INTERNET_REGAINED = 2, WAITING_FOR_OTHERS = 3 };
  std::vector<DskDisconnectPlayer> players;
  uint32_t connectivity = STANDARD;
  bool retreatEnabled = false;
  bool battleEnabled = false;
};

// The widget of the ticket shows the view; the first view of a ticket makes its widget. The widget's
// buttons answer under the ticket with a DskDisconnectRequest.
struct DskDisconnectViewNotice {
  DskNoticeTicket widget = 0;
  DskDisconnectView view;
};

// Where the widget of the ticket goes: over every screen, off them but kept for the next decision, or
// off them for good (its ticket is closed).
struct DskDisconnectPlacedNotice {
  enum Place : uint8_t { OVER_SCREENS = 0, TAKEN_OFF = 1, DROPPED = 2 };
  DskNoticeTicket widget = 0;
  Place place = OVER_SCREENS;
};

// A yes/no box with the string table's title and text, answered with a DskDisconnectPromptAnswer. Inside
// the widget of `inside` when the screens hold it (the box that asked from there stays on its paper),
// else over every screen. Asked again under an open ticket, it is another box for the same question.
struct DskDisconnectPromptNotice {
  DskNoticeTicket prompt = 0;
  std::string title;
  std::string text;
  DskNoticeTicket inside = 0;
};

// The boxes of the ticket come off the screens: the decision they asked about is over.
struct DskDisconnectPromptWithdrawn {
  DskNoticeTicket prompt = 0;
};

// A button of the widget was pressed.
struct DskDisconnectRequest {
  static constexpr char kName[] = "disconnect request";
  enum What : uint8_t { RETREAT = 0, BATTLE = 1 };
  What what = RETREAT;
};

struct DskDisconnectPromptAnswer {
  static constexpr char kName[] = "disconnect prompt answer";
  bool accepted = false;
};
