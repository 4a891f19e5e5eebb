/*
 * Defines the almanac's closing event tag and registers its screen interface.
 */
#include "game/screens/common/almanac_screen.h"

const char DskAlmanacEventClosed = 0;

VYR_IMPLEMENT_INTERFACE(IDskAlmanacScreen, "IDskAlmanacScreen", nullptr)
