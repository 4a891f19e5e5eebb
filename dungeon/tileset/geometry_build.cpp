// The board geometry build: a layout of placed tile templates becomes a board's sector grid with
// its per-layer quads, depth-sorted wall pieces, path network, wall edges, floor flags, reference
// points and the board objects the elements created.
#include <algorithm>
#include <cstdint>
#include <cmath>

#include "dungeon/objects/static_obj.h"
#include "dungeon/objects/static_objects.h"
#include "dungeon/scene/board.h"
#include "dungeon/tileset/dungeon_builder.h"
#include "dungeon/tileset/random_rule_set.h"
#include "dungeon/tileset/tileset.h"
#include "engine/core/log_fail.h"
#include "engine/render/texture.h"
#include "engine/storage/log.h"
#include "engine/storage/root.h"

using Vyr::Root;

namespace {

constexpr float kSector = EmwBoard::kSectorSize;

struct Box {
  float x0, y0, x1, y1;
  // Boxes that merely share a border count as touching.
  bool Touches(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};

// The range must hold at least one vertex, since the first one seeds the box; last is exclusive.
Box BoxOf(const DX8::Vertex* first, const DX8::Vertex* last) {
  Box box{first->x, first->y, first->x, first->y};
  for (const DX8::Vertex* v = first; v != last; ++v) {
    box.x0 = std::min(box.x0, v->x);
    box.y0 = std::min(box.y0, v->y);
    box.x1 = std::max(box.x1, v->x);
    box.y1 = std::max(box.y1, v->y);
  }
  return box;
}

// The sector of a box's centre, clamped to the grid: an element drawing beyond its tile's outline
// still lands in a sector of the board.
EmwDungCell* CellOf(EmwBoard* board, const Box& box) {
  float cx = box.x0 + (box.x1 - box.x0) * 0.5f, cy = box.y0 + (box.y1 - box.y0) * 0.5f;
  float column = std::clamp(std::floor(cx / kSector), 0.0f, static_cast<float>(board->GetGridWidth() - 1));
  // Vertices are in unscaled builder units while the rows divide the scaled height, so y is
  // multiplied before the division.
  float row = std::clamp(std::floor(cy * board->verticalScale / kSector), 0.0f,
                         static_cast<float>(board->GetGridHeight() - 1));
  // std::clamp lets NaN through, and converting NaN to int is undefined, so such a box goes to
  // column or row 0.
  if (std::isnan(column)) column = 0;
  if (std::isnan(row)) row = 0;
  return board->GetCell(static_cast<int>(column), static_cast<int>(row));
}

// A batch of a sorted wall layer: an object of its own where it overlaps the other layer's pieces,
// else baked into its sector's quads.
struct WallPiece {
  std::vector<DX8::Vertex> vertices;
  // The sorting position on the board, with y already multiplied by the vertical scale. The box
  // below stays in unscaled units, as CellOf expects.
  float x, y;
  Box box;
  int layer;
};

// Merges the edges of one class, [first, first + count), until no pair joins; returns the new count.
size_t MergeEdges(std::vector<EmwWallEdge>& edges, size_t first, size_t count) {
  // Edge a absorbs b when their normals agree and a ends where b starts: (0,0) to (10,0) followed
  // by (10,0) to (25,0) becomes (0,0) to (25,0). The search restarts after each merge because the
  // erase shifts the indices and the longer edge may now join another. Erasing also moves the
  // edges behind this class forward, so the caller has to work out the next class's start from the
  // returned count.
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = first; i < first + count && !merged; ++i) {
      for (size_t j = first; j < first + count && !merged; ++j) {
        if (i == j) continue;
        EmwWallEdge& a = edges[i];
        const EmwWallEdge& b = edges[j];
        float dnx = a.normalX - b.normalX, dny = a.normalY - b.normalY;
        float dx = a.endX - b.startX, dy = a.endY - b.startY;
        if (dnx * dnx + dny * dny >= 0.001f || dx * dx + dy * dy >= 0.001f) continue;
        a.endX = b.endX;
        a.endY = b.endY;
        edges.erase(edges.begin() + static_cast<std::ptrdiff_t>(j));
        --count;
        merged = true;
      }
    }
  }
  return count;
}

// A cell keeps its edges in three consecutive runs: plain, special, temporary. Ten edges with
// three special and two temporary have five plain ones; if those merge into three, the special run
// now starts at 3. Hence the runs are merged in order and the new counts written back.
void MergeCellEdges(EmwDungCell& cell) {
  size_t special = cell.specialEdgeCount, temp = cell.tempEdgeCount;
  size_t plain = cell.edges.size() - special - temp;
  plain = MergeEdges(cell.edges, 0, plain);
  special = MergeEdges(cell.edges, plain, special);
  temp = MergeEdges(cell.edges, plain + special, temp);
  cell.specialEdgeCount = static_cast<uint16_t>(special);
  cell.tempEdgeCount = static_cast<uint16_t>(temp);
}

// Removes the middle nodes of straight runs shorter than 1000 units.
void SimplifyPath(std::vector<EmwPathNode>& nodes) {
  // A zero-length vector is returned unchanged, which avoids dividing by zero.
  auto unit = [](float x, float y, float& ux, float& uy) {
    float length = std::sqrt(x * x + y * y);
    ux = length > 0 ? x / length : x;
    uy = length > 0 ? y / length : y;
  };
  for (size_t i = 0; i < nodes.size();) {
    EmwPathNode& node = nodes[i];
    // Ends and junctions, which have one link or more than two, stay in place.
    if (node.links.size() != 2) {
      ++i;
      continue;
    }
    uint16_t a = node.links[0].target, b = node.links[1].target;
    float ax, ay, bx, by;
    unit(static_cast<float>(nodes[a].x - node.x), static_cast<float>(nodes[a].y - node.y), ax, ay);
    unit(static_cast<float>(nodes[b].x - node.x), static_cast<float>(nodes[b].y - node.y), bx, by);
    float dx = static_cast<float>(nodes[a].x - nodes[b].x), dy = static_cast<float>(nodes[a].y - nodes[b].y);
    // Opposite unit vectors have a dot product of -1. A node at (100,0) between (0,0) and (200,0)
    // gives (-1,0) and (1,0), so the sum is 0 and the node goes. The limit applies to the distance
    // between the two neighbours, which grows with each removal, so a long straight path still
    // keeps nodes along the way.
    if (a == i || b == i || std::fabs(ax * bx + ay * by + 1.0f) > 0.01f || dx * dx + dy * dy >= 1000000.0f) {
      ++i;
      continue;
    }
    const auto self = static_cast<uint16_t>(i);
    // The neighbours are linked to each other before the node disappears, so the path stays
    // connected.
    for (EmwPathLink& link : nodes[a].links)
      if (link.target == self) {
        link.target = b;
        break;
      }
    for (EmwPathLink& link : nodes[b].links)
      if (link.target == self) {
        link.target = a;
        break;
      }
    // The last node fills the gap, so every link to its old index has to be renumbered, including
    // one just written above if a neighbour was the last node. The index i does not advance,
    // because the node moved into it has yet to be examined.
    const auto last = static_cast<uint16_t>(nodes.size() - 1);
    if (i != last) {
      nodes[i] = std::move(nodes[last]);
      for (EmwPathNode& other : nodes)
        for (EmwPathLink& link : other.links)
          if (link.target == last) link.target = self;
    }
    nodes.pop_back();
  }
}

}  // namespace

// Runs in stages that depend on each other: choose the build state, size the grid, build the tiles
// into one builder, then move the builder's quads, paths, walls, objects and reference points to
// the board. The layout is taken by value because its tiles are shifted and sorted here.
void EmwRandomRuleSet::InitGeometry(EmwRandomRuleSet* ruleSet, EmwBoard* board, std::vector<EmwLayoutTile> layout,
                                    bool skipSerializedObjects) {
  Vyr::LogScope scope(Vyr::LOG_INFO, "EmwRandomRuleSet::InitGeometry");
  const EmwGenerationOptions& options = board->generationOptions;
  Vyr::Log(Vyr::LOG_INFO, "InitGeometry options - seed: %d, skip_serial_obj = %d", options.seed,
           skipSerializedObjects ? 1 : 0);
  EmwTileset* tileset = board->GetTileset();
  if (!tileset || layout.empty()) {
    return Vyr::Fail<void>("EmwRandomRuleSet::InitGeometry -> no tileset or an empty layout");
  }
  EmwBuildState state;
  state.buildModifier = EmwTileset::ClampBuildMod(options.buildModifier);
  Vyr::RandomEngine first(static_cast<uint32_t>(options.seed));
  // A rule set passed in takes precedence over the tileset's current one. Version choices come
  // from their own generator, so their number does not shift the sequence the elements draw from.
  // A channel with an empty list draws nothing and gets 0.
  if (EmwRandomRuleSet* current = ruleSet ? ruleSet : tileset->GetCurrentRuleSet()) {
    for (int c = 0; c < kVersionChannels; ++c) {
      const auto& list = current->versionLists[static_cast<size_t>(c)];
      state.versionSelectors[static_cast<size_t>(c)] =
          list.empty() ? 0 : list[first.Next() % static_cast<uint32_t>(list.size())];
    }
  } else {
    Vyr::Log(Vyr::LOG_WARNING, "Current Ruleset is empty in tileset");
  }
  // Must come before ServeBoard, which takes the state pointer from the board.
  board->SetBuildState(tileset, ruleSet, state);
  Vyr::RandomEngine random(static_cast<uint32_t>(options.seed) ^ 0xA63D2FDBu);

  board->verticalScale = tileset->subTileStride.y != 0 ? static_cast<float>(tileset->subTileStride.x) /
                                                             static_cast<float>(tileset->subTileStride.y)
                                                       : 1.0f;
  board->TakeTilesetTextures(tileset);

  int width = 0, height = 0;
  if (!GridSize(layout, board->verticalScale, width, height)) {
    return Vyr::Fail<void>("EmwRandomRuleSet::InitGeometry -> the layout is too large for the sector grid");
  }
  int64_t minX = layout[0].x0, minY = layout[0].y0;
  for (const EmwLayoutTile& tile : layout) {
    minX = std::min<int64_t>(minX, tile.x0);
    minY = std::min<int64_t>(minY, tile.y0);
  }
  // GridSize has checked that the moved positions fit.
  for (EmwLayoutTile& tile : layout) {
    // Moves the smallest outline corner to 10, leaving a margin at the grid's edge. With minX =
    // -200, a tile at -150 lands at -150 + 210 = 60.
    tile.x = static_cast<int32_t>(int64_t(tile.x) - (minX - 10));
    tile.y = static_cast<int32_t>(int64_t(tile.y) - (minY - 10));
  }
  board->pathNodes.clear();
  board->AllocateGrid(static_cast<uint16_t>(width), static_cast<uint16_t>(height));
  Vyr::Log(Vyr::LOG_INFO, "Map divided into %d x %d parts. Filling vertex buffers...", width, height);
  // The order of the tiles fixes both the order of quads within a sector and the order of random
  // draws. A stable sort keeps tiles of equal y in layout order, so the same seed and layout
  // repeat the same build.
  std::stable_sort(layout.begin(), layout.end(),
                   [](const EmwLayoutTile& a, const EmwLayoutTile& b) { return a.y < b.y; });

  EmwDungeonBuilder builder(random, true, true, true, tileset);
  builder.ServeBoard(*board);
  builder.filterColours.fill(0xFFFFFFFFu);
  builder.batchingSwitch = true;
  std::vector<WallPiece> front, back;
  const float v = board->verticalScale;
  for (const EmwLayoutTile& tile : layout) {
    builder.tileX = tile.x;
    builder.tileY = tile.y;
    for (EmwPrefabInstElement* connector : tile.tile->Connectors().Members())
      if (connector->PassesChance(builder)) connector->Build(builder);
    tile.tile->BuildElements(builder);
    if (tile.tile->tileFunction == EmwTileTemplate::kFunctionsTile)
      for (EmwTileFunction* function : tile.tile->Functions().Members())
        if (function->function == tile.function) function->Build(builder);
    // Quads reach the board through batches; what an element adds outside one is discarded when
    // the lists are cleared below.
    for (const EmwDungeonBuilder::Batch& batch : builder.batches) {
      for (int layer = 0; layer < EmwDungeonBuilder::kLayerCount; ++layer) {
        const auto& vertices = builder.layerVertices[static_cast<size_t>(layer)];
        uint32_t start = batch.start[static_cast<size_t>(layer)];
        // A batch that was not closed still has end 0 and is skipped by the next check.
        uint32_t end = std::min<uint32_t>(batch.end[static_cast<size_t>(layer)], static_cast<uint32_t>(vertices.size()));
        if (end <= start) continue;
        const DX8::Vertex* firstVertex = vertices.data() + start;
        const DX8::Vertex* lastVertex = vertices.data() + end;
        Box box = BoxOf(firstVertex, lastVertex);
        if (layer == 7 || layer == 8) {
          // The piece sorts by a corner of its batch rectangle: the second corner for layer 7, the
          // first for layer 8.
          float px = static_cast<float>(layer == 7 ? batch.x2 : batch.x1);
          float py = static_cast<float>(layer == 7 ? batch.y2 : batch.y1) * v;
          uint32_t quads = (end - start) / 4;
          (layer == 7 ? front : back)
              .push_back({std::vector<DX8::Vertex>(firstVertex, firstVertex + quads * 4), px, py, box, layer});
          continue;
        }
        EmwDungCell* cell = CellOf(board, box);
        if (layer < 9) {
          cell->layerVertices[layer].insert(cell->layerVertices[layer].end(), firstVertex, lastVertex);
          continue;
        }
        // Layer 9 carries one (texture, blend mode) pair per quad; a quad without one is dropped.
        for (uint32_t quad = start / 4; quad * 4 + 4 <= end; ++quad) {
          if (quad >= builder.layer9Textures.size() || !builder.layer9Textures[quad].texture) {
            Vyr::Log(Vyr::LOG_WARNING, "EmwRandomRuleSet::InitGeometry -> layer 9 quad without texture dropped");
            continue;
          }
          const auto& entry = builder.layer9Textures[quad];
          // The sector's texture list runs parallel to its layer-9 quads, one entry for four
          // vertices, so both are appended together or not at all.
          cell->layerVertices[9].insert(cell->layerVertices[9].end(), vertices.begin() + quad * 4,
                                        vertices.begin() + quad * 4 + 4);
          board->HoldSectorTexture(entry.texture);
          cell->layer9Textures.emplace_back(entry.texture, entry.blendMode);
        }
      }
    }
    // Vertices and batches are per tile, and batch ranges index into these lists, so they are
    // cleared together. Points, segments, created objects and reference points build up over all
    // tiles; that is how geometry of adjoining tiles comes to share points.
    for (auto& list : builder.layerVertices) list.clear();
    for (auto& list : builder.layerTags) list.clear();
    builder.batches.clear();
  }

  // Wall pieces of the two sorted layers that overlap become objects; the others are baked.
  auto overlapsAny = [](const WallPiece& piece, const std::vector<WallPiece>& others) {
    return std::any_of(others.begin(), others.end(), [&](const WallPiece& o) { return piece.box.Touches(o.box); });
  };
  std::vector<bool> frontInserted(front.size()), backInserted(back.size());
  // The test is symmetric, so both pieces of an overlapping pair become objects and can be sorted
  // against each other.
  for (size_t i = 0; i < front.size(); ++i) frontInserted[i] = overlapsAny(front[i], back);
  for (size_t i = 0; i < back.size(); ++i) backInserted[i] = overlapsAny(back[i], front);
  auto settle = [&](std::vector<WallPiece>& pieces, const std::vector<bool>& inserted) {
    for (size_t i = 0; i < pieces.size(); ++i) {
      WallPiece& piece = pieces[i];
      if (inserted[i]) {
        EmwObjectRecipe recipe =
            EmwObjectRecipe::Of(EmwStaticObj::StaticClass(), piece.x, piece.y, kEmwStaticRadius, kEmwStaticFlags);
        // Copies the vertices, because a deferred board keeps the recipe and the piece is a local
        // of this build.
        recipe.make = [x = piece.x, y = piece.y, texture = tileset->GetLayerTexture(piece.layer),
                       vertices = piece.vertices]() {
          auto* object = new EmwStaticObj;
          Vyr::StrongRef<EmwDungObj> made(object);
          object->Setup(x, y, texture, vertices);
          return made;
        };
        EmwBuiltObject built = EmwDungeonBuilder::Built(std::move(recipe), nullptr, board->DefersObjects());
        bool placed = board->PlaceBuilt(built, false);
        // Gives back the reference that Built added, whether or not the board took the object.
        if (built.object) built.object->Release();
        if (placed) continue;
      }
      // Reached by pieces without an overlap and by those the board could not place, so a failed
      // placement still leaves the wall visible in its sector.
      EmwDungCell* cell = CellOf(board, piece.box);
      cell->layerVertices[piece.layer].insert(cell->layerVertices[piece.layer].end(), piece.vertices.begin(),
                                              piece.vertices.end());
    }
  };
  settle(front, frontInserted);
  settle(back, backInserted);

  // Builder points are unscaled, so y is multiplied by the vertical scale on its way to the board:
  // with a scale of 2, y = 150 becomes 300.
  const auto& paths = builder.segments[1];
  Vyr::Log(Vyr::LOG_INFO, "Initializing path (%d path segments)", static_cast<int>(paths.size()));
  auto point = [&](uint16_t index) { return builder.points[index]; };
  for (const auto& segment : paths) {
    auto p = point(segment.first), q = point(segment.second);
    board->AddPathSegment(p[0], static_cast<int32_t>(static_cast<float>(p[1]) * v), q[0],
                          static_cast<int32_t>(static_cast<float>(q[1]) * v));
  }
  // Needs the complete network: a node that has two links halfway through could still become a
  // junction.
  SimplifyPath(board->pathNodes);

  Vyr::Log(Vyr::LOG_INFO, "Initializing walls (%d wall segments)", static_cast<int>(builder.segments[0].size()));
  Vyr::Log(Vyr::LOG_INFO, "Initializing walls (%d low wall segments)", static_cast<int>(builder.segments[3].size()));
  auto addWalls = [&](int kind) {
    for (const auto& segment : builder.segments[static_cast<size_t>(kind)]) {
      auto p = point(segment.first), q = point(segment.second);
      // The second point of a segment is passed first, so the order of points in an element's
      // polyline decides the direction of the board's edge.
      board->AddWallEdge(-1, -1, static_cast<uint8_t>(kind), static_cast<float>(q[0]), static_cast<float>(q[1]) * v,
                         static_cast<float>(p[0]), static_cast<float>(p[1]) * v);
    }
  };
  addWalls(0);
  addWalls(3);
  for (int cy = 0; cy < height; ++cy) {
    for (int cx = 0; cx < width; ++cx) {
      EmwDungCell* cell = board->GetCell(cx, cy);
      // Takes the sector's centre, so column 2 is tested at 2.5 sectors. The row is divided by the
      // vertical scale because the floor test works on unscaled builder points.
      float x = (static_cast<float>(cx) + 0.5f) * kSector, y = (static_cast<float>(cy) + 0.5f) * kSector / v;
      // The current floor counts the temporary walls of kind 4, the saved one leaves them out.
      // Both read the builder's segments, so they do not depend on kind 4 edges being on the board
      // yet.
      cell->floor = builder.IsPointOnFloor(x, y, true) ? 1 : 0;
      cell->savedFloor = builder.IsPointOnFloor(x, y, false) ? 1 : 0;
      MergeCellEdges(*cell);
    }
  }
  // Added after the merge above, so the edges from these walls stay separate.
  addWalls(4);
  board->FixCellGeometryCenters();

  // Two passes, so that BuiltPlaced runs for an object when the placing of all the others is
  // finished. Objects skipped as saved keep a false entry and are passed over in the second pass
  // as well.
  std::vector<bool> placed(builder.createdObjects.size(), false);
  for (size_t i = 0; i < builder.createdObjects.size(); ++i) {
    EmwBuiltObject& created = builder.createdObjects[i];
    if (skipSerializedObjects && (created.Flags() & EmwDungObj::FLAG_SAVED)) continue;
    placed[i] = board->PlaceBuilt(created, true);
    if (!placed[i]) Vyr::Log(Vyr::LOG_WARNING, "Object from builder (%s) failed to insert", created.ClassName());
  }
  for (size_t i = 0; i < builder.createdObjects.size(); ++i)
    if (placed[i]) board->BuiltPlaced(builder.createdObjects[i], nullptr, -1);

  board->referencePoints.clear();
  for (const auto& point : builder.refPoints) board->referencePoints.push_back({point.x, point.y, point.direction});
  builder.refPoints.clear();
}

bool EmwRandomRuleSet::GridSize(const std::vector<EmwLayoutTile>& layout, float verticalScale, int& width,
                                int& height) {
  // The outputs are written on success only. The extremes are 64-bit so that the differences of
  // 32-bit outlines cannot overflow.
  if (layout.empty()) return false;
  int64_t minX = layout[0].x0, minY = layout[0].y0, maxX = layout[0].x1, maxY = layout[0].y1;
  for (const EmwLayoutTile& tile : layout) {
    minX = std::min<int64_t>(minX, tile.x0);
    minY = std::min<int64_t>(minY, tile.y0);
    maxX = std::max<int64_t>(maxX, tile.x1);
    maxY = std::max<int64_t>(maxY, tile.y1);
  }
  // The 20 units are the 10-unit margin on both sides, matching the shift InitGeometry applies to
  // the tiles.
  double extentX = static_cast<double>(maxX - minX + 20), extentY = static_cast<double>(maxY - minY + 20);
  double w = std::trunc(extentX / kSector) + 1, h = std::trunc(std::trunc(extentY * verticalScale) / kSector) + 1;
  // Written as a negated condition so that a NaN from the scale fails as well. The limit of 65535
  // per side comes from the 16-bit sizes passed to AllocateGrid.
  if (!(w >= 1 && h >= 1 && w <= 65535 && h <= 65535 && w * h <= kMaxSectors)) return false;
  // Tile positions move with the outlines to the grid's origin; a saved position far off its outline
  // would not fit the build's integers.
  for (const EmwLayoutTile& tile : layout) {
    int64_t x = int64_t(tile.x) - (minX - 10), y = int64_t(tile.y) - (minY - 10);
    if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}
