/*
 * Gives the abstract populator interface its runtime class record under Vyr::Object.
 */
#include "dungeon/scene/i_dung_populator.h"

VYR_CLASS(EmwIDungPopulator, Vyr::Object)
