#pragma once
// The base of the objects of the "Animations" group: they drive the widget's motion targets.
#include <cstdint>
#include <set>

#include "engine/core/object.h"

class CardWidget;

class CardWidgetAnimation : public Vyr::Object {
  VYR_DECLARE_CLASS(CardWidgetAnimation)
 public:
  using Object::Object;
  // The owner widget's "Animation speed", 1.0 without an owner.
  virtual float GetSpeedFactor();
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual void Stop() = 0;
  virtual void Skip() = 0;
  // The first parent that is a card widget, or null.
  CardWidget* GetOwnerWidget();
  void AddTag(int32_t tag) { tags.insert(tag); }

  std::set<int32_t> tags;
};
