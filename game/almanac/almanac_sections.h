#pragma once
// The almanac's list sections and what they share: widget-file loading, the hero classes in manager
// order, class matching and the total experience; the artifact groups, the companion groups with
// their cards, and the completion widgets with their unlocked and total counts. The Collect and Count
// functions only read (the almanac's worker calls them); the widgets are made on the main thread.
#include "game/almanac/almanac_sections/almanac_content.h"
#include "game/almanac/almanac_sections/almanac_artifacts_widget.h"
#include "game/almanac/almanac_sections/almanac_companion_widget.h"
#include "game/almanac/almanac_sections/almanac_companion_section_widget.h"
#include "game/almanac/almanac_sections/almanac_completion_widget.h"

class DskCardClass;
