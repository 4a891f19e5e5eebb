/*
 * Mirrors the game on lit keyboards, mice and similar devices. ProcessEvent takes screen changes
 * and forwarded game events, which set the shown health and mana or append an effect object.
 * Update then runs once per frame in a fixed order: ambient background, mana display, effects,
 * removal of finished effects. Effects advance their own clocks and paint straight into the grid
 * of each device, over what is already there, so the background has to come first. A mana value of
 * -1 means that no mana is displayed. Effects point back to the hub and must not outlive it.
 */
#include "game/screens/lighting/peripheral_hub.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>

#include "engine/audio/peripheral_fx.h"
#include "engine/audio/peripheral_steelseries.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "game/rules/board/battle_events.h"
#include "game/screens/common/navigator.h"
#include "game/screens/run_screens/reward_layout.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/content/card_class.h"
#include "game/rules/coop_net/lobby_controller.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/run_events.h"
#include "game/rules/run/char_param_event.h"
#include "game/screens/common/navigator.h"
#include "game/screens/run_screens/reward_layout.h"
#include "launcher/core/mod_config.h"
#include "platform/lighting/logitech_led.h"
#include "platform/lighting/razer_chroma.h"

VYR_CLASS(DskPeripheralHub, Vyr::Object)

namespace {

using Impls = std::vector<std::shared_ptr<Vyr::PeripheralImplInterface>>;

const Impls& Devices() { return Vyr::VyrPeripheralFx::Instance()->GetImpls(); }
bool HasDevices() { return Vyr::VyrPeripheralFx::Instance()->HasImpls(); }

// Colours are 0xAARRGGBB, and the cast keeps the low byte after the shift: red of 0xFFEBA832 is
// 0xEB. The alpha byte is ignored.
uint8_t Red(uint32_t colour) { return static_cast<uint8_t>(colour >> 16); }
uint8_t Green(uint32_t colour) { return static_cast<uint8_t>(colour >> 8); }
uint8_t Blue(uint32_t colour) { return static_cast<uint8_t>(colour); }

// The grid setter takes unsigned cells: a negative row or column lands outside and is ignored.
void SetCell(Vyr::PeripheralImplInterface& device, int32_t row, int32_t column, uint8_t r, uint8_t g, uint8_t b) {
  device.SetGridCell(static_cast<uint32_t>(row), static_cast<uint32_t>(column), r, g, b);
}

// The weight must stay within 0 to 1, as a larger one could push a channel past what a byte holds.
// A channel of 200 at weight 0.6 becomes 120.
void SetScaled(Vyr::PeripheralImplInterface& device, int32_t row, int32_t column, uint32_t colour, float weight) {
  SetCell(device, row, column, static_cast<uint8_t>(Red(colour) * weight), static_cast<uint8_t>(Green(colour) * weight),
          static_cast<uint8_t>(Blue(colour) * weight));
}

void FillGrid(Vyr::PeripheralImplInterface& device, uint32_t colour) {
  for (uint32_t row = 0; row < device.GetRows(); ++row)
    for (uint32_t column = 0; column < device.GetColumns(); ++column)
      device.SetGridCell(row, column, Red(colour), Green(colour), Blue(colour));
}

// Chroma colours are 0x00BBGGRR.
uint32_t ToChroma(uint32_t colour) {
  // Red and blue trade places: 0xFFEBA832 becomes 0x0032A8EB.
  return static_cast<uint32_t>(Blue(colour)) << 16 | static_cast<uint32_t>(Green(colour)) << 8 | Red(colour);
}

// Keeps the lights to the local player's own character; a sender of another type or without a
// figure counts as not local.
bool IsLocalComponent(Vyr::Object* sender) {
  auto* component = Vyr::Cast<DskCharacterDungeonComponent>(sender);
  if (!component) return false;
  DskCharacterObj* figure = component->GetCharacterObj();
  return figure && figure->IsLocalCharacter();
}

}  // namespace

DskPeripheralHub::DskPeripheralHub(std::string name) : Vyr::Object(std::move(name)) { Init(); }

DskPeripheralHub::~DskPeripheralHub() {
  // Effects hold a pointer to the hub, so they go first, while its members still exist.
  effects_.clear();
  // The configured level is copied into all three channels, so 128 gives 0xFF808080. Without the
  // clamp, a value above 255 would spill into the neighbouring channel when shifted.
  const int level = std::clamp(DuskvaneConfig::Instance()->keyboardBacklight, 0, 255);
  const uint32_t v = static_cast<uint32_t>(level);
  const uint32_t grey = 0xFF000000u | v << 16 | v << 8 | v;
  if (auto* steelseries = dynamic_cast<Vyr::PeripheralImplSteelseries*>(steelseries_.get())) {
    steelseries->SetAll(grey);
    steelseries->FillGrid(grey);
  }
  if (razer_) razer_->SetAll(grey);
  Vyr::Log(Vyr::LOG_INFO, "DskPeripheralHub::~DskPeripheralHub -> Reset");
}

void DskPeripheralHub::Init() {
  Vyr::VyrPeripheralFx* fx = Vyr::VyrPeripheralFx::Instance();
  razer_ = fx->FindImpl(Vyr::PeripheralImplInterface::KIND_RAZER);
  logitech_ = fx->FindImpl(Vyr::PeripheralImplInterface::KIND_LOGITECH);
  if (logitech_) {
    // Offers the player an ambient-intensity option in the vendor's software.
    double intensity = 99;
    // The variable carries the default in and the player's chosen value out. The value is not kept
    // here, as PaintLogitechZones asks for it again on each frame.
    LogiGetConfigOptionRange("ambient", &intensity, 0, 100);
    LogiSetConfigOptionLabel("ambient", "Ambient light intensity %");
  }
  steelseries_ = fx->FindImpl(Vyr::PeripheralImplInterface::KIND_STEELSERIES);
  // A dynamic_cast of a null pointer gives null, so a missing device and one of another type are
  // both covered by this one test.
  if (auto* steelseries = dynamic_cast<Vyr::PeripheralImplSteelseries*>(steelseries_.get())) {
    // The mana bar reaches F1 to F12 as key events, not through the bitmap.
    std::vector<uint16_t> keys;
    for (uint16_t key = 0x70; key <= 0x7B; ++key) keys.push_back(key);
    steelseries->SetExcludedKeys(std::move(keys));
  }
  Vyr::Log(Vyr::LOG_INFO, "DskPeripheralHub::Init -> Initialized");
}

void DskPeripheralHub::SetHP(int32_t value) {
  hp_ = value;
  Vyr::Log(Vyr::LOG_TRACE, "DskPeripheralHub -> HP set: %d", value);
}

void DskPeripheralHub::SetMana(int32_t value) {
  mana_ = value;
  Vyr::Log(Vyr::LOG_TRACE, "DskPeripheralHub -> Mana set: %d", value);
}

void DskPeripheralHub::AddShockwave(uint32_t colour) {
  // Without a device nothing would show the effect, so none is created.
  if (HasDevices()) Append(new ShockwaveEffect(this, colour));
}

void DskPeripheralHub::AddHeal() {
  if (HasDevices()) Append(new HealEffect(this));
}

void DskPeripheralHub::AddSwipe(uint32_t colour, bool left, float delay) {
  if (!HasDevices()) return;
  // The flag names the edge where the swipe enters: the left variant runs from column 0 towards
  // the right, the other one back from the right edge.
  if (left) {
    Append(new SwipeEffectLeft(this, colour, delay));
  } else {
    Append(new SwipeEffectRight(this, colour, delay));
  }
}

int DskPeripheralHub::Update(Vyr::VyrTime elapsed) {
  const float dt = static_cast<float>(elapsed);
  // The Razer grid is left black behind the effects.
  if (steelseries_) FillGrid(*steelseries_, kAmbient);
  if (logitech_) {
    FillGrid(*logitech_, kAmbient);
    PaintLogitechZones();
  }
  ManaStep(dt);
  // The oldest effect paints last and wins the cells it shares.
  // Plain iterators: an effect that adds one (a countdown's swipe) must not shift the walk, and
  // what it adds starts on the next frame.
  if (!effects_.empty())
    for (auto it = std::prev(effects_.end());; --it) {
      (*it)->Update(dt);
      if (it == effects_.begin()) break;
    }
  bool removed = false;
  for (auto it = effects_.end(); it != effects_.begin();) {
    // Walking backwards fits erase, which returns the element after the removed one. With A, B, C
    // and B finished, erase returns C and the next decrement reaches A, so none is skipped.
    --it;
    if ((*it)->finished) {
      it = effects_.erase(it);
      removed = true;
    }
  }
  if (removed) {
    if (auto* steelseries = dynamic_cast<Vyr::PeripheralImplSteelseries*>(steelseries_.get())) {
      steelseries->SetAll(kAmbient);
      steelseries->FillGrid(kAmbient);
    }
  }
  return 1;
}

void DskPeripheralHub::PaintLogitechZones() {
  // The target device is a global setting of the SDK, so it is widened for the zones and must be
  // put back below, or later calls would go to the wrong devices.
  LogiLedSetTargetDevice(LogiLed::LOGI_DEVICETYPE_ALL);
  double percent = 100;
  LogiGetConfigOptionRange("ambient", &percent, 0, 100);
  // The SDK takes channels as percentages, not bytes. A channel of 51 with the player's intensity
  // at 50 gives 51 / 255 * 50 = 10.
  const int r = static_cast<int>(Red(kAmbient) / 255.0 * percent);
  const int g = static_cast<int>(Green(kAmbient) / 255.0 * percent);
  const int b = static_cast<int>(Blue(kAmbient) / 255.0 * percent);
  // Headset, mouse, mousemat and speaker zones in the SDK's numbering.
  static constexpr std::array<std::pair<int, int>, 9> kZones = {
      {{8, 0}, {8, 1}, {3, 0}, {3, 1}, {4, 0}, {14, 0}, {14, 1}, {14, 2}, {14, 3}}};
  for (const auto& [type, zone] : kZones) LogiLedSetLightingForTargetZone(type, zone, r, g, b);
  LogiLedSetTargetDevice(LogiLed::LOGI_DEVICETYPE_PERKEY_RGB);
}

void DskPeripheralHub::ManaStep(float dt) {
  // Outside battle the mana is -1, and the function keys, the Razer mouse and the mousepad are
  // left as they are.
  if (mana_ < 0) return;
  // A gain is played out one point at a time, while a loss is taken over at once in the else
  // branch. Going from 1 to 3 starts a flash on the second function key and, kCastInterval later,
  // one on the third.
  if (manaShown_ < mana_ && mana_ > 0) {
    castTimer_ -= dt;
    if (castTimer_ <= 0.0f) {
      // The timer runs down only while points are waiting, so after the last flash it stands at
      // the full interval and the next gain waits that long before its first one.
      castTimer_ = kCastInterval;
      if (HasDevices() && razer_) {
        const Vyr::PeripheralKey key = Vyr::LookupPeripheralKey(kFirstFunctionKey + manaShown_);
        Append(new CastEffect(this, key.razerColumn, key.razerRow));
      }
      // The count moves on even without a Razer device, otherwise the shown value would never
      // catch up.
      ++manaShown_;
    }
  } else {
    manaShown_ = mana_;
  }
  for (int k = 0; k < kManaKeys; ++k) {
    // The keys follow the real mana, not the counted-up value, so they light at once and the
    // flashes come after. With 3 mana the keys 0, 1 and 2 are lit and the rest turn black.
    const uint32_t colour = k < mana_ ? kManaColour : 0xFF000000u;
    for (const auto& device : Devices()) device->SetKey(kFirstFunctionKey + k, colour);
  }
  if (auto* razer = dynamic_cast<Vyr::PeripheralImplRazer*>(razer_.get())) {
    uint32_t mouse[9][7] = {};
    for (int row = 0; row < 9; ++row) {
      for (int column = 3; column <= 5; ++column) mouse[row][column] = ToChroma(kAmbient);
      // The outer column is a mana bar in Chroma byte order, where 0xFF0000 is blue. A mana of 3
      // lights rows 0 to 3.
      if (mana_ >= row) mouse[row][6] = 0xFF0000;
    }
    razer->CreateMouseEffect(8, mouse);
    uint32_t pad[15] = {};
    for (int led = 5; led <= 9; ++led) pad[led] = ToChroma(kAmbient);
    razer->CreateMousepadEffect(2, pad);
  }
}

int DskPeripheralHub::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  // Event kinds are told apart by the address of their descriptor, and that match is what
  // justifies the static_cast that follows.
  if (event->kind == &DskNavigatorScreenChangedEvent) {
    OnScreenChanged(static_cast<DskNavigatorScreenChanged*>(event)->to);
    Vyr::Log(Vyr::LOG_TRACE, "DskPeripheralHub -> Screen changed");
  } else if (event->kind == &DskEventGameNotify::kKind) {
    // Battle, lobby and reward events arrive wrapped in a notification; one with nothing inside is
    // dropped.
    if (Vyr::VyrEvent* inner = static_cast<DskEventGameNotify*>(event)->wrapped) OnForwarded(inner);
  }
  return 1;
}

void DskPeripheralHub::OnForwarded(Vyr::VyrEvent* inner) {
  if (inner->kind == &DskEventCharacterParamChanged::kKind) {
    auto* changed = static_cast<DskEventCharacterParamChanged*>(inner);
    if (!IsLocalComponent(changed->sender)) return;
    // IsLocalComponent has already proved the type through Cast, so the static_cast needs no
    // check.
    auto* component = static_cast<DskCharacterDungeonComponent*>(changed->sender);
    switch (changed->index) {
      case DskCharacterDungeonComponent::PARAM_HP:
        SetHP(component->hitPoints);
        // Death is tested first, so a change that leaves no hit points never plays the heal
        // effect.
        if (component->hitPoints <= 0) {
          Vyr::Log(Vyr::LOG_TRACE, "DskPeripheralHub -> Death effect");
        } else if (changed->difference > 0) {
          AddHeal();
        } else if (changed->difference < 0) {
          Vyr::Log(Vyr::LOG_TRACE, "DskPeripheralHub -> Hit");
        }
        break;
      case DskCharacterDungeonComponent::PARAM_BLOCK:
        if (changed->difference > 0) {
          if (HasDevices()) Append(new BlockEffect(this));
          Vyr::Log(Vyr::LOG_TRACE, "DskPeripheralHub -> Get block");
        }
        break;
      case DskCharacterDungeonComponent::PARAM_MANA:
        SetMana(component->mana);
        break;
      default:
        break;
    }
  } else if (inner->kind == &DskCharacterRunEventPushed) {
    auto* pushed = static_cast<DskCharacterRunEventPushedEvent*>(inner);
    Vyr::Object* sender = pushed->sender;
    if (!DskIsLocalHero(sender)) return;
    // The type test must come before the cast below, because other run events do not have the
    // param and change fields.
    if (!pushed->runEvent || pushed->runEvent->GetType() != DskRunEvent::TYPE_CHAR_PARAM) return;
    auto* change = static_cast<DskCharParamEvent*>(pushed->runEvent);
    if (change->param == CP_GEMSTONES && change->change >= 1) {
      if (HasDevices()) Append(new GoldenRainEffect(this));
    } else if (change->param == CP_CURRENT_HP) {
      // This covers health changed through run events, where the current value is read from the
      // hero and not from a battle component.
      SetHP(static_cast<DskCharacterInstanceBase*>(sender)->GetCurrentHP());
      if (change->change > 0) AddHeal();
    }
  } else if (inner->kind == &DskEventRoundTransition::kKind) {
    const int32_t kind = static_cast<DskEventRoundTransition*>(inner)->param;
    // Both transitions sweep in from the right after a wait of 0.5, the first in blue and the
    // second in red.
    if (kind == 1) AddSwipe(0xFF0000FF, false, 0.5f);
    if (kind == 2) AddSwipe(0xFFFF0000, false, 0.5f);
    Vyr::Log(Vyr::LOG_TRACE, "DskPeripheralHub -> battle transition");
  } else if (inner->kind == &DskLobbyEventCountdown) {
    const int32_t count = static_cast<Vyr::Event*>(inner)->param;
    // Counts of 1 and 2 start nothing, because a CountdownEffect counts down by itself from the
    // number it was given.
    if (count >= 3) {
      Vyr::Log(Vyr::LOG_TRACE, "DskPeripheralHub -> Start countdown");
      if (HasDevices()) Append(new CountdownEffect(this, count, kCountdownColour));
    } else if (count <= 0) {
      Vyr::Log(Vyr::LOG_TRACE, "DskPeripheralHub -> End countdown");
    }
  } else if (inner->kind == &DskRewardEventLayoutFinished) {
    if (Vyr::Cast<DskCardClass>(static_cast<Vyr::Event*>(inner)->sender))
      Vyr::Log(Vyr::LOG_TRACE, "DskPeripheralHub -> card chosen");
  } else if (inner->kind == &DskEventCardPlayed::kKind) {
    const DskCardContext& context = static_cast<DskEventCardPlayed*>(inner)->context;
    if (!context.character || !context.character->IsLocalCharacter()) return;
    // A card without a class counts as rarity 0 and gets the grey wave, as does any rarity other
    // than 1 or 2.
    const uint8_t rarity = context.cardClass ? context.cardClass->rarity : 0;
    AddShockwave(rarity == 1 ? 0xFFBA32EB : rarity == 2 ? 0xFFEBA832 : 0xFFC8C8C8);
    Vyr::Log(Vyr::LOG_TRACE, "DskPeripheralHub -> Card played");
  }
}

void DskPeripheralHub::OnScreenChanged(int32_t screen) {
  switch (screen) {
    case SCREEN_GAME_LOBBY_SINGLE:
    case SCREEN_BATTLE_SINGLE:
    case SCREEN_GAME_LOBBY_MULTI:
    case SCREEN_BATTLE_MULTI: {
      DuskvaneGame* game = DuskvaneGame::Instance();
      auto* hero = game ? Vyr::Cast<DskCharacterInstanceBase>(
                              game->FindObject(nullptr, DskCharacterInstanceBase::StaticClass()))
                        : nullptr;
      // Without a hero the previous health and mana stay in place.
      if (!hero) return;
      SetHP(hero->GetCurrentHP());
      if (screen == SCREEN_BATTLE_SINGLE || screen == SCREEN_BATTLE_MULTI) {
        // Only a battle has mana to show. A lobby, or a battle whose hero has no component yet,
        // falls through to -1 below and stops the mana display.
        if (auto* component = Vyr::Cast<DskCharacterDungeonComponent>(hero->FindObject(
                nullptr, DskCharacterDungeonComponent::StaticClass(), DskCharacterInstanceBase::COMPONENTS))) {
          SetMana(component->mana);
          return;
        }
      }
      SetMana(-1);
      break;
    }
    case SCREEN_MAIN_MENU:
    case SCREEN_CHARACTER_SELECTION_SINGLE:
    case SCREEN_CHARACTER_SELECTION_MULTI:
    case SCREEN_BATTLE_SUMMARY:
      // These screens have no active hero, so both values are marked as absent. Screens not named
      // in the switch keep the last values.
      SetHP(-1);
      SetMana(-1);
      break;
    default:
      break;
  }
}

// ---- effects ----

void DskPeripheralHub::ShockwaveEffect::Update(float dt) {
  // At twice dt, the wave is over once dt has added up to 0.5. Setting finished does not stop this
  // last paint, since the hub removes effects after the walk.
  progress += 2.0f * dt;
  if (progress > 1.0f) finished = true;
  // One row of weights per keyboard row, from the outer cell inwards. The middle rows are
  // brightest at the outer cell and the top and bottom rows further in, which bends the front into
  // a curve.
  static constexpr float kWeights[6][3] = {{0.4f, 0.7f, 0.9f}, {0.6f, 1.0f, 0.6f}, {1.0f, 1.0f, 0.4f},
                                           {1.0f, 1.0f, 0.4f}, {0.6f, 1.0f, 0.6f}, {0.4f, 0.7f, 0.9f}};
  for (const auto& device : Devices()) {
    const int32_t half = static_cast<int32_t>(device->GetColumns() / 2);
    // Two fronts of three cells start together in the middle and part. With 22 columns and
    // progress 0.5, half is 11 and offset 5, so they cover columns 6 to 8 and 16 to 18.
    const int32_t offset = static_cast<int32_t>(static_cast<float>(half) * progress);
    for (int32_t row = 0; row < 6; ++row) {
      for (int32_t j = 0; j < 3; ++j) {
        SetScaled(*device, row, half - offset + j, colour, kWeights[row][j]);
        // The weights are read in reverse so that the right front mirrors the left one.
        SetScaled(*device, row, half + offset + j, colour, kWeights[row][2 - j]);
      }
    }
  }
}

void DskPeripheralHub::BlockEffect::Update(float dt) {
  // Three phases share one progress value, which restarts at 0 on each change: the halves of a
  // shield slide in from the sides, rest in the middle for 0.3, then rise to the top.
  if (phase == 0) {
    progress += 3.0f * dt;
    if (progress >= 1.0f) phase = 1, progress = 0.0f;
  } else if (phase == 1) {
    progress += dt;
    if (progress >= 0.3f) phase = 2, progress = 0.0f;
  } else {
    progress += 2.0f * dt;
    // Held at 1 so that the row computed below ends at 0 and does not go further up.
    if (progress >= 1.0f) progress = 1.0f, finished = true;
  }
  for (const auto& device : Devices()) {
    const int32_t columns = static_cast<int32_t>(device->GetColumns());
    const int32_t halfRows = static_cast<int32_t>(device->GetRows() / 2);
    int32_t r = halfRows, c = columns / 2;
    if (phase == 0) c = static_cast<int32_t>(static_cast<float>(columns / 2) * progress);
    if (phase == 2) r = halfRows - static_cast<int32_t>(static_cast<float>(halfRows) * progress);
    // The second half of the table mirrors the first, column x going to columns - 1 - x. With 22
    // columns and c at 11 the halves meet as columns 9 to 12 in two rows above columns 10 and 11
    // in a third. Cells off the grid are ignored.
    const int32_t cells[10][2] = {{r - 1, c - 1},           {r, c - 1},           {r + 1, c - 1},
                                  {r - 1, c - 2},           {r, c - 2},           {r - 1, columns - c},
                                  {r, columns - c},         {r + 1, columns - c}, {r - 1, columns + 1 - c},
                                  {r, columns + 1 - c}};
    for (const auto& cell : cells) SetCell(*device, cell[0], cell[1], 167, 204, 219);
  }
}

int32_t DskPeripheralHub::SwipeEffectLeft::Position(uint32_t columns) const {
  // Progress runs to 1.1 so that the band can leave the grid: 22 columns give position 24, three
  // past the last column and beyond the band's reach.
  return static_cast<int32_t>(static_cast<float>(columns) * progress);
}

int32_t DskPeripheralHub::SwipeEffectRight::Position(uint32_t columns) const {
  // Starts a tenth of the width beyond the right edge and reaches column 0 at progress 1.1.
  return static_cast<int32_t>((1.1f - progress) * static_cast<float>(columns));
}

void DskPeripheralHub::SwipeEffect::Update(float dt) {
  progress += dt;
  // Negative progress is the waiting time of a delayed swipe, during which nothing is painted.
  if (progress < 0.0f) return;
  if (progress > 1.1f) finished = true;
  for (const auto& device : Devices()) {
    const int32_t pos = Position(device->GetColumns());
    for (int32_t row = 0; row < static_cast<int32_t>(device->GetRows()); ++row) {
      for (int32_t column = 0; column < static_cast<int32_t>(device->GetColumns()); ++column) {
        // The band is five cells wide and fades from its centre: weight 1, then 2/3, then 1/3.
        const int32_t distance = std::abs(column - pos);
        if (distance <= 2) SetScaled(*device, row, column, colour, static_cast<float>(3 - distance) / 3.0f);
      }
    }
  }
  auto* razer = dynamic_cast<Vyr::PeripheralImplRazer*>(hub_->razer_.get());
  if (!razer || !razer->HasChromaLink()) return;
  // The Chroma Link strip has its own position taken from progress, so it runs the same way for
  // both kinds of swipe.
  const int32_t pos2 = static_cast<int32_t>(progress * 10.0f);
  auto blend = [](uint8_t from, uint8_t to, float w) {
    return static_cast<uint32_t>(static_cast<int>(from * (1.0f - w) + to * w)) & 0xFF;
  };
  uint32_t strip[5] = {ToChroma(kAmbient)};
  for (int32_t k = 1; k < 5; ++k) {
    // Light k peaks when pos2 equals k + 2. At progress 0.4 pos2 is 4, so light 2 has the full
    // colour, lights 1 and 3 two thirds and light 4 one third. Light 0 keeps the ambient colour.
    const float w = static_cast<float>(3 - std::min(std::abs(k + 2 - pos2), 3)) / 3.0f;
    strip[k] = blend(Blue(kAmbient), Blue(colour), w) << 16 | blend(Green(kAmbient), Green(colour), w) << 8 |
               blend(Red(kAmbient), Red(colour), w);
  }
  RzChroma::RZEFFECTID id;
  razer->CreateChromaLinkEffect(1, strip, &id);
  razer->SetEffect(&id);
}

DskPeripheralHub::CastEffect::CastEffect(DskPeripheralHub* hub, uint8_t column, uint8_t row)
    : GenericEffect(hub), centreColumn(column), centreRow(row) {
  // The centre is the seed: it alone is above the growth threshold at first, so the flash spreads
  // outwards from it.
  grid[2][2] = 1.0f;
}

void DskPeripheralHub::CastEffect::Update(float dt) {
  progress += 2.0f * dt;
  if (progress > 1.0f) finished = true;
  // Spread in place: cells already grown this pass feed the later ones.
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 5; ++column) {
      // Clamped indices make a border cell its own neighbour, which avoids reading outside the 5
      // by 5 grid. With dt at 0.02 a cell beside the centre grows 0.24 per frame and passes 0.7 on
      // the third, when it starts to feed its own neighbours.
      const float m = std::max({grid[std::max(row - 1, 0)][column], grid[row][std::max(column - 1, 0)],
                                grid[std::min(row + 1, 4)][column], grid[row][std::min(column + 1, 4)]});
      if (m > 0.7f) grid[row][column] = std::min(grid[row][column] + 12.0f * dt, 2.0f);
    }
  }
  // Near the top or left edge the window is moved inside the grid instead of being cut off, while
  // at the bottom and right the loops below stop at the last cell.
  const int32_t row0 = std::max(static_cast<int32_t>(centreRow) - 2, 0);
  const int32_t column0 = std::max(static_cast<int32_t>(centreColumn) - 2, 0);
  for (const auto& device : Devices()) {
    for (int32_t a = 0; a < 5 && row0 + a < static_cast<int32_t>(device->GetRows()); ++a) {
      for (int32_t b = 0; b < 5 && column0 + b < static_cast<int32_t>(device->GetColumns()); ++b) {
        const float h = grid[b][a];  // read transposed
        // A cell brightens as its value goes from 0 to 1 and fades again from 1 to 2, so 1.5 gives
        // weight 0.5. The cap of 2 keeps the weight from turning negative.
        const float w = h <= 1.0f ? h : 2.0f - h;
        // Blending starts from the colour already painted this frame, so at weight 0 the
        // background shows through unchanged.
        const uint32_t old = device->GetGridCell(static_cast<uint32_t>(row0 + a), static_cast<uint32_t>(column0 + b));
        auto mix = [w](uint8_t from, uint8_t to) {
          return static_cast<uint8_t>(static_cast<int>(from * (1.0f - w) + to * w));
        };
        SetCell(*device, row0 + a, column0 + b, mix(Red(old), Red(colour)), mix(Green(old), Green(colour)),
                mix(Blue(old), Blue(colour)));
      }
    }
  }
}

void DskPeripheralHub::CountdownEffect::Update(float dt) {
  timer += dt;
  // A count of 3 sends a swipe from the left at about 1, 2 and 3 and finishes with the last.
  // Resetting to 0 drops the overshoot, so each beat may slip by part of a frame.
  if (timer >= 1.0f) {
    --count;
    timer = 0.0f;
    hub_->AddSwipe(colour, true, 0.0f);
  }
  if (count <= 0) finished = true;
}

void DskPeripheralHub::GoldenRainEffect::Update(float dt) {
  time += dt;
  // After 3 the spawn timer stands still, and as each spawn sets it back to 0.2 no new drops
  // appear; the effect then waits for the last ones to fall.
  if (time < 3.0f) spawnTimer -= dt;
  const Impls& devices = Devices();
  if (spawnTimer < 0.0f && !devices.empty()) {
    spawnTimer = 0.2f;
    Vyr::RandomEngine& random = hub_->GetRandom();
    // Columns are drawn from the first device's width. On a narrower device the drops beyond its
    // edge are ignored.
    for (int i = 0; i < 3; ++i)
      drops.push_back({static_cast<int32_t>(random.Next() % devices.front()->GetColumns()), 0, 0.0f});
  }
  // As with the sparks, each device's pass moves the drops.
  for (const auto& device : devices) {
    const int32_t last = static_cast<int32_t>(device->GetRows()) - 1;
    // Going backwards, an erase moves only drops that were already handled.
    for (size_t i = drops.size(); i-- > 0;) {
      Drop& drop = drops[i];
      drop.stepTimer += dt;
      if (drop.stepTimer > 0.5f) {
        drop.stepTimer = 0.0f;
        if (++drop.row > last) {
          drops.erase(drops.begin() + static_cast<std::ptrdiff_t>(i));
          // The reference no longer names this drop after the erase, so the paint below must be
          // skipped.
          continue;
        }
      }
      SetCell(*device, drop.row, drop.column, 245, 191, 66);
    }
  }
  if (time >= 3.0f && drops.empty()) finished = true;
}

void DskPeripheralHub::HealEffect::Update(float dt) {
  time += dt;
  // The glow rises to full within about a third, holds until 0.75 and fades at the same rate.
  // Sparks stop spawning at that point because their timer is no longer lowered.
  if (time < 0.75f) {
    intensity = std::min(1.0f, intensity + 3.0f * dt);
    spawnTimer -= dt;
  } else {
    intensity = std::max(0.0f, intensity - 3.0f * dt);
  }
  const Impls& devices = Devices();
  if (spawnTimer < 0.0f && !devices.empty()) {
    spawnTimer = 0.1f;
    Vyr::RandomEngine& random = hub_->GetRandom();
    for (int i = 0; i < 3; ++i) {
      // A spark lasts 3 to 5 steps, one step coming after more than 0.2 on its timer.
      const int32_t life = static_cast<int32_t>(random.Next() % 3 + 3);
      const int32_t column = static_cast<int32_t>(random.Next() % devices.front()->GetColumns());
      particles.push_back({column, static_cast<int32_t>(devices.front()->GetRows()) - 1, life, 0.0f});
    }
  }
  // Each device's pass moves the sparks: with two devices they rise twice as fast.
  for (const auto& device : devices) {
    const int32_t bottom = static_cast<int32_t>(device->GetRows()) - 1;
    const auto glow = static_cast<uint8_t>(static_cast<int>(intensity * 255.0f));
    // The bottom row is painted before the sparks, so one that has just been spawned there stays
    // visible over the glow.
    for (int32_t column = 0; column < static_cast<int32_t>(device->GetColumns()); ++column)
      SetCell(*device, bottom, column, glow, 0, 0);
    for (size_t i = particles.size(); i-- > 0;) {
      Particle& spark = particles[i];
      spark.stepTimer += dt;
      if (spark.stepTimer > 0.2f) {
        spark.stepTimer = 0.0f;
        --spark.row;
        --spark.life;
        // A spark ends at the top edge or when its steps are used up, whichever comes first. On
        // six rows one starting at row 5 with life 3 is painted on rows 5, 4 and 3.
        if (spark.row < 0 || spark.life <= 0) {
          particles.erase(particles.begin() + static_cast<std::ptrdiff_t>(i));
          continue;
        }
      }
      SetCell(*device, spark.row, spark.column, 255, 0, 0);
    }
  }
  // The effect stays until the last spark is gone, so none is cut off in mid-flight.
  if (time >= 0.75f && particles.empty()) finished = true;
}
