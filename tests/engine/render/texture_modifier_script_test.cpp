// Scripts reach texture modifiers and sprite ranges through the graphics part of the interface.
#include "engine/app/script_interface.h"
#include "engine/app/script_manager.h"
#include "engine/app/script_module.h"
#include "engine/render/device_texture.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "tests/engine/render/texture_fixture.h"

using namespace AngelScript;

namespace {

using TextureTest::MakeTga;

// Puts the script manager on top of the render fixture, so a test can compile AngelScript code,
// run it against real textures and read the changed pixels back from the recording device.
class ModifierScriptTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    // The base set-up has to run first, because it creates the root and the graphics device. It
    // also clears the log at its end, so whatever the registration below logs is still there for a
    // test to check.
    RenderFixture::SetUp();
    manager = Vyr::ScriptManager::Instance();
    manager->RegistrationFlags = 0xFFFFFFFFu;
    manager->RegisterCoreAPI();
    Vyr::InitGraphicsScriptFeatures();
  }
  // Compiles `code` as one section of a new module that is inserted into the script manager. The
  // expectations only record a failure, so the module is returned even when the build did not
  // succeed.
  Vyr::ScriptModule* Build(const std::string& code) {
    auto* module = new Vyr::ScriptModule("modifier", false);
    manager->InsertObject(module);
    EXPECT_TRUE(module->AddSection("main", code.data(), code.size(), 0));
    EXPECT_TRUE(module->Build());
    return module;
  }
  // True only when the function exists, the execution succeeds and the script itself returns true.
  bool Run(Vyr::ScriptModule* module, const char* declaration) {
    asIScriptFunction* function = module->GetModule()->GetFunctionByDecl(declaration);
    EXPECT_NE(function, nullptr) << declaration;
    if (!function) return false;
    asIScriptContext* ctx = manager->RequestContext();
    ctx->Prepare(function);
    // The return value is read only after a successful execution, and before the context goes back
    // to the manager, which may hand it out again.
    bool ok = manager->ExecuteScriptContext(ctx) && ctx->GetReturnByte() != 0;
    manager->ReturnContext(ctx);
    return ok;
  }
  // Reads one texel back through a 1 x 1 image, as 0xAARRGGBB.
  uint32_t PixelOf(Vyr::Texture* t, int x, int y) {
    Vyr::RgbaImage image(1, 1);
    DX8::CopyImageFromTexture(image, t->GetDeviceTexture(), x, y, 1, 1);
    return image.Pixel(0, 0);
  }

  Vyr::ScriptManager* manager = nullptr;
};

TEST_F(ModifierScriptTest, TheDeclarationsAreRegisteredAsListed) {
  asIScriptEngine* engine = manager->GetEngine();
  for (const char* type : {"TextureModifier", "SpriteRange"}) {
    asITypeInfo* info = engine->GetTypeInfoByName(type);
    ASSERT_NE(info, nullptr) << type;
    // AngelScript leaves a type's user data null until the application sets it, so a value here
    // shows that the registration attached something to the type.
    EXPECT_NE(info->GetUserData(0), nullptr) << type;
  }
  // The `@+` marks an AngelScript auto handle, for which the script engine does the reference
  // counting.
  EXPECT_NE(engine->GetGlobalFunctionByDecl("TextureModifier@+ CreateTextureModifier(charptr,s32=0)"), nullptr);
  asITypeInfo* range = engine->GetTypeInfoByName("SpriteRange");
  for (const char* method :
       {"SpriteRange@+ AddNoiseLightness(f32,f32)", "SpriteRange@+ AddNoiseIntensity(f32,f32)",
        "SpriteRange@+ AdjustContrastAndBrightness(f32,f32)", "SpriteRange@+ AdjustIntensity(f32)",
        "SpriteRange@+ AdjustHSL(f32,f32,f32)", "SpriteRange@+ AdjustGamma(f32)", "SpriteRange@+ GrayScale()",
        "SpriteRange@+ BlackAndWhite(u8)",
        "SpriteRange@+ ColorBalance(f32,f32,f32,f32,f32,f32,f32,f32,f32,bool)", "string ToString()"})
    EXPECT_NE(range->GetMethodByDecl(method), nullptr) << method;
  asITypeInfo* modifier = engine->GetTypeInfoByName("TextureModifier");
  EXPECT_NE(modifier->GetMethodByDecl("SpriteRange@+ Sprites(charptr=0,bool=true)"), nullptr);
  EXPECT_NE(modifier->GetMethodByDecl("void Commit()"), nullptr);
  EXPECT_FALSE(log->Contains("SCRIPT:"));
}

TEST_F(ModifierScriptTest, AScriptChangesTheSpritesOfANamedTexture) {
  package->files["mod.tga"] = MakeTga(16, 8, [](int, int) { return 0x80604020u; });
  Vyr::Texture* t = Vyr::TextureManager::Get()->GetTexture("mod.tga", true);
  ASSERT_NE(t->GetDeviceTexture(), nullptr);
  // Two 8 x 8 sprites split the 16 x 8 image into halves. Only the right one is handed to the
  // script, so the left one shows whether a change spills over.
  t->AddSprite(0, 0, 8, 8);
  const std::string right = std::to_string(t->AddSprite(8, 0, 16, 8));

  // RIGHT is a placeholder for the index of the right sprite, which is known only at run time.
  std::string code = R"(
    bool modify() {
      TextureModifier@ m = CreateTextureModifier("mod.tga");
      if (m is null) return false;
      SpriteRange@ r = m.Sprites("RIGHT");
      r.BlackAndWhite(0).AdjustGamma(1);
      m.Commit();
      RefObj@ o = m;
      return r.ToString() == "RIGHT" && cast<TextureModifier>(o) is m && TextureModifier::StaticGetClass() !is null;
    }
    bool texts() {
      TextureModifier@ m = CreateTextureModifier("mod.tga", 2);
      // The listed default of the text (0) has no conversion to charptr; an empty text passes null.
      return m.Sprites("3-1;5").ToString() == "1-3; 5" && m.Sprites("").ToString() == "";
    }
    bool missing() { return CreateTextureModifier("nothing.tga") is null; }
  )";
  // Every occurrence is replaced, the expected text of ToString included. The loop ends because
  // the digits put in never contain the word again.
  for (size_t at; (at = code.find("RIGHT")) != std::string::npos;) code.replace(at, 5, right);
  Vyr::ScriptModule* module = Build(code);
  EXPECT_TRUE(Run(module, "bool modify()"));
  // With a threshold of 0 the colour 0x604020 turns white, a gamma of 1 leaves it so, and the
  // alpha of 0x80 stays as it was.
  EXPECT_EQ(PixelOf(t, 12, 3), 0x80FFFFFFu);
  EXPECT_EQ(PixelOf(t, 3, 3), 0x80604020u);
  // A reversed range is put in order, so "3-1;5" reads back as "1-3; 5".
  EXPECT_TRUE(Run(module, "bool texts()"));
  EXPECT_TRUE(Run(module, "bool missing()"));
  EXPECT_TRUE(log->Contains("texture \"nothing.tga\" not found"));
  t->Release();
}

}  // namespace
