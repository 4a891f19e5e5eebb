/*
 * Turns the communication button into notices for the screens and requests to the board, and
 * places ping markers with their sound. UpdateInput times the hold: a long one opens the rose, a
 * short click sends a request at once and spends a charge. Rose and selection are each a question
 * whose ticket goes out in a notice; the answers come back through Follow, which sends a request,
 * asks the board for the full selection or closes the question. PlaceMarker records the ping, and
 * each "emo_021" ping moves the tune on by one send.
 */
#include "game/rules/board/board_communication.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>

#include "dungeon/scene/dung_obj.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/rules/board/board_edges.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/emoticon_manager.h"

// Events carry the address of their kKind, not its value, so three separate zeros still tell the
// kinds apart.
const char DskEventCommunicationRequest::kKind = 0;
const char DskEventCommunicationPing::kKind = 0;
const char DskEventOpenEmoticonSelection::kKind = 0;

// ---- the quick ping

namespace {

constexpr const char* kDefaultEmoticon = "emo_021";
constexpr int kRightButton = 2;

}  // namespace

void DskSendCommunicationRequest(DskDungeon* board, Vyr::RefObj* figure, DskEmoticonClass* emoticon, float x,
                                 float y) {
  if (!board) return;
  if (!emoticon)
    if (DskEmoticonManager* manager = DskEmoticonManager::Instance()) emoticon = manager->FindByName(kDefaultEmoticon);
  DskCommunicationPlace place;
  // Anything that does not cast to DskMultiplayerObj is aimed by the screen point instead, and a
  // point off the floor sends nothing.
  if (auto* multiplayer = Vyr::Cast<DskMultiplayerObj>(figure)) {
    place.kind = DskCommunicationPlace::OBJECT;
    place.objectId = multiplayer->id;
  } else {
    const Vyr::Point2D<float> world = board->ScreenToWorld(x, y);
    if (!board->IsPointOnFloor(world.x, world.y)) return;
    place.position = world;
  }
  DskEventCommunicationRequest request(nullptr, emoticon, place);
  board->ProcessEvent(&request);
}

// ---- the board's component

Vyr::Object* DskDungeonCommunication::FindLocalHero(DskDungeon* board) {
  if (!board) return nullptr;
  return GetDskBoardEdges().LocalHero(board->GetCommunication().GetController());
}

// Pad mode without an active pad still reads the mouse button.
uint8_t DskDungeonCommunication::ButtonState(const Vyr::InputState& input) {
  if (input.padMode && input.activePad) return input.activePad->buttons[kPadButton];
  return input.keys[kRightButton];
}

void DskDungeonCommunication::UpdateInput(float dt, DskDungeon* board) {
  if (!board) return;
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  const auto cx = static_cast<float>(input.cursorX), cy = static_cast<float>(input.cursorY);
  const Vyr::Point2D<float> world = board->ScreenToWorld(cx, cy);
  // Read before dt is added, so the rose opens on the frame after the threshold is passed. With dt
  // 0.125 the third held frame reaches 0.375 and the fourth opens it.
  const bool mayOpen = holdTime_ > kHoldToOpen && !rose_.IsOpen();
  const uint8_t state = ButtonState(input);
  const bool held = (state & Vyr::KEY_HELD) && !input.blocked;
  if (held) {
    // Leaving the floor or having the selection open restarts the hold from zero.
    if (!board->IsPointOnFloor(world.x, world.y) || selection_.IsOpen()) {
      holdTime_ = 0;
    } else {
      holdTime_ += dt;
      Vyr::Object* hero = mayOpen ? FindLocalHero(board) : nullptr;
      if (hero) OpenRose(board, hero, cx, cy);
    }
  } else {
    holdTime_ = 0;
  }
  // The selection first: a rose confirmed in its step may open one, which waits for the next frame.
  if (selection_.IsOpen()) GetDskRulesNotices().CommunicationStep(DskCommunicationStepNotice{selection_.Ticket(), dt});
  if (rose_.IsOpen()) GetDskRulesNotices().CommunicationStep(DskCommunicationStepNotice{rose_.Ticket(), dt});
  chargeTimer_ += dt;
  // The timer restarts at zero and drops the excess, so a frame adds at most one charge. With dt
  // 0.1 the third frame reaches about 0.3 and gives one.
  if (chargeTimer_ > kChargeStep) {
    chargeTimer_ = 0;
    charges_ = std::min(charges_ + 1, kMaxCharges);
  }
  // Tested after the refill, so a charge gained in this frame can pay for its click.
  if (charges_ <= 0) return;
  const bool released = (state & Vyr::KEY_RELEASED) && !input.blocked;
  if (released && holdTime_ <= kHoldToOpen && !rose_.IsOpen() && !selection_.IsOpen()) {
    // A suppressed release costs no charge and uses up the flag, so the next click counts again.
    if (!suppressClick) {
      DskSendCommunicationRequest(board, board->GetObjectUnderCursor(), nullptr, cx, cy);
      --charges_;
    }
    suppressClick = false;
  }
}

void DskDungeonCommunication::OpenRose(DskDungeon* board, Vyr::Object* hero, float x, float y) {
  // The question closes with the component, which its board holds: the board outlives every answer.
  const DskNoticeTicket ticket =
      rose_.Open([this, board](const DskCommunicationAim& aim) { Follow(board, rose_, aim); });
  GetDskRulesNotices().CommunicationRose(DskCommunicationRoseNotice{ticket, board, hero, x, y});
}

// Only ENDED closes the question. A ping or full selection leaves it open, so the rose can still
// be open while the selection it asked for opens.
void DskDungeonCommunication::Follow(DskDungeon* board, DskQuestion<DskCommunicationAim>& asked,
                                     const DskCommunicationAim& aim) {
  switch (aim.kind) {
    case DskCommunicationAim::PING:
      DskSendCommunicationRequest(board, aim.figure, aim.emoticon, aim.x, aim.y);
      break;
    case DskCommunicationAim::FULL_SELECTION: {
      DskEventOpenEmoticonSelection open(aim.x, aim.y, aim.figure);
      board->ProcessEvent(&open);
      break;
    }
    case DskCommunicationAim::ENDED:
      asked.Close();
      break;
  }
}

void DskDungeonCommunication::RenderRose(Vyr::VyrTime dt) {
  if (rose_.IsOpen()) GetDskRulesNotices().CommunicationDraw(DskCommunicationDrawNotice{rose_.Ticket(), dt});
}

void DskDungeonCommunication::RenderSelection(Vyr::VyrTime dt) {
  if (selection_.IsOpen())
    GetDskRulesNotices().CommunicationDraw(DskCommunicationDrawNotice{selection_.Ticket(), dt});
}

void DskDungeonCommunication::PlaceMarker(DskDungeon* board, Vyr::Point2D<float> point, float lift,
                                          DskEmoticonClass* emoticon, uint32_t color) {
  Marker marker;
  marker.position = point;
  marker.lift = lift;
  marker.emoticon = emoticon;
  marker.color = color;
  // Stored before the board check, so the last ping's place is kept even without a board.
  marker_ = std::move(marker);
  if (!board) return;
  {
    // Answered as it is posted, or never.
    DskQuestion<DskCommunicationMarkerShown> shown;
    // If no answer comes, shownMarker_ goes on referring to the previous marker.
    const DskNoticeTicket ticket =
        shown.Open([this](const DskCommunicationMarkerShown& answer) { shownMarker_ = answer.marker; });
    GetDskRulesNotices().CommunicationMarker(DskCommunicationMarkerNotice{ticket, board, point, lift, emoticon, color});
  }
  if (!emoticon) return;
  if (emoticon->GetName() != kMelodyEmoticon) {
    emoticon->PlaySoundInDungeon(*board, point.x, point.y, 1.0f);
    return;
  }
  const float pitch = NextMelodyPitch();
  // An empty tune gives pitch 0, which leaves the marker silent.
  if (pitch > 0) emoticon->PlaySoundInDungeon(*board, point.x, point.y, pitch);
}

EmwDungObj* DskDungeonCommunication::GetShownMarker() const { return shownMarker_.GetAs<EmwDungObj>(); }

void DskDungeonCommunication::OpenEmoticonSelection(DskDungeon* board, float x, float y, Vyr::RefObj* figure) {
  Vyr::Object* hero = FindLocalHero(board);
  if (!hero) return;
  const DskNoticeTicket ticket =
      selection_.Open([this, board](const DskCommunicationAim& aim) { Follow(board, selection_, aim); });
  GetDskRulesNotices().CommunicationSelection(DskCommunicationSelectionNotice{ticket, board, hero, x, y, figure});
}

// ---- the tune of "emo_021"

namespace {

// MelodyFor takes entry 0 for December and reaches the other four by a modulus of 4, which must
// change with the number of tunes.
const std::vector<DskDungeonCommunication::Note> kMelodies[] = {
    {{0, 7}, {3, 1}, {-4, 1}, {-2, 1}, {0, 1}, {1, 5}, {0, 1}, {-2, 1}, {-4, 3}, {-2, 1}, {0, 1}, {3, 2}, {1, 2},
      {0, 4}, {-2, 1}, {-4, 1}, {-2, 1}, {0, 3}, {1, 1}, {3, 3}, {0, 2}, {-4, 6}},
    {{0, 1}, {2, 1}, {4, 1}, {5, 1}, {7, 1}, {5, 1}, {4, 1}, {2, 1}, {0, 1}, {4, 1}, {7, 1}, {4, 1}, {2, 1}, {5, 1},
      {4, 1}, {0, 1}},
    {{0, 1}, {2, 1}, {4, 1}, {0, 1}, {0, 1}, {2, 1}, {4, 1}, {0, 1}, {4, 1}, {3, 1}, {1, 1}, {4, 1}, {3, 1}, {1, 1},
      {1, 1}, {-1, 1}, {1, 1}, {-3, 1}, {1, 1}, {-1, 1}, {1, 1}, {-3, 1}, {0, 1}, {-3, 1}, {0, 1}, {2, 1}, {4, 1},
      {2, 1}, {0, 1}, {-3, 1}, {0, 1}},
    {{2, 7}, {-5, 1}, {-2, 1}, {2, 1}, {0, 7}, {-2, 1}, {-5, 1}, {-7, 1}, {-5, 1}, {-2, 1}, {0, 1}, {2, 1}, {5, 1},
      {7, 1}, {5, 1}, {2, 1}, {0, 1}, {2, 7}},
    {{0, 1}, {0, 1}, {5, 1}, {5, 1}, {3, 1}, {3, 1}, {0, 1}, {-1, 1}, {-3, 1}, {-3, 1}, {-1, 1}, {0, 1}, {-5, 1},
      {-5, 1}, {-8, 1}, {-5, 1}, {0, 1}, {0, 1}, {5, 1}, {5, 1}, {3, 1}, {3, 1}, {0, 1}, {-1, 1}, {-3, 1}, {-1, 1},
      {0, 1}, {2, 1}, {3, 1}, {5, 1}, {3, 1}, {2, 1}, {0, 1}, {-1, 1}, {-3, 1}, {-5, 1}, {-3, 1}, {-1, 1}, {0, 1},
      {-5, 1}, {-8, 1}, {-5, 1}, {-3, 1}, {0, 1}},
};

}  // namespace

DskDungeonCommunication::DskDungeonCommunication() {
  const std::time_t now = std::time(nullptr);
  // tm_mon counts from 0, hence the added 1 below.
  std::tm utc{};
  gmtime_r(&now, &utc);
  SetMelody(MelodyFor(utc.tm_mon + 1, utc.tm_mday));
}

// The notices go out in the body because the questions are members, still open with valid tickets
// until it ends.
DskDungeonCommunication::~DskDungeonCommunication() {
  for (const DskQuestion<DskCommunicationAim>* open : {&selection_, &rose_})
    if (open->IsOpen()) GetDskRulesNotices().CommunicationWithdrawn(DskCommunicationWithdrawnNotice{open->Ticket()});
}

const std::vector<DskDungeonCommunication::Note>& DskDungeonCommunication::MelodyFor(int month, int day) {
  if (month == 12) return kMelodies[0];
  // The second modulus keeps the index within 1 to 4 even for a negative day: 31 gives entry 4, 4
  // gives entry 1, -1 gives entry 4.
  return kMelodies[1 + ((day % 4) + 4) % 4];
}

// Copies the tune, sums its durations into the length of one round and rewinds to the first note.
void DskDungeonCommunication::SetMelody(const std::vector<Note>& melody) {
  melody_ = melody;
  melodyLength_ = 0;
  for (const Note& note : melody_) melodyLength_ += note.duration;
  notesPlayed_ = 0;
}

// Finds the note covering the current send by subtracting durations until none of the step is
// left, and wraps round at the tune's end. In December's tune the eighth send has step 8: the
// first note takes 7, the second takes the last 1, so it plays 3 semitones up, at a pitch of about
// 1.19.
float DskDungeonCommunication::NextMelodyPitch() {
  if (melodyLength_ < 1) return 0;
  int32_t step = notesPlayed_ % melodyLength_ + 1;
  size_t chosen = 0;
  for (size_t i = 0; i < melody_.size(); ++i) {
    step -= melody_[i].duration;
    if (step <= 0) {
      chosen = i;
      break;
    }
  }
  // Holds the pitch within an octave either way, from about 0.5 to about 2.
  const int32_t semitones = std::clamp(melody_[chosen].semitones, -12, 12);
  ++notesPlayed_;
  return static_cast<float>(std::pow(1.0594631433486938, semitones));
}
