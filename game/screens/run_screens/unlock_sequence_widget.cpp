/*
 * Setup fills a queue of sequences from the run's result, and UpdateWidget plays the one at the
 * front until it is done, then drops it and goes on with the next. That queue is the state the
 * methods share: a closed popup is reported to the front sequence alone, while Skip reaches all
 * that are still queued. Setup does not touch the widget's state, so nothing plays until it is
 * RUNNING; once the queue is empty, it becomes FINISHED. The badge sound and the avatar unlock are
 * static helpers that use no sequence.
 */
#include "game/screens/run_screens/unlock_sequence_widget.h"

#include <utility>

#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/storage/root.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/companion_manager.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/common/avatar_wrapper.h"
#include "game/screens/common/cosmetic_unlocks.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/run_screens/unlock_frame.h"
#include "launcher/achievements/achiev_manager.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"

using namespace DskUnlockSequenceShared;

VYR_IMPLEMENT_CLASS(DskUnlockSequenceWidget, "DskUnlockSequenceWidget", &Vyr::NamedFactoryOf<DskUnlockSequenceWidget>,
                    &Vyr::DefaultFactoryOf<DskUnlockSequenceWidget>, nullptr, &RegisterChildren,
                    VYR_BASE(DskUnlockSequenceWidget, Vyr::GUIWidget))
VYR_BUILDABLE_FROM_STREAMS(DskUnlockSequenceWidget)

DskUnlockSequenceWidget::DskUnlockSequenceWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {}

DskUnlockSequenceWidget::~DskUnlockSequenceWidget() = default;

void DskUnlockSequenceWidget::Setup(DskCharacterClass* heroClass, uint32_t score, int32_t tormentPoints, bool victory,
                                    bool singlePlayer, const std::string& saveId, bool /*multiplayerCharacter*/,
                                    int32_t gameVariant) {
  // First: no other saved hero of this class ended a run the same way at the same torment level.
  const bool first = DskGUIHelpers::IsFirstRun(
      [&](DskCharacterInstanceBase* hero) {
        // The save with this id is left out, so that the run being summed up is not counted
        // against itself.
        return hero->GetSaveId() != saveId && hero->SumTormentPoints() == tormentPoints &&
               hero->GetCharacterClass() == heroClass && DskGUIHelpers::RunWasVictorius(hero) == victory;
      },
      static_cast<DskGameVariant>(gameVariant));
  // Special and torment unlocks need a standard victory; any other run starts with the cosmetic
  // sequence.
  if (victory && gameVariant == GAME_VARIANT_STANDARD) {
    auto special = std::make_unique<DskUnlockSequenceSpecial>();
    special->widget = this;
    for (DskUnlockItem& item : DskUnlocks::GetSpecialUnlocks(tormentPoints, saveId))
      special->items.push_back(std::move(item));
    // Only real special unlocks ask for a save here. The sequence itself is queued even when it
    // has no items.
    if (!special->items.empty()) MarkForSaving();
    special->ShowNextItem();
    sequences_.push_back(std::move(special));
    auto torment = std::make_unique<DskUnlockSequenceTorment>();
    torment->Init(this, heroClass, tormentPoints, first);
    torment->ShowNextItem();
    sequences_.push_back(std::move(torment));
  }
  auto cosmetic = std::make_unique<DskUnlockSequenceCosmetic>();
  cosmetic->Init(this, heroClass, score, tormentPoints, first);
  sequences_.push_back(std::move(cosmetic));
  auto mechanic = std::make_unique<DskUnlockSequenceMechanic>();
  mechanic->Init(this, heroClass, score, tormentPoints, first);
  sequences_.push_back(std::move(mechanic));
  // Queue order is presentation order, so the companion sequence goes in last and is left out of
  // multiplayer runs.
  if (singlePlayer) {
    auto companion = std::make_unique<DskUnlockSequenceCompanion>();
    companion->Init(this, heroClass, score, tormentPoints, first);
    sequences_.push_back(std::move(companion));
  }
}

void DskUnlockSequenceWidget::PlayBadgeSound() {
  Vyr::SoundManager* sounds = Vyr::SoundManager::Instance();
  EmwSoundOutput* output = EmwSoundOutput::Get();
  if (!sounds || !output || !output->IsReady()) return;
  if (Vyr::Sound* sound = sounds->GetSound(kBadgeSound, false))
    output->Play(sound, 0.3f, 0.0f, false, 1.0f, 0, 0.0f, false, false, Vyr::SP_MEDIUM);
}

void DskUnlockSequenceWidget::Skip() {
  for (auto& sequence : sequences_) sequence->SetSkip();
}

int DskUnlockSequenceWidget::ProcessEvent(Vyr::VyrEvent* event) {
  // Only the front sequence is playing, so it alone learns that the popup closed. With an empty
  // queue the event goes just to the base class, which receives every event either way.
  if (event && event->kind == &DskUnlockFrameClosed && !sequences_.empty()) sequences_.front()->OnPopupClosed();
  Vyr::GUIWidget::ProcessEvent(event);
  return 1;
}

// The base update runs first and in every state, so the child widgets keep moving before and after
// the sequences play.
int DskUnlockSequenceWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  const int result = Vyr::GUIWidget::UpdateWidget(dt, offset);
  if (state != RUNNING) return result;
  if (sequences_.empty()) {
    state = FINISHED;
    return result;
  }
  DskUnlockSequence& front = *sequences_.front();
  // Removing a finished sequence takes a frame of its own: if the first of two is done, this frame
  // pops it and the next frame steps the second. Popping the last one sets FINISHED in the same
  // frame.
  if (front.done) {
    sequences_.pop_front();
    if (sequences_.empty()) state = FINISHED;
  } else {
    front.Step(static_cast<float>(dt));
  }
  return result;
}

void DskUnlockSequenceWidget::AddMetascoreForNextAvatar() {
  OrvAvatarManager* avatars = OrvAvatarManager::Instance();
  // A missing avatar manager is treated like id 0, no locked avatar left: both log the failure and
  // change nothing.
  const int32_t next = avatars ? avatars->nextLockedAvatarId : 0;
  if (next == 0) {
    return Vyr::Fail<void>("DskUnlockSequenceWidget::AddMetascoreForNextAvatar -> All avatars are already unlocked");
  }
  const auto [known, record] = avatars->GetAvatar(next);
  // An unknown avatar or a negative price counts as 0, since the cast to unsigned would turn a
  // negative price into a huge one.
  const uint32_t price = known && record.price > 0 ? static_cast<uint32_t>(record.price) : 0;
  // The price replaces the metascore and is not added to it: with 120 stored and a price of 200,
  // both this value and the achievement stat below end at 200.
  avatars->metascore = price;
  avatars->UnlockAvatar(next, true);
  avatars->Save();
  // The launcher presents the avatar once its menu is in front again.
  avatars->OfferUnlockedWindow(next);
  if (OrvAchievManager* achievements = OrvAchievManager::Instance()) {
    achievements->stats[OrvAchievManager::metascore] = price;
    achievements->SaveAchievements();
  }
  Vyr::Log(Vyr::LOG_INFO, "DskUnlockSequenceWidget::AddMetascoreForNextAvatar -> New avatar unlocked (%d)", next);
}
