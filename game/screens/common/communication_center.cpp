/*
 * Turns communication events into menus, outgoing messages and speech balloons. The local side
 * runs from a shortcut or click through HandleEvent to the menu, the selector and finally one of
 * the model's Send calls. The incoming side goes into queue_, from which Update releases one entry
 * at a time into a balloon, which then joins its sender's track and is stacked there. Widgets are
 * handed to the model's overlay and held here only by weak references, so each use has to allow
 * for one that is gone. Shortcuts depend on what is open and are rebuilt after each event.
 */
#include "game/screens/common/communication_center.h"

#include <algorithm>

#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_manager.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "engine/storage/text_utils.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/emoticon_manager.h"
#include "game/rules/content/voiceline_class.h"
#include "game/rules/content/voiceline_manager.h"
#include "game/screens/common/communication_balloons.h"
#include "game/screens/common/communication_emoticon_balloon.h"
#include "game/screens/common/communication_gui_model.h"
#include "game/screens/common/communication_menu.h"
#include "game/screens/common/communication_selector.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/common/communication_menu_selector.h"
#include "game/screens/common/communication_voiceline_balloon.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/gui/localized_text.h"

namespace {

constexpr const char* kBalloonName = "Message balloon";
constexpr const char* kCardSound = "sound_emw\\card_communication_bubble.ogg";
constexpr float kNoSoundLife = 3.0f, kEmoticonLife = 3.0f, kCardLife = 3.0f, kCompanionCardLife = 7.0f;
constexpr float kMinimumLocalLife = 0.75f;

// The card's title in its rarity's colour.
std::string ColouredTitle(DskCardClass* card) {
  // Colour 0 means the rarity has none, and the title then stays without markup.
  const uint32_t colour = DskCommunicationCenter::RarityColor(card->rarity);
  const std::string title = card->GetTitle();
  return colour ? OrvUtils::ColorToMarkup(title, Vyr::Color(colour)) : title;
}

// Null covers a missing manager, an empty name and an unknown card alike; CreateBalloon refuses
// the whole notice on it.
DskCardClass* FindCard(const std::string& name) {
  DskCardManager* cards = DskCardManager::Instance();
  return cards && !name.empty() ? cards->FindCardClass(name.c_str()) : nullptr;
}

// Plays the sound once in volume group 2 at full volume and pitch 1.
void PlayOnce(Vyr::Sound* sound) {
  // A null sound or a missing output is passed over silently, so callers need not check.
  if (EmwSoundOutput* output = sound ? EmwSoundOutput::Get() : nullptr)
    output->Play(sound, 1.0f, 0.0f, false, 1.0f, 2, 0.0f, false, false, Vyr::SP_MEDIUM);
}

// One fourth-order Runge-Kutta step of the balloon's spring, whose damping keeps the starting
// velocity in every stage.
void SpringStep(float& y, float& v, float target, float dt) {
  const float v0 = v;
  // Stiffness 80 and damping 10. From y 300 at rest towards 250 the first acceleration is -4000; a
  // step of 0.016 s ends at a velocity of about -63.8 and y of about 299.49.
  auto a = [&](float at) { return (target - at) * 80.0f - v0 * 10.0f; };
  const float a1 = a(y);
  const float v2 = v0 + a1 * dt / 2;
  const float a2 = a(y + v0 * dt / 2);
  const float v3 = v0 + a2 * dt / 2;
  const float a3 = a(y + v2 * dt / 2);
  const float v4 = v0 + a3 * dt;
  const float a4 = a(y + v3 * dt);
  v = v0 + (a1 + 2 * a2 + 2 * a3 + a4) * dt / 6;
  y = y + (v0 + 2 * v2 + 2 * v3 + v4) * dt / 6;
}

// The two balloon classes each carry their own life member, so the type has to be found by
// casting. A further balloon type must be added here, or muting its sender will not remove it.
DskBalloonLife* LifeOf(Vyr::Object* balloon) {
  if (auto* text = Vyr::Cast<DskCommunicationVoicelineBalloon>(balloon)) return &text->life;
  if (auto* emoticon = Vyr::Cast<DskCommunicationEmoticonBalloon>(balloon)) return &emoticon->life;
  return nullptr;
}

}  // namespace

DskCommunicationCenter::DskCommunicationCenter(IDskCommunicationGuiModel* model) : model_(model) {
  queue_.reserve(16);
  // Needed here so that the menu key already works in the first Update, before any event has
  // arrived.
  RebuildShortcuts();
}

DskCommunicationMenu* DskCommunicationCenter::GetMenu() const { return menuOpen_.GetAs<DskCommunicationMenu>(); }

DskCommunicationMenuSelector* DskCommunicationCenter::GetSelector() const {
  return selectorOpen_.GetAs<DskCommunicationMenuSelector>();
}

const std::vector<DskVoicelineClass*>& DskCommunicationCenter::GetVoicelines(int category) const {
  // Static, so that the returned reference stays valid. It answers for -1 (no selector open) and
  // for 4, whose items are emoticons and live in their own list.
  static const std::vector<DskVoicelineClass*> kNone;
  return category >= 0 && category < 4 ? voicelines_[category] : kNone;
}

// ---- menu

namespace {

constexpr int kKeyV = 0x56, kKeyEscape = 0x1B;
constexpr int kLeftButton = 1;

struct MenuButton {
  const char* label;
  int32_t category;
};
// The row is the button's position and the category is what events carry, so the two differ:
// category 4 sits on button 1. ToggleMenu reads one row for each of the menu's buttons, so the
// table needs at least kButtonCount rows.
constexpr MenuButton kMenuButtons[] = {
    {"cat0_name", 0}, {"icons_name", 4}, {"cat1_name", 1}, {"cat2_name", 2}, {"cat3_name", 3}};

}  // namespace

// Builds the key list for one of three states: with a selector open, Escape and the keys of its
// items; with only the menu open, V, Escape and the category keys; otherwise V alone. It must run
// after any change of what is open, or keys of the former state stay active.
void DskCommunicationCenter::RebuildShortcuts() {
  shortcuts_ = OrvKeyShortcutList();
  auto add = [this](int key, int32_t kind, std::string text) {
    OrvKeyShortcut shortcut("", key, 0, 0);
    // The action only records its request. Applying it here would rebuild shortcuts_, and so
    // destroy the running action, while Process is still working through the list. If two keys
    // fire in one frame, the later one replaces the earlier.
    shortcut.action = [this, kind, text] { pendingShortcut_.emplace(kind, text); };
    shortcuts_.Add("", std::move(shortcut));
  };
  // Kind -2 selects the button of the category in the text.
  constexpr int32_t kSelectCategory = -2, kClearSelection = -3;
  if (IsSelectorOpen()) {
    add(kKeyEscape, kClearSelection, {});
    if (openCategory_ == 4) {
      // Only a positive value is a key; items with 0 or less can be reached by mouse alone.
      for (DskEmoticonClass* emoticon : emoticons_)
        if (emoticon->shortcut > 0) add(emoticon->shortcut, DskEventCommunication::SEND_EMOTICON, emoticon->GetName());
    } else {
      for (DskVoicelineClass* voiceline : GetVoicelines(openCategory_))
        if (voiceline->shortcut > 0)
          add(voiceline->shortcut, DskEventCommunication::SEND_VOICELINE, voiceline->GetName());
    }
    // Returning here keeps V and the category letters out of the list, so they cannot compete with
    // the same key given to an item.
    return;
  }
  add(kKeyV, DskEventCommunication::TOGGLE_MENU, {});
  if (!IsMenuOpen()) return;
  // A, S, D, Z and X follow the order of kMenuButtons, hence the categories 0, 4, 1, 2, 3.
  const std::pair<int, int32_t> categoryKeys[] = {{0x41, 0}, {0x53, 4}, {0x44, 1}, {0x5A, 2}, {0x58, 3}};
  for (const auto& [key, category] : categoryKeys) add(key, kSelectCategory, std::to_string(category));
  add(kKeyEscape, DskEventCommunication::TOGGLE_MENU, {});
}

void DskCommunicationCenter::SelectCategory(int32_t category) {
  DskCommunicationMenu* menu = GetMenu();
  if (!menu) return;
  // Looked up by category because button positions are ordered differently; a category without a
  // button changes nothing.
  const int index = menu->FindCategory(category);
  if (index >= 0) menu->Select(index);
}

// Takes a snapshot of what the hero has unlocked. Only opening the menu calls it, so something
// unlocked while the menu is open appears the next time it is opened. Clearing first prevents
// duplicates.
void DskCommunicationCenter::RefreshLists() {
  for (auto& list : voicelines_) list.clear();
  emoticons_.clear();
  const std::string heroClass = model_ ? model_->GetCharacterClassName() : std::string();
  if (DskVoicelineManager* voicelines = DskVoicelineManager::Instance()) {
    for (DskVoicelineClass* voiceline :
         voicelines->GetAvailableVoicelines(heroClass, DskUnlocks::GetUnlockedNamesOfKind(UNLOCK_VOICELINE))) {
      // A category outside 0-3 is listed nowhere; the others still are.
      if (voiceline->category < 4) voicelines_[voiceline->category].push_back(voiceline);
    }
  }
  if (DskEmoticonManager* emoticons = DskEmoticonManager::Instance())
    for (DskEmoticonClass* emoticon :
         emoticons->GetAvailableEmoticons(heroClass, DskUnlocks::GetUnlockedNamesOfKind(UNLOCK_EMOTE)))
      if (!emoticon->isBattle) emoticons_.push_back(emoticon);
}

// Can be called with nothing open. The widget is only flagged for removal, but resetting the
// reference makes IsSelectorOpen false at once, which the shortcut rebuild after the event relies
// on.
void DskCommunicationCenter::CloseSelector() {
  if (DskCommunicationMenuSelector* selector = GetSelector()) selector->remove = true;
  selectorOpen_.Reset();
  openCategory_ = -1;
}

void DskCommunicationCenter::CloseMenu() {
  if (DskCommunicationMenu* menu = GetMenu()) menu->remove = true;
  menuOpen_.Reset();
}

void DskCommunicationCenter::ToggleMenu() {
  if (IsMenuOpen()) {
    for (auto& list : voicelines_) list.clear();
    emoticons_.clear();
    CloseSelector();
    CloseMenu();
    return;
  }
  if (!model_) return;
  // The lists must be filled before the buttons are set, because an empty list disables its
  // button.
  RefreshLists();
  // This strong reference ends with the function and menuOpen_ is weak, so from then on the
  // overlay has to keep the menu alive.
  Vyr::StrongRef<DskCommunicationMenu> menu(new DskCommunicationMenu("Communication menu"));
  const Vyr::Point3D<float> anchor = model_->GetCommunicationAnchor();
  const Vyr::Point2D<float> size = menu->GetSize();
  // Centred 6 left of the anchor with its bottom edge 22 above it: a 200 by 60 menu at anchor
  // (500, 700) starts at (394, 618).
  menu->SetPosition({anchor.x - 6 - size.x * 0.5f, anchor.y - 22 - size.y, anchor.z});
  for (int i = 0; i < DskCommunicationMenu::kButtonCount; ++i) {
    const MenuButton& button = kMenuButtons[i];
    // Category 4 has to be tested first, as voicelines_ has entries for 0 to 3 only.
    const bool enabled = button.category == 4 ? !emoticons_.empty() : !voicelines_[button.category].empty();
    menu->SetButton(i, button.category, button.label, enabled);
  }
  model_->AddOverlay(menu.Get());
  menuOpen_ = menu.Get();
}

void DskCommunicationCenter::OpenSelector(int32_t category, float x, float y) {
  // Closing comes before the checks, so at most one selector is open and an invalid category
  // simply leaves none.
  CloseSelector();
  if (!model_ || category < 0 || category > 4) return;
  Vyr::StrongRef<DskCommunicationMenuSelector> selector(new DskCommunicationMenuSelector("Message select"));
  // The height of 100 is provisional; the final one is set once the content is known.
  selector->SetSize({280, 100});
  if (category == 4)
    selector->SetIcons(emoticons_);
  else
    selector->SetVoicelines(voicelines_[category]);
  // Content 120 high gives 170, and content of 225 or more stops at 275. The bottom edge lands at
  // y + 15 whatever the height: with y 600 and height 170 the selector spans 445 to 615.
  const float height = std::min(selector->GetContentHeight() + 50, 275.0f);
  selector->SetSize({280, height});
  selector->SetPosition({x - 280 * 0.5f, y - height + 15, 0});
  model_->AddOverlay(selector.Get());
  selectorOpen_ = selector.Get();
  openCategory_ = category;
}

// Acts only while the menu is open. The selector counts as inside although it lies outside the
// menu's rectangle, otherwise picking an item would close everything.
void DskCommunicationCenter::HandleClickOutside() {
  DskCommunicationMenu* menu = GetMenu();
  if (!menu) return;
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  if (!input.IsKeyPressed(kLeftButton)) return;
  const float x = static_cast<float>(input.cursorX), y = static_cast<float>(input.cursorY);
  if (menu->GetRect({0, 0, 0}).Contains(x, y)) return;
  if (DskCommunicationMenuSelector* selector = GetSelector(); selector && selector->GetRect({0, 0, 0}).Contains(x, y))
    return;
  // Set only for the click that closes the menu; clicks inside are left untouched for the widgets.
  input.blocked = 1;
  DskEventCommunication toggle(DskEventCommunication::TOGGLE_MENU);
  // Sent as an event, not by calling ToggleMenu directly, so that the shortcuts are rebuilt too.
  HandleEvent(&toggle);
}

uint32_t DskCommunicationCenter::RarityColor(uint8_t rarity) {
  static constexpr uint32_t kColours[] = {0xFFE17728u, 0xFF8ECBCCu, 0xFFFFD700u, 0xFFBDBDBDu, 0xFFFFD700u};
  // Every colour in the table has full alpha, so 0 cannot be mistaken for one of them. Rarities
  // from 5 up get 0.
  return rarity < std::size(kColours) ? kColours[rarity] : 0;
}

bool DskCommunicationCenter::IsLocalSender(const Vyr::Object* sender) {
  // A null sender counts as not local. A companion does too, although DskIsOfflineCharacter
  // accepts it, and this is why a companion's card notices are shown to the player.
  return sender && (sender->IsKindOf(DskCharacterInstanceSingle::StaticClass()) ||
                    sender->IsKindOf(DskCharacterInstanceMultiLocal::StaticClass()));
}

bool DskIsOfflineCharacter(const DskCharacterInstanceBase* character) {
  return character && (character->IsKindOf(DskCharacterInstanceSingle::StaticClass()) ||
                       character->IsKindOf(DskCharacterInstanceCompanion::StaticClass()));
}

void DskCommunicationCenter::Update(float dt) {
  // While unavailable, waiting entries are discarded and not postponed. Balloons already on screen
  // are not removed here, but their stacking and the pacing timer stand still.
  if (!model_ || !model_->IsCommunicationAvailable()) {
    if (IsMenuOpen() || IsSelectorOpen()) {
      CloseSelector();
      CloseMenu();
      RebuildShortcuts();
    }
    queue_.clear();
    return;
  }
  // Fills pendingShortcut_ at most; the request is carried out below, when the list is no longer
  // in use.
  shortcuts_.Process();
  if (pendingShortcut_) {
    const auto [kind, text] = std::move(*pendingShortcut_);
    // Cleared before acting, so that one key press is carried out once.
    pendingShortcut_.reset();
    if (kind == -2) {
      // The text comes from std::to_string in RebuildShortcuts, so the conversion back cannot
      // fail.
      SelectCategory(std::stoi(text));
    } else if (kind == -3) {
      // Valid button indices end at kButtonCount - 1, so this index stands for no button.
      if (DskCommunicationMenu* menu = GetMenu()) menu->Select(DskCommunicationMenu::kButtonCount);
    } else {
      DskEventCommunication event(kind, {nullptr, text, {}});
      HandleEvent(&event);
    }
  }
  HandleClickOutside();
  // The change is 10 per second in either direction: a frame of 0.02 s passes 0.2 or -0.2.
  model_->ChangeCommunicationGlow(IsMenuOpen() ? 10.0f * dt : -10.0f * dt);
  if (pacing_ > 0) pacing_ -= dt;
  // Dead balloons go first, since only then can a track turn out empty and be dropped in the next
  // step.
  for (Track& track : tracks_)
    std::erase_if(track.entries, [](const TrackEntry& entry) { return !entry.balloon.IsAlive(); });
  std::erase_if(tracks_, [](const Track& track) { return track.entries.empty(); });
  // Runs before the layout, so older balloons start to make room in the same frame in which a new
  // one appears.
  ShowNext();
  LayOutBalloons(dt);
}

void DskCommunicationCenter::HandleEvent(DskEventCommunication* event) {
  if (!event) return;
  Apply(event);
  // Done after every event, because nearly any of them may open or close the menu or the selector.
  RebuildShortcuts();
}

void DskCommunicationCenter::Apply(DskEventCommunication* event) {
  DskCommunicationItem& item = event->item;
  switch (event->param) {
    case DskEventCommunication::TOGGLE_MENU:
      ToggleMenu();
      return;
    case DskEventCommunication::CLOSE_SELECTOR:
      CloseSelector();
      return;
    case DskEventCommunication::OPEN_SELECTOR:
      OpenSelector(event->category, event->anchorX, event->anchorY);
      return;
    case DskEventCommunication::SEND_EMOTICON:
    case DskEventCommunication::SEND_VOICELINE:
      // Both close even without a model to send through. Sending shows no balloon by itself; one
      // comes only from an INCOMING event.
      CloseSelector();
      CloseMenu();
      if (!model_) return;
      if (event->param == DskEventCommunication::SEND_EMOTICON)
        model_->SendEmoticon(item.text);
      else
        model_->SendVoiceline(item.text);
      return;
    case DskEventCommunication::SEND_CARD_ADDED:
      if (model_) model_->SendCardAddedMessage(event->firstCard);
      return;
    case DskEventCommunication::SEND_CARD_REMOVED:
      if (model_) model_->SendCardRemovedMessage(event->firstCard);
      return;
    case DskEventCommunication::SEND_CARD_UPGRADED:
      if (model_) model_->SendCardUpgradedMessage(event->firstCard, event->secondCard);
      return;
    case DskEventCommunication::INCOMING_VOICELINE:
    case DskEventCommunication::INCOMING_EMOTICON:
    case DskEventCommunication::INCOMING_CARD_ADDED:
    case DskEventCommunication::INCOMING_CARD_REMOVED:
    case DskEventCommunication::INCOMING_CARD_UPGRADED: {
      if (!item.sender || IsMuted(item.sender)) return;
      // Relies on the five INCOMING values being consecutive and in this order, so that the
      // difference gives the kinds 0 to 4 of QueueEntry.
      const int32_t kind = event->param - DskEventCommunication::INCOMING_VOICELINE;
      std::string text = kind == 4 ? item.text + ":" + item.secondText : item.text;
      // A flooding peer loses its oldest waiting item, not everyone else's.
      const auto waiting = std::count_if(queue_.begin(), queue_.end(),
                                         [&](const QueueEntry& entry) { return entry.sender.Get() == item.sender; });
      if (static_cast<size_t>(waiting) >= kWaitingPerSender) {
        // New entries go to the back, so the first match is the oldest. The count just made
        // guarantees a match, so the iterator can be used without a check. With 16 waiting, the
        // 17th pushes out the first.
        auto oldest = std::find_if(queue_.begin(), queue_.end(),
                                   [&](const QueueEntry& entry) { return entry.sender.Get() == item.sender; });
        Vyr::Log(Vyr::LOG_WARNING, "DskCommunicationCenter::Apply -> too many waiting items, '%s' dropped",
                 oldest->text.c_str());
        queue_.erase(oldest);
      }
      queue_.push_back({item.sender, std::move(text), kind});
      return;
    }
    case DskEventCommunication::TOGGLE_MUTE: {
      // Without this check a character that cannot be muted would still be reported to the model.
      if (!Vyr::Cast<DskCharacterInstanceMulti>(item.sender)) return;
      const bool muted = ToggleMuted(item.sender);
      if (muted) {
        // Muting also takes back what has already arrived: waiting entries are erased and visible
        // balloons flagged for removal. Unmuting restores neither.
        std::erase_if(queue_, [&](const QueueEntry& entry) { return entry.sender.Get() == item.sender; });
        for (Track& track : tracks_) {
          if (track.sender.Get() != item.sender) continue;
          for (TrackEntry& entry : track.entries)
            if (DskBalloonLife* life = LifeOf(entry.balloon.GetAs<Vyr::Object>())) life->remove = true;
        }
      }
      if (model_) model_->SetMuted(item.sender, muted);
      return;
    }
    default:
      // Closing: nothing of the menu is open without the menu itself.
      CloseSelector();
      CloseMenu();
      return;
  }
}

// Creates the track on first use. Adding a track can move the others, so the reference must not be
// kept past the next call.
DskCommunicationCenter::Track& DskCommunicationCenter::TrackOf(Vyr::Object* sender) {
  for (Track& track : tracks_)
    if (track.sender.Get() == sender) return track;
  tracks_.push_back({sender, {}});
  return tracks_.back();
}

void DskCommunicationCenter::ShowNext() {
  if (pacing_ > 0) return;
  std::erase_if(queue_, [](const QueueEntry& entry) { return !entry.sender.IsAlive(); });
  // A sender with three live balloons is passed over, not waited for: with A, A, B queued and A
  // full, B is shown next. Entries of one sender still appear in the order they arrived.
  for (auto it = queue_.begin(); it != queue_.end(); ++it) {
    size_t live = 0;
    for (const Track& track : tracks_)
      if (track.sender.Get() == it->sender.Get())
        live = static_cast<size_t>(std::count_if(track.entries.begin(), track.entries.end(),
                                                 [](const TrackEntry& entry) { return entry.balloon.IsAlive(); }));
    if (live >= kBalloonsPerSender) continue;
    // Moved out first, because erasing invalidates the iterator.
    const QueueEntry entry = std::move(*it);
    queue_.erase(it);
    // Set before the attempt, so an entry that cannot be shown is used up and still costs the half
    // second.
    pacing_ = kPacing;
    ShowBalloon(entry);
    return;
  }
}

Vyr::StrongRef<Vyr::GUIWidget> DskCommunicationCenter::CreateBalloon(const QueueEntry& entry, bool& failed) {
  // Starts as a failure, so each early return reports one. Null with failed set to false means
  // that there is deliberately nothing to show, and ShowBalloon then logs no error.
  failed = true;
  auto* sender = Vyr::Cast<DskCharacterInstanceBase>(entry.sender.Get());
  const bool local = IsLocalSender(sender);
  switch (entry.kind) {
    case 0: {
      DskVoicelineManager* voicelines = DskVoicelineManager::Instance();
      DskVoicelineClass* voiceline = voicelines ? voicelines->FindByName(entry.text) : nullptr;
      if (!voiceline) return {};
      DskCharacterClass* heroClass = sender ? sender->GetCharacterClass() : nullptr;
      Vyr::Sound* sound = voiceline->GetSound(heroClass ? heroClass->GetName() : std::string());
      float life = sound ? static_cast<float>(sound->GetLength()) + 0.5f : kNoSoundLife;
      // The player's own line is shortened to a fifth: a 9.5 s sound gives 10 s and then 2 s,
      // while the 3 s used without a sound would give 0.6 and is raised to 0.75.
      if (local) life = std::max(life * 0.2f, kMinimumLocalLife);
      PlayOnce(sound);
      Vyr::StrongRef<DskCommunicationVoicelineBalloon> balloon(new DskCommunicationVoicelineBalloon(kBalloonName));
      balloon->SetText(OrvLocalizedText(voiceline->GetUtfPrefix()), life);
      failed = false;
      return Vyr::StrongRef<Vyr::GUIWidget>(balloon.Get());
    }
    case 1: {
      DskEmoticonManager* emoticons = DskEmoticonManager::Instance();
      DskEmoticonClass* emoticon = emoticons ? emoticons->FindByName(entry.text) : nullptr;
      if (!emoticon) return {};
      emoticon->PlaySound();
      Vyr::StrongRef<DskCommunicationEmoticonBalloon> balloon(new DskCommunicationEmoticonBalloon(kBalloonName));
      balloon->SetEmoticon(emoticon);
      // The player's own emoticon stays 0.9 s, above the minimum of 0.75.
      balloon->life.remaining = local ? std::max(kEmoticonLife * 0.3f, kMinimumLocalLife) : kEmoticonLife;
      failed = false;
      return Vyr::StrongRef<Vyr::GUIWidget>(balloon.Get());
    }
    case 2:
    case 3:
    case 4: {
      // The local player's own notices are not shown back to them.
      if (local) {
        failed = false;
        return {};
      }
      std::vector<DskCardClass*> cards;
      if (entry.kind == 4) {
        const std::vector<std::string> names = OrvUtils::SplitString(entry.text, ':');
        // Apply joined the names as "old:new", so a card name containing a colon yields more than
        // two parts and the notice fails.
        if (names.size() != 2) return {};
        for (const std::string& name : names) cards.push_back(FindCard(name));
      } else {
        cards.push_back(FindCard(entry.text));
      }
      // One unknown card is enough to refuse the notice, and ColouredTitle below can count on
      // non-null cards.
      if (std::find(cards.begin(), cards.end(), nullptr) != cards.end()) return {};
      const char* pattern =
          entry.kind == 2 ? "com_card_added" : entry.kind == 3 ? "com_card_removed" : "com_card_upgraded";
      const std::string first = ColouredTitle(cards[0]);
      const std::string second = cards.size() > 1 ? ColouredTitle(cards[1]) : std::string();
      const std::string text = Vyr::FormatString(OrvLocalizedText(pattern), 2, first, second);
      if (text.empty()) return {};
      Vyr::StrongRef<DskCommunicationVoicelineBalloon> balloon(new DskCommunicationVoicelineBalloon(kBalloonName));
      const bool companion = sender && sender->IsKindOf(DskCharacterInstanceCompanion::StaticClass());
      balloon->SetText(text, companion ? kCompanionCardLife : kCardLife);
      balloon->SetCards(std::vector<Vyr::Object*>(cards.begin(), cards.end()));
      if (Vyr::SoundManager* sounds = Vyr::SoundManager::Instance()) {
        Vyr::Sound* sound = sounds->GetSound(kCardSound, true);
        PlayOnce(sound);
        if (sound && sound->GetRefCount() > 1) sound->Release();
      }
      failed = false;
      return Vyr::StrongRef<Vyr::GUIWidget>(balloon.Get());
    }
    default:
      return {};
  }
}

bool DskCommunicationCenter::ShowBalloon(const QueueEntry& entry) {
  auto* sender = Vyr::Cast<DskCharacterInstanceBase>(entry.sender.Get());
  if (!model_ || !sender) return false;
  // The anchor is checked before the balloon is created, because CreateBalloon already plays the
  // sound; otherwise a sender without a place on screen would be heard but not seen.
  const std::optional<Vyr::Point3D<float>> anchor = model_->GetBalloonAnchor(sender);
  if (!anchor) return false;
  bool failed = false;
  Vyr::StrongRef<Vyr::GUIWidget> balloon = CreateBalloon(entry, failed);
  if (!balloon) {
    if (failed)
      Vyr::Log(Vyr::LOG_ERROR, "DskCommunicationCenter::ShowBalloon(%s, %d) -> cannot show incoming message",
               entry.text.c_str(), entry.kind);
    return false;
  }
  // The anchor marks the bottom edge: at anchor y 340 a balloon 40 high starts at 300. The same
  // value becomes its first target, so it rests there until a newer balloon pushes it.
  const float y = anchor->y - balloon->GetSize().y;
  balloon->SetPosition({anchor->x - 35, y, anchor->z});
  model_->AddOverlay(balloon.Get());
  TrackOf(sender).entries.push_back({balloon.Get(), y, 0});
  return true;
}

void DskCommunicationCenter::LayOutBalloons(float dt) {
  for (Track& track : tracks_) {
    bool newer = false;
    float limit = 0;
    // Walks from newest to oldest. The newest live balloon keeps its place and sets the limit, and
    // each older one has to end at least kBalloonGap above the one after it.
    for (auto it = track.entries.rbegin(); it != track.entries.rend(); ++it) {
      auto* balloon = it->balloon.GetAs<Vyr::GUIWidget>();
      if (!balloon) continue;
      if (!newer) {
        newer = true;
        limit = it->target;
        continue;
      }
      const float height = balloon->GetSize().y;
      // With the newest at 300 and an older one 40 high also at 300, the distance is -40, so the
      // limit drops to 290 and the target becomes 250. In the next frame the distance is exactly
      // 10 and nothing changes. Targets only move up, so a gap left by a vanished balloon is not
      // closed.
      if (limit - (height + it->target) < kBalloonGap) {
        limit -= kBalloonGap;
        it->target = limit - height;
        // A new target starts the spring from rest, without the speed of the former movement.
        it->velocity = 0;
      }
      Vyr::Point3D<float> at = balloon->GetPosition();
      SpringStep(at.y, it->velocity, it->target, dt);
      balloon->SetPosition(at);
      // The target is used, not the current position, so the stack is worked out for its final
      // state while balloons are still moving.
      limit = it->target;
    }
  }
}

// Matched by player id, not by object, so a mute holds for another instance with the same id.
// Characters of other kinds are never muted.
bool DskCommunicationCenter::IsMuted(DskCharacterInstanceBase* character) const {
  const DskCharacterInstanceMulti* multi = Vyr::Cast<DskCharacterInstanceMulti>(character);
  if (!multi) return false;
  return std::find(muted_.begin(), muted_.end(), multi->GetPlayerId()) != muted_.end();
}

// Returns the new state, so false means either just unmuted or not mutable; Apply rules out the
// second case beforehand.
bool DskCommunicationCenter::ToggleMuted(DskCharacterInstanceBase* character) {
  const DskCharacterInstanceMulti* multi = Vyr::Cast<DskCharacterInstanceMulti>(character);
  if (!multi) return false;
  const Vyr::VariantId id = multi->GetPlayerId();
  if (auto found = std::find(muted_.begin(), muted_.end(), id); found != muted_.end()) {
    muted_.erase(found);
    return false;
  }
  muted_.push_back(id);
  return true;
}
