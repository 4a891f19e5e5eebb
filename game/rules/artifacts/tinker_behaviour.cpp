/*
 * Turns the card named by an artifact's parameter into a list of new influence instances without
 * playing the card. GetCard finds the card class, CollectPushBlocks gathers the push blocks from
 * the object tree below it, and each block whose influence can be found and created adds one
 * entry. A missing name or card yields an empty list and an error in the log, while a bad block
 * costs only its own entry.
 */
#include "game/rules/artifacts/tinker_behaviour.h"

#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "game/rules/blocks/influence_blocks.h"
#include "game/rules/blocks/influence_push_card_block.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/card_params.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_instance.h"

using namespace DskBattleStartBehavioursShared;

namespace {
// Every influence-push block below `object`, each once, down to `levels` levels.
void CollectPushBlocks(Vyr::Object* object, int levels, std::set<Vyr::Object*>& seen,
                       std::vector<DskInfluencePushCardBlock*>& blocks) {
  // The count drops by one per level. Starting from 8, objects eight levels below the card are
  // still examined, and the call for their children returns here.
  if (levels <= 0) return;
  std::vector<Vyr::Object*> children;
  object->EnumObjects(Vyr::VYR_GROUP_MULTIPLE, children);
  for (Vyr::Object* child : children) {
    // An object reachable by several paths is handled once, which also stops the recursion on
    // cycles.
    if (!seen.insert(child).second) continue;
    if (auto* block = Vyr::Cast<DskInfluencePushCardBlock>(child)) blocks.push_back(block);
    // The children of a push block are searched too, and a block comes before those nested in it.
    CollectPushBlocks(child, levels - 1, seen, blocks);
  }
}
}  // namespace

VYR_CLASS(DskTinkerBehaviour, DskArtifactBehaviour)
VYR_BUILDABLE_FROM_STREAMS(DskTinkerBehaviour)

DskTinkerBehaviour::DskTinkerBehaviour(std::string name) : DskArtifactBehaviour(std::move(name)) {}

DskTinkerBehaviour::~DskTinkerBehaviour() = default;

DskInfluenceList DskTinkerBehaviour::GetCard(DskArtifactInstance* artifact, DskCharacterObj* figure) {
  const std::string& cardName = artifact->GetParameter();
  if (cardName.empty()) {
    Vyr::Log(Vyr::LOG_ERROR, "DskTinkerBehaviour::GetCard (%s) -> missing instance param", artifact->GetName().c_str());
    return {};
  }
  DskCardManager* cards = DskCardManager::Instance();
  DskCardClass* card = cards ? cards->FindCardClass(cardName.c_str()) : nullptr;
  if (!card) {
    Vyr::Log(Vyr::LOG_ERROR, "DskTinkerBehaviour::GetCard (%s) -> card %s not found", artifact->GetName().c_str(),
             cardName.c_str());
    return {};
  }
  // The set is shared by the whole search, so one block object never gives two entries.
  std::set<Vyr::Object*> seen;
  std::vector<DskInfluencePushCardBlock*> blocks;
  CollectPushBlocks(card, kSearchDepth, seen, blocks);
  DskInfluenceList list;
  // Two different blocks naming the same influence give two entries. A block with
  // useDefaultCounter passes no counter at all; otherwise its count is read from the values of the
  // card class, not of a card in play. Without a figure the id passed is 0.
  for (DskInfluencePushCardBlock* block : blocks) {
    DskInfluenceClass* cls = FindInfluence(block->influence);
    if (!cls) {
      Vyr::Log(Vyr::LOG_WARNING, "DskTinkerBehaviour::GetCard -> influence named '%s' not found",
               block->influence.c_str());
      continue;
    }
    // Selector 9 reads 0, 8 reads 1, a channel its default value.
    Vyr::StrongRef<DskInfluenceInstanceBase> instance = DskInfluenceSupport::NewInfluence(
        cls, figure ? figure->id : 0,
        block->useDefaultCounter ? std::nullopt
                                 : std::optional<int32_t>(DskCardParams::ReadChannel(card->values, block->count)));
    // An influence that could not be created is left out, so the list holds no null entries.
    if (!instance) continue;
    list.push_back(instance);
  }
  return list;
}
