// Sample artifacts that act when a battle starts: one gives an influence, one gives the influences
// of the card it was made from, and one for each way of changing the battle's draw pile.
#include <string>
#include <utility>
#include <vector>

#include "game/rules/artifacts/battle_deck_add_card_operation.h"
#include "game/rules/artifacts/battle_deck_operation.h"
#include "game/rules/artifacts/battle_start_behaviours.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/artifacts/battle_deck_remove_card_operation.h"
#include "game/rules/artifacts/battle_deck_replace_battle_deck_operation.h"
#include "game/rules/artifacts/battle_deck_replace_card_operation.h"
#include "game/rules/artifacts/modify_battle_deck_behaviour.h"
#include "game/rules/artifacts/influence_push_behaviour.h"
#include "game/rules/artifacts/tinker_behaviour.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/influence_class.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_influences.h"

namespace Vyr::Content {

namespace {

struct BattleStartArtifact {
  const char* name;
  const char* title;
  const char* description;
};

const BattleStartArtifact kArtifacts[] = {
    {kSampleInfluenceArtifact, "Quilted Vest", "Start each battle with 2 Padded Shield."},
    {kSampleTinkerArtifact, "Tinker's Cog", "Start each battle with the effects of the card it was made from."},
    {kSampleDeckAddCardsArtifact, "Spare Wicks", "Start each battle with 2 more Lantern Strikes in your draw pile."},
    {kSampleRemoveCardsArtifact, "Broken Latch", "Start each battle without a Shutter in your draw pile."},
    {kSampleReplaceCardArtifact, "Whetstone", "Start each battle with a Lantern Strike honed."},
    {kSampleReplaceDeckArtifact, "Sealed Orders", "Start each battle with a draw pile of three Quick Steps."},
};

// The records name their classes: a class object of that name stands for the loaded one.
template <class T>
T* Named(const char* name) {
  return new T(name);
}

DskModifyBattleDeckBehaviour* DeckBehaviour(const char* name, DskBattleDeckOperation* operation) {
  auto* behaviour = new DskModifyBattleDeckBehaviour(name);
  behaviour->InsertObject(operation, DskModifyBattleDeckBehaviour::OPERATIONS, 1);
  return behaviour;
}

}  // namespace

void AddDskBattleStartArtifacts(DskArtifactManager* artifacts) {
  auto* push = new DskInfluencePushBehaviour("padded_start");
  push->InsertObject(Named<DskInfluenceClass>(kPaddedShieldInfluence), DskInfluencePushBehaviour::INFLUENCES, 1);
  push->overrideDefaultCounter = true;
  push->counter = 2;
  AddSampleArtifact(artifacts, kSampleInfluenceArtifact, push);

  // Made from a card, never found: of the type no offer or drop draws from, like the tinker's own.
  AddSampleArtifact(artifacts, kSampleTinkerArtifact, new DskTinkerBehaviour("tinkered_card"), 4);

  auto* add = new DskBattleDeckAddCardOperation("add_strikes");
  add->InsertObject(Named<DskCardClass>("wayfarer_strike"), DskBattleDeckAddCardOperation::CARD, 1);
  add->count = 2;
  AddSampleArtifact(artifacts, kSampleDeckAddCardsArtifact, DeckBehaviour("more_strikes", add));

  auto* remove = new DskBattleDeckRemoveCardOperation("remove_shutter");
  remove->InsertObject(Named<DskCardClass>("wayfarer_shutter"), DskBattleDeckRemoveCardOperation::CARD, 1);
  AddSampleArtifact(artifacts, kSampleRemoveCardsArtifact, DeckBehaviour("fewer_shutters", remove));

  auto* replace = new DskBattleDeckReplaceCardOperation("hone_strike");
  replace->InsertObject(Named<DskCardClass>("wayfarer_strike"), DskBattleDeckReplaceCardOperation::CARD_TO_REPLACE, 1);
  replace->InsertObject(Named<DskCardClass>("wayfarer_strike_honed"),
                        DskBattleDeckReplaceCardOperation::REPLACEMENT_CARD, 1);
  AddSampleArtifact(artifacts, kSampleReplaceCardArtifact, DeckBehaviour("honed_strike", replace));

  auto* deck = new DskBattleDeckReplaceBattleDeckOperation("quick_steps");
  for (int i = 0; i < 3; ++i)
    deck->InsertObject(Named<DskCardClass>("common_quick_step"), DskBattleDeckReplaceBattleDeckOperation::NEW_DECK, 1);
  // Three cards for a whole deck end any run that finds it: kept out of drops and offers too.
  AddSampleArtifact(artifacts, kSampleReplaceDeckArtifact, DeckBehaviour("new_orders", deck), 4);
}

std::string DskBattleStartArtifactTexts() {
  std::string text;
  for (const BattleStartArtifact& a : kArtifacts) text += SampleArtifactTexts(a.name, a.title, a.description);
  return text;
}

}  // namespace Vyr::Content
