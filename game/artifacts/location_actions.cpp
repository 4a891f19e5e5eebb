/*
 * Holds rules the location actions share: filtering what an option may offer, healing through a
 * run event, and handling the card list window. The candidate functions start from a pool and
 * erase what may not be offered; they record nothing, so noting an offer is left to the caller. A
 * window passes from MakeCardWindow to ShowCardWindow, and the player's picks come back as an
 * event that GetSelectedCards reads. The notices and reports at the end leave the deck itself
 * alone.
 */
#include "game/artifacts/location_actions.h"

#include <algorithm>

#include "engine/storage/root.h"
#include "game/artifacts/location_screen.h"
#include "game/artifacts/run_hooks.h"
#include "game/battle_gui/cards/card_grid.h"
#include "game/battle_gui/cards/card_widget_binding.h"
#include "game/content/artifact_class.h"
#include "game/content/artifact_instance.h"
#include "game/content/card_class.h"
#include "game/content/card_manager.h"
#include "game/content/character_class.h"
#include "game/run/character_instance.h"
#include "game/run/run_events.h"
#include "game/run/unlock_data.h"
#include "game/run_screens/cards_frame.h"
#include "game/screens/game_common_gui.h"
#include "game/services/duskvane_analytics_event.h"

VYR_IMPLEMENT_CLASS(DskLocationActionType, "DskLocationActionType", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskLocationActionType, Vyr::Object))

namespace DskLocationActions {

// Raw rarity values are not in order of strength: 3 is the weakest, so comparing them directly
// would put it above 2. Compare ranks instead.
int32_t RarityRank(uint8_t rarity) {
  switch (rarity) {
    case 3: return 0;
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    default: return 4;
  }
}

std::vector<DskCardClass*> GetCardClassCandidates(const DskLocationGenerationContext& context) {
  std::vector<DskCardClass*> pool;
  DskCardManager* manager = DskCardManager::Instance();
  if (!context.hero || !manager) return pool;
  manager->CollectCardPool(context.hero->GetHeroClassName().c_str(), 0, context.hero->GetCardLevelLimit(), pool);
  std::erase_if(pool, [&](const DskCardClass* card) {
    // The negated comparison drops a NaN weight along with zero and negative ones.
    return !(card->weight > 0.0f) || card->rarity == 3 || card->rarity == 4 ||
           card->type == DskCardClass::TYPE_STATUS || context.offeredCardClasses.count(card) != 0;
  });
  return pool;
}

std::vector<DskArtifactInstance*> GetActiveArtifacts(DskCharacterInstanceBase* hero) {
  std::vector<DskArtifactInstance*> active;
  for (const auto& artifact : DskRunHooks::GetArtifacts(hero)) {
    if (artifact->GetState() != DskArtifactInstance::STATE_ACTIVE) continue;
    const DskArtifactClass* cls = artifact->GetArtifactClass();
    // An instance without a class is skipped too, so a caller can read the class of every returned
    // artifact.
    if (!cls || cls->temporary) continue;
    // The result holds raw pointers and does not keep the artifacts alive.
    active.push_back(artifact.Get());
  }
  return active;
}

std::vector<DskArtifactClass*> GetArtifactCandidates(DskCharacterInstanceBase* hero) {
  std::vector<DskArtifactClass*> candidates;
  if (!hero || !hero->GetCharacterClass()) return candidates;
  candidates = DskUnlocks::GetArtifactsForCharacterClass(hero->GetCharacterClass(), 0, hero->GetCardLevelLimit());
  const std::vector<DskArtifactInstance*> active = GetActiveArtifacts(hero);
  std::erase_if(candidates, [&](const DskArtifactClass* cls) {
    if (cls->type == 0 || cls->type == 4) return true;
    // Used, lost and temporary artifacts are not in the active list, so holding one does not rule
    // out its class here.
    return std::any_of(active.begin(), active.end(),
                       [&](const DskArtifactInstance* held) { return held->GetArtifactClass() == cls; });
  });
  return candidates;
}

bool HealCharacter(DskCharacterInstanceBase* hero, int32_t amount) {
  if (!hero) return true;
  // Signed casts let this go below zero. At 75 of 80 HP an amount of 12 heals 5; at 85 of 80 the
  // result is -5 and nothing is healed.
  const int32_t missing = int32_t(hero->GetMaxHP()) - int32_t(hero->GetCurrentHP());
  // Neither a negative amount nor HP above the max may turn the heal into damage.
  const int32_t healed = std::max(0, std::min(amount, missing));
  if (healed == 0) return true;
  Vyr::StrongRef<DskCharParamEvent> event(new DskCharParamEvent(CP_CURRENT_HP, healed, true, false));
  hero->PushRunEvent(event.Get());
  // Counts the clamped value, so healing beyond the max HP never enters the total.
  hero->healingReceived += healed;
  return true;
}

std::vector<DskCardInstance*> GetSelectedCards(const Vyr::Event& event) {
  std::vector<DskCardInstance*> cards;
  // The kind is matched by address; the cast below is valid only after this check.
  if (event.kind != &DskCardsSelectedEventKind) return cards;
  for (const auto& widget : static_cast<const DskCardsSelectedEvent&>(event).cards)
    cards.push_back(widget ? CardWidgetCardProp::GetCardInstance(widget.Get()) : nullptr);
  return cards;
}

// The caller's strong reference has to hold the window until it is handed on, because
// ShowCardWindow takes a raw pointer.
Vyr::StrongRef<DskCardsFrame> MakeCardWindow(const char* settingsFile, const std::vector<DskCardInstance*>& cards,
                                             int32_t count) {
  Vyr::StrongRef<DskCardsFrame> window(new DskCardsFrame("Cards"));
  window->LoadSettings(settingsFile);
  window->CenterOnScreen();
  window->AddCard(cards);
  // The action, not the settings file, decides how many cards are picked.
  window->GetGrid()->selectionLimit = count;
  window->UpdateWidget(0, {0, 0, 0});
  return window;
}

bool ShowCardWindow(IDskLocationScreen* screen, DskCardsFrame* window, const char* caller) {
  if (!screen) {
    Vyr::Root::Log(Vyr::LOG_ERROR, "%s -> no location screen to show the card window", caller);
    return false;
  }
  screen->ShowCardWindow(window);
  return true;
}

void NoticeAdded(DskCardClass* cls) {
  if (DskGameCommonGUI* gui = DskGameCommonGUI::Instance(); gui && cls) gui->SendCardAddedMessage(cls);
}

void NoticeRemoved(DskCardClass* cls) {
  if (DskGameCommonGUI* gui = DskGameCommonGUI::Instance(); gui && cls) gui->SendCardRemovedMessage(cls);
}

void ReportCard(DskCardClass* cls, int32_t kind) {
  if (!cls) return;
  DuskvaneAnalyticsCardEvent event(cls, kind);
  PostAnalyticsEvent(event);
}

}  // namespace DskLocationActions
