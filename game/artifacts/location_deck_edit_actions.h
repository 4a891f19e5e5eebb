#pragma once
// Location actions that edit the deck: GiveHonor turns a random deck card into another of equal or
// higher rarity, SearchCorpses adds a card, Plan binds chosen cards to a fanny pack, PrayTogether
// and UndergoExorcism remove one or two chosen cards, Stash removes a card chosen among three
// offered. The choosing ones open a card list window and finish when it reports the cards.
#include "game/artifacts/location_deck_edit_actions/location_deck_edit_actions_shared.h"
#include "game/artifacts/location_deck_edit_actions/give_honor.h"
#include "game/artifacts/location_deck_edit_actions/search_corpses.h"
#include "game/artifacts/location_deck_edit_actions/plan.h"
#include "game/artifacts/location_deck_edit_actions/pray_together.h"
#include "game/artifacts/location_deck_edit_actions/undergo_exorcism.h"
#include "game/artifacts/location_deck_edit_actions/stash.h"
