#pragma once
// The events live influences, their groups and the battle exchange. Each is a widget-style event
// record (kind, value, sender) sent up the parent links; the kinds compare by address.
#include <cstdint>

#include "engine/gui/events.h"

class DskInfluenceInstanceBase;
class DskInfluenceController;

// Sent by an instance to its parents with its instance id: its counter or Active flag changed.
extern const char InfluenceInstanceChanged;
// Sent by an instance to its parents with its instance id: it fired.
extern const char InfluenceInstanceUsed;
// Sent to an instance by its widget when the mouse enters and leaves it.
extern const char InfluenceHoverBegin;
extern const char InfluenceHoverEnd;
// Sent to an instance by its group just before the group lets it go.
extern const char InfluenceInstanceRemoved;
// Sent by a group to its parents when instances were added, removed or reordered.
extern const char InfluenceGroupChanged;

// Posted to the influence controller to add an influence: to the owner hero's group, or to the
// global group without an owner; position 1 appends, 0 puts it in front.
struct DskEventInfluenceAdded : Vyr::Event {
  static const char kKind;
  DskEventInfluenceAdded(DskInfluenceInstanceBase* influence_, Vyr::Object* owner_, uint32_t position_,
                         Vyr::Object* sender_ = nullptr)
      : Vyr::Event(&kKind, 0, sender_), influence(influence_), owner(owner_), position(position_) {}
  DskInfluenceInstanceBase* influence;
  Vyr::Object* owner;
  uint32_t position;
};
