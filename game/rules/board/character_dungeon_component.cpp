/*
 * Keeps a hero's cards in six ordered piles beside the battle values, and reports changes to the
 * parents as events. A pile's front is its top: draws take the front and INSERT_BOTTOM appends at
 * the back. Cards enter piles through Insert, which also informs the board influences, and the
 * public operations then send the event for the added or moved card. Operations that touch the
 * hand also renumber it and mark the figure for refresh. The figure is held weakly, so the
 * component works without one.
 */
#include "game/rules/board/character_dungeon_component.h"

#include <algorithm>
#include <iterator>

#include "dungeon/scene/shared_random.h"
#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/core/saturate.h"
#include "engine/storage/file.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/board_edges.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"

namespace {

using C = DskCharacterDungeonComponent;

}  // namespace

void DskCharacterDungeonComponent::RegisterProperties(Vyr::CppClass* cls) {
  // The position in this list is the group index, so the order must match DskCardPile.
  const char* names[C::kPileCount] = {"Hand", "Draw Pile", "Discard Pile", "Exhaust Pile", "Played Card", "Void Pile"};
  for (int i = 0; i < C::kPileCount; ++i)
    cls->AddGroupProperty(new Vyr::GroupProperty(names[i], i, DskCardInstance::StaticClass()));
  // Writing the property goes through SetMana, so it sends the event and refreshes the figure like
  // a change in battle.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, int16_t>(
      "Mana", 0, [](C& c) { return c.mana; }, [](C& c, const int16_t& v) { c.SetMana(v, ""); }));
}

namespace {

// Little-endian fields of a peer's record.
int16_t ReadI16(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened to unsigned before its shift, because a top byte of 128 or more shifted by
// 24 would not fit a signed int.
int32_t ReadI32(const uint8_t* p) {
  return static_cast<int32_t>(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24));
}

}  // namespace

VYR_CLASS(DskCharacterDungeonComponent, Vyr::Object)

DskCharacterDungeonComponent::DskCharacterDungeonComponent(std::string name) : DynGroupHelper(std::move(name)) {
  SetGroupCount(kPileCount);
  for (int i = 0; i < kPileCount; ++i) {
    // The flag makes a pile hold references to its cards, which is why moves below keep their own
    // reference while a card is between piles.
    piles_[i].flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
    SetGroup(i, &piles_[i]);
  }
}

// The groups are this object's own members, so they are detached here, while piles_ still exists.
DskCharacterDungeonComponent::~DskCharacterDungeonComponent() { RemoveAllGroups(true); }

// ---- values ----

void DskCharacterDungeonComponent::Notify(Vyr::VyrEvent* event) { SendEventToParents(event); }

// Stores first and announces second, so a listener that reads the field sees the new value. The
// difference is taken in 32 bits: from -32768 to 32767 it is 65535, too large for the field's
// type. An unchanged value is announced too, with difference 0.
void DskCharacterDungeonComponent::SetValue(int16_t& field, int16_t value, int32_t index, const char* reason) {
  const int32_t difference = int32_t(value) - int32_t(field);
  field = value;
  DskEventCharacterParamChanged changed(this, index, difference, reason);
  Notify(&changed);
}

void DskCharacterDungeonComponent::MarkFigureForRefresh() {
  DskCharacterObj* figure = GetCharacterObj();
  if (!figure) return;
  figure->MarkForRefresh();
  // The teammates see the ended turn and the mana through the figure's state.
  figure->dirty = true;
}

void DskCharacterDungeonComponent::SetMana(int16_t value, const char* reason) {
  SetValue(mana, value, PARAM_MANA, reason);
  MarkFigureForRefresh();
}
void DskCharacterDungeonComponent::SetHP(int16_t value, const char* reason) { SetValue(hitPoints, value, PARAM_HP, reason); }
void DskCharacterDungeonComponent::SetMaxHP(int16_t value, const char* reason) {
  SetValue(maxHitPoints, value, PARAM_MAX_HP, reason);
}
// The difference must be taken before SetValue overwrites the field. Only rises count toward
// blockGained: block going 5, 12, 4, 6 adds 7 and then 2, while the drop to 4 takes nothing away.
void DskCharacterDungeonComponent::SetBlock(int16_t value, const char* reason) {
  const int32_t difference = int32_t(value) - int32_t(block);
  SetValue(block, value, PARAM_BLOCK, reason);
  if (difference > 0) blockGained = static_cast<int16_t>(blockGained + difference);
}
void DskCharacterDungeonComponent::SetMaxBlock(int16_t value, const char* reason) {
  SetValue(maxBlock, value, PARAM_MAX_BLOCK, reason);
}

// Here the event's difference carries the new state, 1 or 0, and not a change from the old one.
void DskCharacterDungeonComponent::SetTurnEnded(bool ended, const char* reason) {
  turnEnded = ended;
  DskEventCharacterParamChanged changed(this, PARAM_TURN_ENDED, ended ? 1 : 0, reason);
  Notify(&changed);
  MarkFigureForRefresh();
}

// The comparison comes before the assignments, since afterwards both sides would be equal. Setting
// the same pair again sends no event.
void DskCharacterDungeonComponent::SetCompanionPair(Vyr::Object* first, Vyr::Object* second) {
  const bool changed = companions_[0].Get() != first || companions_[1].Get() != second;
  companions_[0] = first;
  companions_[1] = second;
  if (!changed) return;
  DskEventCompanionPairChanged event(this, first, second);
  Notify(&event);
}

// Replaces one companion without an event, unlike SetCompanionPair; an index other than 0 or 1 is
// ignored.
void DskCharacterDungeonComponent::SetCompanionRef(Vyr::Object* object, int index) {
  if (index == 0 || index == 1) companions_[index] = object;
}

void DskCharacterDungeonComponent::SetCharacterObj(DskCharacterObj* figure) { characterObj_ = figure; }

DskCharacterObj* DskCharacterDungeonComponent::GetCharacterObj() const {
  return characterObj_.GetAs<DskCharacterObj>();
}

// ---- deck ----

void DskCharacterDungeonComponent::InitFromCharacter(Vyr::Object* characterInstance, bool buildDeck) {
  auto* character = Vyr::Cast<IDskBattleCharacter>(characterInstance);
  SetMana(3, "");
  SetHP(character ? character->GetCurrentHP() : 0, "");
  SetMaxHP(character ? character->GetMaxHP() : 0, "");
  SetBlock(0, "");
  SetMaxBlock(32767, "");
  if (buildDeck) BuildBattleDeck(characterInstance);
}

void DskCharacterDungeonComponent::BuildBattleDeck(Vyr::Object* characterInstance) {
  auto* character = Vyr::Cast<IDskBattleCharacter>(characterInstance);
  if (!character) return;
  for (DskCardInstance* deckCard : character->GetDeckCards()) {
    Vyr::StrongRef<DskCardInstance> card(new DskCardInstance(deckCard->GetName()));
    // The copy keeps the run card's instance id, so FindCardInstance can find it by that id, while
    // changes to its parameters in battle leave the run deck's card alone.
    if (DskCardClass* cls = deckCard->GetCardClass()) card->Init(cls, deckCard->GetInstanceId(), false);
    DskCardParams& to = card->Params();
    const DskCardParams& from = deckCard->Params();
    std::copy(std::begin(from.values), std::end(from.values), std::begin(to.values));
    // A negative cost in the run deck becomes 0 in battle: -1 is stored as 0, 2 stays 2.
    to.values[DskCardParams::kCostChannel] = std::max<int16_t>(to.values[DskCardParams::kCostChannel], 0);
    to.webbed = from.webbed;
    to.marked = false;
    Insert(card.Get(), PILE_DRAW, INSERT_BOTTOM, Vyr::SharedRandomEngine());
    DskEventCardAdded added(this, card.Get(), PILE_DRAW);
    Notify(&added);
  }
  // With the same pile as source and target, each card is taken out and appended in the shuffled
  // order, so the pile ends in that order. No DskEventDeckShuffled follows, as that needs the
  // discard pile as the source.
  MoveAllCardsShuffled(PILE_DRAW, PILE_DRAW, Vyr::SharedRandomEngine());
}

int32_t DskCharacterDungeonComponent::GetBeginTurnDrawCount() {
  DskDungeon* arena = DskDungeon::Instance();
  return GetDskBoardEdges().TurnDraw(arena, GetCharacterObj(), kBeginTurnDraw);
}

// Returns a copy of the list, so a caller can move cards while walking it; the pointers in it hold
// no references.
const std::vector<DskCardInstance*> DskCharacterDungeonComponent::Pile(uint8_t pile) const {
  if (pile >= kPileCount) return {};
  const auto& members = piles_[pile].Members();
  return {members.begin(), members.end()};
}

void DskCharacterDungeonComponent::Insert(DskCardInstance* card, uint8_t pile, uint8_t mode,
                                          Vyr::RandomEngine& engine) {
  if (mode == INSERT_RANDOM) {
    // The position is chosen before the card joins, from 0 to the old size inclusive. With 4 cards
    // the remainder by 5 gives 0 to 4, where 0 is the top and 4 the bottom.
    const size_t position = engine.Next() % (piles_[pile].Size() + 1);
    // The card joins through InsertObject at the back, and then just its list entry moves to the
    // chosen position.
    InsertObject(card, pile, 1);
    auto& members = piles_[pile].Members();
    members.pop_back();
    members.insert(std::next(members.begin(), static_cast<std::ptrdiff_t>(position)), card);
  } else {
    InsertObject(card, pile, mode == INSERT_TOP ? 0 : 1);
  }
  // Every road into a pile passes here, so the influences hear of each card where it lands.
  DskDungeon* arena = DskDungeon::Instance();
  GetDskBoardEdges().CardAddedToPile(arena, this, card, pile);
}

// False means that the card was not in this pile; MoveCardFromAnyPile relies on it to go on to the
// next one.
bool DskCharacterDungeonComponent::RemoveFromPile(DskCardInstance* card, uint8_t pile) {
  auto& members = piles_[pile].Members();
  if (std::find(members.begin(), members.end(), card) == members.end()) return false;
  return RemoveObject(card, pile) != 0;
}

void DskCharacterDungeonComponent::DrawTopCard(uint8_t pile) {
  if (piles_[PILE_DRAW].Size() == 0) return;
  // The reference keeps the card alive between leaving the draw pile and entering the other.
  Vyr::StrongRef<DskCardInstance> card(piles_[PILE_DRAW].Members().front());
  RemoveFromPile(card.Get(), PILE_DRAW);
  Insert(card.Get(), pile, INSERT_BOTTOM, Vyr::SharedRandomEngine());
  DskEventCardMoved moved(this, card.Get(), PILE_DRAW, pile);
  Notify(&moved);
  if (pile == PILE_HAND) {
    UpdateHandPositions();
    MarkFigureForRefresh();
  }
}

std::vector<DskCardInstance*> DskCharacterDungeonComponent::DrawCards(int32_t count) {
  std::vector<DskCardInstance*> drawn;
  // Into a full hand the cards only go round the draw and discard piles: after one round with the
  // hand full, more draws would shuffle the same cards round again, so a count of any size ends there.
  bool roundWithFullHand = false;
  // Example: with 10 cards in hand, 2 in the draw pile, 3 in the discard pile and a count of 100,
  // two draws go to the discard pile, its 5 cards are shuffled back and drawn once, and the next
  // empty draw pile ends the loop after 7 draws.
  for (int32_t i = 0; i < count; ++i) {
    if (piles_[PILE_DRAW].Size() == 0) {
      const bool handFull = piles_[PILE_HAND].Size() >= kMaxHandSize;
      if (piles_[PILE_DISCARD].Size() == 0 || (roundWithFullHand && handFull)) break;
      roundWithFullHand = handFull;
      MoveAllCardsShuffled(PILE_DISCARD, PILE_DRAW, Vyr::SharedRandomEngine());
      if (piles_[PILE_DRAW].Size() == 0) break;
    }
    if (piles_[PILE_HAND].Size() < kMaxHandSize) {
      // The pointer is read first, because DrawTopCard takes the card off the front.
      DskCardInstance* card = piles_[PILE_DRAW].Members().front();
      DrawTopCard(PILE_HAND);
      drawn.push_back(card);
    } else {
      DrawTopCard(PILE_DISCARD);
    }
  }
  return drawn;
}

void DskCharacterDungeonComponent::AddCard(DskCardInstance* card, uint8_t pile, uint8_t mode,
                                           Vyr::RandomEngine& engine) {
  if (!card || pile >= kPileCount) return;
  // The redirected pile is used from here on, so an eleventh hand card is both stored and
  // announced as a discard.
  if (pile == PILE_HAND && piles_[PILE_HAND].Size() >= kMaxHandSize) pile = PILE_DISCARD;
  Insert(card, pile, mode, engine);
  DskEventCardAdded added(this, card, pile);
  Notify(&added);
  if (pile == PILE_HAND) {
    UpdateHandPositions();
    MarkFigureForRefresh();
  }
}

void DskCharacterDungeonComponent::MoveCardFromAnyPile(DskCardInstance* card, uint8_t pile, uint8_t mode,
                                                       Vyr::RandomEngine& engine) {
  if (!card || pile >= kPileCount) return;
  Vyr::StrongRef<DskCardInstance> hold(card);
  // The search stops at the first pile that holds the card. Source and target may be the same
  // pile, which repositions the card by the insert mode.
  for (uint8_t from = PILE_HAND; from <= PILE_PLAYED; ++from) {
    if (!RemoveFromPile(card, from)) continue;
    Insert(card, pile, mode, engine);
    DskEventCardMoved moved(this, card, from, pile);
    Notify(&moved);
    if (from == PILE_HAND || pile == PILE_HAND) {
      UpdateHandPositions();
      MarkFigureForRefresh();
    }
    return;
  }
}

void DskCharacterDungeonComponent::MoveAllCards(uint8_t from, uint8_t to) {
  if (from >= kPileCount || to >= kPileCount) return;
  // The list is copied with references, since MoveInOrder changes the pile it came from and the
  // cards must outlive their removal.
  std::vector<Vyr::StrongRef<DskCardInstance>> cards(piles_[from].Members().begin(), piles_[from].Members().end());
  MoveInOrder(cards, from, to);
}

void DskCharacterDungeonComponent::MoveAllCardsShuffled(uint8_t from, uint8_t to, Vyr::RandomEngine& engine) {
  if (from >= kPileCount || to >= kPileCount) return;
  std::vector<Vyr::StrongRef<DskCardInstance>> cards(piles_[from].Members().begin(), piles_[from].Members().end());
  // A Fisher-Yates shuffle: each card swaps with one at a position from 0 up to its own, itself
  // included, which gives every order the same chance if the engine is uniform. Lists of 0 or 1
  // cards skip the loop.
  for (size_t i = 1; i < cards.size(); ++i) {
    const size_t j = std::uniform_int_distribution<size_t>(0, i)(engine);
    std::swap(cards[i], cards[j]);
  }
  MoveInOrder(cards, from, to);
  if (from == PILE_DISCARD && to == PILE_DRAW) {
    DskEventDeckShuffled shuffled(this, static_cast<int32_t>(cards.size()));
    Notify(&shuffled);
  }
}

void DskCharacterDungeonComponent::MoveInOrder(const std::vector<Vyr::StrongRef<DskCardInstance>>& cards, uint8_t from,
                                               uint8_t to) {
  for (const auto& card : cards) {
    RemoveFromPile(card.Get(), from);
    // INSERT_BOTTOM takes no number from the engine, so the order stays the one the caller
    // prepared.
    Insert(card.Get(), to, INSERT_BOTTOM, Vyr::SharedRandomEngine());
    DskEventCardMoved moved(this, card.Get(), from, to);
    Notify(&moved);
  }
  // The hand is renumbered once after the last card; events sent during the loop can still meet
  // old positions.
  if (from == PILE_HAND || to == PILE_HAND) {
    UpdateHandPositions();
    MarkFigureForRefresh();
  }
}

DskCardInstance* DskCharacterDungeonComponent::FindCardInstance(uint16_t id) {
  for (auto& pile : piles_)
    for (DskCardInstance* card : pile.Members())
      if (card->GetInstanceId() == id) return card;
  return nullptr;
}

// Classes match by name, not by pointer, and the search runs from the top, so of several copies
// the one drawn soonest is returned.
DskCardInstance* DskCharacterDungeonComponent::FindDrawPileCardByClass(DskCardClass* cardClass) {
  if (!cardClass) return nullptr;
  for (DskCardInstance* card : piles_[PILE_DRAW].Members())
    if (DskCardClass* cls = card->GetCardClass(); cls && cls->GetName() == cardClass->GetName()) return card;
  return nullptr;
}

// Positions count from 0 at the front of the hand and must be rewritten after each change to it.
void DskCharacterDungeonComponent::UpdateHandPositions() {
  int32_t position = 0;
  for (DskCardInstance* card : piles_[PILE_HAND].Members()) card->Params().handPosition = position++;
}

bool DskCharacterDungeonComponent::ApplyState(Vyr::File* stream, bool overwrite) {
  constexpr int kRecordSize = 19;
  uint8_t record[kRecordSize];
  const int read = stream ? stream->Read(record, kRecordSize) : 0;
  if (read != kRecordSize) {
    // The bytes of a short record are given back, so the stream stands where it did before the
    // call.
    if (read > 0) stream->Seek(-read, Vyr::File::SEEK_FROM_CURRENT);
    return false;
  }
  // The record holds the turn flag at byte 0, mana at 1, the synced value at 3, the four HP and
  // block values at 7 to 14, kills at 15 and gained block at 17. The flag is stored without its
  // own event, but SetMana next marks the figure for refresh.
  turnEnded = record[0] != 0;
  SetMana(ReadI16(record + 1), "");
  const int32_t synced = ReadI32(record + 3);
  const int32_t previous = syncedValue.value_or(0);
  const bool hadValue = syncedValue.has_value();
  // The first synced value is reported as a whole; later ones as the change, so 40 and then 55
  // report 40 and 15.
  syncedValue = synced;
  // Both values are a peer's: their difference is held to the event's range instead of overflowing.
  const int32_t difference = hadValue ? Vyr::Saturate<int32_t>(double(synced) - double(previous)) : synced;
  DskEventCharacterParamChanged changed(this, PARAM_SYNCED, difference, "");
  Notify(&changed);
  const int16_t hp = ReadI16(record + 7), maxHp = ReadI16(record + 9), blk = ReadI16(record + 11),
                maxBlk = ReadI16(record + 13);
  kills = ReadI16(record + 15);
  blockGained = ReadI16(record + 17);
  // Without overwrite the local HP and block values stand, though mana and the tallies were taken.
  // The fields are written directly, so no HP or block events are sent.
  if (overwrite) {
    hitPoints = hp;
    maxHitPoints = maxHp;
    block = blk;
    maxBlock = maxBlk;
  }
  return true;
}

// Answers 1 whatever the parents made of the event.
int DskCharacterDungeonComponent::ProcessEvent(Vyr::VyrEvent* event) {
  SendEventToParents(event);
  return 1;
}
