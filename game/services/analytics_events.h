#pragma once
// Analytics events: posted to the game object, which hands each to its analytics services. Every
// event's Vyr::Event part carries the one analytics tag; the game object casts back by it.
#include <cstdint>
#include <string>

#include "engine/gui/events.h"

class DskCharacterInstanceBase;
class DskCharacterClass;

extern const char DuskvaneAnalyticsEventTag;

struct DuskvaneAnalyticsEvent {
  virtual ~DuskvaneAnalyticsEvent() = default;
  // The event's own kind, for receivers that tell them apart.
  enum Kind : int32_t { CHANGE_CHARACTER, BATTLE_START, RUN_END, TIME, CRASH };
  virtual Kind GetKind() const = 0;
};

// Both bases, the analytics one first, with the tag in the Vyr::Event part; every concrete event
// derives from it.
struct DuskvaneAnalyticsPostedEvent : DuskvaneAnalyticsEvent, Vyr::Event {
  DuskvaneAnalyticsPostedEvent() : Vyr::Event(&DuskvaneAnalyticsEventTag, 0, nullptr) {}
};

// The analytics event behind a posted Vyr::Event carrying the tag, or null.
DuskvaneAnalyticsEvent* AsAnalyticsEvent(Vyr::VyrEvent* event);

struct DuskvaneAnalyticsChangeCharacterEvent : DuskvaneAnalyticsPostedEvent {
  DuskvaneAnalyticsChangeCharacterEvent(DskCharacterClass* heroClass_, int32_t tormentPoints_, int32_t heroSerial_)
      : heroClass(heroClass_), tormentPoints(tormentPoints_), heroSerial(heroSerial_) {}
  Kind GetKind() const override { return CHANGE_CHARACTER; }
  DskCharacterClass* heroClass;
  int32_t tormentPoints;
  int32_t heroSerial;
};

struct DuskvaneAnalyticsBattleStartEvent : DuskvaneAnalyticsPostedEvent {
  explicit DuskvaneAnalyticsBattleStartEvent(DskCharacterInstanceBase* hero_) : hero(hero_) {}
  Kind GetKind() const override { return BATTLE_START; }
  DskCharacterInstanceBase* hero;
};

struct DuskvaneAnalyticsRunEndEvent : DuskvaneAnalyticsPostedEvent {
  enum Result : int32_t { NONE = 0, WIN = 1, DEATH = 2, RETIRE = 3 };
  DuskvaneAnalyticsRunEndEvent(DskCharacterInstanceBase* hero_, int32_t result_) : hero(hero_), result(result_) {}
  Kind GetKind() const override { return RUN_END; }
  DskCharacterInstanceBase* hero;
  int32_t result;
};

struct DuskvaneAnalyticsTimeEvent : DuskvaneAnalyticsPostedEvent {
  DuskvaneAnalyticsTimeEvent(std::string id_, float value_) : id(std::move(id_)), value(value_) {}
  Kind GetKind() const override { return TIME; }
  std::string id;
  float value;
};

// The previous run crashed: the crash notifier's version text of that run.
struct DuskvaneAnalyticsCrashEvent : DuskvaneAnalyticsPostedEvent {
  explicit DuskvaneAnalyticsCrashEvent(std::string version_) : version(std::move(version_)) {}
  Kind GetKind() const override { return CRASH; }
  std::string version;
};
