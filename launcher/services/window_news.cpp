/*
 * Builds the news window in code and keeps its height fitted to what it shows. The setters change
 * one part each and then call Layout, which stacks picture, title, text and action button from top
 * to bottom, sizes the frame and centres it. The child widgets belong to the frame; the window
 * keeps weak references, so each part may be absent and is tested before use. A press of the close
 * button or outside the window only closes it, while the action button closes it and then runs the
 * stored action.
 */
#include "launcher/services/window_news.h"

#include "engine/core/property.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"
#include "launcher/gui/gui_param_object.h"
#include "launcher/services/launcher_config_manager.h"
#include "launcher/services/service_windows.h"

namespace {

// The launcher drawer's fonts by the names they are loaded under.
constexpr const char* kFrameFont = "fonts\\tiresias12pt.vyr_fnt";
constexpr const char* kContentFont = "fonts\\tiresias18pt.vyr_fnt";
constexpr const char* kTitleFont = "fonts\\tiresias24pt.vyr_fnt";
// Left and right margin of title and text: 1200 - 2 * 40 gives the width of 1120 that the
// constructor passes to both.
constexpr float kMargin = 40;
// Left aligned, centred vertically (6 holds the horizontal centre too); the text wraps (18).
constexpr uint32_t kTitleFlags = 6, kContentFlags = 18;

}  // namespace

// Both properties write through the setters, so a value set by name is measured and laid out like
// one set from code. Reading gives an empty string when the widget is gone.
void OrvWindowNews::RegisterProperties(Vyr::CppClass* cls) {
  using W = OrvWindowNews;
  OrvServiceWindows::RegisterControls(cls);
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, std::string>(
      "Title", 0,
      [](W& w) { return w.GetTitleWidget() ? w.GetTitleWidget()->GetLabel() : std::string(); },
      [](W& w, const std::string& v) { w.SetTitle(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, std::string>(
      "Content", 0,
      [](W& w) { return w.GetContentWidget() ? w.GetContentWidget()->GetLabel() : std::string(); },
      [](W& w, const std::string& v) { w.SetContent(v); }));
}

OrvWindowNews::OrvWindowNews(std::string name) : Vyr::GUIFrame(std::move(name), {300, 200, 0}) {
  SetSize({300, 200});
  SetFont(Vyr::FontManager::Get()->GetFont(kFrameFont, false));
  SetLabel(Vyr::Root::Get()->GetStringTable().GetString("news"));
  InitDefaultColors();

  // Layout never moves this button: it ends at 1150 + 40 = 1190, 10 short of the fixed window
  // width of 1200.
  auto* close = new Vyr::GUIButton("close", {1150, 10, 0}, CLOSE, 1.0f, true, false, {40, 40});
  close->SetLabel("X");
  auto* style = new OrvGUIParamObject("style");
  style->SetButtonType(5);
  close->InsertObject(style, Vyr::VYR_GROUP_DEFAULT);
  InsertObject(close, WIDGETS);
  closeButton_ = Vyr::WeakRef(close);

  auto* title = new Vyr::GUITextWidget("title", "", false, kTitleFont, {}, Vyr::Color(0xFFF0DA3Au), kTitleFlags, 1120,
                                       80);
  InsertObject(title, WIDGETS);
  title_ = Vyr::WeakRef(title);
  auto* content = new Vyr::GUITextWidget("text", " ", false, kContentFont, {}, Vyr::Color(0xFFF0F0F0u),
                                         kContentFlags, 1120, 0);
  content->SetLineSpacing(1.2f);
  InsertObject(content, WIDGETS);
  content_ = Vyr::WeakRef(content);
  // Brings the frame from its first 300 x 200 to the full width; SetContent and SetImage calculate
  // with that width, so this has to happen before they are called.
  Layout();
}

OrvWindowNews::~OrvWindowNews() { action_ = nullptr; }

OrvWindowNews* OrvWindowNews::Create(const OrvLauncherNewsInfo& news) {
  auto* window = new OrvWindowNews("News");
  window->SetTitle(news.title);
  window->SetContent(news.text);
  // Index 0 means an item without a picture, and the texture is then not requested at all.
  if (news.image != 0)
    window->SetImage(Vyr::TextureManager::Get()->GetTexture(kPictures, false), news.image);
  // The action is made now, for the game of this item, and runs only when the button is pressed.
  if (news.option) window->SetAction(news.option->name, news.option->MakeAction(news.gameId));
  return window;
}

// These getters return null once the widget has left the window or was never made.
Vyr::GUITextWidget* OrvWindowNews::GetTitleWidget() const { return title_.GetAs<Vyr::GUITextWidget>(); }
Vyr::GUITextWidget* OrvWindowNews::GetContentWidget() const { return content_.GetAs<Vyr::GUITextWidget>(); }
Vyr::GUISpriteWidget* OrvWindowNews::GetImage() const { return image_.GetAs<Vyr::GUISpriteWidget>(); }
Vyr::GUIButton* OrvWindowNews::GetActionButton() const { return actionButton_.GetAs<Vyr::GUIButton>(); }
Vyr::GUIButton* OrvWindowNews::GetCloseButton() const { return closeButton_.GetAs<Vyr::GUIButton>(); }

void OrvWindowNews::SetTitle(const std::string& text) {
  if (Vyr::GUITextWidget* title = GetTitleWidget()) title->SetLabel(text);
  Layout();
}

void OrvWindowNews::SetContent(const std::string& text) {
  if (Vyr::GUITextWidget* content = GetContentWidget()) {
    content->SetLabel(text);
    // The wrap width comes from the current window: 1200 - 80 = 1120.
    const float width = GetSize().x - 2 * kMargin;
    float height = 0;
    if (Vyr::Font* font = content->GetFont())
      height = font->GetTextHeightInRect({0, 0, width, 100000}, 0, content->GetTextFlags(), text.c_str(),
                                         content->GetLineSpacing(), 0, nullptr);
    // The box gets 20 more than the measured text: text 300 high gives a box of 320, and without a
    // font it is just 20. Layout takes the window's height from this box, so it has to be set
    // first.
    content->SetSize({width, height + 20});
  }
  Layout();
}

void OrvWindowNews::SetImage(Vyr::Texture* texture, int32_t spriteIndex) {
  // The sign is tested before the cast, since a negative index would turn into a huge unsigned
  // one. With 5 sprites the indices 1 to 4 are accepted.
  if (!texture || spriteIndex <= 0 || static_cast<uint32_t>(spriteIndex) >= texture->GetSpriteCount()) {
    if (Vyr::GUISpriteWidget* image = GetImage()) RemoveObject(image, Vyr::VYR_GROUP_MULTIPLE);
    // The empty reference makes the next valid call create a new sprite widget.
    image_.Reset();
    return;
  }
  Vyr::GUISpriteWidget* image = GetImage();
  if (!image) {
    image = new Vyr::GUISpriteWidget("image");
    image->SetSize({1, 1});
    image->SetColor(Vyr::Color(0xFFFFFFFFu));
    InsertObject(image, WIDGETS);
    image_ = Vyr::WeakRef(image);
  }
  image->SetTexture(texture);
  image->SetSpriteId(static_cast<uint32_t>(spriteIndex));
  const Vyr::SpriteRecord& sprite = texture->GetSprite(static_cast<uint32_t>(spriteIndex));
  // Adding the hot spot places the picture by its top left corner: centred across the window, 40
  // from the top. A sprite 800 wide with hotX 400 gets x = (1200 - 800) / 2 + 400 = 600.
  image->SetPosition({(GetSize().x - static_cast<float>(sprite.width)) * 0.5f + sprite.hotX, sprite.hotY + 40.0f, 0});
  Layout();
}

void OrvWindowNews::SetAction(const std::string& label, std::function<void()> action) {
  Vyr::GUIButton* button = GetActionButton();
  // A second call reuses the button and replaces its label and action, so there is never more than
  // one.
  if (!button) {
    button = new Vyr::GUIButton("action", {10, 10, 0}, ACTION, 1.0f, true, false, {200, 40});
    button->SetSize({300, 60});
    InsertObject(button, WIDGETS);
    actionButton_ = Vyr::WeakRef(button);
  }
  button->SetLabel(label);
  Layout();
  action_ = std::move(action);
}

// Stacks the parts and derives the window's height from them. With a picture 400 high
// pictureHeight is 440, the title goes to 470 and the text to 550; a text box of 320 ends at 870,
// the 300 x 60 button goes to x 450 and y 870, and the window becomes 870 + 60 + 30 = 960 high.
// Without a picture the title starts at 30 and the text at 110.
void OrvWindowNews::Layout() {
  float pictureHeight = 0;
  if (Vyr::GUISpriteWidget* image = GetImage(); image && image->HasValidSprite())
    pictureHeight = static_cast<float>(image->GetTexture()->GetSprite(image->GetSpriteId()).height) + 40;
  // Stands in for the end of the text when there is no content widget.
  float bottom = pictureHeight + 110;
  if (Vyr::GUITextWidget* title = GetTitleWidget()) title->SetPosition({kMargin, pictureHeight + 30, 0});
  if (Vyr::GUITextWidget* content = GetContentWidget()) {
    content->SetPosition({kMargin, pictureHeight + 110, 0});
    bottom = content->GetPosition().y + content->GetSize().y;
  }
  if (Vyr::GUIButton* button = GetActionButton()) {
    const Vyr::Point2D<float> size = button->GetSize();
    button->SetPosition({(kWidth - size.x) * 0.5f, bottom, 0});
    bottom += size.y + 30;
  }
  SetSize({kWidth, bottom});
  CenterOnScreen();
  // Comes last, because the gamepad targets have to match the positions just set.
  RebuildPadNavigation(true);
}

void OrvWindowNews::Close() { SwapBack(false); }

int OrvWindowNews::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event || event->kind != &Vyr::GUIEventActivated) return 1;
  switch (static_cast<Vyr::Event*>(event)->param) {
    case CLOSE:
      Close();
      return 0;
    case ACTION: {
      Close();
      // Taken first: the action may open another window, or end this one.
      std::function<void()> action = action_;
      // Calling an empty std::function would throw; a button without an action just closes the
      // window.
      if (action) action();
      return 0;
    }
    default:
      return 1;
  }
}

int OrvWindowNews::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::StrongRef<OrvWindowNews> hold(this);
  // The state test keeps further presses outside from closing a window that is already on its way
  // out.
  if (GetState() != DISAPPEARING && IsPressedOutside(offset)) Close();
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}

VYR_CLASS(OrvWindowNews, Vyr::GUIFrame)
