/*
 * Answers the screens' shared questions about rarities, saved heroes, parties and play times, and
 * starts card and artifact animations. The saved-hero questions build on each other:
 * HasWonStandardRunToTheEnd passes a predicate to IsFirstRun, which loads hero files one by one
 * into a FirstRunDecider until one satisfies it. Party lookups go through AppendNew, which keeps
 * order and leaves out duplicates. The functions keep no state between calls, so each saved-hero
 * question reads the files again.
 */
#include "game/screens/common/gui_helpers.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/core/dyn_group.h"
#include "engine/core/log_fail.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/cards/card_frame_rotation_animation.h"
#include "game/screens/battle_gui/cards/card_set_widget.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/coop_net/lobby_utils.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/loader_saver.h"
#include "game/rules/run/close_run_event.h"
#include "launcher/gui/localized_text.h"

namespace DskGUIHelpers {

namespace {

// Holds the one hero being examined; the next load replaces it.
class FirstRunDecider : public Vyr::DynGroupHelper<Vyr::Object> {
 public:
  FirstRunDecider() : Vyr::DynGroupHelper<Vyr::Object>("decider") {
    // The group must hold references, as it is what keeps the loaded hero alive while the
    // predicate looks at it.
    hero_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
    SetGroupCount(1);
    SetGroup(0, &hero_);
  }
  // Empties the group while hero_ still exists; members are destroyed after this body and before
  // the base class.
  ~FirstRunDecider() override { RemoveAllGroups(true); }

  // The held hero, or null when the group is empty or its object is not a character.
  DskCharacterInstanceBase* Loaded() {
    std::vector<Vyr::Object*> held;
    EnumObjects(0, held);
    return held.empty() ? nullptr : Vyr::Cast<DskCharacterInstanceBase>(held.front());
  }
  void Empty() {
    if (Vyr::Object* hero = Loaded()) RemoveObject(hero, 0);
  }

 private:
  Vyr::StdVectorDynGroup<Vyr::Object, 0> hero_;
};

// Stops at the first match, so later files are not loaded. The matching hero stays in the decider
// until the next Empty or the decider's end.
bool AnySatisfies(FirstRunDecider& decider, int kind, const std::function<bool(DskCharacterInstanceBase*)>& predicate) {
  for (const std::string& name : DskLoaderSaver::ListFiles(kind)) {
    // Other files in a slot folder are no heroes; loading one would set it aside as damaged.
    if (!DskLoaderSaver::IsCharacterFileName(name)) continue;
    // Emptied before each load because Loaded looks at the first object only; a leftover hero
    // would be tested in place of the new one.
    decider.Empty();
    if (!DskLoaderSaver::LoadCharacter(&decider, 0, kind, name)) continue;
    if (DskCharacterInstanceBase* hero = decider.Loaded(); hero && predicate(hero)) return true;
  }
  return false;
}

// The rarity number is the index into these tables, so their order must not change. Lookups
// compare with the table's size first, which makes a row added at the end reachable at once.
struct RarityLook {
  uint32_t colour;
  const char* label;
};
// There is no label numbered 4: the fifth rarity is the sixth artifact kind's.
constexpr RarityLook kRarities[] = {{0xffbdbdbdu, "artifact_type0"}, {0xffe17728u, "artifact_type1"},
                                    {0xff8ecbccu, "artifact_type2"}, {0xffffd700u, "artifact_type3"},
                                    {0xff3aa73eu, "artifact_type6"}, {0xff854fdfu, "twitch_rarity"},
                                    {0xff40a0ffu, "seasonal_rarity"}};
// Companion rarities start one step higher: companion rarity 0 has the colour and label of
// artifact rarity 1, and 2 those of artifact rarity 3.
constexpr RarityLook kCompanionRarities[] = {
    {0xffe17728u, "artifact_type1"}, {0xff8ecbccu, "artifact_type2"}, {0xffffd700u, "artifact_type3"}};

// Appends the members of `group` not listed yet, in order.
void AppendNew(std::vector<DskCharacterInstanceBase*>& out, const std::vector<Vyr::Object*>& group) {
  // Objects that are not characters are skipped as well. The search covers what `out` held before
  // the call, which OwnersParty uses to leave a member out.
  for (Vyr::Object* object : group)
    if (auto* member = Vyr::Cast<DskCharacterInstanceBase>(object);
        member && std::find(out.begin(), out.end(), member) == out.end())
      out.push_back(member);
}

// The owner's party without `member` and then the owner, when `member`'s direct parent is an owner
// of class `Owner`.
template <class Owner>
std::vector<DskCharacterInstanceBase*> OwnersParty(DskCharacterInstanceBase* member, bool companions) {
  std::vector<DskCharacterInstanceBase*> out;
  auto* owner = Vyr::Cast<Owner>(member->FindParent(nullptr, Owner::StaticClass(), false));
  if (!owner) return out;
  // The member goes in first so that AppendNew passes over it, and is then erased from the front.
  // For an owner O with companions A, B and C, asking for B gives [B], [B, A, C], [A, C] and
  // finally [A, C, O].
  out.push_back(member);
  AppendNew(out, companions ? owner->GetCompanions() : owner->GetTeammates());
  out.erase(out.begin());
  out.push_back(owner);
  return out;
}

}  // namespace

uint32_t GetColorOfRarity(uint8_t rarity) {
  if (rarity < std::size(kRarities)) return kRarities[rarity].colour;
  Vyr::Log(Vyr::LOG_WARNING, "DskGUIHelpers::GetColorOfRarity -> unexpected rarity");
  return 0;
}

std::string GetLocalizedRarityLabel(uint8_t rarity) {
  if (rarity < std::size(kRarities)) return OrvLocalizedText(kRarities[rarity].label);
  Vyr::Log(Vyr::LOG_WARNING, "DskGUIHelpers::GetLocalizedRarityLabel -> unexpected rarity");
  return {};
}

// A null companion gives an empty text in the first rarity's colour. An unknown rarity keeps that
// colour too, and its text starts with the space because there is no rarity word before it.
CompanionClassLabel GetCompanionClassLabel(const DskCompanionClass* companion) {
  CompanionClassLabel label{{}, kCompanionRarities[0].colour};
  if (!companion) return label;
  if (companion->rarity < std::size(kCompanionRarities)) {
    label.colour = kCompanionRarities[companion->rarity].colour;
    label.text = OrvLocalizedText(kCompanionRarities[companion->rarity].label);
  } else {
    Vyr::Log(Vyr::LOG_ERROR, "DskGUIHelpers::GetCompanionClassLabel -> unexpected companion rarity");
  }
  // A companion naming no known class shows its rarity alone.
  label.text += " ";
  if (const DskCharacterClass* cls = DskCharacterManager::FindByName(companion->className))
    label.text += OrvLocalizedText(cls->utfPrefix + "_disp_name");
  return label;
}

// Walks the log backwards, so the last close event alone decides: a win followed by a run closed
// with another outcome answers false. A null hero ends in the same failure as a log without a
// close event.
bool RunWasVictorius(DskCharacterInstanceBase* hero) {
  if (hero) {
    const DskRunEventList& events = hero->GetEventLog();
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (auto* close = Vyr::Cast<DskCloseRunEvent>(it->Get())) return close->outcome == DskCloseRunEvent::WIN;
  }
  return Vyr::Fail("DskGUIHelpers::RunWasVictorius -> no closerunevent found");
}

// Asks whether nobody has done it yet, so a match in either kind makes the answer false. A missing
// predicate counts as no match and reads no files.
bool IsFirstRun(const std::function<bool(DskCharacterInstanceBase*)>& predicate, DskGameVariant variant) {
  int kinds[2];
  switch (variant) {
    case GAME_VARIANT_STANDARD:
      kinds[0] = 2, kinds[1] = 4;
      break;
    case GAME_VARIANT_ENDLESS:
      kinds[0] = 10, kinds[1] = 12;
      break;
    default:
      return true;
  }
  if (!predicate) return true;
  Vyr::StrongRef<FirstRunDecider> decider(new FirstRunDecider);
  for (int kind : kinds)
    if (AnySatisfies(*decider, kind, predicate)) return false;
  return true;
}

bool HasWonStandardRunToTheEnd() {
  // The floor is compared only for heroes whose latest closed run was won. The negation turns "no
  // such hero" into false, so a player without saved heroes gets false.
  return !IsFirstRun(
      [](DskCharacterInstanceBase* hero) { return RunWasVictorius(hero) && hero->GetCharParam(CP_FLOOR) == DskLobbyUtils::kFinalFloor; },
      GAME_VARIANT_STANDARD);
}

// Rounds halves up: 59.5 becomes 60 and reads "00:01:00", and 90061 reads "1d 01:01:01".
std::string FormatTime(float seconds) {
  // The rounding is done in double so that no float beyond the int range reaches the conversion.
  const double rounded = seconds >= 0 ? static_cast<double>(seconds) + 0.5 : 0.0;
  // Capping before the cast keeps huge and infinite values convertible; the largest text is
  // "24855d 03:14:07", which fits the buffer.
  const auto s = static_cast<int64_t>(rounded < 2147483647.0 ? rounded : 2147483647.0);
  const int64_t h = s / 3600, days = h / 24;
  char text[32];
  if (days != 0)
    std::snprintf(text, sizeof text, "%dd %02d:%02d:%02d", static_cast<int>(days), static_cast<int>(h % 24),
                  static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
  else
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(h), static_cast<int>(s / 60 % 60),
                  static_cast<int>(s % 60));
  return text;
}

// The first match wins, so with several starter looks for a class the order of the look manager
// decides. Without a look manager the result is empty.
std::string GetDefaultOutfitAnimObj(const std::string& className) {
  if (DskCharacterLookManager* looks = DskCharacterLookManager::Instance())
    for (DskCharacterLook* look : looks->Looks().Members())
      if (look->rarity == DskCharacterLook::kRarityStarter && look->className == className) return look->animObj;
  return {};
}

// The character's class picks the route: heroes who own a party list its members directly, while
// companions and remote heroes go through their owner. A companion or remote hero without such a
// parent gets an empty list.
std::vector<DskCharacterInstanceBase*> GetPartyMembers(Vyr::Object* character) {
  std::vector<DskCharacterInstanceBase*> out;
  if (auto* single = Vyr::Cast<DskCharacterInstanceSingle>(character)) {
    AppendNew(out, single->GetCompanions());
  } else if (auto* local = Vyr::Cast<DskCharacterInstanceMultiLocal>(character)) {
    AppendNew(out, local->GetTeammates());
  } else if (auto* companion = Vyr::Cast<DskCharacterInstanceCompanion>(character)) {
    out = OwnersParty<DskCharacterInstanceSingle>(companion, true);
  } else if (auto* remote = Vyr::Cast<DskCharacterInstanceMultiRemote>(character)) {
    out = OwnersParty<DskCharacterInstanceMultiLocal>(remote, false);
  }
  return out;
}

DskCardInstance* GetCardOfWidget(CardWidget* widget) { return CardWidgetCardProp::GetCardInstance(widget); }

void StartCardFrameRotation(CardSetWidget* cards) {
  if (!cards) return;
  // Loops over a copy of the list, so a change to the set's own list during the loop can't
  // invalidate the iteration.
  for (CardWidget* card : std::vector<CardWidget*>(cards->Cards())) {
    // The old turn is removed before a new one goes in, so repeated calls don't pile up rotations
    // on a card.
    if (Vyr::Object* old = card->FindObject(nullptr, DskCardFrameRotationAnimation::StaticClass(), CardWidget::ANIMATIONS))
      card->RemoveObject(old, CardWidget::ANIMATIONS);
    auto* turn = new DskCardFrameRotationAnimation("rotation");
    turn->rate = 5.0f;
    turn->from = 1.0f;
    turn->to = 1.25f;
    turn->startDelay = 0;
    turn->cubic = 1;
    turn->removeWhenFinished = true;
    card->InsertObject(turn, CardWidget::ANIMATIONS, 1);
  }
}

void SetArtifactWidgetsPhase(Vyr::GUIWidget* container, int32_t phase) {
  if (!container) return;
  std::vector<Vyr::Object*> children;
  container->EnumObjects(Vyr::GUIWidget::WIDGETS, children);
  for (Vyr::Object* child : children) {
    auto* widget = Vyr::Cast<DskArtifactWidget>(child);
    if (!widget) continue;
    // These two settings apply to each artifact widget, even one whose animation is not started
    // below. Any phase other than appearing or disappearing changes nothing else.
    widget->removeWhenGone = false;
    widget->easingType = Vyr::EASE_CUBIC;
    // A widget already in the wanted state is left running, so calling this repeatedly doesn't
    // restart its animation.
    if (phase == DskArtifactWidget::DISAPPEARING && widget->animState != DskArtifactWidget::DISAPPEARING)
      widget->StartAnimation(DskArtifactWidget::DISAPPEARING, 1.5f);
    else if (phase == DskArtifactWidget::APPEARING && widget->animState != DskArtifactWidget::APPEARING)
      widget->StartAnimation(DskArtifactWidget::APPEARING, 1.0f);
  }
}

}  // namespace DskGUIHelpers
