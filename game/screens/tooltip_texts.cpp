/*
 * Builds the contents of tooltips line by line: general title and body tips, artifact descriptions
 * and keyword explanations. The functions share AddLine for text in default margins, Localize for
 * looking up string ids and SpriteTable for the icons. ShowTitledTooltip begins a tooltip itself,
 * while AddArtifactText and AddKeywordLines append to one that the caller has begun. Lines appear
 * in the order they are added, so the order of calls is the layout.
 */
#include "game/screens/tooltip_texts.h"

#include <cstdio>

#include "engine/storage/root.h"
#include "game/artifacts/artifact_widgets.h"
#include "game/content/artifact_class.h"
#include "game/content/card_instance.h"
#include "game/content/sprite_info_manager.h"
#include "game/screens/gui_frame.h"

namespace DskTooltips {

namespace {
constexpr int kDefault = Vyr::ToolTipContainer::kDefaultMargin;
constexpr size_t kKeywordIdLimit = 127;
}  // namespace

int StandardWidth() { return DskGUIHelpers::IsLargeTextInterface() ? 400 : 300; }

// Null when there is no sprite manager; the callers pass that on as a line without an icon table.
Vyr::SpriteInfoArray* SpriteTable() {
  DskSpriteInfoManager* sprites = DskSpriteInfoManager::Instance();
  return sprites ? sprites->GetSpriteTable() : nullptr;
}

std::string Localize(const std::string& id) { return Vyr::Root::Get()->GetStringTable().GetString(id); }

Vyr::ToolTipText* AddLine(Vyr::ToolTip* tooltip, const std::string& text, int font, int flags, uint32_t colour,
                          Vyr::SpriteInfoArray* icons, float scale) {
  return tooltip->AddText(text, font, flags, colour, icons, kDefault, kDefault, kDefault, kDefault, scale);
}

void ShowTitledTooltip(const std::string& title, const std::string& body, const std::string& extra, uint8_t flags,
                       int x, int y) {
  Vyr::TooltipSystem* system = Vyr::TooltipSystem::Instance();
  // Without a tooltip system nothing is shown and the call has no effect.
  if (!system) return;
  Vyr::ToolTip* tooltip = system->BeginTooltip(x, y, StandardWidth(), 0, nullptr, 0, flags, kReplacingPriority);
  Vyr::SpriteInfoArray* icons = SpriteTable();
  if (!title.empty()) AddLine(tooltip, title, kTitleFont, kWrapCentred, kGold, icons, kLargeScale);
  if (!body.empty()) {
    // The small gap separates the body from a title, so a body alone starts at the top. The gap of
    // 10 before the extra text is added whatever stands above it.
    if (!title.empty()) tooltip->AddEmpty(5);
    AddLine(tooltip, body, kBodyFont, kWrapCentred, kWhite, icons, kLargeScale);
  }
  if (!extra.empty()) {
    tooltip->AddEmpty(10);
    AddLine(tooltip, extra, kBodyFont, kWrapCentred, kWhite, icons, kLargeScale);
  }
}

void AddArtifactText(DskArtifactWidget* widget, Vyr::ToolTip* tooltip) {
  if (!widget || !tooltip) return;
  constexpr int kTitleFlags = 18;
  AddLine(tooltip, Localize(widget->GetLabel()), kTitleFont, kTitleFlags, kWhite, nullptr, kLargeScale);
  tooltip->AddDelimiter(0, 0, kDefault, kDefault, kDefault, kDefault);
  tooltip->AddEmpty(10);
  AddLine(tooltip, widget->GetDescription(), kBodyFont, kWrap, kWhite, SpriteTable(), kLargeScale);
  const int32_t type = widget->GetType();
  // Type 4 ends with the description and gets neither a type line nor a cost.
  if (type == 4) return;
  char text[200];
  // Type 2, for example, looks up the string "artifact_type2".
  std::snprintf(text, sizeof text, "artifact_type%d", static_cast<int>(type));
  tooltip->AddEmpty(10);
  AddLine(tooltip, Localize(text), kBodyFont, kWrap, DskArtifactManager::GetTypeColor(type), nullptr, kLargeScale);
  if (type != DskArtifactClass::TYPE_INNATE) return;
  // The cost is the manager's class of that name; without one there is no cost to tell.
  DskArtifactClass* cls = DskArtifactManager::FindArtifactClass(widget->GetArtifactName());
  if (!cls) return;
  // A starting cost of 3 gives the localized label followed by ": 3 \s@", with a single backslash
  // in the finished text. snprintf cuts the line to 199 bytes if a translation is too long for the
  // buffer.
  std::snprintf(text, sizeof text, "%s: %d \\s@", Localize("cost_ttip").c_str(), static_cast<int>(cls->startingCost));
  tooltip->AddEmpty(10);
  AddLine(tooltip, text, kBodyFont, kWrap, kWhite, SpriteTable(), kLargeScale);
}

std::string KeywordText(const std::string& keyword, const std::string& part) {
  std::string id = "keyword_" + keyword + "_" + part;
  // The prefix takes 8 characters and "_title" another 6, so a keyword of up to 113 characters
  // keeps its whole title id. One of 114 would end in "_titl", and the string table has to use the
  // same shortened id.
  if (id.size() > kKeywordIdLimit) id.resize(kKeywordIdLimit);
  return id;
}

void AddKeywordLines(const std::set<std::string>& keywords, Vyr::ToolTip* tooltip,
                     const std::vector<std::string>& extraKeywords) {
  Vyr::SpriteInfoArray* icons = SpriteTable();
  bool first = true;
  // The flag first is shared by both loops below, so the separator also stands between the last
  // plain keyword and the first extra one, and none comes before the very first entry.
  auto add = [&](const std::string& keyword, uint32_t colour) {
    if (!first) {
      tooltip->AddEmpty(5);
      tooltip->AddDelimiter(0, 0, kDefault, kDefault, kDefault, kDefault);
      tooltip->AddEmpty(10);
    }
    first = false;
    AddLine(tooltip, Localize(KeywordText(keyword, "title")), kTitleFont, kWrapCentredAcross, colour, nullptr,
            kLargeScale);
    AddLine(tooltip, Localize(KeywordText(keyword, "desc")), kBodyFont, kWrap, colour, icons, kLargeScale);
  };
  // The set yields its keywords sorted and without repeats. The extra ones follow in the caller's
  // order and are not compared with the set.
  for (const std::string& keyword : keywords) add(keyword, kWhite);
  for (const std::string& keyword : extraKeywords) add(keyword, kExtraKeywordColour);
}

std::vector<std::string> GetExtraKeywords(const DskCardInstance* instance) {
  // A null instance is allowed and gives an empty list.
  if (instance && instance->Params().webbed) return {"webbed"};
  return {};
}

}  // namespace DskTooltips
