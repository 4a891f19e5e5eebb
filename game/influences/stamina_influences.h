#pragma once
// Stamina is a counter on a hero that other effects raise: every full "Treshold" of it bursts into a
// "stamina_burst" and a card draw. A hero may gain stamina from a large HP loss, and an inspiring
// hero shares its burst gains with the others.
#include "game/influences/stamina/stamina_influence.h"
#include "game/influences/stamina/on_hp_lose_influence.h"
#include "game/influences/stamina/stamina_on_hp_lose_influence.h"
#include "game/influences/stamina/inspire_influence.h"
