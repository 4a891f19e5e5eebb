/*
 * Plays the unlocks of a finished run as sequences: a class's cards and artifacts, cosmetics,
 * companions, torments. Init picks the items, records the earned ones in the unlock data and
 * queues them before anything is shown. Step then moves the bar through the current item's
 * segment; a reached threshold opens a popup, and the sequence stands still until OnPopupClosed
 * brings up the next item. A queue with a bar may end in an item still ahead, on which the bar
 * stops partway. The torment sequence has no bar, so its popups simply follow one another.
 */
#include "game/screens/run_screens/unlock_sequence.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/log_fail.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/gui/events.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "engine/storage/root.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/companion_manager.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/common/avatar_wrapper.h"
#include "game/screens/common/cosmetic_unlocks.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/common/cosmetic_unlocks.h"
#include "game/screens/run_screens/unlock_frame.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/gui_helpers.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/torment_class.h"
#include "game/screens/run_screens/octopus_voiceline_class.h"
#include "game/screens/run_screens/octopus_voicelines.h"
#include "game/screens/run_screens/unlock_bar_fill.h"
#include "game/screens/run_screens/unlock_sequence_widget.h"
#include "launcher/achievements/achiev_manager.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"

using namespace DskUnlockSequenceShared;

namespace {
DskUnlockData* Unlocks() { return Game() ? &Game()->GetDuskvaneData().unlockData : nullptr; }

std::string NameOf(const DskUnlockItem& item) { return item.object ? item.object->GetName() : std::string(); }

// Stability matters for equal thresholds: artifacts and cards of the same level keep the order in
// which they were collected.
void SortByValue(std::vector<DskUnlockItem>& items) {
  std::stable_sort(items.begin(), items.end(),
                   [](const DskUnlockItem& a, const DskUnlockItem& b) { return a.value < b.value; });
}
}  // namespace

namespace DskUnlockSequenceShared {

void RegisterChildren(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Children", 0, Vyr::GUIWidget::StaticClass()));
}

DuskvaneGame* Game() { return DuskvaneGame::Instance(); }

void MarkForSaving() {
  if (DuskvaneGame* game = Game()) game->SetPendingSave(true);
}

}  // namespace DskUnlockSequenceShared

// ---- the bar ----

void DskUnlockBar::Reset() { *this = DskUnlockBar(); }

void DskUnlockBar::Bind(DskUnlockSequenceWidget* owner, const std::string& panelName) {
  panel = Vyr::AdoptRef(GetWidgetOrCreateWidget(owner, panelName));
  fill = Vyr::AdoptRef(GetWidgetOrCreate<DskUnlockBarFill>(panel.Get(), "Progressbar Necro/Fill", "DskUnlockBarFill"));
  Vyr::StrongRef<Vyr::GUIWidget> bar = Vyr::AdoptRef(GetWidgetOrCreateWidget(panel.Get(), "Progressbar Necro"));
  // The bar may be a sprite, whose size is its scale: its drawn width counts.
  const Vyr::GUIRect track = bar->GetRect({0, 0, 0});
  // Update scales the fill by this width, so Bind has to run before the first Update.
  fill->fullWidth = track.right - track.left;
  title = Vyr::AdoptRef(GetWidgetOrCreateText(panel.Get(), "Title"));
  experienceLabel = Vyr::AdoptRef(GetWidgetOrCreateText(panel.Get(), "Experience Label"));
}

// Shows the part of the way from `from` to `to` that lies in the current segment. With from 100
// and to 350, the segment 0 to 200 fills from 0.5 to 1 while the label counts 100 to 200; the
// segment 200 to 500 then fills from 0 to 0.5 and counts 200 to 350.
void DskUnlockBar::Update(float dt) {
  const float previous = time;
  time += dt;
  const int64_t high = segmentHigh, low = segmentLow;
  const int64_t target = std::min<int64_t>(to, high);
  int64_t start = from;
  // A start outside the segment moves to its lower end once the total has got that far. This also
  // covers an item whose threshold was passed before this run: from 600 in a segment 200 to 500
  // still fills the whole bar.
  if ((start < low || start > high) && to >= segmentLow) start = low;
  const int64_t amount = target - start;
  const int64_t base = start >= low ? low : start;
  const double progress = duration > 0 ? double(time) / duration : 1.0;
  double fraction = 1.0;
  // An empty segment, such as an item at 0 with nothing below it, keeps the full bar and avoids a
  // division by zero. The clamp catches a last step that carries time beyond duration.
  if (high != base) fraction = std::clamp(progress * amount / double(high - base) + double(start - base) / double(high - base), 0.0, 1.0);
  int64_t shown = start + static_cast<int64_t>(progress * amount);
  // The same overshoot must not count past the target, so the number is held between start and
  // target, whichever of them is larger.
  shown = std::max(std::min(shown, std::max(start, target)), std::min(start, target));
  if (experienceLabel) {
    experienceLabel->SetUseTable(false);
    experienceLabel->SetLabel(
        Vyr::FormatString(OrvLocalizedText("run_summary_exp"), 2, std::to_string(shown), std::to_string(segmentHigh)));
  }
  if (fill) fill->fillWidth = static_cast<float>(fraction) * fill->fullWidth;
  // Plays on the first real step of a segment only. The Update(0) from ShowNextItem draws the new
  // state silently, and time is back at 0 when a new segment starts.
  if (previous <= 0 && dt > 0 && amount > 0 && !silent)
    if (EmwSoundOutput* output = EmwSoundOutput::Get()) output->PlayOnce(kPointSound);
  if (time >= duration) finished = true;
}

// ---- a sequence ----

void DskUnlockSequence::ChooseVoicelines(DskCharacterClass* heroClass, int32_t torment, uint8_t category, bool first,
                                         uint32_t count) {
  for (DskOctopusVoicelineClass* line :
       DskOctopusVoicelineSystem::GetVoicelineForUnlock(heroClass, torment, category, first, count))
    voicelines.emplace_back(line);
}

void DskUnlockSequence::ShowNextItem() {
  if (items.empty()) return;
  // The item leaves the queue before ShowItem runs; the cosmetic ShowItem relies on items.size()
  // counting only those still waiting.
  DskUnlockItem item = std::move(items.front());
  items.pop_front();
  ShowItem(item);
  if (bar) {
    // Update only ever sets this flag, so it is cleared by hand. Update(0) then draws the new
    // segment at once, and sets the flag again if time was kept from a finished one.
    bar->finished = false;
    bar->Update(0);
  }
}

// A full segment means an earned item and opens its popup. The item still ahead ends its bar with
// `to` below segmentHigh and goes to Advance instead, without a popup.
void DskUnlockSequence::OnBarFinished() {
  const bool reached = bar ? bar->to >= bar->segmentHigh : current.has_value();
  if (reached)
    OpenUnlockPopup();
  else
    Advance();
}

// Ending here leaves the bar as it stands, partway to the threshold ahead. The "all unlocked" text
// belongs to ShowAllUnlocked, which runs when no such threshold was queued.
void DskUnlockSequence::Advance() {
  current.reset();
  if (!items.empty())
    ShowNextItem();
  else
    done = true;
}

void DskUnlockSequence::ShowAllUnlocked() {
  // Set before the bar is looked at, so that a sequence without one ends as well.
  done = true;
  if (!bar) return;
  // The fill's parent is the progress bar itself; detaching that from the panel takes the fill
  // away with it, and the title stays to carry the message.
  if (bar->fill)
    if (const Vyr::ParentLink* track = bar->fill->FirstParentLink()) track->parent->DetachFromParents();
  if (bar->experienceLabel) bar->experienceLabel->DetachFromParents();
  if (bar->title) {
    bar->title->SetUseTable(false);
    bar->title->SetLabel(OrvLocalizedText("run_summary_all_unlocked"));
  }
}

// Needs `current`, and leaves it in place while the popup is up. The setup comes first, then the
// owner is added as observer, so the owner is there to hear the popup close before the frame is
// handed to the overlay.
void DskUnlockSequence::OpenUnlockPopup() {
  if (!current) return;
  Vyr::StrongRef<DskUnlockFrame> frame(new DskUnlockFrame("Unlock"));
  Vyr::Object* object = current->object.Get();
  // Each kind's setup takes only its own class: anything else arrives as null and is refused there.
  switch (current->kind) {
    case UNLOCK_CARD: frame->SetupCard(Vyr::Cast<DskCardClass>(object)); break;
    case UNLOCK_ARTIFACT: frame->SetupArtifact(Vyr::Cast<DskArtifactClass>(object)); break;
    case UNLOCK_COMPANION: frame->SetupCompanion(Vyr::Cast<DskCompanionClass>(object)); break;
    case UNLOCK_OUTFIT:
    case UNLOCK_VOICELINE:
    case UNLOCK_EMOTE: frame->SetupCosmetic(current->kind, object); break;
    case UNLOCK_AVATAR:
      if (auto* avatar = Vyr::Cast<DskAvatarWrapper>(object))
        frame->SetupAvatar(avatar->GetAvatar().id);
      else
        frame->SetupAvatar(0);
      break;
    case UNLOCK_TORMENT: frame->SetupTorment(Vyr::Cast<DskTormentClass>(object)); break;
    case UNLOCK_TORMENT_LEVEL: {
      // This item has no object; the level to present is read from the unlock data when the popup
      // opens.
      const DskUnlockData* unlocks = Unlocks();
      frame->SetupTormentLevel(static_cast<uint16_t>(unlocks ? unlocks->GetMaxSelectableTorment() : 0));
      break;
    }
    case UNLOCK_ENDLESS: frame->SetupEndless(); break;
    case UNLOCK_CHARACTER_CLASS: frame->SetupCharacterClass(Vyr::Cast<DskCharacterClass>(object)); break;
    default: Vyr::Log(Vyr::LOG_ERROR, "DskUnlockSequence::OpenUnlockPopup -> unexpected kind (%d)", current->kind);
  }
  if (auto* owner = widget.GetAs<DskUnlockSequenceWidget>()) frame->AddObserver(owner);
  frame->SetState(Vyr::GUIFrame::APPEARING);
  popup = frame.Get();
  if (DskGameCommonGUI* gui = DskGameCommonGUI::Instance()) gui->AddOverlay(frame.Get());
  DskUnlockSequenceWidget::PlayBadgeSound();
  // Skipping silences the voicelines but not the popups, which still open one by one.
  if (!skip) DskOctopusVoicelineSystem::PlayNext(voicelines, voiceline);
  popupOpen = true;
}

// Does nothing while a popup is open. Without a bar, one step fetches the next item through
// Advance and a later one opens its popup. Stop stepping a sequence once `done` is set: after the
// last popup `current` and the full bar remain, and another step would open that popup again.
void DskUnlockSequence::Step(float dt) {
  if (popupOpen) return;
  if (bar) {
    bar->Update(dt);
    if (bar->finished) OnBarFinished();
  } else if (current) {
    OpenUnlockPopup();
  } else {
    Advance();
  }
}

// Works in the middle of a segment too: if time is already past 0.1, the next Update finishes it.
// The short duration holds for the later items, as ShowItem resets only time.
void DskUnlockSequence::SetSkip() {
  skip = true;
  if (!bar) return;
  bar->duration = 0.1f;
  bar->silent = true;
}

// The popup belonged to an earned item, so an empty queue here means that no threshold lies ahead,
// and the bar gives way to the "all unlocked" text.
void DskUnlockSequence::OnPopupClosed() {
  popupOpen = false;
  if (!items.empty())
    ShowNextItem();
  else
    ShowAllUnlocked();
}

// ---- mechanic: the class's cards and artifacts ----

void DskUnlockSequenceMechanic::Init(DskUnlockSequenceWidget* owner, DskCharacterClass* heroClass, uint32_t score,
                                     int32_t torment, bool first) {
  widget = owner;
  heroClass_ = heroClass;
  bar.emplace();
  bar->Bind(owner, "Mechanical Unlock");
  const uint32_t experience =
      heroClass && Game() ? Game()->GetClassProgress(heroClass->GetName()).experience : 0;
  // The stored experience is taken to include this run's score: 1200 with a score of 300 runs the
  // bar from 900 to 1200. A score above the total starts at 0 instead of wrapping.
  bar->from = experience >= score ? experience - score : 0;
  bar->to = experience;
  std::vector<DskUnlockItem> found = DskUnlocks::GetNewCharacterUnlocks(heroClass, experience);
  SortByValue(found);
  DskUnlockData* unlocks = Unlocks();
  for (DskUnlockItem& item : found) {
    // The name has to be read before the item is moved into the queue, since the move takes its
    // object along.
    if (unlocks) unlocks->characterUnlocks.push_back(NameOf(item));
    items.push_back(std::move(item));
  }
  // Moving the items out does not change found.size(), so the count is still that of the new
  // unlocks, without the threshold ahead.
  ChooseVoicelines(heroClass, torment, DskOctopusVoicelineClass::MECHANICAL_UNLOCK, first,
                   static_cast<uint32_t>(found.size()));
  if (!found.empty()) MarkForSaving();
  // Goes in last and is not recorded as unlocked. Its value lies above the experience and so above
  // all found items, which keeps the queue in rising order.
  if (std::optional<DskUnlockItem> next = DskUnlocks::GetNextUnlockThreshold(heroClass, experience))
    items.push_back(std::move(*next));
  if (!items.empty())
    ShowNextItem();
  else
    ShowAllUnlocked();
}

void DskUnlockSequenceMechanic::ShowItem(const DskUnlockItem& item) {
  const char* titleId = item.kind == UNLOCK_CARD       ? "rewards_summary_card_end"
                        : item.kind == UNLOCK_ARTIFACT ? "rewards_summary_artifact_end"
                                                       : "";
  // The lower end is the value of the item shown before, or for the first item the nearest lower
  // threshold of the class. Items at 300, 300 and 500 with a level at 200 below them give the
  // segment 200 to 300, no new segment for the second item, then 300 to 500.
  uint32_t previous = 0;
  const bool shownBefore = previous_.has_value();
  if (previous_)
    previous = previous_->value;
  else if (std::optional<DskUnlockItem> before =
               DskUnlocks::GetPreviousUnlockThreshold(heroClass_.GetAs<DskCharacterClass>(), item.value))
    previous = before->value;
  // Both are set before the early return below, so that the popup of an item sharing the last
  // threshold presents that item and not the one before.
  current = item;
  previous_ = item;
  // An item of the threshold just shown keeps the finished segment: its popup follows at once. The
  // first item always titles its bar, also one standing at 0 with nothing below it.
  if (shownBefore && previous == item.value) return;
  if (bar->title) {
    bar->title->SetUseTable(false);
    bar->title->SetLabel(*titleId ? OrvLocalizedText(titleId) : std::string());
  }
  bar->segmentHigh = item.value;
  bar->segmentLow = previous;
  bar->time = 0;
}

// ---- cosmetics and avatars ----

uint32_t DskUnlockSequenceCosmetic::Threshold(int32_t n) {
  if (n <= 0) return 0;
  if (n <= 7) return static_cast<uint32_t>(35 * n * (n + 1));
  return static_cast<uint32_t>(500 * int64_t(n) - 1540);
}

// Meant for reached items only; Init compares the threshold with the total before calling it.
void DskUnlockSequenceCosmetic::ApplyUnlock(const DskUnlockItem& item) {
  if (DskUnlockData* unlocks = Unlocks()) unlocks->unlocks.push_back({item.kind, NameOf(item)});
  if (item.kind == UNLOCK_AVATAR) DskUnlockSequenceWidget::AddMetascoreForNextAvatar();
}

void DskUnlockSequenceCosmetic::Init(DskUnlockSequenceWidget* owner, DskCharacterClass* heroClass, uint32_t score,
                                     int32_t torment, bool first) {
  widget = owner;
  bar.emplace();
  bar->Bind(owner, "Cosmetic Unlock");
  // Summed in 64 bits and then capped, so that the experience of many classes cannot wrap to a
  // small total.
  uint64_t sum = 0;
  if (Game())
    for (const auto& [name, progress] : Game()->GetDuskvaneData().classProgress) sum += progress.experience;
  const uint32_t total = static_cast<uint32_t>(std::min<uint64_t>(sum, std::numeric_limits<uint32_t>::max()));
  bar->from = total >= score ? total - score : 0;
  bar->to = total;
  // Ends as the number of newly reached thresholds plus one for the item ahead. With d = 2 and a
  // total of 1000, thresholds 420 and 700 are reached and 1050 is not, so e is 3.
  const int32_t d = DskCosmeticUnlocks::CountUnlockedCosmetics();
  int32_t e = 1;
  while (Threshold(d + e) <= total) ++e;
  ChooseVoicelines(heroClass, torment, DskOctopusVoicelineClass::COSMETIC_UNLOCK, first, static_cast<uint32_t>(e));
  DskUnlockData* unlocks = Unlocks();
  // The item that an earlier run left as pending comes first, at the next threshold, so the bar
  // keeps leading to the same reward. It uses up one of the e places; if it cannot be found among
  // the locked ones, the random picks below fill them all.
  if (unlocks && unlocks->pendingUnlock) {
    const uint32_t value = Threshold(d + 1);
    if (std::optional<DskUnlockItem> item = DskCosmeticUnlocks::FindLockedCosmetic(
            unlocks->pendingUnlock->kind, unlocks->pendingUnlock->name, static_cast<int32_t>(value))) {
      if (value <= total) ApplyUnlock(*item);
      items.push_back(std::move(*item));
      --e;
    }
  }
  // These weights are local, so a streak of common picks does not carry over to the next run. Two
  // picks of grade 1 raise w2 to 0.5 and w3 to 0.2; a grade 2 pick then sets w2 back to 0.3 but
  // leaves w3 at 0.2.
  float w1 = 0.6f, w2 = 0.3f, w3 = 0.1f;
  for (int32_t i = 0; i < e; ++i) {
    // Counted afresh on each pass, so an earned item must go through ApplyUnlock before the next
    // pass works out its threshold.
    const uint32_t value = Threshold(DskCosmeticUnlocks::CountUnlockedCosmetics() + 1);
    std::optional<DskUnlockItem> item =
        DskCosmeticUnlocks::PickRandomCosmeticUnlock(static_cast<int32_t>(value), w1, w2, w3);
    if (!item) break;
    if (item->kind != 0 && item->kind != UNLOCK_AVATAR) {
      // A common pick makes the better grades likelier next time; a better pick resets them.
      switch (DskCosmeticUnlocks::GetCosmeticUnlockRarity(*item)) {
        case 1: w2 += 0.1f; w3 += 0.05f; break;
        case 2: w2 = 0.3f; break;
        case 3: w2 = 0.3f; w3 = 0.1f; break;
        default: break;
      }
    }
    if (value <= total) ApplyUnlock(*item);
    // Overwritten on each pass, so the last pick remains: after a full loop that is the item
    // ahead, which the next Init takes up again. The name is read before the move below empties
    // the item.
    if (unlocks) unlocks->pendingUnlock = DskUnlockEntry{item->kind, NameOf(*item)};
    items.push_back(std::move(*item));
  }
  if (!items.empty()) {
    MarkForSaving();
    ShowNextItem();
  } else {
    ShowAllUnlocked();
    if (unlocks) unlocks->pendingUnlock.reset();
  }
}

void DskUnlockSequenceCosmetic::ShowItem(const DskUnlockItem& item) {
  const char* titleId = "unknown";
  switch (item.kind) {
    case UNLOCK_OUTFIT: titleId = "outfit_title"; break;
    case UNLOCK_VOICELINE: titleId = "voiceline_title"; break;
    case UNLOCK_EMOTE: titleId = "emote_title"; break;
    case UNLOCK_AVATAR: titleId = "avatar_title"; break;
    default: break;
  }
  // Starts from a low guess, the unlocked count less the items still waiting, and walks up to the
  // step whose threshold is the item's value. For a value of 420 the walk passes Threshold(2) =
  // 210 and stops at n = 3, which gives the segment 210 to 420.
  int32_t n = DskCosmeticUnlocks::CountUnlockedCosmetics() - static_cast<int32_t>(items.size());
  while (Threshold(n) < item.value) ++n;
  current = item;
  if (bar->title) {
    bar->title->SetUseTable(false);
    bar->title->SetLabel(OrvLocalizedText(titleId));
  }
  bar->segmentHigh = item.value;
  bar->segmentLow = Threshold(n - 1);
  bar->time = 0;
}

// ---- companions ----

void DskUnlockSequenceCompanion::Init(DskUnlockSequenceWidget* owner, DskCharacterClass* heroClass, uint32_t score,
                                      int32_t torment, bool first) {
  widget = owner;
  bar.emplace();
  bar->Bind(owner, "Companion Unlock");
  uint64_t sum = 0;
  if (Game())
    for (const auto& [name, progress] : Game()->GetDuskvaneData().classProgress) sum += progress.companionScore;
  const uint32_t total = static_cast<uint32_t>(std::min<uint64_t>(sum, std::numeric_limits<uint32_t>::max()));
  bar->from = total >= score ? total - score : 0;
  bar->to = total;
  std::vector<DskUnlockItem> found;
  DskCompanionManager* companions = DskCompanionManager::Instance();
  if (companions)
    for (DskCompanionClass* companion : companions->Companions().Members())
      DskUnlocks::CollectCompanionUnlock(total, companion, found);
  SortByValue(found);
  DskUnlockData* unlocks = Unlocks();
  // Only companions within the total are recorded here; the one ahead is queued further down
  // without being added to unlockedCompanions.
  for (DskUnlockItem& item : found) {
    if (unlocks) unlocks->unlockedCompanions.push_back(NameOf(item));
    items.push_back(std::move(item));
  }
  ChooseVoicelines(heroClass, torment, DskOctopusVoicelineClass::COMPANION_UNLOCK, first,
                   static_cast<uint32_t>(found.size()));
  if (!found.empty()) MarkForSaving();
  // Finds the lowest unlock level above the total; of several at the same level the first one is
  // kept. With none, the queue ends after the earned companions.
  DskCompanionClass* next = nullptr;
  if (companions)
    for (DskCompanionClass* companion : companions->Companions().Members())
      if (companion && companion->unlockExp > total && (!next || companion->unlockExp < next->unlockExp))
        next = companion;
  if (next) items.push_back({next->unlockExp, UNLOCK_COMPANION, Vyr::StrongRef<Vyr::Object>(next)});
  if (!items.empty())
    ShowNextItem();
  else
    ShowAllUnlocked();
}

void DskUnlockSequenceCompanion::ShowItem(const DskUnlockItem& item) {
  current = item;
  // The segment starts at the highest companion level below this item, whether or not that
  // companion is part of this sequence: levels 100, 250 and 600 give 250 to 600 for the last.
  // Companions of equal level share a segment, and the bar runs through it again for each.
  uint32_t low = 0;
  if (DskCompanionManager* companions = DskCompanionManager::Instance())
    for (DskCompanionClass* companion : companions->Companions().Members())
      if (companion && companion->unlockExp != 0 && companion->unlockExp < item.value)
        low = std::max(low, companion->unlockExp);
  bar->segmentLow = low;
  bar->segmentHigh = item.value;
  bar->time = 0;
}

// ---- torments ----

void DskUnlockSequenceTorment::Init(DskUnlockSequenceWidget* owner, DskCharacterClass* heroClass, int32_t torment,
                                    bool first) {
  // No bar is created and no item is shown here: the first Step finds `current` empty and goes
  // through Advance, which fetches the first torment or, with none picked, sets `done`.
  widget = owner;
  DskUnlockData* unlocks = Unlocks();
  // Picked before any name is recorded, because the choice itself depends on the unlockedTorments
  // list that the loop below extends.
  const std::vector<DskTormentClass*> picked = DskUnlocks::PickTormentsToUnlock(torment);
  for (DskTormentClass* unlocked : picked) {
    items.push_back({0, UNLOCK_TORMENT, Vyr::StrongRef<Vyr::Object>(unlocked)});
    if (unlocks) unlocks->unlockedTorments.push_back(unlocked->GetName());
  }
  ChooseVoicelines(heroClass, torment, DskOctopusVoicelineClass::SPECIAL_UNLOCK, first,
                   static_cast<uint32_t>(picked.size()));
  if (!picked.empty()) MarkForSaving();
}
