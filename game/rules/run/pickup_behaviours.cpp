#include "game/rules/run/pickup_behaviours.h"

#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/content_record.h"
#include "game/rules/edges/rules_notices.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/run_events.h"
#include "game/rules/edges/artifact_screen_edges.h"

namespace {

constexpr const char* kCardWindowSettings = "frames\\cards\\card_window_default_settings.vyr";

}  // namespace

void DskAddCardsBehaviour::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField(cls, "Count", &DskAddCardsBehaviour::count);
}

void DskChangeCharParamBehaviour::RegisterProperties(Vyr::CppClass* cls) {
  using T = DskChangeCharParamBehaviour;
  Vyr::AddMemberField(cls, "Param", &T::param);
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, int32_t>(
      "Change", 0, [](T& t) { return int32_t(t.change); },
      [](T& t, const int32_t& v) { t.change = static_cast<int16_t>(v); }));
  Vyr::AddMemberField(cls, "Is starting", &T::isStarting);
}

namespace DskGainedCards {

Draw DrawFiltered(const DskCardFilter& filter, DskCharacterInstanceBase* hero, const DskRarityWeights* weights,
                  int32_t count) {
  Draw draw;
  DskCardManager* manager = DskCardManager::Instance();
  if (!hero || !manager) return draw;
  std::vector<DskCardClass*> pool;
  pool.reserve(64);
  manager->CollectCardPool(hero->GetHeroClassName().c_str(), 0, hero->GetCardLevelLimit(), pool);
  std::vector<DskCardClass*> kept;
  for (const auto& card : filter.CollectFromClasses(pool)) kept.push_back(card->GetCardClass());
  draw.candidates = kept.size();
  // The draws take an unsigned count: a negative one would take every card.
  if (count <= 0) return draw;
  if (weights)
    DskCardPool::PickWeightedCards(kept, *weights, static_cast<uint32_t>(count), Vyr::SharedRandomEngine(), draw.cards);
  else
    draw.cards = DskCardPool::PickCardsIgnoringRarity(kept, static_cast<uint32_t>(count), Vyr::SharedRandomEngine());
  return draw;
}

void AddToDeck(DskCharacterInstanceBase* hero, const std::vector<DskCardClass*>& cards, bool announce) {
  if (!hero) return;
  IDskDeckNotices* notices = announce ? GetDskArtifactEdges().DeckNotices.Get() : nullptr;
  for (DskCardClass* card : cards) {
    hero->PushRunEvent(new DskAddCardEvent(card, hero->GenerateCardInstanceId(), false));
    if (notices) notices->CardAdded(card);
  }
  GetDskRulesNotices().GainedCards({kCardWindowSettings, cards});
}

}  // namespace DskGainedCards

VYR_CLASS(DskArtifactOnPickupBehaviour, DskArtifactBehaviour)

VYR_CLASS(DskAddCardsBehaviour, DskArtifactOnPickupBehaviour)
VYR_BUILDABLE_FROM_STREAMS(DskAddCardsBehaviour)

VYR_CLASS(DskChangeCharParamBehaviour, DskArtifactOnPickupBehaviour)
VYR_BUILDABLE_FROM_STREAMS(DskChangeCharParamBehaviour)

VYR_CLASS(DskForceStartingCardBehaviour, DskArtifactBehaviour, IArtifactBehaviourOverrideDescription)
VYR_BUILDABLE_FROM_STREAMS(DskForceStartingCardBehaviour)

DskAddCardsBehaviour::DskAddCardsBehaviour(std::string name) : DskArtifactOnPickupBehaviour(std::move(name)) {}

DskAddCardsBehaviour::~DskAddCardsBehaviour() = default;

bool DskAddCardsBehaviour::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = kVersion;
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version > kVersion) return false;
  return DskRecord::SerializeI32(s, count) && SerializeFilter(s);
}

void DskAddCardsBehaviour::OnPickup(DskCharacterInstanceBase* hero) {
  if (!hero) return;
  const DskRarityWeights weights = DskCardPool::GetRarityWeightsForFloor(hero->GetCharParam(CP_FLOOR));
  const DskGainedCards::Draw draw = DskGainedCards::DrawFiltered(*this, hero, &weights, count);
  if (static_cast<int64_t>(draw.cards.size()) < count)
    Vyr::Log(Vyr::LOG_WARNING, "DskAddCardsBehaviour::OnPickup -> Not enough cards (%d) to satisfy the given count (%d)",
             static_cast<int>(draw.candidates), static_cast<int>(count));
  DskGainedCards::AddToDeck(hero, draw.cards, true);
}

DskChangeCharParamBehaviour::DskChangeCharParamBehaviour(std::string name)
    : DskArtifactOnPickupBehaviour(std::move(name)) {}

DskChangeCharParamBehaviour::~DskChangeCharParamBehaviour() = default;

bool DskChangeCharParamBehaviour::Serialize(Vyr::ObjectSerializator* s) {
  if (!DskArtifactOnPickupBehaviour::Serialize(s)) return false;
  uint8_t version = kVersion;
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version > kVersion) return false;
  if (!DskRecord::SerializeByte(s, param) || !DskRecord::SerializeI16(s, change)) return false;
  if (version < 2) {
    isStarting = false;
    return true;
  }
  return DskRecord::SerializeBool(s, isStarting);
}

void DskChangeCharParamBehaviour::OnPickup(DskCharacterInstanceBase* hero) {
  if (!hero) return;
  if (param > DskCharParamEvent::kMaxParam) {
    return Vyr::Fail<void>("DskChangeCharParamBehaviour::OnPickup (%s) -> hero parameter %d does not exist",
                           GetName().c_str(), int(param));
  }
  hero->PushRunEvent(new DskCharParamEvent(param, change, true, isStarting));
}

DskForceStartingCardBehaviour::DskForceStartingCardBehaviour(std::string name)
    : DskArtifactBehaviour(std::move(name)) {}

DskForceStartingCardBehaviour::~DskForceStartingCardBehaviour() = default;

int16_t DskForceStartingCardBehaviour::GetCardId(const DskArtifactInstance& instance) {
  const std::string& text = instance.GetParameter();
  if (text.empty()) {
    return Vyr::Fail("DskForceStartingCardBehaviour::GetCardId (%s) -> missing instance param",
                     instance.GetName().c_str());
  }
  size_t i = 0;
  bool negative = text[0] == '-';
  if (negative) i = 1;
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return -1;
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > 32768) return -1;
  }
  if (negative) value = -value;
  if (value < INT16_MIN || value > INT16_MAX) return -1;
  return static_cast<int16_t>(value);
}

std::string DskForceStartingCardBehaviour::GetOverrideDescription(DskArtifactInstance& instance) {
  std::string title;
  auto* hero = Vyr::Cast<DskCharacterInstanceBase>(
      instance.FindParent(nullptr, DskCharacterInstanceBase::StaticClass(), false));
  if (hero)
    if (DskCardInstance* card = hero->FindCard(static_cast<uint16_t>(GetCardId(instance))))
      if (DskCardClass* cls = card->GetCardClass()) title = cls->GetTitle();
  DskArtifactClass* cls = instance.GetArtifactClass();
  std::string pattern =
      Vyr::Root::Get()->GetStringTable().GetString(cls ? cls->utfPrefix + "_desc" : std::string("_desc"));
  return Vyr::FormatString(pattern, 1, title);
}
