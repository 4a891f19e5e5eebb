/*
 * Takes a window through its life: appearing, open, disappearing, or changing places with another
 * frame. UpdateWidget moves `progress_` between 0 and 1 as the state demands and detaches the
 * frame once it has closed or been swapped out; SwapFrame and SwapBack start those transitions and
 * CompleteSwap finishes a swap. Updating and drawing run between ApplyCustomDrawer and
 * RestoreDrawer. The code also lists pad navigation targets and stores the frame in two formats, a
 * frame file and an object record, each with its own version number.
 */
#include "engine/gui/gui_frame.h"

#include <cstring>
#include <vector>

#include "engine/app/pad_emulator.h"
#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/gui/drawer.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/render/render_state.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/vector_file.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"

namespace Vyr {

// Shared by all frames: each one adds 1 while its post-processing is active and not suspended.
// Code that changes either flag has to adjust the count with it.
int32_t GUIFrame::PostProcessCount = 0;

namespace {

// The widget of `widget`'s tree that is the object `target`, found by address alone: `target` may
// be a widget that has left the tree and been freed, so it is never read.
GUIWidget* FindLiveWidget(GUIWidget* widget, const Object* target) {
  if (!widget || !target) return nullptr;
  if (static_cast<const Object*>(widget) == target) return widget;
  std::vector<Object*> children;
  widget->EnumObjects(VYR_GROUP_MULTIPLE, children);
  for (Object* child : children)
    if (GUIWidget* found = FindLiveWidget(Cast<GUIWidget>(child), target)) return found;
  return nullptr;
}

InputState* RootInput() {
  Root* root = Root::Instance();
  return root ? &root->GetInputState() : nullptr;
}

// Little-endian field helpers over a file; each answers whether the whole field moved.
bool WriteByte(File* f, uint8_t v) { return f->Write(&v, 1) == 1; }
bool ReadByte(File* f, uint8_t& v) { return f->Read(&v, 1) == 1; }
bool WriteWord(File* f, uint32_t v) { return f->WriteU32Array(&v, 1) == 1; }
bool ReadWord(File* f, uint32_t& v) { return f->ReadU32Array(&v, 1) == 1; }
// The float's bits are copied into a word unchanged, so a value read back is exactly the one
// written.
bool WriteFloat(File* f, float v) {
  uint32_t w;
  std::memcpy(&w, &v, 4);
  return WriteWord(f, w);
}
bool ReadFloat(File* f, float& v) {
  uint32_t w;
  if (!ReadWord(f, w)) return false;
  std::memcpy(&v, &w, 4);
  return true;
}
bool WriteBool(File* f, bool v) { return WriteByte(f, v ? 1 : 0); }
// Any non-zero byte reads as true; `v` keeps its value when the read fails.
bool ReadBool(File* f, bool& v) {
  uint8_t b;
  if (!ReadByte(f, b)) return false;
  v = b != 0;
  return true;
}

}  // namespace

GUIFrame::GUIFrame(std::string name, Point3D<float> position, bool closeOnEscape, bool fadeBackground, bool useTable,
                   bool appearNoticeSent)
    : GUIDrawerSetterWidget(std::move(name), position, 0, useTable),
      closeOnEscape_(closeOnEscape),
      fadeBackground_(fadeBackground),
      appearNoticeSent_(appearNoticeSent) {
  SetEventId(0);
  size_ = {424, 368};
  IGUIDrawer* drawer = IGUIDrawer::GetCurrent();
  SetFont(drawer->GetFont(drawer->GetFontKind(0)));
  filterColor_ = drawer->GetColor(1);
  // Has to come before RefreshPostProcess, which decides from the blur and desaturation that are
  // set here.
  InitDefaultColors();
  InitTransitionSpeeds();
  RefreshPostProcess();
  SetFakePadAsMouse(true);
  navigation_ = VyrPadEmulator::Get()->PushContext(0);
}

void GUIFrame::LeavePadNavigation() {
  if (navigation_) VyrPadEmulator::Get()->PopContext(navigation_);
}

GUIFrame::~GUIFrame() {
  if (navigation_) VyrPadEmulator::Get()->PopContext(navigation_);
  // A suspended frame has already given its share of the count back, so only an unsuspended one
  // subtracts it.
  if (postProcessActive_ && !postProcessSuspended_) --PostProcessCount;
  postProcessActive_ = false;
  // Goes through the setter to take back this frame's share of `cursorUsers`, if it has one.
  SetFakePadAsMouse(false);
  SetReplacedFrame(nullptr);
  SetSwapTarget(nullptr);
  SetFont(nullptr);
}

void GUIFrame::SetFont(Font* font) {
  if (font) font->AddRef();
  if (font_) font_->Release();
  font_ = font;
}

void GUIFrame::SetSwapTarget(GUIFrame* frame) {
  if (frame) frame->AddRef();
  if (swapTarget_) swapTarget_->Release();
  swapTarget_ = frame;
}

void GUIFrame::SetReplacedFrame(GUIFrame* frame) {
  if (frame) frame->AddRef();
  if (replaced_) replaced_->Release();
  replaced_ = frame;
}

void GUIFrame::SetFakePadAsMouse(bool on) {
  // Repeated calls with the same value must not count again, as each frame may add at most 1 to
  // `cursorUsers`.
  if (on == fakePadAsMouse_) return;
  fakePadAsMouse_ = on;
  if (InputState* input = RootInput()) input->cursorUsers += on ? 1 : -1;
}

void GUIFrame::SetFadeBackground(bool on) {
  fadeBackground_ = on;
  RefreshPostProcess();
}

void GUIFrame::SetBlur(float blur) {
  blur_ = blur;
  RefreshPostProcess();
}

void GUIFrame::SetDesaturate(float desaturate) {
  desaturate_ = desaturate;
  RefreshPostProcess();
}

void GUIFrame::InitDefaultColors() {
  IGUIDrawer* drawer = IGUIDrawer::GetCurrent();
  postProcessColor_ = drawer->GetColor(2);
  noShaderFadeColor_ = drawer->GetColor(3);
  blur_ = drawer->GetScale(3);
  desaturate_ = drawer->GetScale(4);
}

void GUIFrame::InitTransitionSpeeds() {
  // The speeds belong to the frame's own drawer, so it is made current for the reading. Loading a
  // frame calls this again after its drawer has been set.
  ApplyCustomDrawer();
  IGUIDrawer* drawer = IGUIDrawer::GetCurrent();
  appearSpeed_ = drawer->GetScale(0);
  disappearSpeed_ = drawer->GetScale(1);
  swapSpeed_ = drawer->GetScale(2);
  RestoreDrawer();
}

// Switches post-processing on when the background fades, blur or desaturation is above 0 and
// shaders are supported; switches it off when the fade is off or both amounts are 0. With the fade
// on and blur 0, setting desaturation to 0.5 adds 1 to the count, and setting it back to 0 takes
// the 1 away.
void GUIFrame::RefreshPostProcess() {
  bool on = postProcessActive_;
  if (fadeBackground_ && !postProcessActive_ && (blur_ > 0 || desaturate_ > 0) && DX8::ShadersSupported())
    on = true;
  else if (postProcessActive_ && (!fadeBackground_ || (blur_ == 0 && desaturate_ == 0)))
    on = false;
  if (on == postProcessActive_) return;
  postProcessActive_ = on;
  // While suspended only the flag changes, because the frame has no share in the count.
  if (!postProcessSuspended_) PostProcessCount += on ? 1 : -1;
}

void GUIFrame::ResumePostProcess() {
  if (postProcessActive_ && postProcessSuspended_) {
    ++PostProcessCount;
    postProcessSuspended_ = false;
  }
}

void GUIFrame::SuspendPostProcess() {
  if (postProcessActive_ && !postProcessSuspended_) {
    --PostProcessCount;
    postProcessSuspended_ = true;
  }
}

void GUIFrame::Notify(int code) { IGUIDrawer::GetCurrent()->NotifyWidget(this, code, {}, 0); }

void GUIFrame::BlockInput() {
  if (InputState* input = RootInput()) {
    input->blocked = 1;
    input->autoUnblock = 1;
  }
}

int GUIFrame::UpdateWidget(VyrTime dt, Point3D<float> offset) {
  if (abandoned_) {
    DetachFromParents();
    return 1;
  }
  // Every return below has to restore the drawer first; the swap branch leaves that to
  // CompleteSwap.
  ApplyCustomDrawer();
  switch (state_) {
    case APPEARING:
      // The flag makes this a single notice. SwapFrame sets it on the frame it brings in, which
      // therefore never announces itself as appearing.
      if (!appearNoticeSent_) {
        Notify(NOTIFY_FRAME_APPEARING);
        appearNoticeSent_ = true;
      }
      BlockInput();
      progress_ += dt * appearSpeed_;
      // Strictly above 1: at a speed of 4 the way from 0 takes a quarter of a second, and a step
      // that lands exactly on 1 leaves the opening to the next one.
      if (progress_ > 1) {
        progress_ = 1;
        Notify(NOTIFY_FRAME_OPENED);
        SetState(OPEN);
      }
      break;
    case DISAPPEARING:
      BlockInput();
      progress_ -= dt * disappearSpeed_;
      if (progress_ < 0) {
        // Notice and drawer come before the detaching, which may drop the last reference; nothing
        // of the frame is touched after it.
        Notify(NOTIFY_FRAME_CLOSED);
        RestoreDrawer();
        DetachFromParents();
        return 1;
      }
      break;
    case SWAPPING_OUT:
      BlockInput();
      progress_ -= dt * swapSpeed_;
      // The incoming frame is put under this frame's parents only when the swap completes, so
      // until then this frame passes the updates on to it.
      if (swapTarget_) swapTarget_->UpdateWidget(dt, offset);
      if (progress_ < 0) return CompleteSwap();
      // The two run as mirror images: when this frame is down to 0.3, the incoming one is at 0.7.
      if (swapTarget_) swapTarget_->progress_ = 1 - progress_;
      break;
    case OPEN:
      if (closeOnEscape_) {
        InputState* input = RootInput();
        bool escape = input && input->IsKeyDown(27);
        bool back = input && input->activePad && input->activePad->IsPressed(3);
        // Returns to the frame this one replaced, or starts closing when there is none. The new
        // state is acted on from the next update.
        if (escape || back) SwapBack(false);
      }
      break;
    default:
      break;
  }
  IGUIDrawer::GetCurrent()->UpdateFrame(this, dt, offset);
  int result = UpdateContents(dt, offset);
  // Comes after the contents, so that the frame's own widgets see the input first and only what is
  // updated later finds it blocked.
  if (blockInput_) BlockInput();
  RestoreDrawer();
  return result;
}

// Hands this frame's place to the target once `progress_` has dropped below 0. The target is
// opened and inserted under the same parents before this frame leaves them, and this frame is the
// sender of the event that reports the swap.
int GUIFrame::CompleteSwap() {
  GUIFrame* target = swapTarget_;
  target->progress_ = 1;
  target->SetState(OPEN);
  target->ResumePostProcess();
  if (!forgetOnSwap_) {
    // The target now holds a reference to this frame, which keeps it alive after it has been
    // detached so that SwapBack can return to it.
    target->SetReplacedFrame(this);
    SuspendPostProcess();
  } else {
    forgetOnSwap_ = false;
  }
  RestoreDrawer();
  Notify(NOTIFY_FRAME_SWAP_FINISHED);
  // Held until the end: detaching may drop the last reference otherwise.
  AddRef();
  // The links are copied first, so that the list is not being walked while the parents are
  // changed.
  std::vector<std::pair<Object*, int32_t>> links;
  for (const ParentLink* link = FirstParentLink(); link; link = link->next)
    links.emplace_back(link->parent, static_cast<int32_t>(link->group));
  for (auto& [parent, group] : links) parent->InsertObject(target, group, 0, nullptr);
  Event swapped(&GUIEventFrameSwapped, GetEventId(), this);
  // Sent through the target once it has been inserted, since this frame is about to leave its
  // parents.
  target->ProcessEvent(&swapped);
  SetSwapTarget(nullptr);
  DetachFromParents();
  Release();
  return 1;
}

int GUIFrame::UpdateContents(VyrTime dt, Point3D<float> offset) { return GUIWidget::UpdateWidget(dt, offset); }

int GUIFrame::RenderWidget(VyrTime dt, Point3D<float> offset, int param) {
  if (abandoned_) return 0;
  ApplyCustomDrawer();
  // Drawn first so that the frame lies on top of it; its result is not used.
  RenderBackground(dt, offset, param);
  int result = IGUIDrawer::GetCurrent()->DrawFrame(this, dt, offset, param);
  RestoreDrawer();
  return result;
}

int GUIFrame::RenderContents(VyrTime dt, Point3D<float> offset, int param) {
  return IGUIDrawer::GetCurrent()->DrawChildren(this, dt, offset, param);
}

// Uses whichever drawer is current, so the caller has to apply the custom drawer first, as
// RenderWidget does.
int GUIFrame::RenderBackground(VyrTime dt, Point3D<float> offset, int param) {
  return IGUIDrawer::GetCurrent()->DrawFrameBackground(this, dt, offset, param);
}

// Swaps back to the replaced frame if there is one; otherwise, or with `force`, the frame closes.
// A frame already closing is left alone, so a second call does not restart the animation.
void GUIFrame::SwapBack(bool force) {
  if (!force && replaced_) {
    GUIFrame* previous = replaced_;
    // SetReplacedFrame below gives up this frame's reference, so one is held here until SwapFrame
    // has taken its own.
    previous->AddRef();
    previous->ResumePostProcess();
    SetReplacedFrame(nullptr);
    // Forgetting is what lets a chain unwind. If A opened B and B opened C, closing C returns to B
    // without B recording C, so B still remembers A and closing it leads there.
    SwapFrame(previous, true, 0, true);
    previous->Release();
    return;
  }
  if (state_ == DISAPPEARING) return;
  if (!disappearNoticeSent_) {
    Notify(NOTIFY_FRAME_DISAPPEARING);
    disappearNoticeSent_ = true;
  }
  state_ = DISAPPEARING;
  // The animation starts from fully shown even when the frame was still appearing; at a speed of 2
  // it then lasts half a second.
  progress_ = 1;
}

// Starts a swap that UpdateWidget carries on and CompleteSwap ends. Only a fully open frame can
// start one, so a second call during the animation is refused; a null or abandoned `other` is
// refused as well.
bool GUIFrame::SwapFrame(GUIFrame* other, bool copyPostProcess, int32_t style, bool forget) {
  if (!other || other->abandoned_) return false;
  other->appearNoticeSent_ = true;
  if (state_ != OPEN) {
    Log(LOG_WARNING, "GUIFrame::SwapFrame -> Illegal Call...");
    return false;
  }
  style_ = style;
  SetSwapTarget(other);
  other->state_ = SWAPPED_IN;
  other->progress_ = 0;
  state_ = SWAPPING_OUT;
  forgetOnSwap_ = forget;
  Notify(NOTIFY_FRAME_SWAP_STARTED);
  // Gives the incoming frame the same background effect, so the look behind the frames does not
  // change with the swap.
  if (copyPostProcess) {
    other->SetFadeBackground(fadeBackground_);
    other->postProcessColor_ = postProcessColor_;
    other->noShaderFadeColor_ = noShaderFadeColor_;
    other->SetBlur(blur_);
    other->SetDesaturate(desaturate_);
  }
  // Has to follow the copying, because suspending acts only on a frame whose post-processing is
  // already active. During the animation this frame alone counts; CompleteSwap resumes the other.
  other->SuspendPostProcess();
  return true;
}

void GUIFrame::CenterOnScreen() {
  Root* root = Root::Instance();
  int32_t w = root ? root->GetSettings().DesignWidth() : 0;
  int32_t h = root ? root->GetSettings().DesignHeight() : 0;
  Point2D<float> size = GetSize();
  // Cut to whole pixels: a width of 1280 and a frame of 425 leave 855, which gives 427. Without a
  // root the screen counts as 0 by 0, and a 424 by 368 frame lands at -212, -184.
  float x = static_cast<float>(static_cast<int32_t>(static_cast<float>(w) - size.x) / 2);
  float y = static_cast<float>(static_cast<int32_t>(static_cast<float>(h) - size.y) / 2);
  SetPosition({x, y, 0});
}

// Gamepad navigation.

void AddPadNavigationTarget(PadNavigationList& list, bool select, GUIWidget* widget, float minimumDot, float centreX,
                            float centreY, float left, float top, float right, float bottom, float directionX,
                            float directionY) {
  PadNavigationTarget target;
  // A minimum dot of -1 stores no direction entry at all; both callers here pass that.
  if (minimumDot > -1) target.allowedDirections.push_back({directionX, directionY, minimumDot});
  target.centreX = centreX;
  target.centreY = centreY;
  target.left = left;
  target.top = top;
  target.right = right;
  target.bottom = bottom;
  target.frame = widget;
  target.enabled = 1;
  list.AddTarget(target);
  // The new target is the last in the list, so its index is known only after it has been added.
  if (select) list.selected = static_cast<int32_t>(list.targets.size()) - 1;
}

bool GUIFrame::IsDefaultPadTarget(GUIWidget* widget) {
  // Disabled boxes and buttons are refused, so the pad cannot land on them.
  if (auto* box = Cast<GUICheckbox>(widget)) return box->IsEnabled();
  if (auto* button = Cast<GUIButton>(widget)) return button->IsEnabled();
  return false;
}

// Walks the tree depth first. A widget the filter accepts becomes one target and its children are
// not visited; others are searched while `depth` lasts. Positions add up on the way: with the
// frame at (100, 50) and a panel in it at (20, 10), a button in the panel is measured from (120,
// 60).
void GUIFrame::CollectPadTargets(GUIWidget* widget, Point3D<float> offset, GUIWidget* selected, int depth,
                                 const PadTargetFilter& filter) {
  if (!widget || !navigation_) return;
  if (filter(widget)) {
    GUIRect r = widget->GetRect(offset);
    AddPadNavigationTarget(*navigation_, widget == selected, widget, -1, (r.left + r.right) / 2, (r.top + r.bottom) / 2, r.left,
                           r.top, r.right, r.bottom, 0, 0);
    return;
  }
  if (depth < 1) return;
  std::vector<Object*> children;
  widget->EnumObjects(VYR_GROUP_DEFAULT, children);
  Point3D<float> childOffset = offset + widget->GetPosition();
  for (Object* child : children)
    if (auto* childWidget = Cast<GUIWidget>(child)) CollectPadTargets(childWidget, childOffset, selected, depth - 1, filter);
}

void GUIFrame::RebuildPadNavigation(bool deep) {
  if (!navigation_) return;
  // The selected target's widget stays selected when it is still in the frame; a frame that swapped
  // its widgets (a new layout loaded) may have freed it.
  GUIWidget* selected = nullptr;
  if (navigation_->selected >= 0 && navigation_->selected < static_cast<int32_t>(navigation_->targets.size()))
    selected = FindLiveWidget(this, navigation_->targets[navigation_->selected].frame);
  // Must come after the lookup above, which still reads the old targets.
  navigation_->Clear();
  // A depth of 1 reaches the frame's direct children only; 99 serves as a limit for the whole
  // tree.
  CollectPadTargets(this, {}, selected, deep ? 99 : 1, &GUIFrame::IsDefaultPadTarget);
}

void GUIFrame::AddPadTarget(const std::string& childName, GUIWidget* selected, float dx, float dy, float left,
                            float top, float right, float bottom) {
  if (!navigation_) return;
  auto* child = Cast<GUIWidget>(FindObject(childName.c_str(), nullptr, VYR_GROUP_MULTIPLE));
  if (!child) return;
  Point3D<float> p = GetPosition() + child->GetPosition();
  Point2D<float> size = child->GetSize();
  // The four values move the child's edges in screen space: with the frame at x 200 and a child at
  // 30 that is 100 wide, a left of -5 and a right of 5 give 225 and 335.
  float l = p.x + left, t = p.y + top, r = p.x + size.x + right, b = p.y + size.y + bottom;
  float cx = (r - l) * 0.5f + p.x + dx;
  float cy = (b - t) * 0.5f + p.y + dy;
  AddPadNavigationTarget(*navigation_, child == selected, child, -1, cx, cy, l, t, r, b, 0, 0);
}

// Frame files.

bool GUIFrame::GetExportTypeInfo(int, std::string& description, std::string& extension) {
  description = "Save frame";
  extension = kFileExtension;
  return true;
}

bool GUIFrame::GetImportTypeInfo(int, std::string& description, std::string& extension) {
  description = "Load frame";
  extension = kFileExtension;
  return true;
}

bool GUIFrame::Export(int type, const std::string& path) {
  StrongRef<DiskFile> file(new DiskFile(path, "wb"));
  return file->IsOpen() && Export(type, file.Get());
}

bool GUIFrame::Import(int type, const std::string& path) {
  StrongRef<DiskFile> file(new DiskFile(path, "rb"));
  return file->IsOpen() && Import(type, file.Get());
}

// Writes the fields in the order Import reads them, so a field added here needs a new file version
// and a matching branch there.
bool GUIFrame::Export(int, File* file) {
  if (!file) return false;
  bool ok = WriteByte(file, kFileVersion) && WriteBool(file, font_ != nullptr);
  if (ok && font_) ok = file->WriteString(font_->GetName());
  Point3D<float> p = GetPosition();
  ok = ok && WriteFloat(file, p.x) && WriteFloat(file, p.y) && WriteFloat(file, p.z) && WriteFloat(file, size_.x) &&
       WriteFloat(file, size_.y) && WriteWord(file, filterColor_.argb) && WriteBool(file, fadeBackground_) &&
       WriteBool(file, closeOnEscape_) && file->WriteString(GetName()) && file->WriteString(label_) &&
       WriteBool(file, useTable_);
  // Each child goes to a buffer first, so that the count written matches the trees that follow.
  std::vector<Object*> children;
  EnumObjects(WIDGETS, children);
  std::vector<StrongRef<VectorFile>> trees;
  bool allChildren = true;
  for (Object* child : children) {
    // Left out on purpose and not counted as a failure, unlike a child whose saving fails: that
    // one is missing from the file and turns the final result false.
    if (!child->IsSerializable()) continue;
    StrongRef<VectorFile> tree(new VectorFile);
    BasicSerializator writer(tree.Get());
    if (writer.SaveHierarchy(child))
      trees.push_back(tree);
    else
      allChildren = false;
  }
  ok = ok && WriteWord(file, static_cast<uint32_t>(trees.size()));
  for (auto& tree : trees) {
    const std::vector<uint8_t>& bytes = tree->Bytes();
    ok = ok && file->Write(bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
  }
  ok = ok && file->WriteString(GetCustomDrawer()) && WriteFloat(file, blur_) && WriteFloat(file, desaturate_) &&
       WriteWord(file, postProcessColor_.argb) && WriteWord(file, noShaderFadeColor_.argb) &&
       WriteBool(file, fakePadAsMouse_);
  return ok && allChildren;
}

bool GUIFrame::ReadFontName(const std::string& name) {
  SetFont(FontManager::Get()->GetFont(name, false));
  return true;
}

bool GUIFrame::Import(int, File* file) {
  if (!file) return false;
  uint8_t version = 0;
  if (!ReadByte(file, version)) return false;
  if (version > kFileVersion) return Vyr::Fail("Frame import version error");
  // Version 0 holds no font, version 1 always holds a font name, and from version 2 a flag tells
  // whether the name follows.
  bool hasFont = version == 1;
  if (version >= 2 && !ReadBool(file, hasFont)) return false;
  if (hasFont) {
    std::string fontName;
    if (!file->ReadString(fontName)) return false;
    ReadFontName(fontName);
  }
  Point3D<float> p;
  Point2D<float> size;
  uint32_t filter = 0;
  bool fade = false, escape = false, table = false;
  std::string name, label;
  // Read into locals first, so a file that ends early leaves position, size, names and flags as
  // they were; the font has been replaced by then.
  if (!ReadFloat(file, p.x) || !ReadFloat(file, p.y) || !ReadFloat(file, p.z) || !ReadFloat(file, size.x) ||
      !ReadFloat(file, size.y) || !ReadWord(file, filter) || !ReadBool(file, fade) || !ReadBool(file, escape) ||
      !file->ReadString(name) || !file->ReadString(label) || !ReadBool(file, table))
    return false;
  SetPosition(p);
  size_ = size;
  filterColor_.argb = filter;
  fadeBackground_ = fade;
  closeOnEscape_ = escape;
  SetName(name);
  SetLabel(label);
  useTable_ = table;
  uint32_t count = 0;
  if (!ReadWord(file, count)) return false;
  // The loaded children join those the frame already has; nothing is removed here. The end-of-file
  // test stops a count larger than the file's contents.
  for (uint32_t i = 0; i < count && !file->IsEOF(); ++i) {
    int start = file->Seek(0, File::SEEK_FROM_CURRENT);
    BasicSerializator reader(file);
    reader.SetExpectedRootClass(GUIWidget::StaticClass());
    Object* child = reader.LoadHierarchy(nullptr, true, false);
    // A record that could not even be begun leaves the file where it was: the count, read from the
    // file, is then not to be followed any further.
    if (!child && file->Seek(0, File::SEEK_FROM_CURRENT) == start) break;
    // A record that was begun but gave no object is skipped, and reading goes on from where it
    // stopped.
    if (!child) continue;
    InsertObject(child, WIDGETS, 1, nullptr);
    // Gives up the reference that came with loading, now that the child has been inserted.
    child->Release();
  }
  std::string drawerName;
  if (!file->ReadString(drawerName)) return false;
  SetCustomDrawer(drawerName);
  float blur = 0, desaturate = 0;
  if (version >= 2) {
    if (!ReadFloat(file, blur) || !ReadFloat(file, desaturate)) return false;
  } else {
    uint8_t b = 0, d = 0;
    if (!ReadByte(file, b) || !ReadByte(file, d)) return false;
    // Files before version 2 hold only on or off, which becomes full strength or none.
    blur = b ? 1.0f : 0.0f;
    desaturate = d ? 1.0f : 0.0f;
  }
  // Set directly instead of through the setters, so the post-processing is decided once, at the
  // end, from the complete set of values.
  blur_ = blur;
  desaturate_ = desaturate;
  uint32_t ppColour = 0, fadeColour = 0;
  if (!ReadWord(file, ppColour) || !ReadWord(file, fadeColour)) return false;
  postProcessColor_.argb = ppColour;
  noShaderFadeColor_.argb = fadeColour;
  // Files before version 3 lack this flag and get the constructor's setting.
  bool padAsMouse = true;
  if (version >= 3 && !ReadBool(file, padAsMouse)) return false;
  // Needs the custom drawer set above, as the speeds are read from it.
  InitTransitionSpeeds();
  RefreshPostProcess();
  SetFakePadAsMouse(padAsMouse);
  return true;
}

bool GUIFrame::ImportLayout(File* file) {
  if (!file) return false;
  const std::string kept = GetName();
  const bool imported = Import(0, file);
  // Import takes the name from the file, so the frame's own is put back, also after a failed
  // import, and lookups by name keep working.
  SetName(kept);
  return imported;
}

File* GUIFrame::OpenFrameFile(const std::string& name, bool largeInterface) {
  Root* root = Root::Instance();
  if (!root) return nullptr;
  if (largeInterface) {
    std::string big = name;
    size_t dot = big.rfind('.');
    size_t slash = big.find_last_of("/\\");
    // Only a dot in the last path part starts an extension: "ui/menu.dat" becomes
    // "ui/menu_big.dat", while "ui.v2/menu" becomes "ui.v2/menu_big". When no such file opens, the
    // plain name is tried.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = big.size();
    big.insert(dot, "_big");
    if (File* file = root->OpenFile(big, false)) return file;
  }
  return root->OpenFile(name, false);
}

bool GUIFrame::Serialize(ObjectSerializator* s) {
  // Calls the base widget directly; the drawer setter's version and drawer name are handled below,
  // in this method.
  if (!GUIWidget::Serialize(s)) return false;
  bool loading = s->IsLoading();
  uint8_t setterVersion = kDrawerSetterRecordVersion;
  if (!s->SerializeBytes(&setterVersion, 1) || setterVersion != kDrawerSetterRecordVersion) return false;
  std::string drawerName = GetCustomDrawer();
  if (!s->SerializeString(drawerName)) return false;
  if (loading && !drawerName.empty()) SetCustomDrawer(drawerName);
  uint8_t version = kRecordVersion;
  // Saving uses the newest version and so passes through every newest branch below. Loading
  // accepts older records, and fields they lack keep the values the frame already has.
  if (!s->SerializeBytes(&version, 1) || version > kRecordVersion) return false;
  bool hasFont = font_ != nullptr;
  if (!s->SerializeBools(&hasFont, 1)) return false;
  if (hasFont) {
    std::string fontName = font_ ? font_->GetName() : std::string();
    if (!s->SerializeString(fontName)) return false;
    if (loading) ReadFontName(fontName);
  }
  uint32_t filter = filterColor_.argb;
  if (!s->Serialize32(&filter, 1) || !s->SerializeBools(&fadeBackground_, 1) ||
      !s->SerializeBools(&closeOnEscape_, 1))
    return false;
  filterColor_.argb = filter;
  if (version >= 3 && !s->SerializeBools(&blockInput_, 1)) return false;
  // Version 6 and later hold both amounts as float bits; versions 4 and 5 hold two flags, where a
  // set flag loads as 1.0; older records hold neither.
  if (version >= 6) {
    uint32_t words[2];
    std::memcpy(&words[0], &blur_, 4);
    std::memcpy(&words[1], &desaturate_, 4);
    if (!s->Serialize32(words, 2)) return false;
    std::memcpy(&blur_, &words[0], 4);
    std::memcpy(&desaturate_, &words[1], 4);
  } else if (version >= 4) {
    bool flags[2] = {blur_ != 0, desaturate_ != 0};
    if (!s->SerializeBools(flags, 2)) return false;
    blur_ = flags[0] ? 1.0f : 0.0f;
    desaturate_ = flags[1] ? 1.0f : 0.0f;
  }
  if (version >= 4) {
    uint32_t colour = postProcessColor_.argb;
    if (!s->Serialize32(&colour, 1)) return false;
    postProcessColor_.argb = colour;
  }
  if (version >= 5) {
    uint32_t colour = noShaderFadeColor_.argb;
    if (!s->Serialize32(&colour, 1)) return false;
    noShaderFadeColor_.argb = colour;
  }
  bool padAsMouse = fakePadAsMouse_;
  if (version >= 7 && !s->SerializeBools(&padAsMouse, 1)) return false;
  // Only loading changes the values these depend on. The pad flag goes through its setter so that
  // `cursorUsers` stays in step.
  if (loading) {
    InitTransitionSpeeds();
    RefreshPostProcess();
    SetFakePadAsMouse(padAsMouse);
  }
  return true;
}

void GUIFrame::RegisterProperties(CppClass* cls) {
  using F = GUIFrame;
  cls->AddGroupProperty(new GroupProperty("Controls", GUIWidget::WIDGETS, GUIWidget::StaticClass()));
  cls->AddValueProperty(new GetSetMemberProp<F, Color>(
      "Filter Color", 0, [](F& f) { return f.GetFilterColor(); }, [](F& f, const Color& v) { f.SetFilterColor(v); }));
  cls->AddValueProperty(new GetSetPointerProp<F, Font>(
      "Font", 0, Font::StaticClass(), [](F& f) { return f.GetFont(); }, [](F& f, Font* v) { f.SetFont(v); }));
  // This, blur, desaturation and the pad flag go through their setters because those also update
  // the shared counts; writing the fields alone would leave the counts behind.
  cls->AddValueProperty(new GetSetMemberProp<F, bool>(
      "Fade Background", 0, [](F& f) { return f.GetFadeBackground(); },
      [](F& f, const bool& v) { f.SetFadeBackground(v); }));
  cls->AddValueProperty(new GetSetMemberProp<F, float>(
      "Desaturate", 0, [](F& f) { return f.GetDesaturate(); }, [](F& f, const float& v) { f.SetDesaturate(v); }));
  cls->AddValueProperty(new GetSetMemberProp<F, float>(
      "Blur", 0, [](F& f) { return f.GetBlur(); }, [](F& f, const float& v) { f.SetBlur(v); }));
  cls->AddValueProperty(new GetSetMemberProp<F, Color>(
      "PostProcessColor", 0, [](F& f) { return f.GetPostProcessColor(); },
      [](F& f, const Color& v) { f.SetPostProcessColor(v); }));
  cls->AddValueProperty(new GetSetMemberProp<F, Color>(
      "NoShaderFadeColor", 0, [](F& f) { return f.GetNoShaderFadeColor(); },
      [](F& f, const Color& v) { f.SetNoShaderFadeColor(v); }));
  cls->AddValueProperty(new GetSetMemberProp<F, int32_t>(
      "AppearDisappearStyle", 0, [](F& f) { return f.GetAppearDisappearStyle(); },
      [](F& f, const int32_t& v) { f.SetAppearDisappearStyle(v); }));
  cls->AddValueProperty(new GetSetMemberProp<F, bool>(
      "Fake Pad as mouse", 0, [](F& f) { return f.GetFakePadAsMouse(); },
      [](F& f, const bool& v) { f.SetFakePadAsMouse(v); }));
  cls->AddValueProperty(new GetSetMemberProp<F, bool>(
      "Close on ESC", 0, [](F& f) { return f.GetCloseOnEscape(); }, [](F& f, const bool& v) { f.SetCloseOnEscape(v); }));
  cls->AddValueProperty(new GetSetMemberProp<F, bool>(
      "Block input", 0, [](F& f) { return f.GetBlockInput(); }, [](F& f, const bool& v) { f.SetBlockInput(v); }));
  cls->AddFunctionProperty(new FunctionProperty<F>("Center frame", [](F& f) { f.CenterOnScreen(); }));
}

VYR_CLASS(GUIFrame, GUIDrawerSetterWidget, IExportable, IImportable)
VYR_BUILDABLE_FROM_STREAMS(GUIFrame)

}  // namespace Vyr
