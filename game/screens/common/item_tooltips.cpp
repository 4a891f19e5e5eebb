/*
 * Builds one tooltip with a column for each object of the chain, in three passes: measure, fill,
 * place. The columns are measured first because the tooltip is opened with its total width, and
 * the height is read only after the columns are filled. Measuring and filling sort objects by the
 * same two tests, artifact or card, so the two passes have to stay in step. Artifact pictures come
 * from the caller's cache and outlive the call.
 */
#include "game/screens/common/item_tooltips.h"

#include <cstdio>
#include <string>

#include "engine/gui/tooltip_system.h"
#include "engine/storage/root.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/tooltip_texts.h"
#include "game/screens/battle_gui/widgets/tooltips.h"
#include "launcher/gui/localized_text.h"

namespace DskTooltips {

namespace {

constexpr float kArtifactPictureSize = 100;
constexpr int kArtifactPictureRoom = 130;
constexpr uint8_t kBottomAtY = 8;
constexpr int kTitleFlags = 18;
constexpr int kTypeFlags = 2;

// Also serves as the test for an artifact: null means the object is to be tried as a card or left
// blank.
DskArtifactClass* ArtifactClassOf(Vyr::Object* object) {
  if (auto* cls = Vyr::Cast<DskArtifactClass>(object)) return cls;
  if (auto* instance = Vyr::Cast<DskArtifactInstance>(object)) return instance->GetArtifactClass();
  return nullptr;
}

bool IsCard(Vyr::Object* object) { return Vyr::Cast<DskCardClass>(object) || Vyr::Cast<DskCardInstance>(object); }

// Call this only for objects that pass IsCard, since anything else reaches the class constructor
// as a null pointer.
CardTooltipContent CardContent(Vyr::Object* object) {
  if (auto* instance = Vyr::Cast<DskCardInstance>(object)) return CardTooltipContent(instance, true);
  return CardTooltipContent(Vyr::Cast<DskCardClass>(object), true);
}

// The column width of one object of the chain, without the gap between columns.
int ColumnWidth(Vyr::Object* object) {
  if (ArtifactClassOf(object)) return GetCardPictureSizes().card;
  if (IsCard(object)) {
    const CardTooltipContent content = CardContent(object);
    return content.IsEmpty() ? 0 : content.GetTextWidth() + content.GetRowWidth();
  }
  return 0;
}

// The widget is built and sized on the first request and returned unchanged afterwards. The key is
// the object itself, so an instance and its class get separate pictures.
Vyr::GUIWidget* CachedPicture(Vyr::Object* object, ItemTooltipCache& cache) {
  ItemTooltipPicture& picture = cache[object];
  if (!picture.widget) {
    Vyr::StrongRef<DskArtifactWidget> widget(new DskArtifactWidget("Artifact"));
    if (auto* instance = Vyr::Cast<DskArtifactInstance>(object))
      widget->SetArtifactInstance(instance);
    else
      widget->SetArtifactClass(Vyr::Cast<DskArtifactClass>(object));
    widget->SetSize({kArtifactPictureSize, kArtifactPictureSize});
    picture.object = object;
    picture.widget = widget.Get();
  }
  return picture.widget.Get();
}

void AddArtifactColumn(Vyr::ToolTip* column, int columnWidth, Vyr::Object* object, ItemTooltipCache& cache) {
  DskArtifactClass* cls = ArtifactClassOf(object);
  Vyr::GUIWidget* picture = CachedPicture(object, cache);
  auto* entry = new ToolTipArtifactWidget();
  entry->widget = picture;
  entry->offsetY = -10;
  entry->beside = true;
  column->AddEntry(entry);
  entry->x = columnWidth / 2 - column->marginLeft - static_cast<int>(picture->GetSize().x);
  Vyr::SpriteInfoArray* icons = SpriteTable();
  AddLine(column, cls->GetLocalizedName(), kTitleFont, kTitleFlags, kWhite, nullptr, kLargeScale);
  column->AddEmpty(kArtifactPictureRoom);
  // Type 4 gets no type line. Any other type forms a text id from its number: type 2 looks up
  // "artifact_type2".
  if (cls->type != 4) {
    char id[32];
    std::snprintf(id, sizeof id, "artifact_type%d", static_cast<int>(cls->type));
    AddLine(column, OrvLocalizedText(id), kBodyFont, kTypeFlags, DskArtifactManager::GetTypeColor(cls->type), nullptr,
            kLargeScale);
  }
  column->AddEmpty(15);
  auto* instance = Vyr::Cast<DskArtifactInstance>(object);
  AddLine(column, instance ? instance->GetDescription() : cls->GetDescription(), kBodyFont, kTitleFlags, kWhite, icons,
          kLargeScale);
}

}  // namespace

void ShowItemTooltips(const std::vector<Vyr::Object*>& chain, ItemTooltipCache& cache, bool rightFirst, int x1, int y1,
                      int x2, int y2) {
  Vyr::TooltipSystem* system = Vyr::TooltipSystem::Instance();
  if (chain.empty() || !system) return;
  const int gap = GetCardPictureSizes().gap;
  // The closing allowance depends on the last object. Two columns of 300 with a gap of 10 add up
  // to 620, which becomes 600 after a card and 640 after anything else.
  int total = IsCard(chain.back()) ? -20 : 20;
  std::vector<int> widths;
  for (Vyr::Object* object : chain) {
    // One width is stored for every object, even one that measures 0, so that widths, columns and
    // chain share the same index.
    widths.push_back(ColumnWidth(object) + gap);
    total += widths.back();
  }
  const int standard = StandardWidth();
  Vyr::ToolTip* tooltip = system->BeginTooltip(x2, y2, total, standard, nullptr, 0, kBottomAtY, kReplacingPriority);
  Vyr::ToolTipColumns* columns = tooltip->AddColumns(widths);
  for (size_t i = 0; i < chain.size() && i < columns->columns.size(); ++i) {
    Vyr::Object* object = chain[i];
    if (ArtifactClassOf(object)) {
      AddArtifactColumn(columns->columns[i], widths[i], object, cache);
    } else if (IsCard(object)) {
      const CardTooltipContent content = CardContent(object);
      if (content.IsEmpty()) continue;
      FillCardTooltip(columns->columns[i], content);
      system->contentAfterFront = true;
    }
  }

  const int screenHeight = ScreenSize().y;
  // With anchors at 100 and 900 and a total of 600, the tooltip starts at 100 + (800 - 600) / 2 =
  // 200. A tooltip exactly as wide as the space goes to the other branch.
  if (x2 - x1 > total)
    MoveTooltip(tooltip, x1 + ((x2 - x1) - total) / 2, tooltip->y);
  else
    PlaceItemTooltip(tooltip, total, standard, x1, y1, x2, y2, rightFirst);
  int y = rightFirst ? y2 : y1;
  // From here y is adjusted to keep the tooltip on the screen. At height 300 and y 200, 200 - 320
  // - 5 is below 0, so y becomes 325. On a screen 1080 high, a y of 1078 is pulled up to 1075 when
  // the first test does not apply.
  const int height = tooltip->GetHeight(false);
  if (y - (height + 20) - 5 < 0)
    y = height + 25;
  else if (y + 5 > screenHeight)
    y = screenHeight - 5;
  MoveTooltip(tooltip, tooltip->x, y);
}

}  // namespace DskTooltips
