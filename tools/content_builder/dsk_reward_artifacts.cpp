// Sample artifacts that change the battle rewards and the hero's starting deck, one for each of
// their behaviours, and their texts.
#include <string>
#include <vector>

#include "game/rules/artifacts/reward_behaviours.h"
#include "game/rules/artifacts/starting_deck_operation.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/artifacts/cant_skip_reward_behaviour.h"
#include "game/rules/artifacts/change_card_reward_choice_behaviour.h"
#include "game/rules/artifacts/change_char_param_on_choosing_reward_behaviour.h"
#include "game/rules/artifacts/change_char_param_on_skipping_reward_behaviour.h"
#include "game/rules/artifacts/extra_gems_reward_behaviour.h"
#include "game/rules/artifacts/modify_starting_deck_behaviour.h"
#include "game/rules/artifacts/starting_deck_add_card_operation.h"
#include "game/rules/artifacts/starting_deck_remove_card_operation.h"
#include "game/rules/artifacts/starting_deck_replace_card_operation.h"
#include "game/rules/artifacts/starting_deck_replace_starting_deck_operation.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/card_class.h"
#include "game/rules/run/character_instance_base.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {

// Pairs a list of names and texts with a list of newly built behaviours by position alone.
// DskRewardArtifactTexts walks the first list to produce the string lines. AddDskRewardArtifacts
// builds the behaviours in the same order and registers behaviour i under the name of entry i. A
// new artifact therefore needs its entry and its behaviour at the same index in both places. The
// descriptions are fixed strings, so a number changed in a behaviour must be changed in its
// description too.
struct RewardArtifact {
  const char* name;
  const char* title;
  const char* description;
};

// The list is built on the first call and then shared, so both callers see the same order and the
// returned reference stays valid.
const std::vector<RewardArtifact>& RewardArtifacts() {
  static const std::vector<RewardArtifact> list = {
      {kSampleExtraGemsArtifact, "Gilded Purse", "Every won battle gives 2 more gemstones."},
      {kSampleCardChoiceArtifact, "Seer's Lens", "Card rewards offer one more card, and it is rare."},
      {kSampleCantSkipArtifact, "Binding Oath", "You may not leave a card reward untaken."},
      {kSampleSkipParamArtifact, "Hungry Idol", "Leaving a card reward untaken costs 3 HP."},
      {kSampleChooseParamArtifact, "Sated Idol", "Taking gemstones raises your max HP by 1."},
      {kSampleDeckChangeArtifact, "Pilgrim's Bundle",
       "Your deck gains a Wick Flare, loses a Lantern Strike, and a Shutter becomes a Barred Shutter."},
      {kSampleNewDeckArtifact, "Wanderer's Lot",
       "Start with a new deck: three strikes, three shutters and three "
       "random cards."},
  };
  return list;
}

// The record keeps only a card's name, which the game resolves among its cards when it reads it.
DskCardClass* CardNamed(const char* name) { return new DskCardClass(name); }

// Builds an operation on a single card: the operation takes the card's name as its own, holds the
// card in slot 0 and applies to `count` copies. Operations that need two cards or none in
// particular are put together by hand below.
template <class Op>
Op* CardOperation(const char* card, uint8_t count) {
  auto* op = new Op(card);
  op->InsertObject(CardNamed(card), 0, 1);
  op->count = count;
  return op;
}

}  // namespace

std::string DskRewardArtifactTexts() {
  std::string text = "# The sample reward and starting-deck artifacts.\n";
  for (const RewardArtifact& a : RewardArtifacts()) text += SampleArtifactTexts(a.name, a.title, a.description);
  // The id that the extra gems behaviour carries as its tooltip; it belongs to no list entry, so
  // the loop above does not write it.
  text += std::string(kSampleExtraGemsTooltip) + " = \"Gilded Purse\"\n";
  return text;
}

// The order of the push_back calls is the order of RewardArtifacts(): the loop at the end indexes
// that list without a range check.
void AddDskRewardArtifacts(DskArtifactManager* artifacts) {
  std::vector<DskArtifactBehaviour*> behaviours;

  auto* gems = new DskExtraGemsRewardBehaviour("extra_gems");
  gems->count = 2;
  gems->tooltip = kSampleExtraGemsTooltip;
  behaviours.push_back(gems);

  auto* choice = new DskChangeCardRewardChoiceBehaviour("rare_choice");
  choice->rarity = 1;
  choice->change = 1;
  choice->rarityBumps = 2;
  behaviours.push_back(choice);

  auto* cantSkip = new DskCantSkipRewardBehaviour("take_cards");
  cantSkip->type = RewardCardChoice;
  behaviours.push_back(cantSkip);

  auto* onSkip = new DskChangeCharParamOnSkippingRewardBehaviour("skip_costs_hp");
  onSkip->rewardKind = RewardCardChoice;
  // Skipping takes from the current HP, while the choosing artifact below raises the maximum.
  onSkip->param = CP_CURRENT_HP;
  onSkip->change = -3;
  behaviours.push_back(onSkip);

  auto* onChoose = new DskChangeCharParamOnChoosingRewardBehaviour("gems_raise_max_hp");
  onChoose->rewardKind = RewardGemstones;
  onChoose->param = CP_MAX_HP;
  onChoose->change = 1;
  behaviours.push_back(onChoose);

  // One behaviour carries three operations: add a card, remove a card, replace a card.
  auto* deckChange = new DskModifyStartingDeckBehaviour("deck_change");
  deckChange->InsertObject(CardOperation<DskStartingDeckAddCardOperation>("wayfarer_wick_flare", 1), 0, 1);
  deckChange->InsertObject(CardOperation<DskStartingDeckRemoveCardOperation>("wayfarer_strike", 1), 0, 1);
  auto* replace = new DskStartingDeckReplaceCardOperation("barred");
  // The two slots tell the old card from the new one; swapping them would turn barred shutters
  // into plain ones.
  replace->InsertObject(CardNamed("wayfarer_shutter"), DskStartingDeckReplaceCardOperation::TO_REPLACE, 1);
  replace->InsertObject(CardNamed("wayfarer_shutter_barred"), DskStartingDeckReplaceCardOperation::REPLACEMENT, 1);
  deckChange->InsertObject(replace, 0, 1);
  behaviours.push_back(deckChange);

  auto* newDeck = new DskModifyStartingDeckBehaviour("new_deck");
  auto* whole = new DskStartingDeckReplaceStartingDeckOperation("whole_deck");
  // Each copy is a card object of its own, six in all; with the three random cards below the new
  // deck has nine.
  for (const char* card : {"wayfarer_strike", "wayfarer_shutter"})
    for (int i = 0; i < 3; ++i) whole->InsertObject(CardNamed(card), 0, 1);
  whole->randomCounts[0] = 1;  // a starter
  whole->randomCounts[1] = 2;  // two commons
  newDeck->InsertObject(whole, 0, 1);
  behaviours.push_back(newDeck);

  for (size_t i = 0; i < behaviours.size(); ++i)
    AddSampleArtifact(artifacts, RewardArtifacts()[i].name, behaviours[i]);
}

}  // namespace Vyr::Content
