/*
 * Presents the hero's battle emoticons as a four-slot rose or a longer selection and answers the
 * board with what the player aimed at. Each window is filed under the ticket of the board's
 * question; Step advances it, Draw paints it and Withdraw drops it. While the rose button is held,
 * Update tracks the slot under the cursor or stick; letting go makes Confirm send the aim and
 * start the closing animation. When a window has ended, Step removes it and gives a default aim as
 * the last answer. Rose and selection share one sorted emoticon list, the first three entries
 * going to the rose.
 */
#include "game/screens/coop_screens/communication_rose.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>

#include "dungeon/scene/light_params.h"
#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/class_registry.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/storage/input_state.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "game/rules/battle/battle_controller.h"
#include "game/rules/battle/communication_singleplayer_controller.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/emoticon_manager.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/coop_screens/communication_rose_marker.h"
#include "game/screens/coop_screens/emoticon_selection.h"

namespace {

constexpr const char* kTexture = "textures\\dsk_gui.tex";
constexpr const char* kOpenSound = "sound_emw\\card_flip1.ogg";
constexpr const char* kConfirmSound = "sound_emw\\card_flip2.ogg";
constexpr uint8_t kAlphaThreshold = 200;
// Per slot: left, up, right, down.
constexpr float kDirX[] = {-1, 0, 1, 0}, kDirY[] = {0, -1, 0, 1};
// Sprite indices by slot, in the order of the direction tables above. The Slot values index all of
// them, so a change of order has to be made in the enum and in every table together.
constexpr int kBackground[] = {660, 657, 658, 659};
constexpr int kHighlight[] = {664, 661, 662, 663};
constexpr int kFrame[] = {656, 652, 654, 655};
constexpr int kCentreDisc = 665, kCentreHighlight = 667, kSelectionIcon = 668;

void PlayAtHalfVolume(const char* name) {
  Vyr::SoundManager* sounds = Vyr::SoundManager::Instance();
  Vyr::Sound* sound = sounds ? sounds->GetSound(name, true) : nullptr;
  if (!sound) return;
  if (EmwSoundOutput* output = EmwSoundOutput::Get())
    output->Play(sound, 0.5f, 0.0f, false, 1.0f, 2, 0.0f, false, false, Vyr::SP_MEDIUM);
  // Gives a reference back only while another remains, so this call does not drop the last one.
  if (sound->GetRefCount() > 1) sound->Release();
}

uint32_t Alpha(uint32_t colour, float factor) {
  const auto a = static_cast<uint32_t>(std::clamp(factor, 0.0f, 1.0f) * 255.0f);
  return (a << 24) | (colour & 0xFFFFFFu);
}

// Tests the pad pointer as well as the mode, because ComputeSelection reads the stick through it
// right after.
bool PadMode(const Vyr::InputState& input) { return input.padMode && input.activePad; }

}  // namespace

// Compares squared distances to pure green, blue and red, with blue in the lowest byte and alpha
// ignored. For 0xFFFF8000 they are 81154, 146434 and 16384, so the result is 2, red. White is
// equally far from all three and gives 0.
int DskNearestPrimaryColorIndex(uint32_t colour) {
  const int64_t b0 = colour & 0xFF, b1 = (colour >> 8) & 0xFF, b2 = (colour >> 16) & 0xFF;
  const int64_t d[] = {b0 * b0 + (b1 - 255) * (b1 - 255) + b2 * b2, (b0 - 255) * (b0 - 255) + b1 * b1 + b2 * b2,
                       b0 * b0 + b1 * b1 + (b2 - 255) * (b2 - 255)};
  int best = 0;
  for (int i = 1; i < 3; ++i)
    if (d[i] < d[best]) best = i;
  return best;
}

std::vector<DskEmoticonClass*> DskGetBattleEmoticons(Vyr::Object* hero) {
  DskEmoticonManager* manager = DskEmoticonManager::Instance();
  if (!manager) return {};
  auto* instance = Vyr::Cast<DskCharacterInstanceBase>(hero);
  // A hero that is null or not a character instance leads to an empty class name in the query
  // below.
  DskCharacterClass* heroClass = instance ? instance->GetCharacterClass() : nullptr;
  std::vector<DskEmoticonClass*> battle;
  for (DskEmoticonClass* emoticon : manager->GetAvailableEmoticons(heroClass ? heroClass->GetName() : std::string(),
                                                                    DskUnlocks::GetUnlockedNamesOfKind(UNLOCK_EMOTE)))
    if (emoticon->isBattle) battle.push_back(emoticon);
  // The order decides which emoticons get a rose slot, since the first three go there and the rest
  // to the selection. The name settles equal rarities, so both windows split the list at the same
  // place.
  std::stable_sort(battle.begin(), battle.end(), [](const DskEmoticonClass* a, const DskEmoticonClass* b) {
    if (a->rarity != b->rarity) return a->rarity < b->rarity;
    return a->GetName() < b->GetName();
  });
  return battle;
}

// ---- the rose

VYR_CLASS(DskCommunicationRose, Vyr::AppObject)

DskCommunicationRose::DskCommunicationRose(std::string name) : Vyr::AppObject(std::move(name)) {
  texture_ = Vyr::TextureManager::FindTexture(kTexture);
}

DskCommunicationRose::~DskCommunicationRose() = default;

std::optional<int> DskCommunicationRose::ComputeSelection() {
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  if (PadMode(input)) {
    // The cursor is pinned to the rose's centre on each update in pad mode; the stick alone picks
    // the slot.
    input.cursorX = static_cast<int32_t>(centreX);
    input.cursorY = static_cast<int32_t>(centreY);
    const float sx = input.activePad->leftStickX, sy = input.activePad->leftStickY;
    // At least one axis must reach half deflection, or nothing is selected.
    if (std::fabs(sx) < 0.5f && std::fabs(sy) < 0.5f) return std::nullopt;
    // The stronger axis wins and a tie goes to the horizontal one; positive y is up. A stick at
    // 0.6, -0.7 selects DOWN.
    const int slot = std::fabs(sy) > std::fabs(sx) ? (sy > 0 ? UP : DOWN) : (sx < 0 ? LEFT : RIGHT);
    // DOWN stands for the full selection and not for one entry, so it is exempt from the check
    // that an emoticon fills the slot.
    if (slot != DOWN && static_cast<size_t>(slot) >= entries.size()) return std::nullopt;
    return slot;
  }
  const float dx = static_cast<float>(input.cursorX) - centreX, dy = static_cast<float>(input.cursorY) - centreY;
  // Squares are compared, which avoids a root. An offset of 24, 32 gives 1600 and is still inside
  // the dead zone of 40; 30, 30 gives 1800 and is outside.
  if (dx * dx + dy * dy <= kDeadZone * kDeadZone || !texture_) return std::nullopt;
  // The fourth slot can be hit only when a fourth entry exists, that is, when the full selection
  // has something to show.
  const size_t slots = std::min<size_t>(entries.size(), 4);
  for (size_t k = 0; k < slots; ++k) {
    const float x = centreX + kSlotOffset * kDirX[k], y = centreY + kSlotOffset * kDirY[k];
    // The test uses 1.1 where Render draws the frame at 1, so a slot reacts slightly beyond its
    // drawn edge. Where slots overlap, the lower index wins.
    if (texture_->HitTestSprite(static_cast<uint32_t>(kFrame[k]), static_cast<float>(input.cursorX),
                                static_cast<float>(input.cursorY), x, y, 0, 1.1f, 1.1f, true, kAlphaThreshold))
      return static_cast<int>(k);
  }
  return std::nullopt;
}

int DskCommunicationRose::Update(Vyr::VyrTime dt) {
  openTime_ += dt;
  // Once closing, the selection and the highlights stay frozen as they were at the confirmation.
  if (closing_) {
    closingTime_ += dt;
    // The screens let go of an ended rose.
    if (IsEnded()) DetachFromParents();
    return 1;
  }
  selection_ = ComputeSelection();
  // With no slot selected the centre lights up instead, so one of the five highlights is always
  // rising.
  const size_t lit = selection_ ? static_cast<size_t>(*selection_) : static_cast<size_t>(CENTRE);
  // Three units per second in either direction: a full fade takes a third of a second, and a step
  // of 0.1 moves a highlight by 0.3.
  for (size_t i = 0; i < highlight_.size(); ++i)
    highlight_[i] = std::clamp(highlight_[i] + (i == lit ? 3.0f : -3.0f) * dt, 0.0f, 1.0f);
  return 1;
}

void DskCommunicationRose::Confirm() {
  if (closing_) return;
  // Set before anything is sent, so a second call returns at once and the aim is given no more
  // than once.
  closing_ = true;
  PlayAtHalfVolume(kConfirmSound);
  // Letting go over nothing still closes the rose, but no aim is sent from here; the board hears
  // from Step when the animation is over.
  if (!selection_) return;
  DskCommunicationAim aim;
  aim.figure = target.Get();
  aim.x = centreX;
  aim.y = centreY;
  if (*selection_ == DOWN) {
    aim.kind = DskCommunicationAim::FULL_SELECTION;
  } else {
    const size_t slot = static_cast<size_t>(*selection_);
    if (slot >= entries.size()) return;
    aim.kind = DskCommunicationAim::PING;
    aim.emoticon = entries[slot];
  }
  DskAnswers::Give(ticket, aim);
}

int DskCommunicationRose::Render(Vyr::VyrTime) {
  Vyr::Texture* t = texture_.Get();
  if (!t) return 1;
  // The closing scale changes the shared transform, so the old one is kept and put back after the
  // last draw.
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  if (closing_) {
    const float u = closingTime_ / kCloseTime;
    // Swells before it collapses: the scale is 1 at u = 0, peaks near 1.1 around u = 0.42, is
    // about 1.09 at 0.5 and reaches 0 at u = 1.
    const float s = u * u * (1.70158f - 2.70158f * u) + 1;
    // The two translations around the scale keep the rose's centre fixed; scaling alone would pull
    // it towards the origin.
    DX8::Translate(centreX, centreY);
    DX8::Scale(s, s);
    DX8::Translate(-centreX, -centreY);
  }
  DX8::SetBlendMode(1);
  // Fades the whole rose in over the first quarter of a second.
  const float a = std::clamp(openTime_ * 4, 0.0f, 1.0f);
  const uint32_t base = Alpha(0xFFFFFFFFu, a);
  auto at = [this](size_t k, float offset) {
    return std::pair<float, float>{centreX + offset * kDirX[k], centreY + offset * kDirY[k]};
  };
  // Painted back to front: backgrounds, highlights, the disc, frames and then icons, so later
  // layers cover earlier ones.
  for (size_t k = 0; k < 4; ++k) {
    const auto [x, y] = at(k, kSlotOffset);
    t->DrawEx(static_cast<uint32_t>(kBackground[k]), x, y, 0, 1, 1, 0, base);
  }
  t->DrawEx(kCentreHighlight, centreX, centreY, 0, 1, 1, 0, Alpha(0xFFFFFFFFu, a * highlight_[CENTRE]));
  for (size_t k = 0; k < 4; ++k) {
    const auto [x, y] = at(k, kSlotOffset);
    t->DrawEx(static_cast<uint32_t>(kHighlight[k]), x, y, 0, 1, 1, 0, Alpha(0xFFFFFFFFu, a * highlight_[k]));
  }
  t->DrawEx(kCentreDisc, centreX, centreY, 0, 1, 1, 0, base);
  for (size_t k = 0; k < 4; ++k) {
    const auto [x, y] = at(k, kSlotOffset);
    t->DrawEx(static_cast<uint32_t>(kFrame[k]), x, y, 0, 1, 1, 0, base);
  }
  const int tint = DskNearestPrimaryColorIndex(colour);
  // Only three entries get an icon of their own, because the fourth slot belongs to the full
  // selection.
  for (size_t k = 0; k < std::min<size_t>(entries.size(), 3); ++k) {
    DskEmoticonClass* emoticon = entries[k];
    Vyr::Texture* icons =
        emoticon->textureOverride.empty() ? t : Vyr::TextureManager::FindTexture(emoticon->textureOverride);
    if (!icons) continue;
    const auto [x, y] = at(k, kIconOffset);
    // The three colour variants of an emoticon lie side by side in green, blue, red order: a
    // spriteId of 40 and a red hero draw sprite 42.
    const auto sprite = static_cast<uint32_t>(emoticon->spriteId + tint);
    icons->DrawEx(sprite, x, y, 0, 0.75f, 0.75f, 0, base);
    if (highlight_[k] > 0) {
      // The lit icon is drawn a second time over itself in blend mode 2, at up to three quarters
      // alpha; the mode then goes back to 1 for the next icon.
      DX8::SetBlendMode(2);
      icons->DrawEx(sprite, x, y, 0, 0.75f, 0.75f, 0, Alpha(0xFFFFFFFFu, highlight_[k] * 0.75f * a));
      DX8::SetBlendMode(1);
    }
  }
  // The full selection's icon appears only if emoticons are left over after the first three.
  if (entries.size() > 3) {
    const float alpha = static_cast<float>(colour >> 24) / 255.0f * a;
    t->DrawEx(kSelectionIcon, centreX, centreY + kIconOffset, 0, 0.75f, 0.75f, 0, Alpha(colour, alpha));
    if (highlight_[DOWN] > 0) {
      DX8::SetBlendMode(2);
      t->DrawEx(kSelectionIcon, centreX, centreY + kIconOffset, 0, 0.75f, 0.75f, 0,
                Alpha(colour, highlight_[DOWN] * 0.75f * a));
      DX8::SetBlendMode(1);
    }
  }
  DX8::SetTransform(saved);
  return 1;
}

// ---- what the board's component asks for

namespace DskCommunicationWindows {
namespace {

// The open windows by their question's ticket. Kept to process end: a board destroyed at exit still
// withdraws its windows.
struct Shown {
  std::map<DskNoticeTicket, Vyr::StrongRef<DskCommunicationRose>> roses;
  std::map<DskNoticeTicket, Vyr::StrongRef<DskEmoticonSelection>> selections;
};

Shown& Windows() {
  static auto* shown = new Shown;
  return *shown;
}

// The pointer is borrowed from the map and lasts only as long as the entry, which is why Step
// takes its own reference before running a window.
template <class Window>
Window* Find(const std::map<DskNoticeTicket, Vyr::StrongRef<Window>>& open, DskNoticeTicket ticket) {
  auto found = open.find(ticket);
  return found == open.end() ? nullptr : found->second.Get();
}

// Blocked input counts as letting go, so an open rose confirms when input becomes blocked.
bool RoseHeld() {
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  return (DskDungeonCommunication::ButtonState(input) & Vyr::KEY_HELD) && !input.blocked;
}

}  // namespace

void OpenRose(const DskCommunicationRoseNotice& notice) {
  Vyr::StrongRef<DskCommunicationRose> rose(new DskCommunicationRose("Communication Rose"));
  rose->entries = DskGetBattleEmoticons(notice.hero);
  rose->centreX = notice.x;
  rose->centreY = notice.y;
  // A hero that is not a battle character leaves the rose white, which draws its icons in the
  // index 0 variant.
  if (auto* character = Vyr::Cast<IDskBattleCharacter>(notice.hero)) rose->colour = character->GetSectorColor();
  // The figure is taken once, as the rose opens; moving the cursor to a slot afterwards does not
  // change the target.
  rose->target = notice.board->GetObjectUnderCursor();
  rose->ticket = notice.ticket;
  PlayAtHalfVolume(kOpenSound);
  Windows().roses[notice.ticket] = rose;
}

void OpenSelection(const DskCommunicationSelectionNotice& notice) {
  Vyr::StrongRef<DskEmoticonSelection> open(new DskEmoticonSelection("Emoticons"));
  open->placeX = notice.x;
  open->placeY = notice.y;
  open->target = notice.figure;
  open->board = notice.board;
  if (auto* character = Vyr::Cast<IDskBattleCharacter>(notice.hero))
    open->colourIndex = DskNearestPrimaryColorIndex(character->GetSectorColor());
  std::vector<DskEmoticonClass*> emoticons = DskGetBattleEmoticons(notice.hero);
  // Drops the three emoticons the rose already offers. The minimum keeps the range inside a
  // shorter list: with two emoticons both go and the selection is empty.
  emoticons.erase(emoticons.begin(), emoticons.begin() + std::min<size_t>(3, emoticons.size()));
  open->Load(emoticons);
  open->PlaceAtCursor();
  Windows().selections[notice.ticket] = open;
}

void Step(const DskCommunicationStepNotice& notice) {
  const DskCommunicationAim ended;
  // Held while it steps: its answers may open or end windows.
  if (Vyr::StrongRef<DskEmoticonSelection> open(Find(Windows().selections, notice.ticket)); open) {
    open->UpdateWidget(notice.dt, {0, 0, 0});
    if (!open->IsEnded()) return;
    // Removed before the answer is given, so a window that the answer opens under the same ticket
    // is not erased with the old one.
    Windows().selections.erase(notice.ticket);
    DskAnswers::Give(notice.ticket, ended);
    return;
  }
  if (Vyr::StrongRef<DskCommunicationRose> rose(Find(Windows().roses, notice.ticket)); rose) {
    rose->Update(notice.dt);
    if (rose->IsEnded()) {
      Windows().roses.erase(notice.ticket);
      DskAnswers::Give(notice.ticket, ended);
      return;
    }
    // Runs after Update, so the aim comes from the selection computed in this very step. The ended
    // check above is not met until a later step, once the closing time has passed.
    if (!RoseHeld() && !rose->IsClosing()) rose->Confirm();
  }
}

void Draw(const DskCommunicationDrawNotice& notice) {
  if (DskEmoticonSelection* open = Find(Windows().selections, notice.ticket))
    open->RenderWidget(notice.dt, {0, 0, 0}, 0);
  if (DskCommunicationRose* rose = Find(Windows().roses, notice.ticket)) rose->Render(notice.dt);
}

// Gives no answer, unlike a window that ends in Step. Erasing a ticket with no window does
// nothing, so both maps can be cleared blindly.
void Withdraw(const DskCommunicationWithdrawnNotice& notice) {
  Windows().selections.erase(notice.ticket);
  Windows().roses.erase(notice.ticket);
}

void ShowMarker(const DskCommunicationMarkerNotice& notice) {
  Vyr::StrongRef<DskCommunicationRoseMarker> shown(new DskCommunicationRoseMarker());
  shown->SetEmoticon(notice.emoticon);
  shown->colour = notice.colour;
  shown->height = notice.lift - 70;
  shown->colourIndex = DskNearestPrimaryColorIndex(notice.colour);
  shown->SetPos(notice.point.x, notice.point.y);
  // Scales a 32-bit random number into the range from 0 up to but not including 1, so 2147483648
  // becomes 0.5.
  const double phase = static_cast<double>(Vyr::SharedRandomEngine().Next()) * (1.0 / 4294967296.0);
  shown->SetLight(
      EmwLightParams::Init(EmwLightParams::Allocate(), 0, Vyr::Color(notice.colour), 0, false, false, 0, phase));
  // The marker is fully set up and on the board before the answer names it; the local reference
  // keeps it alive through both calls.
  notice.board->InsertDungObj(shown.Get(), false);
  DskAnswers::Give(notice.ticket, DskCommunicationMarkerShown{shown.Get()});
}

// The component is asked first, because its ticket is looked up only while it reports an open
// rose. The result is still null if the window has already been removed from the map.
DskCommunicationRose* RoseOf(const DskDungeonCommunication& communication) {
  return communication.IsRoseOpen() ? Find(Windows().roses, communication.GetRoseTicket()) : nullptr;
}

DskEmoticonSelection* SelectionOf(const DskDungeonCommunication& communication) {
  return communication.IsSelectionOpen() ? Find(Windows().selections, communication.GetSelectionTicket()) : nullptr;
}

}  // namespace DskCommunicationWindows
