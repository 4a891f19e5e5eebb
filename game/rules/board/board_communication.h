#pragma once
// Player communication in a battle: the request a ping or emote makes, the ping event the board
// shows, and the board's component that wants the rose of the screens on a held button and sends a
// quick ping on a short click. The battle's controller answers the requests.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/object.h"
#include "engine/gui/events.h"
#include "game/rules/edges/rules_notices.h"

namespace Vyr {
struct InputState;
}  // namespace Vyr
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

// ---- what the board's component tells the screens, and their answers

// The rose of the hero's battle emoticons wanted around the screen point; its aim comes back under
// the ticket.
struct DskCommunicationRoseNotice {
  DskNoticeTicket ticket = 0;
  DskDungeon* board = nullptr;
  Vyr::Object* hero = nullptr;
  float x = 0, y = 0;
};

// The rose's fourth slot: the hero's other battle emoticons wanted at the screen point, aimed at the
// figure (or none); its end comes back under the ticket.
struct DskCommunicationSelectionNotice {
  DskNoticeTicket ticket = 0;
  DskDungeon* board = nullptr;
  Vyr::Object* hero = nullptr;
  float x = 0, y = 0;
  Vyr::RefObj* figure = nullptr;
};

// A board frame, before the board's own update, for the open rose or selection of the ticket: the
// window takes its step in the board's time, and the rose reads its button then.
struct DskCommunicationStepNotice {
  DskNoticeTicket ticket = 0;
  float dt = 0;
};

// The board is drawn: the open rose or selection of the ticket goes over everything, in screen units.
struct DskCommunicationDrawNotice {
  DskNoticeTicket ticket = 0;
  float dt = 0;
};

// The board is gone with the rose or selection of the ticket still open: the window goes unanswered.
struct DskCommunicationWithdrawnNotice {
  DskNoticeTicket ticket = 0;
};

// A ping's marker wanted on the board at the point, lifted, with the emoticon (or none) and its light
// in the colour; the marker put there comes back under the ticket.
struct DskCommunicationMarkerNotice {
  DskNoticeTicket ticket = 0;
  DskDungeon* board = nullptr;
  Vyr::Point2D<float> point;
  float lift = 0;
  DskEmoticonClass* emoticon = nullptr;
  uint32_t colour = 0;
};

// Where the rose or the selection aimed, and its end.
struct DskCommunicationAim {
  static constexpr char kName[] = "communication aim";
  enum Kind : uint8_t {
    // The emoticon at the figure, else at the screen point.
    PING = 0,
    // The rose's fourth slot: the full selection at the screen point, aimed at the figure.
    FULL_SELECTION = 1,
    // The window closed and is gone, chosen or not: it no longer counts as open.
    ENDED = 2,
  };
  Kind kind = ENDED;
  DskEmoticonClass* emoticon = nullptr;
  Vyr::RefObj* figure = nullptr;
  float x = 0, y = 0;
};

// The ping's marker the screens put on the board.
struct DskCommunicationMarkerShown {
  static constexpr char kName[] = "communication marker shown";
  EmwDungObj* marker = nullptr;
};

// The board's communication component: the held button that wants the rose, the quick ping with its
// charges, and the marker of the last ping. The screens show the rose and the selection it asks for
// and answer where they aimed.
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
  // Withdraws the windows still open.
  ~DskDungeonCommunication();
  DskDungeonCommunication(const DskDungeonCommunication&) = delete;
  DskDungeonCommunication& operator=(const DskDungeonCommunication&) = delete;
  // December's tune, else one of four by the day of the month (month 1-12).
  static const std::vector<Note>& MelodyFor(int month, int day);
  void SetMelody(const std::vector<Note>& melody);
  const std::vector<Note>& GetMelody() const { return melody_; }
  // The pitch of the tune's next note, advancing it; 0 for an empty tune.
  float NextMelodyPitch();

  // The communication button's key state: the active pad's in pad mode, else the right mouse button's.
  static uint8_t ButtonState(const Vyr::InputState& input);

  // Every frame before the board's own update: wants the rose on a held button, steps the open
  // windows, or sends a quick ping on a short click.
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
  EmwDungObj* GetShownMarker() const;

  // Where the board hands requests: its battle controller.
  void SetController(Vyr::Object* controller) { controller_ = controller; }
  Vyr::Object* GetController() const { return controller_.GetAs<Vyr::Object>(); }
  // From its opening to its end; a closing rose still counts as open.
  bool IsRoseOpen() const { return rose_.IsOpen(); }
  DskNoticeTicket GetRoseTicket() const { return rose_.Ticket(); }
  // Drawn by the board after everything else.
  void RenderRose(Vyr::VyrTime dt);
  float GetHoldTime() const { return holdTime_; }
  int32_t GetCharges() const { return charges_; }

  // The rose's fourth slot: the hero's other battle emotes at the rose's centre.
  void OpenEmoticonSelection(DskDungeon* board, float x, float y, Vyr::RefObj* figure);
  bool IsSelectionOpen() const { return selection_.IsOpen(); }
  DskNoticeTicket GetSelectionTicket() const { return selection_.Ticket(); }
  // Drawn by the board after everything else.
  void RenderSelection(Vyr::VyrTime dt);

  // While set, the release of the rose's mouse button does not trigger its click action.
  bool suppressClick = false;

 private:
  void OpenRose(DskDungeon* board, Vyr::Object* hero, float x, float y);
  // A ping or the full selection where the window aimed; its end closes its question.
  static void Follow(DskDungeon* board, DskQuestion<DskCommunicationAim>& asked, const DskCommunicationAim& aim);

  float holdTime_ = 0;
  int32_t charges_ = kMaxCharges;
  float chargeTimer_ = 0;
  DskQuestion<DskCommunicationAim> rose_;
  Vyr::WeakRef controller_;
  std::optional<Marker> marker_;
  Vyr::WeakRef shownMarker_;
  DskQuestion<DskCommunicationAim> selection_;
  std::vector<Note> melody_;
  int32_t melodyLength_ = 0;
  int32_t notesPlayed_ = 0;
};
