// Building, mirroring, moving and measuring tileset elements; prefab instances and painters; the
// conversions when prefabs are dropped into groups.
#include <gtest/gtest.h>

#include "dungeon/tileset/element_clipper.h"
#include "dungeon/tileset/element_randomizer.h"
#include "dungeon/tileset/geom_element.h"
#include "dungeon/tileset/hier_prop_element.h"
#include "dungeon/tileset/prefab_painter_element.h"
#include "dungeon/tileset/ref_point_element.h"
#include "dungeon/tileset/sound_element.h"
#include "dungeon/tileset/sprite_element.h"
#include "dungeon/tileset/versions_element.h"
#include "tests/dungeon/tileset/tileset_fixture.h"

namespace {

using TilesetTest::Add;
using TilesetTest::Composite;
using TilesetTest::Sprite;
using TilesetTest::TilesetFixture;
using P = Vyr::Point2D<int32_t>;

// The caller gets a raw pointer and hands it on at once, either to Add, which puts it under a
// parent, or to a StrongRef that holds it.
EmwRefPointElement* RefPoint(int32_t x, int32_t y, uint8_t d = 0) {
  auto* e = new EmwRefPointElement("rp");
  e->position = {x, y};
  e->direction = d;
  return e;
}

// The kind chooses the builder's segment list that the edges go to, and in these tests kind 1 is
// the one whose points count as a path. The weight only matters where a template combines several
// paths.
EmwGeomElement* Geom(std::vector<P> points, uint8_t kind, bool closed, float weight = 1.0f) {
  auto* e = new EmwGeomElement("geom");
  e->points = std::move(points);
  e->kind = kind;
  e->closed = closed;
  e->weight = weight;
  return e;
}

// Drops the direction and cuts the coordinates to integers, so one comparison of whole vectors
// checks the number, the order and the positions of the points together.
std::vector<P> RefPoints(const EmwDungeonBuilder& b) {
  std::vector<P> out;
  for (const auto& r : b.refPoints) out.push_back({static_cast<int32_t>(r.x), static_cast<int32_t>(r.y)});
  return out;
}

class ElementsTest : public TilesetFixture {
 protected:
  EmwTileTemplate* NewTemplate(const char* name = "tile") {
    return Add(tileset.Get(), new EmwTileTemplate(name), EmwTileset::TEMPLATES);
  }
  EmwPrefab* NewPrefab(const char* name, EmwTileset::Group group = EmwTileset::PREFABS_MISC) {
    return Add(tileset.Get(), new EmwPrefab(name), group);
  }
};

TEST_F(ElementsTest, MirrorTranslateAndPathLength) {
  EmwTileTemplate* tile = NewTemplate();
  auto* path = Add(tile, Geom({{0, 0}, {30, 0}, {30, 20}}, 1, false));
  // Vertical distance counts double, as on the isometric grid: 30 across plus 20 x 2 down gives
  // 70.
  EXPECT_FLOAT_EQ(path->GetPathLength(), 70.0f);
  path->closed = true;
  // Closing adds the way back from (30, 20) to (0, 0), which with y doubled is sqrt(30² + 40²) =
  // 50, so 70 becomes 120.
  EXPECT_FLOAT_EQ(path->GetPathLength(), 120.0f);
  // The points and the closed flag stay as they were, so the zero comes from the kind alone.
  path->kind = 0;
  EXPECT_FLOAT_EQ(path->GetPathLength(), 0.0f);
  Vyr::StrongRef<EmwGeomElement> loose(Geom({{0, 0}, {30, 0}}, 1, false));
  EXPECT_FLOAT_EQ(loose->GetPathLength(), 0.0f);  // no tileset above it

  // Mirror negates x and also reverses the order of the points. Negating alone would turn the
  // winding of an outline round; the reversal turns it back.
  path->points = {{1, 2}, {3, 4}, {5, 6}};
  path->Mirror();
  EXPECT_EQ(path->points, (std::vector<P>{{-5, 6}, {-3, 4}, {-1, 2}}));
  path->Translate(1, -1);
  EXPECT_EQ(path->points.front(), (P{-4, 5}));

  // All six rows fit (4 - d) modulo 16. Direction 3 gives 1, while 5 gives -1, which wraps to 15.
  // Directions 2 and 10 map to themselves because they lie on the mirror axis.
  struct DirCase {
    uint8_t in, out;
  } dirs[] = {{3, 1}, {10, 10}, {2, 2}, {0, 4}, {5, 15}, {9, 11}};
  for (const DirCase& c : dirs) {
    Vyr::StrongRef<EmwRefPointElement> rp(RefPoint(7, 1, c.in));
    rp->Mirror();
    // The cast makes a failure print the number; a uint8_t would be streamed as a character.
    EXPECT_EQ(rp->direction, c.out) << int(c.in);
    EXPECT_EQ(rp->position, (P{-7, 1}));
  }
  Vyr::StrongRef<EmwHierPropElement> hier(new EmwHierPropElement);
  hier->direction = 3;
  hier->Mirror();
  EXPECT_EQ(hier->direction, 1);
  // A negative direction is kept as it is. Put through the same formula as the others, -1 would
  // become 5.
  hier->direction = -1;
  hier->Mirror();
  EXPECT_EQ(hier->direction, -1);

  // The x range -4..10 has to become -10..4, so the new left edge comes from the old right one.
  // Negating each corner in place would leave left = 4 and right = -10, an inverted rectangle,
  // which the clipper treats as no clip at all.
  Vyr::StrongRef<EmwElementClipper> clipper(new EmwElementClipper);
  clipper->leftTop = {-4, 0};
  clipper->rightBottom = {10, 8};
  auto* inner = Add(clipper.Get(), RefPoint(3, 0));
  clipper->Mirror();
  EXPECT_EQ(clipper->leftTop, (P{-10, 0}));
  EXPECT_EQ(clipper->rightBottom, (P{4, 8}));
  EXPECT_EQ(inner->position, (P{-3, 0}));
  // Both corners and the children move together: the left edge goes from -10 to -8 and the child
  // from -3 to -1.
  clipper->Translate(2, 3);
  EXPECT_EQ(clipper->leftTop, (P{-8, 3}));
  EXPECT_EQ(inner->position, (P{-1, 3}));

  // A sound keeps its position under Mirror, unlike the reference points and clippers above.
  Vyr::StrongRef<EmwSoundElement> sound(new EmwSoundElement);
  sound->position = {4, 4};
  sound->Mirror();
  EXPECT_EQ(sound->position, (P{4, 4}));
}

TEST_F(ElementsTest, TemplatePathLengthTranslateAndBounds) {
  EmwTileTemplate* tile = NewTemplate();
  // The expected 150 is the first path's 100 times the multiplier 1.5. The second path adds
  // nothing to it: a plain sum would give 210 and a weighted sum 180.
  Add(tile, Geom({{0, 0}, {100, 0}}, 1, false, 1.0f));
  Add(tile, Geom({{0, 0}, {40, 0}}, 1, false, 0.5f));
  tile->pathLengthMultiplier = 1.5f;
  EXPECT_FLOAT_EQ(tile->GetPathLength(), 150.0f);

  // The minimum and maximum are taken for each axis on its own, so the corner (-2, -4) joins the x
  // of the third point with the y of the second and is no point of the outline.
  tile->outline = {{0, 0}, {10, -4}, {-2, 7}};
  P lo, hi;
  tile->GetBoundingRect(lo, hi);
  EXPECT_EQ(lo, (P{-2, -4}));
  EXPECT_EQ(hi, (P{10, 7}));

  // The instance is put into the connector group by hand, first into the member list and then
  // linked to its parent, so that Translate can be checked on that group too.
  auto* connectorInst = new EmwPrefabInstElement("c_inst");
  tile->Connectors().PushBack(connectorInst);
  tile->LinkChild(connectorInst, EmwTileTemplate::CONNECTORS, true);
  auto* function = Add(tile, new EmwTileFunction("f"), EmwTileTemplate::FUNCTIONS);
  auto* functionPoint = Add(function, RefPoint(1, 1));
  auto* element = Add(tile, RefPoint(0, 0), EmwPrefab::ELEMENTS);
  // The move has to reach the outline, the elements, the connectors and also the points nested
  // inside a function, where (1, 1) becomes (6, -2).
  tile->Translate(5, -3);
  EXPECT_EQ(tile->outline[1], (P{15, -7}));
  EXPECT_EQ(element->position, (P{5, -3}));
  EXPECT_EQ(connectorInst->position, (P{5, -3}));
  EXPECT_EQ(functionPoint->position, (P{6, -2}));

  tile->Mirror();
  // Index 1 is the middle of three points, so it names the same vertex whether or not the mirrored
  // outline is reversed.
  EXPECT_EQ(tile->outline[1], (P{-15, -7}));
  EXPECT_EQ(element->position, (P{-5, -3}));
}

TEST_F(ElementsTest, SpriteElementsAddTheirQuadsInABatch) {
  // Entry 1 is a composite that refers to entries 2 to 4 inclusive. Entry 0 is 10 x 4 with its
  // origin at (5, 2), which the vertex positions below depend on.
  tileset->SetLayerTexture(1, AddTexture("floor.png", {Sprite(10, 4, 5, 2, 0, 1, 0, 1), Composite(2, 4),
                                                         Sprite(8, 8, 0, 0), Sprite(8, 8, 1, 1), Sprite(8, 8, 2, 2)}));
  Build b(tileset.Get());
  b.builder.tileX = 100;
  b.builder.filterColours[2] = 0xFF808080u;
  Vyr::StrongRef<EmwSpriteElement> sprite(new EmwSpriteElement);
  sprite->layer = 1;
  sprite->position = {10, 20};
  sprite->scale = {2.0f, 1.0f};
  sprite->filterColorId = 2;
  sprite->spriteTag = 4;
  sprite->Build(b.builder);
  // This is a reference into the builder, so the later size checks see the vertices that the
  // following builds append.
  const auto& v = b.builder.layerVertices[1];
  ASSERT_EQ(v.size(), 4u);
  // A corner is the tile offset plus the position minus the scaled origin: 100 + 10 - 5 x 2 = 100
  // in x, and 20 - 2 x 1 = 18 in y.
  EXPECT_FLOAT_EQ(v[0].x, 100 + 10 - 5 * 2.0f);
  EXPECT_FLOAT_EQ(v[0].y, 20 - 2);
  // Vertex 2 is on the right-hand side: the left edge at 100 plus the scaled width 10 x 2 gives
  // 120.
  EXPECT_FLOAT_EQ(v[2].x, 100 + 10 - 10 + 20);
  EXPECT_EQ(v[0].color, 0xFF808080u);
  // Tags are kept once for each quad, not for each vertex, so four vertices come with one tag.
  EXPECT_EQ(b.builder.layerTags[1], std::vector<uint32_t>{4});
  ASSERT_EQ(b.builder.batches.size(), 1u);

  sprite->spriteId = 1;  // composite of three parts
  sprite->Build(b.builder);
  // Three parts of four vertices each are added to the first four: 4 + 12 = 16.
  EXPECT_EQ(v.size(), 16u);
  sprite->spriteId = 99;  // outside the table: sprite 0
  sprite->Build(b.builder);
  EXPECT_EQ(v.size(), 20u);

  // Every change spoils one field of a sprite on the textured layer 1, and each alone must keep
  // the build from adding anything. A windowStart of 100 stands for the normalised start 0.5,
  // which the build modifier here has not reached.
  for (auto change : std::vector<std::function<void(EmwSpriteElement&)>>{
           [](EmwSpriteElement& e) { e.layer = 2; },  // no texture on layer 2
           [](EmwSpriteElement& e) { e.layer = 10; },
           [](EmwSpriteElement& e) { e.filterColorId = 6; },
           [](EmwSpriteElement& e) { e.windowStart = 100; }}) {
    Vyr::StrongRef<EmwSpriteElement> other(new EmwSpriteElement);
    other->layer = 1;
    change(*other);
    Build fresh(tileset.Get());
    other->Build(fresh.builder);
    // All layers are searched, not just layer 1, so a quad that ends up on the wrong layer is
    // noticed as well.
    for (const auto& layer : fresh.builder.layerVertices) EXPECT_TRUE(layer.empty());
  }
}

TEST_F(ElementsTest, GeometryAddsItsEdges) {
  struct Case {
    std::vector<P> points;
    bool closed;
    uint8_t kind;
    // A closed outline gets one more edge, from the last point back to the first, so four points
    // give 4 edges closed and 3 open. A single point gives none even when closed, and kind 5 gives
    // none although it has two points.
    size_t edges;
  } cases[] = {{{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true, 0, 4},
               {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, false, 3, 3},
               {{{0, 0}}, true, 0, 0},
               {{{0, 0}, {100, 0}}, false, 5, 0}};
  for (const Case& c : cases) {
    Build b(tileset.Get());
    Vyr::StrongRef<EmwGeomElement> geom(Geom(c.points, c.kind, c.closed));
    geom->Build(b.builder);
    size_t total = 0;
    for (const auto& list : b.builder.segments) total += list.size();
    EXPECT_EQ(total, c.edges);
    // Without this guard the lookup below would read element 0 of an empty list, or a list for
    // kind 5.
    if (c.edges > 0) {
      // Each edge runs from its start point to its end point.
      const auto& first = b.builder.segments[c.kind][0];
      // Segments hold pairs of indices; the coordinates themselves are in the builder's points.
      EXPECT_EQ(b.builder.points[first.first], (std::array<int32_t, 2>{0, 0}));
      EXPECT_EQ(b.builder.points[first.second], (std::array<int32_t, 2>{100, 0}));
    }
  }
}

TEST_F(ElementsTest, RandomizerBuildsOneChildByWeight) {
  for (uint32_t seed = 1; seed < 40; ++seed) {
    Vyr::StrongRef<EmwElementRandomizer> randomizer(new EmwElementRandomizer);
    // Each child sits at its own x, so the one reference point that gets built tells which child
    // was picked.
    Add(randomizer.Get(), RefPoint(0, 0))->weight = 1;
    Add(randomizer.Get(), RefPoint(1, 0))->weight = 2;
    Add(randomizer.Get(), RefPoint(2, 0))->weight = 1;
    Build b(tileset.Get(), seed);
    randomizer->Build(b.builder);
    // A second engine with the same seed repeats the builder's draw. This works only as long as
    // the pick is the first number the build takes from its engine.
    Vyr::RandomEngine same(seed);
    // Dividing by 2^32 brings the 32-bit draw into the range from 0 up to, but not including, 1.
    double u = same.Next() * (1.0 / 4294967296.0);
    // The weights 1, 2, 1 add up to 4, so the limits are 1/4 and 3/4. A draw of 0.6, for instance,
    // falls between them and picks child 1.
    int32_t expected = u < 0.25 ? 0 : (u < 0.75 ? 1 : 2);
    EXPECT_EQ(RefPoints(b.builder), (std::vector<P>{{expected, 0}})) << seed;
  }
  // The draw is made even without children.
  Vyr::StrongRef<EmwElementRandomizer> empty(new EmwElementRandomizer);
  Build b(tileset.Get(), 5);
  empty->Build(b.builder);
  Vyr::RandomEngine same(5);
  same.Next();
  // Both engines must now stand at the second number. An empty randomizer thus shifts the later
  // random choices exactly as a filled one does.
  EXPECT_EQ(b.random.Next(), same.Next());
}

TEST_F(ElementsTest, VersionsBuildTheSelectedChildCountedFromTheLast) {
  struct Case {
    uint8_t channel, selector;
    std::vector<P> built;
  } cases[] = {{3, 5, {}}, {3, 0, {{2, 0}}}, {3, 2, {{0, 0}}}, {12, 0, {}}};
  for (const Case& c : cases) {
    Vyr::StrongRef<EmwVersionsElement> versions(new EmwVersionsElement);
    versions->channel = c.channel;
    for (int32_t i = 0; i < 3; ++i) Add(versions.Get(), RefPoint(i, 0))->weight = 0.0f;  // no chance test
    // The tileset is shared by all cases, so the selectors are cleared and set again before the
    // builder for each case is made.
    tileset->versionSelectors.fill(0);
    tileset->versionSelectors[3] = c.selector;
    Build b(tileset.Get());
    versions->Build(b.builder);
    EXPECT_EQ(RefPoints(b.builder), c.built) << int(c.channel) << " " << int(c.selector);
  }
}

TEST_F(ElementsTest, ClipperNarrowsTheClipForItsChildrenOnly) {
  tileset->SetLayerTexture(0, AddTexture("pre.png", {Sprite(100, 10, 0, 0)}));
  Vyr::StrongRef<EmwElementClipper> clipper(new EmwElementClipper);
  clipper->leftTop = {0, 0};
  clipper->rightBottom = {40, 40};
  Add(clipper.Get(), new EmwSpriteElement("s"));
  Build b(tileset.Get());
  b.builder.tileX = 10;
  clipper->Build(b.builder);
  ASSERT_EQ(b.builder.layerVertices[0].size(), 4u);
  // The clip rectangle moves with the tile: its right edge is 10 + 40 = 50, while the sprite alone
  // would reach 110.
  EXPECT_FLOAT_EQ(b.builder.layerVertices[0][1].x, 50.0f);
  // The clip is put back after the children, otherwise the elements built next would be cut as
  // well.
  EXPECT_FALSE(b.builder.clip.IsSet());

  clipper->leftTop = {10, 0};
  clipper->rightBottom = {-10, 20};  // inverted: no narrowing, children still built
  Build wide(tileset.Get());
  clipper->Build(wide.builder);
  ASSERT_EQ(wide.builder.layerVertices[0].size(), 4u);
  // The new builder has no tile offset, so the uncut sprite ends at its full width of 100.
  EXPECT_FLOAT_EQ(wide.builder.layerVertices[0][1].x, 100.0f);
}

TEST_F(ElementsTest, InstancesBuildTheirPrefabOnTheIsometricGrid) {
  EmwPrefab* prefab = NewPrefab("cell");
  Add(prefab, RefPoint(0, 0));
  Add(prefab, Geom({{0, 0}, {5, 0}, {5, 5}}, 1, false));
  EmwTileTemplate* tile = NewTemplate();
  auto* instance = Add(tile, new EmwPrefabInstElement("i"));
  instance->SetPrefab(prefab);
  instance->position = {1000, 0};
  instance->SetCount(2, 3);
  Build b(tileset.Get());
  b.builder.tileX = 7;
  instance->Build(b.builder);
  const int32_t sx = 20, sy = 10, x0 = 1007;
  // A cell (column, row) lies at x0 + (column - row) x 20 and (column + row) x 10, and the cells
  // are built row by row. The last one, (1, 2), is at x0 - 20 and 30.
  EXPECT_EQ(RefPoints(b.builder), (std::vector<P>{{x0, 0},
                                                  {x0 + sx, sy},
                                                  {x0 - sx, sy},
                                                  {x0, 2 * sy},
                                                  {x0 - 2 * sx, 2 * sy},
                                                  {x0 - sx, 3 * sy}}));
  // Building moves the tile offset from cell to cell and must restore it, or whatever follows in
  // the tile would be displaced.
  EXPECT_EQ(b.builder.tileX, 7);
  EXPECT_EQ(b.builder.batches.size(), 6u);
  EXPECT_FALSE(b.builder.segments[1].empty());
  EXPECT_FLOAT_EQ(instance->GetPathLength(), 6 * prefab->GetPathLength());

  // Only the edges are held back; the six reference points still come. The switch in the builder
  // is on again afterwards, so later elements keep their geometry, and the path length drops to
  // zero along with the edges.
  instance->noGeometry = true;
  Build plain(tileset.Get());
  instance->Build(plain.builder);
  EXPECT_TRUE(plain.builder.segments[1].empty());
  EXPECT_EQ(plain.builder.refPoints.size(), 6u);
  EXPECT_TRUE(plain.builder.geometrySwitch);
  EXPECT_FLOAT_EQ(instance->GetPathLength(), 0.0f);

  prefab->skipRecord = true;
  Build skipped(tileset.Get());
  instance->Build(skipped.builder);
  EXPECT_TRUE(skipped.builder.batches.empty());

  // Each count is raised to at least 1 on its own, where a painter given a count below 1 refuses
  // the whole call.
  instance->SetCount(0, -3);
  EXPECT_EQ(instance->count, (P{1, 1}));
  instance->SetCount(2, 3);
  EmwPrefab* mirrored = NewPrefab("cell_m");
  prefab->SetMirror(mirrored);
  instance->Mirror();
  // Mirroring turns the column step (20, 10) into (-20, 10), which is the row step. Columns and
  // rows therefore trade places, and 2 x 3 becomes 3 x 2.
  EXPECT_EQ(instance->count, (P{3, 2}));
  EXPECT_EQ(instance->position, (P{-1000, 0}));
  EXPECT_EQ(instance->GetPrefab(), mirrored);
}

TEST_F(ElementsTest, PaintersBuildEachPaintedCell) {
  EmwPrefab* a = NewPrefab("a");
  // The directions 1 and 2 mark which prefab a built point came from.
  Add(a, RefPoint(0, 0, 1));
  EmwPrefab* b2 = NewPrefab("b");
  Add(b2, RefPoint(0, 0, 2));
  EmwTileTemplate* tile = NewTemplate();
  auto* painter = Add(tile, new EmwPrefabPainterElement("p"));
  EXPECT_EQ(painter->count, (P{5, 5}));
  painter->SetCount(2, 3);
  painter->SetCell(1, 2, a);
  painter->SetCell(0, 0, b2);
  {
    Build b(tileset.Get());
    painter->Build(b.builder);
    EXPECT_TRUE(b.builder.refPoints.empty());  // no own prefab
  }
  // The painter's own prefab is needed before anything is built, but it does not fill the
  // unpainted cells: of six cells only the two painted ones give a point.
  painter->SetPrefab(a);
  Build b(tileset.Get());
  painter->Build(b.builder);
  ASSERT_EQ(b.builder.refPoints.size(), 2u);
  // Cells are visited row by row, so (0, 0) with direction 2 comes before (1, 2), although it was
  // painted second.
  EXPECT_EQ(b.builder.refPoints[0].direction, 2);
  EXPECT_EQ(RefPoints(b.builder)[1], (P{(1 - 2) * 20, (2 + 1) * 10}));

  painter->SetCount(0, 4);  // ignored
  EXPECT_EQ(painter->count, (P{2, 3}));
  EmwPrefab* aMirror = NewPrefab("a_m");
  a->SetMirror(aMirror);
  painter->Mirror();
  EXPECT_EQ(painter->count, (P{3, 2}));
  EXPECT_EQ(painter->GetCell(2, 1), aMirror);  // was cell (column 1, row 2)
  // This prefab has no mirror partner, so it stays in its cell as it is.
  EXPECT_EQ(painter->GetCell(0, 0), b2);
  EXPECT_EQ(painter->GetPrefab(), aMirror);
  painter->SetCount(1, 1);
  EXPECT_EQ(painter->GetCell(0, 0), b2);
}

TEST_F(ElementsTest, DroppedPrefabsBecomeInstances) {
  EmwPrefab* plain = NewPrefab("plain");
  Vyr::StrongRef<EmwGroupElement> group(new EmwGroupElement);
  // The group stores a new instance that points to the prefab, not the prefab itself, which stays
  // in the tileset.
  EXPECT_EQ(group->InsertObject(plain, Vyr::VYR_GROUP_DEFAULT, 1), 0);
  ASSERT_EQ(group->Elements().Size(), 1u);
  auto* made = Vyr::Cast<EmwPrefabInstElement>(group->Elements().Members().front());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetName(), "plain_inst");
  EXPECT_EQ(made->GetPrefab(), plain);
  EXPECT_TRUE(log->Contains("Prefab converted to PrefabInstance on the fly"));

  auto* connector = Add(tileset.Get(), new EmwConnector("door"), EmwTileset::CONNECTORS);
  Vyr::StrongRef<EmwGroupElement> other(new EmwGroupElement);
  other->InsertObject(connector);
  EXPECT_EQ(other->Elements().Size(), 0u);  // a connector is no element and is not converted

  EmwPrefab* host = NewPrefab("host");
  EXPECT_EQ(host->InsertObject(connector), Vyr::VYR_GROUP_NONE);
  EXPECT_TRUE(log->Contains("DynGroupHelper::InsertObject failed..."));
  EXPECT_EQ(host->Elements().Size(), 0u);
  EmwTileTemplate* tile = NewTemplate();
  // The tile template has a group for connectors, so the same object the prefab refused is taken
  // here, again turned into an instance.
  EXPECT_EQ(tile->InsertObject(connector), 1);
  ASSERT_EQ(tile->Connectors().Size(), 1u);
  EXPECT_EQ(tile->Connectors().Members().front()->GetName(), "door_inst");

  // A prefab that instances the host cannot be dropped into it.
  EmwPrefab* user = NewPrefab("user");
  // This puts an instance of host into user. Putting user into host would then close a ring, and
  // building either one would never end.
  user->InsertObject(host);
  EXPECT_EQ(host->InsertObject(user), Vyr::VYR_GROUP_NONE);
  EXPECT_EQ(host->Elements().Size(), 0u);
  EXPECT_TRUE(log->Contains("Can't create circular instances with prefab instances"));

  auto* self = Add(host, new EmwPrefabInstElement("self"));
  self->SetPrefab(plain);
  // The refused call must leave the earlier prefab in place, not clear it.
  self->SetPrefab(host);
  EXPECT_TRUE(log->Contains("Can't instance parent"));
  EXPECT_EQ(self->GetPrefab(), plain);

  // Painters dropped without a prefab get the tileset's floor prefab.
  EmwPrefab* floor = NewPrefab("floor", EmwTileset::PREFABS_FLOOR);
  auto* painter = new EmwPrefabPainterElement("painter");
  host->InsertObject(painter);
  EXPECT_EQ(painter->GetPrefab(), floor);
}

TEST_F(ElementsTest, TilesetPrefabGroupsTakePlainPrefabsOnly) {
  auto* connector = new EmwConnector("c");
  // The reference keeps the connector alive through the first insertion, which is refused and so
  // gives it no owner.
  Vyr::StrongRef<EmwConnector> hold(connector);
  EXPECT_EQ(tileset->InsertObject(connector, EmwTileset::PREFABS_FLOOR), Vyr::VYR_GROUP_NONE);
  EXPECT_TRUE(log->Contains("Can't insert anything else than Prefabs into Perfab groups"));
  // The work group is the exception among the prefab groups tried here: it accepts a connector.
  EXPECT_EQ(tileset->InsertObject(connector, EmwTileset::PREFABS_WORK), EmwTileset::PREFABS_WORK);
  auto* tile = new EmwTileTemplate("tile");
  EXPECT_EQ(tileset->InsertObject(tile), EmwTileset::TEMPLATES);
  connector->SetOtherSide(connector);
  EXPECT_TRUE(log->Contains("Can't set prefab mirror to self"));
  EXPECT_EQ(connector->GetOtherSide(), nullptr);
}

TEST_F(ElementsTest, WindowAndChanceAreTestedByTheirBuilders) {
  Vyr::StrongRef<EmwRefPointElement> rp(RefPoint(0, 0));
  rp->SetStartModNorm(0.5f);
  // Window limits are stored in steps of 1/200, so 0.5 becomes 100. The end value 2.0 below is
  // first cut to 1.0 and stored as 200.
  EXPECT_EQ(rp->windowStart, 100);
  EXPECT_FLOAT_EQ(rp->GetStartModNorm(), 0.5f);
  rp->SetEndModNorm(2.0f);
  EXPECT_EQ(rp->windowEnd, 200);
  // Start and end are now both 100, a window of a single step. A modifier of 0.5 still lies
  // inside, as both limits count, while 0.6 is past the end.
  rp->SetEndModNorm(0.5f);
  tileset->SetBuildMod(0.5f);
  Build at(tileset.Get());
  rp->Build(at.builder);
  EXPECT_EQ(at.builder.refPoints.size(), 1u);
  tileset->SetBuildMod(0.6f);
  Build past(tileset.Get());
  rp->Build(past.builder);
  EXPECT_TRUE(past.builder.refPoints.empty());
  tileset->SetBuildMod(7.0f);
  EXPECT_FLOAT_EQ(tileset->buildModifier, 1.0f);
}

}  // namespace
