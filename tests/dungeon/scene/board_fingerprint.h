/*
 * Reduces a dungeon scene to a list of strings that tests can compare. Lines walks the scene from
 * its options down to its reference points and calls ObjectLine for each object in a sector, while
 * Bits, Hash and Name shrink floats, arrays and named resources to short tokens. FirstDifference
 * and CountOf work on the finished strings alone and need no scene. CountOf relies on the exact
 * start of an object's line, so a change to that format must be made in both places.
 */
#pragma once
// A scene's board as lines of text, exact to the bit: options and placed tiles, every sector's
// geometry and its objects in list order (class, position, radius, flags, light and what each kind
// of object carries), the path network and the reference points. Two boards are the same board when
// their lines are equal; FirstDifference names the first line that is not.
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "dungeon/objects/sound_obj.h"
#include "dungeon/objects/static_obj.h"
#include "dungeon/objects/static_sprite_obj.h"
#include "dungeon/objects/visual_base_obj.h"
#include "dungeon/scene/drop_collider_obj.h"
#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/tileset/tileset.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/audio/sound.h"
#include "engine/render/texture.h"

namespace BoardPrint {

// Prints the float's bit pattern in hex, so no rounding can hide a difference: 1.0f gives
// 3f800000, and 0.0f and -0.0f give 0 and 80000000 although they compare equal.
inline std::string Bits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  std::ostringstream out;
  out << std::hex << bits;
  return out.str();
}

// Mixes in one byte at a time, so order matters, and the product wraps modulo 2^64. With size 0
// the data is never read and the starting value comes back. Callers pass whole structs, so equal
// contents hash alike only if padding and stored addresses match too.
inline uint64_t Hash(const void* data, size_t size) {
  uint64_t h = 1469598103934665603ull;
  const auto* bytes = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  return h;
}

inline std::string Name(const Vyr::Object* object) { return object ? object->GetName() : "-"; }

inline std::string ObjectLine(EmwDungObj* o) {
  std::ostringstream out;
  // The hex format stays set on the stream, so it is switched back to decimal before the layer and
  // all later numbers.
  out << o->GetClass()->GetName() << " at " << Bits(o->x) << "," << Bits(o->y) << " r " << Bits(o->radius) << " f "
      << std::hex << o->flags << std::dec << " layer " << int(o->layer);
  if (EmwLightParams* l = o->light)
    out << " light " << Bits(l->size) << " " << Bits(l->time) << " " << Bits(l->fade) << " " << l->lightSprite << " "
        << l->color.argb << " " << int(l->flickerStyle) << " " << int(l->lightFlags);
  // The casts are tested independently rather than as alternatives, so an object that passes
  // several gets each of those sections, in this order.
  if (auto* s = Vyr::Cast<EmwStaticObj>(o))
    out << " quads " << s->GetQuadCount() << " " << Name(s->GetTexture()) << " "
        << Hash(s->GetVertices().data(), s->GetVertices().size() * sizeof(DX8::Vertex));
  if (auto* s = Vyr::Cast<EmwStaticSpriteObj>(o))
    out << " sprite " << s->sprite << " " << Bits(s->scale) << " " << Name(s->GetTexture());
  if (auto* s = Vyr::Cast<EmwSoundObj>(o))
    out << " sound " << Name(s->GetSound()) << " " << s->IsShared() << " " << Bits(s->volume) << " " << s->loop;
  if (auto* v = Vyr::Cast<EmwVisualBaseObj>(o))
    out << " hierarchy " << v->GetHierarchyName() << " "
        << (v->GetInstance() ? int(v->GetInstance()->GetCurrentDir()) : -1);
  if (auto* d = Vyr::Cast<EmwDropColliderObj>(o)) out << " catch " << Bits(d->width) << " " << Bits(d->height);
  // Prints only whether an effect exists, as 0 or 1; a printed address would differ between two
  // equal boards.
  if (auto* p = Vyr::Cast<EmwPartFXObj>(o)) out << " effect " << (p->GetEffectInstance() != nullptr);
  return out.str();
}

// The order of sections and lines is part of the result, because prints are compared index by
// index. An extra object shifts every line after it, so only the first difference is telling.
inline std::vector<std::string> Lines(EmwDungeonBase* scene) {
  std::vector<std::string> lines;
  auto line = [&lines](const std::ostringstream& out) { lines.push_back(out.str()); };
  const EmwGenerationOptions& o = scene->generationOptions;
  {
    std::ostringstream out;
    out << "options " << o.tilesetName << " " << o.ruleSetName << " " << o.seed << " " << Bits(o.pathLength) << " "
        << Bits(o.buildModifier) << " " << int(o.bookcaseCount) << int(o.shrineCount) << int(o.sarcophagusCount)
        << " tileset " << Name(scene->GetTileset()) << " ambient " << scene->ambientColor.argb << " kind "
        << scene->tilesetKind << " scale " << Bits(scene->verticalScale);
    line(out);
  }
  for (const EmwPlacedTileRecord& tile : scene->placedTiles) {
    std::ostringstream out;
    out << "tile " << tile.templateName << " " << tile.x << "," << tile.y << " " << int(tile.function);
    line(out);
  }
  for (int layer = 0; layer < EmwDungCell::kLayerCount; ++layer) {
    std::ostringstream out;
    out << "layer texture " << layer << " " << Name(scene->GetLayerTexture(layer));
    line(out);
  }
  {
    std::ostringstream out;
    out << "grid " << scene->GetGridWidth() << " x " << scene->GetGridHeight();
    line(out);
  }
  for (int cy = 0; cy < scene->GetGridHeight(); ++cy) {
    for (int cx = 0; cx < scene->GetGridWidth(); ++cx) {
      EmwDungCell* cell = scene->GetCell(cx, cy);
      std::ostringstream out;
      out << "sector " << cx << "," << cy << " floor " << int(cell->floor) << int(cell->savedFloor) << " edges "
          << cell->edges.size() << " " << cell->specialEdgeCount << " " << cell->tempEdgeCount << " "
          << Hash(cell->edges.data(), cell->edges.size() * sizeof(EmwWallEdge));
      // The vertex count stands beside the hash; an empty layer shows 0 and the hash's starting
      // value.
      for (int layer = 0; layer < EmwDungCell::kLayerCount; ++layer) {
        const auto& v = cell->layerVertices[layer];
        out << " L" << layer << ":" << v.size() << ":" << Hash(v.data(), v.size() * sizeof(DX8::Vertex));
      }
      for (const auto& [texture, blend] : cell->layer9Textures) out << " t9 " << Name(texture) << " " << blend;
      line(out);
      // Follows the sector's linked list as it stands, so the same objects linked in another order
      // make a different print.
      for (EmwDungObj* object = cell->objects; object; object = object->nextInCell) {
        std::ostringstream item;
        // The two leading spaces set object lines apart from sector lines, and CountOf searches
        // for them.
        item << "  " << ObjectLine(object);
        line(item);
      }
    }
  }
  for (const EmwPathNode& node : scene->pathNodes) {
    std::ostringstream out;
    out << "node " << node.x << "," << node.y << " ->";
    for (const EmwPathLink& link : node.links) out << " " << link.target;
    line(out);
  }
  for (const EmwReferencePoint& point : scene->referencePoints) {
    std::ostringstream out;
    out << "ref " << Bits(point.x) << "," << Bits(point.y) << " " << int(point.direction);
    line(out);
  }
  return lines;
}

// The first line where the two prints differ, or empty when they are equal.
inline std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (size_t i = 0; i < a.size() || i < b.size(); ++i) {
    const std::string left = i < a.size() ? a[i] : "(none)";
    const std::string right = i < b.size() ? b[i] : "(none)";
    if (left != right) return "line " + std::to_string(i) + ":\n  " + left + "\n  " + right;
  }
  return {};
}

// How many objects of a class the print lists.
inline size_t CountOf(const std::vector<std::string>& lines, const std::string& cls) {
  size_t n = 0;
  for (const std::string& l : lines)
    if (l.rfind("  " + cls + " at ", 0) == 0) ++n;
  return n;
}

}  // namespace BoardPrint
