// Frame files of the launcher's settings windows: options, resolution, display mode, confirmation,
// extras, profiles, the beta builds' windows and languages, each but the languages window also in a
// "_big" variant for the large interface (larger fonts and controls).
#include <map>
#include <string>
#include <vector>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_listbox.h"
#include "engine/gui/gui_separator.h"
#include "engine/gui/gui_slider.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/storage/vector_file.h"
#include "engine/text/font.h"
#include "tools/content_builder/content_builder.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/large_variant.h"

namespace Vyr::Content {

namespace {

// The top byte is the alpha, FF for opaque.
constexpr uint32_t kGoldText = 0xFFE8BC82u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// Text flags: left aligned (0), centred horizontally (2) and vertically (4), wrapped (16).
constexpr uint32_t kLeftMiddle = 4;
constexpr uint32_t kCentred = 2 | 4 | 16;

// The sizes of one variant: a scale for every position and size, and the fonts of texts and titles.
struct Variant {
  // Multiplies the layout units. Fonts are not scaled by it but chosen by name below.
  float k;
  const char* text;
  const char* small;
  // Selects the row height of the lists and the "_big" file name.
  bool big;
};
constexpr Variant kNormal{1.0f, "fonts\\tiresias18pt.vyr_fnt", "fonts\\tiresias12pt.vyr_fnt", false};
// A button 44 high becomes 57.2, and the 760 by 810 options window 988 by 1053. The normal text
// font serves as the small font here.
constexpr Variant kBig{1.3f, "fonts\\tiresias24pt.vyr_fnt", "fonts\\tiresias18pt.vyr_fnt", true};

// A font reference by the name the font manager loads it by.
Font* FontNamed(const char* name) { return new Font(name); }

// Lets each window be written once, in units of the normal variant. The helpers scale what they
// are given, so builders pass them plain numbers and call l() only for widgets they create
// themselves.
class Layout {
 public:
  // Keeps a reference, not a copy, so the Variant has to outlive the Layout. kNormal and kBig do,
  // as they last for the whole program.
  explicit Layout(const Variant& v) : v_(v) {}
  // For example, l(40) is 40 in the normal variant and 52 in the big one.
  float operator()(float value) const { return value * v_.k; }

  // Only the size is scaled; the position 300, 200 is the same in both variants. All settings
  // windows close on Escape and fade.
  StrongRef<GUIFrame> Frame(const std::string& name, const std::string& title, float w, float h) const {
    StrongRef<GUIFrame> frame(new GUIFrame(name, {300, 200, 0}, true, true, !title.empty()));
    frame->SetSize({(*this)(w), (*this)(h)});
    frame->SetLabel(title);
    frame->SetFont(FontNamed(v_.text));
    frame->SetFilterColor(Color(0xC00F0801u));
    frame->SetPostProcessColor(Color(0xFFC0C0C0u));
    frame->SetNoShaderFadeColor(Color(0x80000000u));
    frame->SetBlur(2.6f);
    frame->SetDesaturate(0.7f);
    return frame;
  }
  // The label flag is false for an empty label, as with the Language, Resolution and Display
  // buttons of the options window. The event id stays 0 unless a window needs one.
  GUIButton* Button(const std::string& name, float x, float y, float w, const std::string& label,
                    int32_t eventId = 0) const {
    auto* button = new GUIButton(name, {(*this)(x), (*this)(y), 0}, eventId, 1.0f, true, !label.empty(),
                                 {(*this)(w), (*this)(44)});
    button->SetLabel(label);
    button->SetFont(FontNamed(v_.text));
    return button;
  }
  // The table is switched on for each check box, so label must be a text key, not the text itself.
  GUICheckbox* Check(const std::string& name, float x, float y, float w, const std::string& label) const {
    auto* box = new GUICheckbox(name, {(*this)(x), (*this)(y), 0}, {(*this)(w), (*this)(32)});
    box->SetLabel(label);
    box->SetUseTable(true);
    box->SetFont(FontNamed(v_.text));
    return box;
  }
  // The small flag picks the variant's second font. It does not change the box, so w and h have to
  // fit the text in either font.
  GUITextWidget* Text(const std::string& name, float x, float y, float w, float h, const std::string& label,
                      uint32_t flags, bool small = false, uint32_t colour = kWhite) const {
    auto* text = new GUITextWidget(name, label, !label.empty(), nullptr, {(*this)(x), (*this)(y), 0}, Color(colour),
                                   flags, (*this)(w), (*this)(h));
    text->SetFont(FontNamed(small ? v_.small : v_.text));
    return text;
  }
  // Position and length scale, but the thickness of 20 and the knob of 16 stay the same in both
  // variants.
  GUISlider* Slider(const std::string& name, float x, float y, float w) const {
    auto* slider = new GUISlider(name, {(*this)(x), (*this)(y), 0}, {(*this)(w), 20});
    slider->SetVertical(false);
    slider->SetResolution(101);
    slider->SetKnobSize(16);
    slider->SetFilterColor(Color(kGoldText));
    return slider;
  }
  // As with the slider, only position and length scale; the thickness is 16 in both variants.
  GUISeparator* Separator(const std::string& name, float x, float y, float w) const {
    auto* separator = new GUISeparator(name, {(*this)(x), (*this)(y), 0}, {(*this)(w), 16});
    separator->SetVertical(false);
    separator->SetFilterColor(Color(kGoldText));
    separator->SetFont(FontNamed(v_.small));
    return separator;
  }
  // For what scaling does not cover: the fonts of widgets created by hand and the row height of
  // the lists.
  const Variant& variant() const { return v_; }

 private:
  const Variant& v_;
};

// Assigns out only after the frame was written, so a failure leaves it as it was.
bool Export(GUIFrame* frame, std::vector<uint8_t>& out) {
  StrongRef<VectorFile> file(new VectorFile());
  if (!frame->Export(0, file.Get())) return false;
  out = file->Bytes();
  return true;
}

// Positions of the child count from the corner of the parent, which the nested groups of
// LanguagesFrame use.
void Add(GUIWidget* parent, GUIWidget* child) { parent->InsertObject(child, GUIWidget::WIDGETS); }

// The controls 70 units apart from the language button down; without the extras entry the window
// moves everything below it up by one row.
bool OptionsFrame(const Layout& l, std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame = l.Frame("options_menu_launcher", "", 760, 810);
  GUIFrame* f = frame.Get();
  const struct {
    const char* slider;
    const char* label;
    float y;
  } volumes[] = {{"SFX", "wnd_opt_lbl_sfx", 60}, {"Music", "wnd_opt_lbl_music", 110}, {"VO", "wnd_opt_lbl_voice", 160}};
  for (const auto& volume : volumes) {
    // The label starts 8 higher because it is 36 high and the slider 20. In the normal variant
    // both then share a middle line: for SFX 52 + 18 = 70 and 60 + 10 = 70.
    Add(f, l.Text(std::string("lbl_") + volume.slider, 60, volume.y - 8, 220, 36, volume.label, kLeftMiddle));
    Add(f, l.Slider(volume.slider, 300, volume.y, 400));
  }
  // Language, Resolution and Display carry no label in the file, while Extras has a fixed text
  // key.
  Add(f, l.Button("Language", 50, 220, 660, ""));
  Add(f, l.Button("Extras", 50, 290, 660, "wnd_opt_btn_extras"));
  Add(f, l.Button("Resolution", 50, 360, 660, ""));
  Add(f, l.Button("Display", 50, 430, 660, ""));
  Add(f, l.Separator("separator", 50, 500, 660));
  // Two columns of 320, from 50 to 370 and from 390 to 710, which line up with the outer edges of
  // the 660 wide buttons above.
  Add(f, l.Check("Fix screen", 50, 530, 320, "wnd_opt_chk_scaling"));
  Add(f, l.Check("VSync", 390, 530, 320, "wnd_opt_chk_vsync"));
  Add(f, l.Check("UI Scheme", 50, 580, 320, "wnd_opt_chk_big_ui"));
  Add(f, l.Check("Skip launcher", 390, 580, 320, "wnd_opt_chk_skip_launcher"));
  Add(f, l.Button("OK", 260, 640, 240, "wnd_btn_ok"));
  Add(f, l.Separator("separator bottom", 50, 705, 660));
  // Empty in the file and set in the small font. The box ends at 795 of 810 and may wrap to
  // several lines.
  Add(f, l.Text("Version", 50, 725, 660, 70, "", kCentred, true, 0xFFB0A080u));
  return Export(f, out);
}

bool ResolutionFrame(const Layout& l, std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame = l.Frame("resolution", "wnd_res_title", 620, 580);
  GUIFrame* f = frame.Get();
  Add(f, l.Text("lblAvailable", 40, 45, 540, 36, "wnd_res_available", kLeftMiddle, false, kGoldText));
  // Ten rows of one and a half lines of the list's font.
  const float row = l.variant().big ? 48 : 36;
  // The height is a whole number of rows and is not passed through l(), because row already
  // depends on the variant: 360 or 480. Scaling 36 would give 46.8 instead of 48. The list ends at
  // 455 or 603.5, above the buttons at 500 or 650.
  auto* list = new GUIListbox("lstResolutions", {l(40), l(95), 0}, {l(500), row * 10});
  list->SetFont(FontNamed(l.variant().text));
  Add(f, list);
  Add(f, l.Button("btnCancel", 40, 500, 250, "wnd_btn_cancel"));
  Add(f, l.Button("btnApply", 330, 500, 250, "wnd_btn_apply"));
  return Export(f, out);
}

// Three mode buttons 60 apart, each 44 high, leave gaps of 16. The narrower close button is
// centred: 140 + 90 is half of 460.
bool DisplayModeFrame(const Layout& l, std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame = l.Frame("graphics_mode_dialog", "wnd_mode_title", 460, 350);
  GUIFrame* f = frame.Get();
  Add(f, l.Button("btn_window", 60, 60, 340, "wnd_opt_mode_window"));
  Add(f, l.Button("btn_fullscreen", 60, 120, 340, "wnd_opt_mode_fullscreen"));
  Add(f, l.Button("btn_borderless", 60, 180, 340, "wnd_opt_mode_borderless"));
  Add(f, l.Button("btn_close", 140, 265, 180, "wnd_btn_close"));
  return Export(f, out);
}

bool ConfirmResolutionFrame(const Layout& l, std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame = l.Frame("confirm_resolution", "wnd_res_confirm_title", 620, 260);
  GUIFrame* f = frame.Get();
  // The text is empty in the file, so the window's code has to supply it. The box has room for
  // wrapped lines.
  Add(f, l.Text("lblReverting", 40, 50, 540, 90, "", kCentred));
  Add(f, l.Button("btnYes", 40, 170, 250, "wnd_res_keep"));
  Add(f, l.Button("btnNo", 330, 170, 250, "wnd_res_revert"));
  return Export(f, out);
}

bool ExtrasFrame(const Layout& l, std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame = l.Frame("wnd_extras", "wnd_extras_title", 520, 300);
  GUIFrame* f = frame.Get();
  Add(f, l.Check("chk_razer", 60, 55, 400, "wnd_extras_razer"));
  Add(f, l.Check("chk_logitech", 60, 105, 400, "wnd_extras_logitech"));
  Add(f, l.Check("chk_steelseries", 60, 155, 400, "wnd_extras_steelseries"));
  // Event 1 is also what Escape sends, so OK and Escape reach the window as the same event.
  Add(f, l.Button("btn_ok", 140, 220, 240, "wnd_btn_ok", 1));
  return Export(f, out);
}

// The profiles window: what a profile keeps, the list, the buttons that act on the chosen profile and
// the close button (event 1, what Escape sends).
bool ManageProfilesFrame(const Layout& l, std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame = l.Frame("manage_profiles", "wnd_prof_title", 700, 560);
  GUIFrame* f = frame.Get();
  Add(f, l.Text("lblInfo", 40, 45, 620, 60, "", kCentred, true));
  // The same row heights as in ResolutionFrame, here eight rows. The list ends at 403 in the
  // normal variant and 533.5 in the big one, above the close button at 480 and 624.
  const float row = l.variant().big ? 48 : 36;
  auto* list = new GUIListbox("lstProfiles", {l(40), l(115), 0}, {l(400), row * 8});
  list->SetFont(FontNamed(l.variant().text));
  Add(f, list);
  // The button column starts at 470, clear of the list, which ends at 40 + 400 = 440. The steps of
  // 60 leave 16 between buttons.
  Add(f, l.Button("btnApply", 470, 115, 190, "wnd_prof_btn_apply"));
  Add(f, l.Button("btnNew", 470, 175, 190, "wnd_prof_btn_new"));
  Add(f, l.Button("btnRename", 470, 235, 190, "wnd_prof_btn_rename"));
  Add(f, l.Button("btnDelete", 470, 295, 190, "wnd_prof_btn_delete"));
  // The only button here with an event id; the other four share 0 and differ by name.
  Add(f, l.Button("btnClose", 250, 480, 200, "wnd_btn_close", 1));
  return Export(f, out);
}

// A profile's name asked for: the prompt, the name's box, the warning a refused name shows, OK and
// Cancel. The window sets the title and the prompt by its mode.
bool ProfileFrame(const Layout& l, std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame = l.Frame("profile", "wnd_prof_title_new", 620, 330);
  GUIFrame* f = frame.Get();
  Add(f, l.Text("lblMsg", 40, 45, 540, 40, "wnd_prof_msg_new", kLeftMiddle));
  // Layout has no helper for input boxes, so each coordinate goes through l() by hand. A plain
  // number here would stay unscaled in the big variant.
  auto* name = new GUIInputbox("txtProfName", {l(40), l(95), 0}, {l(540), l(44)});
  name->SetFont(FontNamed(l.variant().text));
  name->SetLabel("");
  Add(f, name);
  // Already opaque red, so it is the empty label that keeps the warning out of sight.
  Add(f, l.Text("lblWarning", 40, 150, 540, 60, "", kCentred, true, 0xFFFF7A60u));
  Add(f, l.Button("btnCancel", 40, 250, 250, "wnd_btn_cancel"));
  Add(f, l.Button("btnOk", 330, 250, 250, "wnd_btn_ok"));
  return Export(f, out);
}

// The beta builds' windows: the offer to create a beta profile or choose one, the notice that the
// product has no beta (its close button), and the warning with accept and reject.
bool BetaProfileFrame(const Layout& l, std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame = l.Frame("beta_profile", "wnd_beta_title", 640, 330);
  GUIFrame* f = frame.Get();
  Add(f, l.Text("lblMsg", 40, 45, 560, 110, "wnd_beta_msg", kCentred));
  Add(f, l.Button("btnCreate", 40, 175, 270, "wnd_beta_btn_create"));
  Add(f, l.Button("btnChange", 330, 175, 270, "wnd_beta_btn_change"));
  // Centred below the other two: 195 + 125 is 320, half the window's width.
  Add(f, l.Button("btnCancel", 195, 250, 250, "wnd_btn_cancel"));
  return Export(f, out);
}

// Shares its title key with BetaProfileFrame but has no message in the file, so lblMsg must be
// filled before the window says anything.
bool NoBetaFrame(const Layout& l, std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame = l.Frame("no_beta", "wnd_beta_title", 600, 260);
  GUIFrame* f = frame.Get();
  Add(f, l.Text("lblMsg", 40, 45, 520, 100, "", kCentred));
  Add(f, l.Button("btnClose", 200, 180, 200, "wnd_btn_close"));
  return Export(f, out);
}

// Reject stands on the left and accept on the right, in the same two columns as the buttons of
// BetaProfileFrame.
bool BetaWarningFrame(const Layout& l, std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame = l.Frame("beta_warning", "wnd_beta_warning_title", 640, 300);
  GUIFrame* f = frame.Get();
  Add(f, l.Text("lblMsg", 40, 45, 560, 120, "wnd_beta_warning_msg", kCentred));
  Add(f, l.Button("btnReject", 40, 215, 270, "wnd_beta_btn_reject"));
  Add(f, l.Button("btnAccept", 330, 215, 270, "wnd_beta_btn_accept"));
  return Export(f, out);
}

// The launcher's one product entry above OK and "more"; the window names the entry's texts.
bool LanguagesFrame(const Layout& l, std::vector<uint8_t>& out) {
  StrongRef<GUIFrame> frame = l.Frame("window_languages_steam", "wnd_langs_title", 660, 240);
  GUIFrame* f = frame.Get();
  // Nested as grp_langs, product_0, then the entry's widgets, each placed relative to its parent.
  // btn_lang thus starts at 40 + 0 + 290 = 330 in the frame.
  auto* languages = new GUIWidget("grp_langs", {l(40), l(55), 0});
  languages->SetSize({l(580), l(60)});
  auto* entry = new GUIWidget("product_0", {0, 0, 0});
  entry->SetSize({l(580), l(60)});
  // Title and button share the middle line of the 60 high entry: 10 + 20 and 8 + 22 are both 30.
  Add(entry, l.Text("lbl_title", 0, 10, 270, 40, "", kLeftMiddle, false, kGoldText));
  Add(entry, l.Button("btn_lang", 290, 8, 290, ""));
  Add(languages, entry);
  Add(f, languages);
  auto* buttons = new GUIWidget("grp_buttons", {l(40), l(155), 0});
  buttons->SetSize({l(580), l(50)});
  Add(buttons, l.Button("btn_ok", 0, 0, 270, "wnd_btn_ok"));
  Add(buttons, l.Button("btn_more", 310, 0, 270, "wnd_langs_more"));
  Add(f, buttons);
  return Export(f, out);
}

}  // namespace

// Ten frames with two files each, plus the languages window, make 21 names. They have to match
// what BuildLauncherSettingsFrames puts into the map.
std::vector<std::string> LauncherSettingsFrameNames() {
  std::vector<std::string> names;
  for (const char* name : {kOptionsFrame, kResolutionFrame, kDisplayModeFrame, kConfirmResolutionFrame, kExtrasFrame,
                           kManageProfilesFrame, kProfileFrame, kBetaProfileFrame, kNoBetaFrame, kBetaWarningFrame}) {
    names.push_back(name);
    names.push_back(BigVariantName(name));
  }
  // Added outside the loop because this window has no "_big" file.
  names.push_back(kLanguagesFrame);
  return names;
}

// Returns false at the first file that cannot be written and names it in error. Files built before
// that stay in the map, so the map is complete only on true.
bool BuildLauncherSettingsFrames(std::map<std::string, std::vector<uint8_t>>& files, std::string& error) {
  using Builder = bool (*)(const Layout&, std::vector<uint8_t>&);
  // A new window needs an entry here and in LauncherSettingsFrameNames; one with a single variant
  // belongs outside the table, as the languages window does.
  const std::pair<const char*, Builder> frames[] = {{kOptionsFrame, &OptionsFrame},
                                                    {kResolutionFrame, &ResolutionFrame},
                                                    {kDisplayModeFrame, &DisplayModeFrame},
                                                    {kConfirmResolutionFrame, &ConfirmResolutionFrame},
                                                    {kExtrasFrame, &ExtrasFrame},
                                                    {kManageProfilesFrame, &ManageProfilesFrame},
                                                    {kProfileFrame, &ProfileFrame},
                                                    {kBetaProfileFrame, &BetaProfileFrame},
                                                    {kNoBetaFrame, &NoBetaFrame},
                                                    {kBetaWarningFrame, &BetaWarningFrame}};
  for (const auto& [name, build] : frames)
    for (const Variant* variant : {&kNormal, &kBig}) {
      // Chosen before building so that the map key and the error text name the same file, "_big"
      // variant included.
      const std::string file = variant->big ? BigVariantName(name) : std::string(name);
      // The temporary Layout lives until the call returns, and the builders do not keep it. The
      // index operator adds the map entry first, so a failed build can leave an empty one.
      if (!build(Layout(*variant), files[file])) {
        error = "cannot write " + file;
        return false;
      }
    }
  if (!LanguagesFrame(Layout(kNormal), files[kLanguagesFrame])) {
    error = std::string("cannot write ") + kLanguagesFrame;
    return false;
  }
  return true;
}

}  // namespace Vyr::Content
