/*
 * Turns incoming communication events into queue entries for the balloons and keeps the list of
 * muted players. HandleEvent adds or purges entries, while Update empties the queue and drops both
 * window references whenever the model is missing or reports communication unavailable. Mutes are
 * stored by player id, not by hero, and that reset leaves them alone.
 */
#include "game/coop/communication_center.h"

#include <algorithm>

#include "game/coop/communication_gui_model.h"
#include "game/run/character_variants.h"

const char DskEventCommunication::kKind = 0;

DskCommunicationCenter::DskCommunicationCenter(IDskCommunicationGuiModel* model) : model_(model) {
  queue_.reserve(16);
}

void DskCommunicationCenter::Update(float dt) {
  if (!model_ || !model_->IsCommunicationAvailable()) {
    menuOpen_.Reset();
    selectorOpen_.Reset();
    queue_.clear();
    return;
  }
  // The glow moves by 10 per second, up while the menu is open and down otherwise: a dt of 0.05
  // changes it by 0.5.
  model_->ChangeCommunicationGlow(IsMenuOpen() ? 10.0f * dt : -10.0f * dt);
  if (pacing_ > 0) pacing_ -= dt;
}

void DskCommunicationCenter::HandleEvent(DskEventCommunication* event) {
  if (!event) return;
  DskCommunicationItem& item = event->item;
  switch (event->param) {
    case DskEventCommunication::INCOMING_VOICELINE:
    case DskEventCommunication::INCOMING_EMOTICON:
    case DskEventCommunication::INCOMING_CARD_ADDED:
    case DskEventCommunication::INCOMING_CARD_REMOVED:
    case DskEventCommunication::INCOMING_CARD_UPGRADED: {
      if (IsMuted(item.sender)) return;
      // Queue kinds start at 0 where the event kinds start at 8, so INCOMING_CARD_UPGRADED (12)
      // becomes 4, the one kind that joins both card names.
      const int32_t kind = event->param - DskEventCommunication::INCOMING_VOICELINE;
      std::string text = kind == 4 ? item.text + ":" + item.secondText : item.text;
      queue_.push_back({item.sender, std::move(text), kind});
      return;
    }
    case DskEventCommunication::TOGGLE_MUTE: {
      // Any other sender must stop here: ToggleMuted returns false for it, which would reach the
      // model as an unmute.
      if (!Vyr::Cast<DskCharacterInstanceMulti>(item.sender)) return;
      const bool muted = ToggleMuted(item.sender);
      if (muted) {
        // Incoming items are tested against the mute list only on arrival, so those already
        // waiting have to be removed here.
        std::erase_if(queue_, [&](const QueueEntry& entry) { return entry.sender.Get() == item.sender; });
      }
      if (model_) model_->SetMuted(item.sender, muted);
      return;
    }
    default:
      // Closing: nothing of the menu is open without the menu itself.
      menuOpen_.Reset();
      selectorOpen_.Reset();
      return;
  }
}

bool DskCommunicationCenter::IsMuted(DskCharacterInstanceBase* character) const {
  const DskCharacterInstanceMulti* multi = Vyr::Cast<DskCharacterInstanceMulti>(character);
  if (!multi) return false;
  return std::find(muted_.begin(), muted_.end(), multi->GetPlayerId()) != muted_.end();
}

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
