#pragma once
// A knight with a deck and a card pool inside the game-wide overlay, for the location action types:
// it builds generation contexts, reads back what an action pushed, noticed and reported.
#include <string>
#include <utility>
#include <vector>

#include "game/rules/edges/achievement_event.h"
#include "game/rules/run/location_action_type.h"
#include "game/screens/services/duskvane_analytics_event.h"
#include "tests/game/rules/artifacts/gained_cards_fixture.h"

namespace LocationFamilyTest {

using GainedCardsTest::Names;

// Records the card analytics events that reach the game object.
class Recorder : public Vyr::Object {
 public:
  explicit Recorder(std::string name) : Object(std::move(name)) {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (auto* analyticsEvent = AsAnalyticsEvent(event)) {
      if (analyticsEvent->GetKind() == DuskvaneAnalyticsEvent::CARD) {
        auto* card = static_cast<DuskvaneAnalyticsCardEvent*>(analyticsEvent);
        cards.emplace_back(card->cardClass ? card->cardClass->GetName() : "(null)", card->kind);
      }
      return 1;
    }
    return 1;
  }
  std::vector<std::pair<std::string, int32_t>> cards;
};

class Fixture : public GainedCardsTest::Fixture {
 protected:
  void SetUp() override {
    GainedCardsTest::Fixture::SetUp();
    recorder = new Recorder("recorder");
    game->InsertObject(recorder.Get(), DuskvaneGame::ANALYTICS, 1);
    // Only what the location actions post counts, not the building of the world.
    achievements->kinds.clear();
  }
  void TearDown() override {
    recorder.Reset();
    GainedCardsTest::Fixture::TearDown();
  }

  // A card of the class in the hero's deck.
  DskCardInstance* AddToDeck(DskCardClass* cls) {
    const uint16_t id = hero->GenerateCardInstanceId();
    Vyr::StrongRef<DskRunEvent> event(new DskAddCardEvent(cls, id, true));
    hero->PushRunEvent(event.Get());
    return hero->FindCard(id);
  }
  void RemoveFromDeck(DskCardInstance* card) {
    Vyr::StrongRef<DskRunEvent> event(new DskRemoveCardEvent(card->GetInstanceId(), DskRemoveCardEvent::OTHER));
    hero->PushRunEvent(event.Get());
  }
  DskLocationGenerationContext Context(uint32_t seed = 7) { return DskLocationGenerationContext(hero.Get(), seed); }

  // The name of each entry's object, "-" for none.
  static Names ItemNames(const DskLocationItemList& items) {
    Names names;
    for (const DskLocationOptionObject& item : items) names.push_back(item.object ? item.object->GetName() : "-");
    return names;
  }
  // The objects of the entries, to compare two offers.
  static std::vector<Vyr::Object*> Objects(const DskLocationItemList& items) {
    std::vector<Vyr::Object*> objects;
    for (const DskLocationOptionObject& item : items) objects.push_back(item.object.Get());
    return objects;
  }
  // The card notices queued on the overlay, as "kind name" (2 added, 3 removed).
  Names CardNotices() {
    Names notices;
    for (const auto& entry : gui->GetCommunicationCenter().GetQueue())
      notices.push_back(std::to_string(entry.kind) + " " + entry.text);
    return notices;
  }
  size_t EventCount() const { return hero->GetEventLog().size(); }

  // Card analytics events.
  Vyr::StrongRef<Recorder> recorder;
  // Achievement events.
};

}  // namespace LocationFamilyTest
