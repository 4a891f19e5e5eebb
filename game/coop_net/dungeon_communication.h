#pragma once
// Player communication in a battle: the request a ping or emote makes, the ping event the board
// shows, the rose that holds the ping marker, and the single-player controller that turns requests
// into pings at once.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/object.h"
#include "engine/app/app_object.h"
#include "engine/gui/events.h"
#include "engine/gui/widget.h"

class DskEmoticonClass;
class DskDungeon;
class EmwDungObj;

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

// The rose's fourth slot asks the board for the full emoticon selection at the rose's centre.
struct DskEventOpenEmoticonSelection : Vyr::Event {
  static const char kKind;
  DskEventOpenEmoticonSelection(float x_, float y_, Vyr::RefObj* figure_)
      : Vyr::Event(&kKind, 0, nullptr), x(x_), y(y_), figure(figure_) {}
  float x, y;
  Vyr::RefObj* figure;
};

// Sends the request for a figure (its id) or else the screen point on the floor; no emoticon means
// "emo_021".
void DskSendCommunicationRequest(DskDungeon* board, Vyr::RefObj* figure, DskEmoticonClass* emoticon, float x, float y);

// The board's communication component: the held-button rose, the quick ping with its charges, and
// the marker of the last ping.
class DskDungeonCommunication {
 public:
  struct Marker {
    Vyr::Point2D<float> position;
    float lift = 0;
    Vyr::WeakRef emoticon;
    uint32_t color = 0;
  };
  static constexpr int32_t kMaxCharges = 5;
  static constexpr float kChargeStep = 0.25f, kHoldToOpen = 0.3f;
  // The pad's communication button.
  static constexpr int kPadButton = 5;

  // One note of the "emo_021" tune: semitones from the emote's own pitch and duration in sends.
  struct Note {
    int32_t semitones;
    int32_t duration;
  };
  static constexpr const char* kMelodyEmoticon = "emo_021";

  // Picks the tune of the battle from today's UTC date.
  DskDungeonCommunication();
  // December's tune, else one of four by the day of the month (month 1-12).
  static const std::vector<Note>& MelodyFor(int month, int day);
  void SetMelody(const std::vector<Note>& melody);
  const std::vector<Note>& GetMelody() const { return melody_; }
  // The pitch of the tune's next note, advancing it; 0 for an empty tune.
  float NextMelodyPitch();

  // Every frame before the board's own update: opens, drives and confirms the rose, or sends a
  // quick ping on a short click.
  void UpdateInput(float dt, DskDungeon* board);
  // The battle's local hero, or null.
  static Vyr::Object* FindLocalHero(DskDungeon* board);
  // Places the ping marker at the point, lifted, with the emoticon (or none) and colour, and plays
  // the emote there ("emo_021" at its tune's next pitch).
  void PlaceMarker(DskDungeon* board, Vyr::Point2D<float> point, float lift, DskEmoticonClass* emoticon,
                   uint32_t color);
  // The last ping's place; kept after its marker is gone.
  const std::optional<Marker>& GetMarker() const { return marker_; }
  // A ping's marker is on the board now.
  bool IsMarkerShown() const { return shownMarker_.IsAlive(); }
  EmwDungObj* GetShownMarker() const { return shownMarker_.GetAs<EmwDungObj>(); }

  // Where the board hands requests: its battle controller.
  void SetController(Vyr::Object* controller) { controller_ = controller; }
  Vyr::Object* GetController() const { return controller_.GetAs<Vyr::Object>(); }
  Vyr::AppObject* GetRose() const { return rose_.Get(); }
  // Drawn by the board after everything else.
  void RenderRose(Vyr::VyrTime dt) {
    if (rose_) rose_->Render(dt);
  }
  float GetHoldTime() const { return holdTime_; }
  int32_t GetCharges() const { return charges_; }

  // The rose's fourth slot: the hero's other battle emotes at the rose's centre.
  void OpenEmoticonSelection(DskDungeon* board, float x, float y, Vyr::RefObj* figure);
  Vyr::GUIWidget* GetSelection() const { return selection_.Get(); }
  // Drawn by the board after everything else.
  void RenderSelection(Vyr::VyrTime dt) {
    if (selection_) selection_->RenderWidget(dt, {0, 0, 0}, 0);
  }

  // While set, the release of the rose's mouse button does not trigger its click action.
  bool suppressClick = false;

 private:
  float holdTime_ = 0;
  int32_t charges_ = kMaxCharges;
  float chargeTimer_ = 0;
  // A closing rose still counts as open.
  Vyr::StrongRef<Vyr::AppObject> rose_;
  Vyr::WeakRef controller_;
  std::optional<Marker> marker_;
  Vyr::WeakRef shownMarker_;
  Vyr::StrongRef<Vyr::GUIWidget> selection_;
  std::vector<Note> melody_;
  int32_t melodyLength_ = 0;
  int32_t notesPlayed_ = 0;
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
