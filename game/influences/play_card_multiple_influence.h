#pragma once
// Influences that play a card a second time: they follow the card the hero targets with, queue a
// replay when it is used, and once the card's own move is over play it again on the same targets,
// free of cost, starting from where the first was dropped. The kinds differ in which cards they
// follow and what a use costs; two also drop cards of a type that the card would add.
#include "game/influences/play_card_multiple/play_card_multiple_influence.h"
#include "game/influences/play_card_multiple/play_specific_card_multiple_influence.h"
#include "game/influences/play_card_multiple/surpress_card_add_influence.h"
#include "game/influences/play_card_multiple/play_specific_card_multiple_and_surpress_card_add_influence.h"
#include "game/influences/play_card_multiple/stamina_burst_influence.h"
#include "game/influences/play_card_multiple/nekomata_influence.h"
#include "game/influences/play_card_multiple/spectacles_influence.h"
