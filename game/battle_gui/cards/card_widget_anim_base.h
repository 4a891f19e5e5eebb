#pragma once
// Animations a card widget runs from its "Animations" group. They draw nothing: each update writes
// a target (position, rotation, zoom, an add-on's progress) into the owner widget, whose own
// smoothing turns the stepped targets into motion.
#include "game/battle_gui/cards/card_widget_anim_base/card_widget_anim_base.h"
#include "game/battle_gui/cards/card_widget_anim_base/card_widget_move_anim.h"
#include "game/battle_gui/cards/card_widget_anim_base/card_widget_tilt_anim.h"
#include "game/battle_gui/cards/card_widget_anim_base/card_widget_zoom_anim.h"
#include "game/battle_gui/cards/card_widget_anim_base/card_widget_web_appear_anim.h"
#include "game/battle_gui/cards/card_widget_anim_base/card_widget_web_disappear_anim.h"
#include "game/battle_gui/cards/card_widget_anim_base/card_widget_complex_move_anim.h"
#include "game/battle_gui/cards/card_widget_anim_base/card_widget_anim_conditional_zoom.h"
