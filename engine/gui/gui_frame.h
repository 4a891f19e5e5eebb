#pragma once
// The top-level window of the GUI: holds the widgets of one window or screen, fades in and out,
// hands its place over to another frame (and takes it back), blurs the scene behind it, blocks input
// to what lies under it and offers its buttons to gamepad navigation.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/interfaces.h"
#include "engine/gui/gui_drawer_setter_widget.h"

namespace Vyr {

class File;
class Font;
class PadNavigationList;

// Appends a navigation target holding the widget; a minimum dot above -1 restricts the directions
// the selection may leave it in to those near (directionX, directionY).
void AddPadNavigationTarget(PadNavigationList& list, bool select, GUIWidget* widget, float minimumDot, float centreX,
                            float centreY, float left, float top, float right, float bottom, float directionX,
                            float directionY);

class GUIFrame : public GUIDrawerSetterWidget, public IExportable, public IImportable {
  VYR_DECLARE_CLASS(GUIFrame)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum State : int32_t { APPEARING = 0, OPEN = 1, DISAPPEARING = 2, SWAPPED_IN = 3, SWAPPING_OUT = 4 };
  static constexpr uint8_t kFileVersion = 3;
  static constexpr uint8_t kRecordVersion = 7;
  static constexpr uint8_t kDrawerSetterRecordVersion = 1;
  static constexpr const char* kFileExtension = ".proto_frm";

  // Frames whose background post-process is on and not suspended: the passes the rendered frame
  // will end. The application copies it into the renderer at the start of every rendered frame.
  static int32_t PostProcessCount;

  explicit GUIFrame(std::string name = "unnamed", Point3D<float> position = {300, 200, 0}, bool closeOnEscape = true,
                    bool fadeBackground = true, bool useTable = false, bool appearNoticeSent = false);
  ~GUIFrame() override;

  bool Serialize(ObjectSerializator* serializator) override;
  int UpdateWidget(VyrTime dt, Point3D<float> offset) override;
  int RenderWidget(VyrTime dt, Point3D<float> offset, int param) override;

  virtual void CenterOnScreen();
  // The widget base's update: children, hover and tooltip.
  virtual int UpdateContents(VyrTime dt, Point3D<float> offset);
  virtual int RenderContents(VyrTime dt, Point3D<float> offset, int param);
  virtual int RenderBackground(VyrTime dt, Point3D<float> offset, int param);
  // Closes the frame: swaps the replaced frame back in, or fades out (always with force).
  virtual void SwapBack(bool force);
  // Starts replacing this open frame by another; false (and a warning) unless this one is open.
  virtual bool SwapFrame(GUIFrame* other, bool copyPostProcess, int32_t style, bool forget);
  virtual void SetState(int32_t state) { state_ = state; }
  // Refills the navigation context with the enabled buttons and check boxes (deep: below children).
  virtual void RebuildPadNavigation(bool deep);

  // Frame files.
  int GetExportTypeCount() override { return 1; }
  bool GetExportTypeInfo(int type, std::string& description, std::string& extension) override;
  bool Export(int type, const std::string& path) override;
  int GetImportTypeCount() override { return 1; }
  bool GetImportTypeInfo(int type, std::string& description, std::string& extension) override;
  bool Import(int type, const std::string& path) override;
  // False when a child could not be written; the file then holds the children that could, and a
  // count that matches them.
  bool Export(int type, File* file);
  // False for an unsupported version (the frame unchanged) or a truncated file.
  bool Import(int type, File* file);
  // Imports the layout of a window made in code: the window keeps the name it was made with, by which
  // its openers find it, over the one the layout stores. False for a null file or a failed import.
  bool ImportLayout(File* file);
  // The file of a frame: with the large interface on, the "_big" variant first, then the plain name.
  static File* OpenFrameFile(const std::string& name, bool largeInterface);
  // For a window that cannot be used (its layout did not load): it is never drawn, leaves its
  // parents at its next update and is never swapped in.
  void Abandon() { abandoned_ = true; }
  bool IsAbandoned() const { return abandoned_; }

  // Gamepad navigation.
  void AddPadTarget(const std::string& childName, GUIWidget* selected, float dx, float dy, float left, float top,
                    float right, float bottom);
  using PadTargetFilter = std::function<bool(GUIWidget*)>;
  void CollectPadTargets(GUIWidget* widget, Point3D<float> offset, GUIWidget* selected, int depth,
                         const PadTargetFilter& filter);
  static bool IsDefaultPadTarget(GUIWidget* widget);
  PadNavigationList* GetNavigation() const { return navigation_; }
  // Gives the frame's own navigation context back to the pad emulator: a frame that must not take
  // the gamepad from the screen beneath it lets that screen navigate to it instead.
  void LeavePadNavigation();

  void InitDefaultColors();
  void InitTransitionSpeeds();
  void RefreshPostProcess();
  // Takes the frame's post-process out of the count (while it hides behind a swap, or waits in a
  // queue before it is shown) and puts it back.
  void SuspendPostProcess();
  void ResumePostProcess();

  float GetProgress() const { return progress_; }
  void SetProgress(float progress) { progress_ = progress; }
  int32_t GetState() const { return state_; }
  Font* GetFont() const { return font_; }
  // Takes a reference on the new font and releases the old one.
  void SetFont(Font* font);
  GUIFrame* GetSwapTarget() const { return swapTarget_; }
  GUIFrame* GetReplacedFrame() const { return replaced_; }
  Color GetFilterColor() const { return filterColor_; }
  void SetFilterColor(Color colour) { filterColor_ = colour; }
  Color GetPostProcessColor() const { return postProcessColor_; }
  void SetPostProcessColor(Color colour) { postProcessColor_ = colour; }
  Color GetNoShaderFadeColor() const { return noShaderFadeColor_; }
  void SetNoShaderFadeColor(Color colour) { noShaderFadeColor_ = colour; }
  float GetAppearSpeed() const { return appearSpeed_; }
  // Progress per second while appearing; the drawer's value until the next InitTransitionSpeeds.
  void SetAppearSpeed(float speed) { appearSpeed_ = speed; }
  float GetDisappearSpeed() const { return disappearSpeed_; }
  float GetSwapSpeed() const { return swapSpeed_; }
  int32_t GetAppearDisappearStyle() const { return style_; }
  void SetAppearDisappearStyle(int32_t style) { style_ = style; }
  float GetBlur() const { return blur_; }
  void SetBlur(float blur);
  float GetDesaturate() const { return desaturate_; }
  void SetDesaturate(float desaturate);
  bool GetFadeBackground() const { return fadeBackground_; }
  void SetFadeBackground(bool on);
  bool IsPostProcessActive() const { return postProcessActive_; }
  bool IsPostProcessSuspended() const { return postProcessSuspended_; }
  bool GetBlockInput() const { return blockInput_; }
  void SetBlockInput(bool on) { blockInput_ = on; }
  bool GetCloseOnEscape() const { return closeOnEscape_; }
  void SetCloseOnEscape(bool on) { closeOnEscape_ = on; }
  bool GetFakePadAsMouse() const { return fakePadAsMouse_; }
  // Keeps the root's count of pad-as-mouse frames in step.
  void SetFakePadAsMouse(bool on);
  bool GetAppearNoticeSent() const { return appearNoticeSent_; }
  void SetAppearNoticeSent(bool sent) { appearNoticeSent_ = sent; }

 private:
  void Notify(int code);
  void BlockInput();
  void SetSwapTarget(GUIFrame* frame);
  void SetReplacedFrame(GUIFrame* frame);
  int CompleteSwap();
  bool ReadFontName(const std::string& name);

  float progress_ = 0;
  int32_t state_ = APPEARING;
  Font* font_ = nullptr;             // one reference held
  GUIFrame* swapTarget_ = nullptr;   // one reference held
  GUIFrame* replaced_ = nullptr;     // one reference held
  Color filterColor_;
  Color postProcessColor_;
  Color noShaderFadeColor_;
  float appearSpeed_ = 1;
  float disappearSpeed_ = 1;
  float swapSpeed_ = 1;
  int32_t style_ = 0;
  PadNavigationList* navigation_ = nullptr;  // owned by the pad emulator
  float blur_ = 0;
  float desaturate_ = 0;
  bool postProcessActive_ = false;
  bool postProcessSuspended_ = false;
  bool forgetOnSwap_ = false;
  bool blockInput_ = true;
  bool closeOnEscape_ = true;
  bool fadeBackground_ = true;
  bool appearNoticeSent_ = false;
  bool disappearNoticeSent_ = false;
  bool fakePadAsMouse_ = false;
  bool abandoned_ = false;
};

}  // namespace Vyr
