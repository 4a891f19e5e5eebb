// The paper sheet drawn on the recording device: its shadow, background, grain, border and
// corners, and its file record.
#include "game/screens/battle_gui/widgets/paper_widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gui/gui_text_widget.h"
#include "engine/render/render_state.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"
#include "engine/storage/stream_serializator.h"
#include "tests/dungeon/gui/drawer_fixture.h"
#include "tests/support/object_records.h"

namespace {

// Fully opaque and unlike the other colours used here, so the background's quads can be picked out
// by colour alone.
constexpr uint32_t kInner = 0xFF123456u;
// The shadow layers' colour for an opaque shadow: black at 18 % alpha.
constexpr uint32_t kShadowLayer = 0x2D000000u;

class PaperWidgetTest : public DrawerTest::DrawerFixture {
 protected:
  // A fatal assertion in the base SetUp only returns from that function, so the failure is checked
  // before a sheet is built on a half-made fixture. The sheet spans 100, 50 to 300, 170, and the
  // coordinates expected in the tests are derived from that.
  void SetUp() override {
    DrawerFixture::SetUp();
    if (HasFatalFailure()) return;
    paper = new DskPaperWidget("sheet");
    paper->innerColour = Vyr::Color(kInner);
    paper->SetPosition({100, 50, 0});
    paper->SetSize({200, 120});
  }
  // The sheet is released before the base fixture takes down the drawer and the textures it uses.
  void TearDown() override {
    paper.Reset();
    DrawerFixture::TearDown();
  }
  // The device's log is cleared first, so the result holds the quads of this one rendering and
  // none from an earlier case.
  std::vector<SheetQuad> Draw() {
    device->ClearLog();
    paper->RenderWidget(0, {}, 0);
    return DrawnSheetQuads(atlas.Get(), 1);
  }
  // Only quads without a texture count as flat fills. A sprite tinted in the same colour is left
  // out, which keeps images and ornaments from passing as background or shadow.
  static std::vector<SheetQuad> Coloured(const std::vector<SheetQuad>& quads, uint32_t colour) {
    std::vector<SheetQuad> out;
    for (const SheetQuad& q : quads)
      if (q.corners->color == colour && q.draw->state->textures[0] == nullptr) out.push_back(q);
    return out;
  }
  // Both ends of the id range are included. A bound texture is required, so flat fills are not
  // counted as sprites.
  static size_t CountSprites(const std::vector<SheetQuad>& quads, int first, int last) {
    return std::count_if(quads.begin(), quads.end(), [&](const SheetQuad& q) {
      return q.draw->state->textures[0] != nullptr && q.sprite >= first && q.sprite <= last;
    });
  }
  const d3d9::IDirect3DBaseTexture9* PaperDevice() { return paper->GetTreatmentTexture()->GetDeviceTexture(); }

  Vyr::StrongRef<DskPaperWidget> paper;
};

// SetUp hands the sheet neither a drawer nor textures, so it must have found them by itself.
TEST_F(PaperWidgetTest, TakesTheDungeonDrawerAndBothTextures) {
  EXPECT_EQ(paper->GetPaperDrawer(), drawer.Get());
  EXPECT_EQ(paper->GetTreatmentTexture(), Vyr::TextureManager::Get()->GetTexture(DskPaperWidget::kTreatmentTexture, false));
  EXPECT_EQ(paper->GetOrnamentTexture(), atlas.Get());
}

TEST_F(PaperWidgetTest, SmallSheetsGetTheirShadowScaledDown) {
  struct Case {
    float width, height;
  };
  // The shadow rectangle is the sheet grown by 9 on every side.
  const Case cases[] = {{200, 120}, {40, 30}, {200, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    paper->SetSize({c.width, c.height});
    // The layer's alpha 0x2D is 45, which is 255 × 0.18 = 45.9 with the fraction cut off.
    const std::vector<SheetQuad> shadow = Coloured(Draw(), kShadowLayer);
    ASSERT_FALSE(shadow.empty());
    // The outer layer spans the shadow rectangle, and every layer lies inside it.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // Corner 0 is the top left and corner 2 the bottom right. The limits start far out on the
    // wrong side, so the first quad replaces all four.
    for (const SheetQuad& q : shadow) {
      x0 = std::min(x0, q.x[0]), y0 = std::min(y0, q.y[0]), x1 = std::max(x1, q.x[2]), y1 = std::max(y1, q.y[2]);
    }
    // The left edge is 100 - 9 = 91. For the sheet 200 wide the right edge is 91 + 200 + 18 = 309,
    // and for the one 40 wide it is 149, so the outline keeps its margin of 9 however small the
    // sheet is.
    EXPECT_NEAR(x0, 91.0f, 1e-3f);
    EXPECT_NEAR(y0, 41.0f, 1e-3f);
    EXPECT_NEAR(x1, 91.0f + c.width + 18, 1e-3f);
    EXPECT_NEAR(y1, 41.0f + c.height + 18, 1e-3f);
  }
}

// Under an opaque background the shadow is drawn around the sheet only, a unit into it; under a
// translucent one, or another blend, its layers are whole.
TEST_F(PaperWidgetTest, TheShadowUnderAnOpaqueBackgroundIsLeftOut) {
  const struct {
    const char* what;
    uint32_t inner;
    int32_t blend;
    bool leftOut;
  } cases[] = {
      {"opaque", kInner, 1, true},
      {"translucent", 0xC0123456u, 1, false},
      {"opaque, added", kInner, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    paper->innerColour = Vyr::Color(c.inner);
    DX8::SetBlendMode(c.blend);
    const std::vector<SheetQuad> shadow = Coloured(Draw(), kShadowLayer);
    // The blend mode is global to the drawing code. It goes back to 1 before the first assertion,
    // since a fatal one leaves the test and would carry the mode into later tests.
    DX8::SetBlendMode(1);
    ASSERT_FALSE(shadow.empty());
    // The sheet is 100, 50 to 300, 170; a quad within 101, 51 to 299, 169 is hidden by it.
    size_t within = 0;
    for (const SheetQuad& q : shadow)
      within += q.x[0] >= 101 - 1e-3f && q.y[0] >= 51 - 1e-3f && q.x[2] <= 299 + 1e-3f && q.y[2] <= 169 + 1e-3f;
    // The shadow has four layers. Where the sheet hides the middle, each is cut into bands around
    // it, giving more than four quads with none wholly inside; a band may still reach one unit
    // under the edge. Otherwise the four layers are drawn as one quad each.
    if (c.leftOut) {
      EXPECT_EQ(within, 0u);
      EXPECT_GT(shadow.size(), 4u) << "each layer in bands";
    } else {
      EXPECT_EQ(shadow.size(), 4u) << "four whole layers";
    }
  }
}

TEST_F(PaperWidgetTest, AnOpaqueImageReplacesThePlainBackground) {
  paper->SetImageTexture(atlas.Get());
  paper->imageSprite = 3;
  struct Case {
    uint32_t filter;
    bool plain, image;
  };
  // The filter's alpha decides what is drawn. At 0xFF the image covers the sheet and the plain
  // fill is skipped, at 0 only the fill remains, and at 0x80 both are needed because the fill
  // shows through.
  const Case cases[] = {{0xFFFFFFFFu, false, true}, {0x00FFFFFFu, true, false}, {0x80FFFFFFu, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    paper->imageFilterColour = Vyr::Color(c.filter);
    const std::vector<SheetQuad> quads = Draw();
    EXPECT_EQ(!Coloured(quads, kInner).empty(), c.plain);
    const auto image = std::find_if(quads.begin(), quads.end(), [](const SheetQuad& q) { return q.sprite == 3; });
    ASSERT_EQ(image != quads.end(), c.image);
    // Without an image the iterator is at the end and must not be dereferenced below.
    if (!c.image) continue;
    // Stretched over the sheet grown by the image margin of style 0.
    EXPECT_NEAR(image->x[0], 90.0f, 1e-3f);
    // The margin is 10 on each side: 100 - 10 = 90, 300 + 10 = 310 and 170 + 10 = 180.
    EXPECT_NEAR(image->x[2], 310.0f, 1e-3f);
    EXPECT_NEAR(image->y[2], 180.0f, 1e-3f);
    EXPECT_EQ(image->corners->color, c.filter);
  }
  // A sprite id beyond the table draws no image and does not fail.
  paper->imageSprite = 100000;
  paper->imageFilterColour = Vyr::Color(0x80FFFFFFu);
  const std::vector<SheetQuad> quads = Draw();
  EXPECT_FALSE(Coloured(quads, kInner).empty());
  for (const SheetQuad& q : quads) EXPECT_NE(q.corners->color, 0x80FFFFFFu) << "nothing in the filter colour";
}

TEST_F(PaperWidgetTest, TheGrainFollowsTheNameAndStaysPut) {
  // Returns the texture coordinates at the first corner of the first quad that uses the paper
  // texture. They tell where in the texture the sheet's grain begins.
  auto grainOrigin = [&](DskPaperWidget* sheet) {
    device->ClearLog();
    sheet->RenderWidget(0, {}, 0);
    for (const SheetQuad& q : DrawnSheetQuads(nullptr))
      if (q.draw->state->textures[0] == PaperDevice()) {
        // A destination factor of zero drops the separate destination term, so the pixel below can
        // enter only through the source factor, as a multiply needs.
        EXPECT_EQ(q.draw->state->RenderState(d3d9::D3DRS_DESTBLEND), d3d9::DWORD(d3d9::D3DBLEND_ZERO))
            << "the grain multiplies";
        return std::pair{q.corners->u, q.corners->v};
      }
    // The ASSERT macros return void and cannot be used in a lambda that returns a pair, so the
    // failure is added by hand and a dummy origin of the same type is returned.
    ADD_FAILURE() << "no grain drawn";
    return std::pair{0.0f, 0.0f};
  };
  const auto first = grainOrigin(paper.Get());
  EXPECT_EQ(grainOrigin(paper.Get()), first);
  // Position and size equal those of the first sheet, so the name is the only thing that can move
  // the grain.
  Vyr::StrongRef<DskPaperWidget> other(new DskPaperWidget("another sheet"));
  other->SetPosition({100, 50, 0});
  other->SetSize({200, 120});
  EXPECT_NE(grainOrigin(other.Get()), first);
  EXPECT_EQ(DskPaperWidget::StringHashFraction("sheet"), DskPaperWidget::StringHashFraction("sheet"));
  // The fraction lies from 0 up to but not including 1.
  EXPECT_GE(DskPaperWidget::StringHashFraction("sheet"), 0.0f);
  EXPECT_LT(DskPaperWidget::StringHashFraction("sheet"), 1.0f);

  paper->paperTreatment = false;
  device->ClearLog();
  paper->RenderWidget(0, {}, 0);
  for (const SheetQuad& q : DrawnSheetQuads(nullptr)) EXPECT_NE(q.draw->state->textures[0], PaperDevice());
}

TEST_F(PaperWidgetTest, BorderAndCornersFollowTheirSettings) {
  struct Case {
    uint32_t border;
    uint8_t corners;
    bool bordered;
    float cornerScale;
  };
  // Border and corners are independent: a border of alpha 0 draws none of its sprites, while the
  // corners still appear. Sprite 5 is 10 units wide at full scale, so decoration 2 gives 6.75 and
  // decoration 3 gives 5. The unknown value 9 is drawn like decoration 1.
  const Case cases[] = {{0xFFC88C28u, 0, true, 0}, {0x00C88C28u, 1, false, 1.0f}, {0x00C88C28u, 2, false, 0.675f},
                        {0x00C88C28u, 3, false, 0.5f}, {0x00C88C28u, 9, false, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.corners));
    paper->borderColour = Vyr::Color(c.border);
    paper->cornerDecoration = c.corners;
    const std::vector<SheetQuad> quads = Draw();
    EXPECT_EQ(CountSprites(quads, 33, 36) > 0, c.bordered);
    EXPECT_EQ(CountSprites(quads, 5, 8), c.corners ? 4u : 0u);
    for (const SheetQuad& q : quads)
      if (q.sprite == 5) { EXPECT_NEAR(q.x[2] - q.x[0], 10.0f * c.cornerScale, 1e-3f); }
  }
}

TEST_F(PaperWidgetTest, RecordsRoundTripAndVersionOneReadsAsStretch) {
  paper->style = 2;
  paper->shadowColour = Vyr::Color(0x40FFFFFFu);
  paper->SetImageTexture(atlas.Get());
  paper->imageSprite = 7;
  paper->imageMode = DskPaperWidget::IMAGE_TILE;
  paper->cornerDecoration = 3;
  std::vector<uint8_t> bytes = VyrTest::WriteObjectRecord(*paper);

  // The copy starts with a new widget's values, so what the checks find must have come from the
  // record.
  Vyr::StrongRef<DskPaperWidget> copy(new DskPaperWidget("copy"));
  ASSERT_TRUE(VyrTest::ReadObjectRecord(*copy, bytes));
  EXPECT_EQ(copy->style, 2);
  EXPECT_EQ(copy->shadowColour.argb, 0x40FFFFFFu);
  EXPECT_EQ(copy->innerColour.argb, kInner);
  EXPECT_EQ(copy->GetImageTexture(), atlas.Get());
  EXPECT_EQ(copy->imageSprite, 7u);
  EXPECT_EQ(copy->imageMode, DskPaperWidget::IMAGE_TILE);
  EXPECT_EQ(copy->cornerDecoration, 3);

  // The same record as version 1: no image mode at the end.
  Vyr::StrongRef<DskPaperWidget> base(new DskPaperWidget("base"));
  const std::vector<uint8_t> plainBytes = VyrTest::WriteObjectRecord(*base);
  // A record without image texture ends with these fields after the version byte.
  const size_t tail = 1 + 1 + 4 + 4 + 4 + 1 + 4 + 4 + 4 + 1 + 1 + 1 + 4 + 1 + 1;
  const size_t versionAt = plainBytes.size() - tail;
  // Guards the arithmetic above: if a field is added or resized, this fails before the wrong byte
  // is patched.
  ASSERT_EQ(plainBytes[versionAt], 2);
  std::vector<uint8_t> v1 = plainBytes;
  v1[versionAt] = 1;
  // The image mode is the last byte, so dropping it together with the changed version number gives
  // a complete version 1 record.
  v1.pop_back();
  Vyr::StrongRef<DskPaperWidget> old(new DskPaperWidget("old"));
  // Set to tiling beforehand, so the stretch found below must have been written by the reader and
  // is not merely left over.
  old->imageMode = DskPaperWidget::IMAGE_TILE;
  ASSERT_TRUE(VyrTest::ReadObjectRecord(*old, v1));
  EXPECT_EQ(old->imageMode, DskPaperWidget::IMAGE_STRETCH);

  std::vector<uint8_t> v3 = plainBytes;
  // The rest of the bytes are still a valid version 2 record, so it is the version number alone
  // that makes the read fail.
  v3[versionAt] = 3;
  EXPECT_FALSE(VyrTest::ReadObjectRecord(*old, v3));
}

TEST_F(PaperWidgetTest, LoadFromFileTakesOnlyPaperRoots) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  file->Bytes() = VyrTest::SaveObjectTree(paper.Get());
  Vyr::StrongRef<DskPaperWidget> loaded(DskPaperWidget::LoadFromFile(file.Get()));
  ASSERT_NE(loaded.Get(), nullptr);
  // LoadFromFile returns a pointer that already carries a reference, and the StrongRef has added a
  // second one. This gives back the first, so the sheet is freed with loaded.
  loaded->Release();
  EXPECT_EQ(loaded->innerColour.argb, kInner);

  Vyr::StrongRef<Vyr::GUITextWidget> text(new Vyr::GUITextWidget("text"));
  file = new Vyr::VectorFile();
  file->Bytes() = VyrTest::SaveObjectTree(text.Get());
  // A file whose root is another kind of widget gives null, and so does a null file.
  EXPECT_EQ(DskPaperWidget::LoadFromFile(file.Get()), nullptr);
  EXPECT_EQ(DskPaperWidget::LoadFromFile(nullptr), nullptr);
}

TEST_F(PaperWidgetTest, TheLookupFindsASheetOrMakesADetachedOne) {
  Vyr::StrongRef<Vyr::GUIWidget> window(new Vyr::GUIWidget("window"));
  window->InsertObject(paper.Get());
  // The lookup hands its caller a reference whether it found or made the sheet. AdoptRef takes
  // that one over without adding another, so the count stays right.
  Vyr::StrongRef<DskPaperWidget> found = Vyr::AdoptRef(GetWidgetOrCreatePaper(window.Get(), "sheet"));
  EXPECT_EQ(found.Get(), paper.Get());
  log->Clear();
  // The sheet exists but has no child named panel. The new one is named after the last part of the
  // path and is not inserted anywhere, so the reference held here is its only one.
  Vyr::StrongRef<DskPaperWidget> made = Vyr::AdoptRef(GetWidgetOrCreatePaper(window.Get(), "sheet/panel"));
  EXPECT_EQ(made->GetName(), "panel");
  EXPECT_EQ(made->GetRefCount(), 1) << "detached";
  EXPECT_TRUE(log->Contains("GetWidgetOrCreate<DskPaperWidget>('window', 'sheet/panel') -> not found, creating"));
}

TEST_F(PaperWidgetTest, ChildrenDrawBelowAndAboveTheGrain) {
  std::vector<std::string> order;
  // Stands in for a child widget and writes down its name and the x offset it was given instead of
  // drawing. The entries share one list, so their order is the order of the calls.
  class Probe : public Vyr::GUIWidget {
   public:
    Probe(std::string name, std::vector<std::string>* out) : Vyr::GUIWidget(std::move(name)), out_(out) {}
    int RenderWidget(Vyr::VyrTime, Vyr::Point3D<float> offset, int) override {
      out_->push_back(GetName() + " " + std::to_string(int(offset.x)));
      return 1;
    }
    int UpdateWidget(Vyr::VyrTime, Vyr::Point3D<float> offset) override {
      out_->push_back("update " + GetName() + " " + std::to_string(int(offset.x)));
      return 1;
    }
    std::vector<std::string>* out_;
  };
  Vyr::StrongRef<Probe> below(new Probe("below", &order)), above(new Probe("above", &order));
  // The upper child goes in first, so the expected order can only come from the groups and not
  // from the order of insertion.
  paper->InsertObject(above.Get(), DskPaperWidget::ABOVE_TREATMENT, 1);
  paper->InsertObject(below.Get(), DskPaperWidget::BELOW_TREATMENT, 1);
  paper->UpdateWidget(0.1f, {10, 0, 0});
  paper->RenderWidget(0, {}, 0);
  // The sheet adds its own position to the offset it receives: 10 + 100 = 110 in the update and 0
  // + 100 = 100 in the drawing.
  EXPECT_EQ(order, (std::vector<std::string>{"update below 110", "update above 110", "below 100", "above 100"}));
}

}  // namespace

namespace {

// The background texture's stored form: a presence byte, then the name as a u32 length and its bytes.
TEST_F(PaperWidgetTest, TheBackgroundTextureIsStoredAsAPresenceByteAndItsName) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  {
    Vyr::StreamSerializator writer(file.Get(), false);
    Vyr::Texture* texture = atlas.Get();
    ASSERT_TRUE(DskPaperWidget::SerializeBackgroundTexture(&writer, texture));
    // The function takes the pointer by reference, since reading has to set it, so null must be
    // passed in a variable.
    Vyr::Texture* none = nullptr;
    ASSERT_TRUE(DskPaperWidget::SerializeBackgroundTexture(&writer, none));
  }
  const std::string name = atlas->GetName();
  // The length is a little-endian u32 written out by bytes, which works here for a name shorter
  // than 256 characters. The name has no terminator, and the last 0 is the whole record of the
  // absent texture.
  std::vector<uint8_t> expected{1, static_cast<uint8_t>(name.size()), 0, 0, 0};
  expected.insert(expected.end(), name.begin(), name.end());
  expected.push_back(0);
  EXPECT_EQ(file->Bytes(), expected);

  // Reading: an absent texture keeps the one held; any non-zero byte counts as present.
  std::vector<uint8_t> stored{0, 7};
  // The 0 before this is a complete record of an absent texture, and the 7 opens the second record
  // as its presence byte. The two reads below take them in that order from one stream.
  stored.insert(stored.end(), {static_cast<uint8_t>(name.size()), 0, 0, 0});
  stored.insert(stored.end(), name.begin(), name.end());
  Vyr::StrongRef<Vyr::VectorFile> input(new Vyr::VectorFile());
  input->Bytes() = stored;
  Vyr::StreamSerializator reader(input.Get(), true);
  Vyr::Texture* held = nullptr;
  ASSERT_TRUE(DskPaperWidget::SerializeBackgroundTexture(&reader, held));
  EXPECT_EQ(held, nullptr);
  ASSERT_TRUE(DskPaperWidget::SerializeBackgroundTexture(&reader, held));
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->GetName(), name);
  // Reading a present texture leaves the caller with a reference, which is given back here.
  held->Release();
}

}  // namespace
