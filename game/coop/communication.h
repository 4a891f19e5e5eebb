#pragma once
// Player communication in a battle: the request a ping or emote makes, the ping event the board
// shows, the rose that holds the ping marker, and the single-player controller that turns requests
// into pings at once.
#include <cstdint>
#include <optional>

#include "engine/core/geometry.h"
#include "engine/core/object.h"
#include "engine/gui/events.h"

class DskEmoticonClass;
class DskDungeon;

// Where a ping points: a board position or a battle figure's id.
struct DskCommunicationPlace {
  enum Kind : uint8_t { POSITION = 0, OBJECT = 1 };
  Kind kind = POSITION;
  Vyr::Point2D<float> position;
  uint32_t objectId = 0;
};

// Sent by the rose and the emoticon selection: the chosen emoticon (may be null) and the place.
struct DskEventCommunicationRequest : Vyr::Event {
  static const char kKind;
  DskEventCommunicationRequest(Vyr::Object* sender_, DskEmoticonClass* emoticon_, const DskCommunicationPlace& place_)
      : Vyr::Event(&kKind, 0, sender_), emoticon(emoticon_), place(place_) {}
  DskEmoticonClass* emoticon;
  DskCommunicationPlace place;
};

// Delivered to the board: the place, the emoticon and the sender's sector colour.
struct DskEventCommunicationPing : Vyr::Event {
  static const char kKind;
  DskEventCommunicationPing(const DskCommunicationPlace& place_, DskEmoticonClass* emoticon_, uint32_t color_)
      : Vyr::Event(&kKind, 0, nullptr), place(place_), emoticon(emoticon_), color(color_) {}
  DskCommunicationPlace place;
  DskEmoticonClass* emoticon;
  uint32_t color;
};

// The co-op emote and ping sub-object of the arena: it keeps the last ping's marker.
class DskCommunicationRose {
 public:
  struct Marker {
    Vyr::Point2D<float> position;
    float lift = 0;
    Vyr::WeakRef emoticon;
    uint32_t color = 0;
  };

  void Update(float dt, DskDungeon* arena) {}
  // Places the ping marker at the point, lifted, with the emoticon (or none) and colour.
  void Ping(Vyr::Point2D<float> point, float lift, DskEmoticonClass* emoticon, uint32_t color);
  const std::optional<Marker>& GetMarker() const { return marker_; }
  bool IsMarkerShown() const { return marker_.has_value(); }

  // While set, the release of the rose's mouse button does not trigger its click action.
  bool suppressClick = false;

 private:
  std::optional<Marker> marker_;
};

class DskBattleControllerSingle;

class DskCommunicationSingleplayerController : public Vyr::Object {
  VYR_DECLARE_CLASS(DskCommunicationSingleplayerController)
 public:
  explicit DskCommunicationSingleplayerController(std::string name = "Unnamed object");
  void SetOwner(DskBattleControllerSingle* owner);
  // Turns a communication request into a ping on the owner's board; always handled (1).
  int ProcessEvent(Vyr::VyrEvent* event) override;

 private:
  Vyr::WeakRef owner_;
};
