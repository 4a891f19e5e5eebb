#pragma once
// The item tooltip chain: one tooltip column per hovered card or artifact, side by side, between two
// anchor points. The caller keeps the artifact pictures made for it between frames.
#include <map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace DskTooltips {

// The artifact picture made for a hovered object; the object is held so that its address cannot be
// taken by another one while the entry lives.
struct ItemTooltipPicture {
  Vyr::StrongRef<Vyr::Object> object;
  Vyr::StrongRef<Vyr::GUIWidget> widget;  // a DskArtifactWidget
};
using ItemTooltipCache = std::map<const Vyr::Object*, ItemTooltipPicture>;

// Shows a column per object of the chain: an artifact (class or instance) with its picture, name,
// type and description; a card (class or instance) with its keywords and itself and the cards it
// leads to; other objects leave their column empty. Nothing for an empty chain. Placed from (x1, y1)
// rightwards when `rightFirst`, else ending at x2; centred between the anchors when it fits.
void ShowItemTooltips(const std::vector<Vyr::Object*>& chain, ItemTooltipCache& cache, bool rightFirst, int x1, int y1,
                      int x2, int y2);

}  // namespace DskTooltips
