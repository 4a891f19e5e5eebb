// The sample monster families' visual scripts: which figure each monster of the family wears, how
// it enters the board, how it flinches when hit and how it dies. One script per family, below the
// "dsk" folder.
#include <algorithm>
#include <string>
#include <vector>

#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {

struct FamilyLook {
  const char* family;
  const char* figure;      // the family's common monsters
  const char* bossFigure;  // its boss
  const char* appear;      // statements run on entering the board
  const char* death;       // the generic-effect preset of the death
};

const FamilyLook kFamilies[] = {
    {kSampleFamilyVermin, kSampleMonsterRat, kSampleMonsterRatKing,
     "m.AppearCustom(CreateBounceAppearMover(m.IsBoss() ? 160.f : 110.f, 0.8f));", "HGEP_DEFAULT_DISAPPEAR"},
    {kSampleFamilyDead, kSampleMonsterGhoul, kSampleMonsterBarrowLord, "m.AppearFromGround(\"\", 1.5f);",
     "HGEP_SKELETON_DISAPPEAR"},
    {kSampleFamilyAshen, kSampleMonsterGhoul, kSampleMonsterBarrowLord, "m.BounceScaleAppear();",
     "HGEP_FIRE_DISAPPEAR"},
};

// The hierarchy's name as a script string literal.
std::string Literal(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string ScriptOf(const FamilyLook& f) {
  return std::string("// The ") + f.family +
         " family.\n"
         "class Monster {\n"
         "  bool InitMonster(EmwMonsterObj@ m, EmwMonsterState state, u8 flags) {\n"
         "    return m.SetHierarchy(m.IsBoss() ? " +
         Literal(FigureHierarchyFile(f.bossFigure)) + " : " + Literal(FigureHierarchyFile(f.figure)) +
         ", 0);\n"
         "  }\n"
         "  bool OnEnterState(EmwMonsterObj@ m, EmwMonsterState from, EmwMonsterState to, int trans) {\n"
         "    if (to == DMS_APPEAR && trans == TRANS_GENERIC) {\n"
         "      " +
         f.appear +
         "\n"
         "      return true;\n"
         "    }\n"
         "    if (to == DMS_DEAD) {\n"
         "      GenericEffectParams params;\n"
         "      params.Preset(" +
         f.death +
         ");\n"
         "      m.GenericEffect(params);\n"
         "      return true;\n"
         "    }\n"
         "    return false;\n"
         "  }\n"
         "  bool OnDamage(EmwMonsterObj@ m, EmwMonsterDmgResult result, u16 damage, bool a, bool b, bool broken) {\n"
         "    if (result != EMDR_NORMAL) return false;\n"
         "    EmwVisualBaseObj@ figure = m;\n"
         "    figure.GetHierInst().InsertMover(CreateHitMover(4.f, 4.f));\n"
         "    return true;\n"
         "  }\n"
         "}\n";
}

}  // namespace

std::string MonsterScriptFile(const std::string& family) { return "scripts\\monsters\\" + family + ".as"; }

bool BuildMonsterScripts(const std::string& dskFolder, std::string& error) {
  for (const FamilyLook& f : kFamilies) {
    const std::string text = ScriptOf(f);
    std::string file = MonsterScriptFile(f.family);
    std::replace(file.begin(), file.end(), '\\', '/');
    const std::filesystem::path path = std::filesystem::path(dskFolder) / file;
    if (!WriteFile(path, std::vector<uint8_t>(text.begin(), text.end()))) {
      error = "cannot write " + path.string();
      return false;
    }
  }
  return true;
}

}  // namespace Vyr::Content
