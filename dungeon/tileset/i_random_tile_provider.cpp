/*
 * Registers the abstract tile provider class with Vyr::Object as its parent.
 */
#include "dungeon/tileset/i_random_tile_provider.h"

VYR_CLASS(EmwIRandomTileProvider, Vyr::Object)
