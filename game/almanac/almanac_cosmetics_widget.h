#pragma once
// The almanac's cosmetics section: per hero class its outfits, the battle and universal emotes, and
// per hero class its voicelines, each list ordered by rarity; locked items as silhouettes, locked
// seasonal ones left out. A voiceline's play button plays its sound, stopping the one playing.
#include "game/almanac/almanac_cosmetics_widget/almanac_cosmetics_widget_shared.h"
#include "game/almanac/almanac_cosmetics_widget/almanac_cosmetics_widget.h"
#include "game/almanac/almanac_cosmetics_widget/almanac_voicelines_section_widget.h"
#include "game/almanac/almanac_cosmetics_widget/almanac_emotes_section_widget.h"
#include "game/almanac/almanac_cosmetics_widget/almanac_outfits_section_widget.h"
#include "game/almanac/almanac_cosmetics_widget/almanac_voiceline_widget.h"
#include "game/almanac/almanac_cosmetics_widget/almanac_emote_widget.h"
#include "game/almanac/almanac_cosmetics_widget/almanac_outfit_widget.h"
