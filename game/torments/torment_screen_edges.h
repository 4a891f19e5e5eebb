#pragma once
// What the endless draft asks of the torments' screens above it: its selection screen, the showcase
// of the party's picks and the skip confirmation. The edge is named, bound once at start-up by those
// screens (DskTormentScreens::BindRulesEdges) and required: a call through an unbound one is an
// error line, and the wiring check lists it.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/edges.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/events.h"

class DskCharacterInstanceBase;
class DskEndlessModifierInstance;

// The selection screen to its observers when a card was chosen.
struct DskEndlessEventModifierChosen : Vyr::Event {
  static const char kKind;
  DskEndlessEventModifierChosen(DskEndlessModifierInstance* chosen, Vyr::Object* screen)
      : Vyr::Event(&kKind, 0, screen), modifier(chosen) {}
  DskEndlessModifierInstance* modifier;
};

// The selection screen to its observers once its closing has ended and it has left its parents.
struct DskEndlessEventSelectionClosed : Vyr::Event {
  static const char kKind;
  explicit DskEndlessEventSelectionClosed(Vyr::Object* screen) : Vyr::Event(&kKind, 0, screen) {}
};

// The selection screen as the draft that fills and watches it acts on it.
class IDskEndlessSelection {
 public:
  virtual ~IDskEndlessSelection() = default;
  // Starts closing, on the chosen card or without a choice (null).
  virtual void Close(DskEndlessModifierInstance* chosen) = 0;
  virtual bool IsClosing() const = 0;
  // The teammate's avatar on the card matching its pick (on none for null).
  virtual void ShowRemoteChoice(DskCharacterInstanceBase* teammate, DskEndlessModifierInstance* pick) = 0;
};

// One card of the showcase: the pick and whether it is the hero's settled one.
struct DskEndlessShowcaseEntry {
  DskEndlessModifierInstance* modifier = nullptr;
  bool chosen = false;
};

class IDskEndlessScreens {
 public:
  virtual ~IDskEndlessScreens() = default;
  // The selection screen "Endless Modifier Selection" (an IDskEndlessSelection), observed by the
  // observer, with a card for each candidate in order.
  virtual Vyr::StrongRef<Vyr::Object> MakeSelectionScreen(
      Vyr::Object* observer, const std::vector<Vyr::StrongRef<DskEndlessModifierInstance>>& candidates) = 0;
  // The showcase "Endless Modifier Showcase" with the entries in order; the caller inserts and
  // starts it.
  virtual Vyr::StrongRef<Vyr::Object> MakeShowcase(const std::vector<DskEndlessShowcaseEntry>& entries) = 0;
  // The box asking to confirm a skip, observed by the observer, in the game-wide overlay when there
  // is one.
  virtual Vyr::StrongRef<Vyr::Object> OpenSkipConfirmation(Vyr::Object* observer) = 0;
  // The answer a message box's event carries: accepted (true) or cancelled (false); none for any
  // other event.
  virtual std::optional<bool> BoxAnswer(const Vyr::VyrEvent& event) = 0;
};

struct DskTormentEdges {
  Vyr::EdgeSlot<IDskEndlessScreens> EndlessScreens{"torments: endless screens"};
};

DskTormentEdges& GetDskTormentEdges();
