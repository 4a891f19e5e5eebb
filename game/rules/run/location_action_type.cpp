/*
 * Links an action type to the windows it opens and holds the rules that action types share for
 * candidate pools, healing and reporting. Each window method checks its use, takes a ticket from
 * Ask and posts a notice carrying it. The answer to that ticket runs Finalize with the same use,
 * and only a true result closes the question and completes the option on the screen. The shared
 * functions keep no state of their own: they read the hero, the managers and the generation
 * context, and report through edges that may be unset.
 */
#include "game/rules/run/location_action_type.h"

#include <algorithm>

#include "engine/core/log_fail.h"
#include "engine/storage/root.h"
#include "game/rules/run/location_screen.h"
#include "game/rules/run/run_hooks.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/character_class.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/unlock_data.h"

VYR_CLASS(DskLocationActionType, Vyr::Object)

DskNoticeTicket DskLocationActionType::Ask(const DskLocationOptionUse& use) {
  // The use is captured by value, but it holds plain pointers: the items, the screen and any hero
  // must stay alive as long as the question is open.
  return answer_.Open([this, use](const DskLocationAnswer& answer) {
    // The price comes out of what the hero held before the answer acted.
    const int32_t gemstones = use.hero ? use.hero->GetCharParam(CP_GEMSTONES) : 0;
    // On false the question must stay as it is. Finalize may have opened a follow-up window
    // through Ask, and closing here would drop that window's answer.
    if (!Finalize(use.hero, use.locationOwner, answer, *use.items, use.screen)) return;
    // Done: a late answer must not complete and pay the option again.
    answer_.Close();
    use.screen->CompleteOption(this, gemstones);
  });
}

bool DskLocationActionType::ShowCardWindow(const DskLocationOptionUse& use, const DskCardWindowRequest& request,
                                           const char* caller) {
  // Both pointers are tested up front because the answer handler in Ask dereferences them without
  // a test. The hero may be null; it then counts as holding 0 gemstones.
  if (!use.screen || !use.items) return Vyr::Fail("%s -> no location screen to show the card window", caller);
  // Ask runs while the notice is being built, so the question is already open when the notice goes
  // out and even an immediate answer finds it.
  GetDskRulesNotices().LocationCardWindow({Ask(use), use.screen, request});
  return true;
}

bool DskLocationActionType::ShowArtifactChoice(const DskLocationOptionUse& use,
                                               const DskArtifactChoiceRequest& request, const char* caller) {
  if (!use.screen || !use.items) return Vyr::Fail("%s -> no location screen to show the reward window", caller);
  GetDskRulesNotices().LocationArtifactChoice({Ask(use), use.screen, request});
  return true;
}

bool DskLocationActionType::OpenUpgradeWindow(const DskLocationOptionUse& use, DskCardInstance* card,
                                              const char* confirmText, const char* caller) {
  if (!use.screen || !use.items) return Vyr::Fail("%s -> no location screen to hear the upgrade window", caller);
  GetDskRulesNotices().LocationUpgradeWindow({Ask(use), use.screen, card, confirmText});
  return true;
}

namespace DskLocationActions {

// Comparing the raw values would place rarity 3 above 2, although it is the weakest; compare ranks
// instead.
int32_t RarityRank(uint8_t rarity) {
  switch (rarity) {
    case 3: return 0;
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    default: return 4;
  }
}

// Only filters against the context and records nothing in it: a caller that offers a class from
// this pool has to add it to offeredCardClasses itself. Without a hero or a card manager the pool
// is empty.
std::vector<DskCardClass*> GetCardClassCandidates(const DskLocationGenerationContext& context) {
  std::vector<DskCardClass*> pool;
  DskCardManager* manager = DskCardManager::Instance();
  if (!context.hero || !manager) return pool;
  manager->CollectCardPool(context.hero->GetHeroClassName().c_str(), 0, context.hero->GetCardLevelLimit(), pool);
  std::erase_if(pool, [&](const DskCardClass* card) {
    // Written as a negated comparison so that a NaN weight is dropped along with zero and negative
    // ones.
    return !(card->weight > 0.0f) || card->rarity == 3 || card->rarity == 4 ||
           card->type == DskCardClass::TYPE_STATUS || context.offeredCardClasses.count(card) != 0;
  });
  return pool;
}

// The returned pointers are not owning; the hero's artifact list keeps the objects alive. Every
// entry has a class, since instances without one are skipped.
std::vector<DskArtifactInstance*> GetActiveArtifacts(DskCharacterInstanceBase* hero) {
  std::vector<DskArtifactInstance*> active;
  for (const auto& artifact : DskRunHooks::GetArtifacts(hero)) {
    if (artifact->GetState() != DskArtifactInstance::STATE_ACTIVE) continue;
    const DskArtifactClass* cls = artifact->GetArtifactClass();
    if (!cls || cls->temporary) continue;
    active.push_back(artifact.Get());
  }
  return active;
}

// Does not look at what the screen has offered already; CommonArtifact::GenerateItems removes
// those classes itself.
std::vector<DskArtifactClass*> GetArtifactCandidates(DskCharacterInstanceBase* hero) {
  std::vector<DskArtifactClass*> candidates;
  if (!hero || !hero->GetCharacterClass()) return candidates;
  candidates = DskUnlocks::GetArtifactsForCharacterClass(hero->GetCharacterClass(), 0, hero->GetCardLevelLimit());
  const std::vector<DskArtifactInstance*> active = GetActiveArtifacts(hero);
  std::erase_if(candidates, [&](const DskArtifactClass* cls) {
    if (cls->type == 0 || cls->type == 4) return true;
    // Compares against active artifacts only, so a class whose sole instance is used or lost stays
    // a candidate. If the hero holds A active and B used, A is removed and B may be offered again.
    return std::any_of(active.begin(), active.end(),
                       [&](const DskArtifactInstance* held) { return held->GetArtifactClass() == cls; });
  });
  return candidates;
}

// Returns true in every case, also for a null hero or a full one, so the result does not tell
// whether any HP was restored. At 70 of 80 HP an amount of 30 heals 10, and 10 is what
// healingReceived grows by.
bool HealCharacter(DskCharacterInstanceBase* hero, int32_t amount) {
  if (!hero) return true;
  const int32_t missing = int32_t(hero->GetMaxHP()) - int32_t(hero->GetCurrentHP());
  // Neither a negative amount nor HP above the max may turn the heal into damage.
  const int32_t healed = std::max(0, std::min(amount, missing));
  if (healed == 0) return true;
  Vyr::StrongRef<DskCharParamEvent> event(new DskCharParamEvent(CP_CURRENT_HP, healed, true, false));
  hero->PushRunEvent(event.Get());
  hero->healingReceived += healed;
  return true;
}

// With no deck notices connected the call does nothing, so the rules also run without a screen
// behind them.
void NoticeAdded(DskCardClass* cls) {
  if (!cls) return;
  if (IDskDeckNotices* notices = GetDskArtifactEdges().DeckNotices.Get()) notices->CardAdded(cls);
}

void NoticeRemoved(DskCardClass* cls) {
  if (!cls) return;
  if (IDskDeckNotices* notices = GetDskArtifactEdges().DeckNotices.Get()) notices->CardRemoved(cls);
}

void ReportCard(DskCardClass* cls, IDskLocationAnalytics::CardChange change) {
  if (!cls) return;
  if (IDskLocationAnalytics* analytics = GetDskArtifactEdges().LocationAnalytics.Get()) analytics->Card(cls, change);
}

// The class is handed on untested, unlike in ReportCard; CommonArtifact::Execute calls this only
// after its own null check.
void ReportArtifactChosen(DskArtifactClass* cls) {
  if (IDskLocationAnalytics* analytics = GetDskArtifactEdges().LocationAnalytics.Get()) analytics->ArtifactChosen(cls);
}

}  // namespace DskLocationActions
