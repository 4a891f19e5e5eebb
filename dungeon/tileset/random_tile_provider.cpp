/*
 * Registers EmwIRandomTileProvider with the class system as a Vyr::Object; no behaviour lives
 * here.
 */
#include "dungeon/tileset/random_tile_provider.h"

VYR_CLASS(EmwIRandomTileProvider, Vyr::Object)
