/*
 * Opens an SDL window, or a software surface in memory, and shows frames in it through a Renderer.
 * Open chooses the path and makes the device; after that Prepare decides whether a frame needs
 * drawing at all and Paint puts it on the screen. One letterbox mapping fits the view to the
 * output, in pixels for drawing and in window units for the pointer. The SDL event watch only
 * leaves two atomic flags behind, which the next Prepare consumes.
 */
#include "engine/render/window.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <atomic>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/assets/picture.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"

namespace tolv::engine {
namespace {

constexpr int kSmallestSide = 320;
constexpr int kIconSize = 128;
// Leaves room for the title bar.
constexpr float kLargestShareOfScreen = 0.92f;
// With no graphics card the textures are in the game's own memory, so fewer are kept.
constexpr float kShareOfCacheInOwnMemory = 10.0f / 12;

Window* current = nullptr;

Vec2 ToVec2(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// Takes the smaller ratio so that the whole view fits, and flips y, since the view counts upwards
// from its centre and the output downwards from its top. A view of 1920 x 1080 in 1280 x 1024 gets
// min(0.667, 0.948), so it covers 1280 x 720 with bars of 152 above and below.
Renderer::Viewport Letterbox(Vec2 view, Vec2 output) {
  const float scale = std::min(output.x / view.x, output.y / view.y);
  return {Affine::Compose(output / 2, 0, {scale, -scale}), Rect::Around(output / 2, view * scale)};
}

// With no display SDL falls back on drivers that show nothing. Those count only when asked for by name.
bool HasDisplay() {
  // SDL has no driver name to give until video has started, and a string_view must not be built
  // from null, so call this only after a successful SDL_InitSubSystem.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  return SDL_getenv("SDL_VIDEODRIVER") || (driver != "offscreen" && driver != "dummy" && driver != "evdev");
}

// The OpenGL driver's name, if the renderer draws with OpenGL.
std::string OpenGlDriver(const SDL_RendererInfo& info) {
  if (!info.name || !std::string_view(info.name).starts_with("opengl")) return {};
  using GetString = const unsigned char* (*)(unsigned);
  // The lookup goes through SDL, so the game need not link OpenGL itself. It needs a current
  // OpenGL context, hence the call just after the renderer is made.
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kRendererName = 0x1F01;
  const unsigned char* name = getString ? getString(kRendererName) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// Whether textures are kept in the game's own memory: drawing in software, or OpenGL on the processor.
bool TexturesInOwnMemory(const SDL_RendererInfo& info, std::string_view openGlDriver) {
  return (info.flags & SDL_RENDERER_SOFTWARE) != 0 ||
         std::ranges::any_of(std::array{"llvmpipe", "softpipe", "Software Rasterizer"}, [&](std::string_view software) {
           return openGlDriver.find(software) != openGlDriver.npos;
         });
}

void SetIcon(SDL_Window* window, const std::string& name) {
  const std::shared_ptr<const Picture> picture = Picture::Find(name);
  if (!picture) return;
  Bitmap icon = picture->Art()->Rasterize({}, kIconSize, kIconSize);
  // The surface borrows the pixels of the bitmap instead of copying them, so the bitmap has to
  // outlive it. One row is 128 * 4 = 512 bytes.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), kIconSize, kIconSize, 32, kIconSize * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace

struct Window::State {
  ~State() {
    // The order matters: the renderer's textures go before the device, and the device before its
    // window. The event watch is removed while this State still exists, because Watch writes to
    // it.
    CloseDevice();
    if (window) SDL_DestroyWindow(window);
    if (!videoStarted) return;
    SDL_DelEventWatch(Watch, this);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Resize comes here again for a new size, so the old device is dropped first. Sides below 1 are
  // raised to 1, as with Pixels.
  bool OpenOffscreen(int width, int height) {
    CloseDevice();
    surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_RGB888);
    return surface && Use(SDL_CreateSoftwareRenderer(surface));
  }

  bool OpenOnScreen() {
    // Without this SDL asks an X11 window manager to stop compositing for the window. The hint has
    // to be set before the window is made.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
#if defined(__linux__) && !defined(__ANDROID__)
    // Wayland cannot work without this folder, and trying it would print a line of its own.
    if (!SDL_getenv("XDG_RUNTIME_DIR")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
#endif
    videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!videoStarted || !HasDisplay()) {
      // Open puts SDL's last error into its message, so this replaces whatever SDL left there,
      // which may be nothing when a driver without a display did start.
      SDL_SetError("no display was found");
      return false;
    }
    SDL_AddEventWatch(Watch, this);
    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, flags);
    if (!window) return false;
    SDL_SetWindowMinimumSize(window, kSmallestSide, kSmallestSide);
    SetIcon(window, options.icon);
    SDL_Renderer* made = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!made) {
      // SDL_GetError still holds the reason why the accelerated renderer failed, so it is logged
      // before the next SDL call can replace it.
      Log::Info("Drawing in software: {}", SDL_GetError());
      if (!(made = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE))) return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(made, &info);
    const std::string openGlDriver = OpenGlDriver(info);
    Log::Info("Drawing with {}{}", info.name ? info.name : "?", openGlDriver.empty() ? "" : ", " + openGlDriver);
    // Has to come before Use, which hands the number to the Renderer. The default of 12 screens
    // becomes 10.
    if (TexturesInOwnMemory(info, openGlDriver)) cacheScreens *= kShareOfCacheInOwnMemory;
    return Use(made);
  }

  // Takes ownership of the device, null included, in which case no Renderer is made and the caller
  // gets false. A new device has shown nothing yet, so the next Prepare must draw even a frame
  // equal to the last.
  bool Use(SDL_Renderer* made) {
    device = made;
    if (device) renderer = std::make_unique<Renderer>(device, cacheScreens);
    stale = true;
    return device != nullptr;
  }

  void CloseDevice() {
    // The Renderer draws with the device, so it goes first, and the surface that a software device
    // draws into goes last. Each pointer is left null, so a second call does nothing.
    renderer.reset();
    if (device) SDL_DestroyRenderer(std::exchange(device, nullptr));
    SDL_FreeSurface(std::exchange(surface, nullptr));
  }

  // SDL may call this on any thread.
  static int Watch(void* self, SDL_Event* event) {
    // Does no more than set flags, since the renderer and its cache belong to the drawing thread.
    // The textures are cleared later, in Prepare.
    State& state = *static_cast<State*>(self);
    if (event->type == SDL_RENDER_DEVICE_RESET) state.texturesLost = true;
    if (event->type == SDL_WINDOWEVENT || event->type == SDL_RENDER_TARGETS_RESET) state.stale = true;
    return 0;
  }

  Vec2 Pixels() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(device, &width, &height);
    return ToVec2(std::max(width, 1), std::max(height, 1));
  }

  Options options;
  float cacheScreens = 0;
  bool portrait = false;
  // The window's size before the last turn and the size asked for by it. SetPortrait compares the
  // second with the present size to learn whether the window was resized in between.
  Vec2 sizeBeforeTurn;
  Vec2 sizeAfterTurn;
  bool videoStarted = false;
  // Null off screen. Resize, Size and the full screen methods tell the two kinds of window apart
  // by this.
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* device = nullptr;
  std::unique_ptr<Renderer> renderer;

  // The frame and the mapping last given to Prepare. A frame that equals both need not be drawn
  // again.
  DrawList shown;
  Renderer::Viewport shownAt;
  std::atomic<bool> stale = true;
  std::atomic<bool> texturesLost = false;
};

Window::Window() : state_(std::make_unique<State>()) {}

Window::~Window() {
  // Another window may have been opened since, and that one stays current.
  if (current == this) current = nullptr;
}

std::unique_ptr<Window> Window::Open(const Options& options, std::string* error) {
#ifdef __GLIBC__
  // Left to itself the allocator keeps freed bitmaps, in a pool for each thread: some 100 MB after a few levels. With
  // no graphics card the textures live in this memory too, and those dropped would leave holes in the heap that it
  // cannot give back, so every block larger than a small texture is mapped on its own and returned when freed.
  mallopt(M_ARENA_MAX, 1);
  // Blocks from 32 KB up are mapped on their own; at 4 bytes a pixel that is a bitmap of 128 x 64.
  mallopt(M_MMAP_THRESHOLD, 32 << 10);
  mallopt(M_TRIM_THRESHOLD, 8 << 20);
#endif
  std::unique_ptr<Window> window(new Window);
  State& state = *window->state_;
  state.options = options;
  state.cacheScreens = options.cacheScreens;
  // On failure the half-opened window is destroyed on return, and ~State undoes as much as was
  // done. It never became current, so the one opened before stays so.
  if (!(options.offscreen ? state.OpenOffscreen(options.width, options.height) : state.OpenOnScreen())) {
    if (error) *error = fmt::format("cannot open a window: {}", SDL_GetError());
    return nullptr;
  }
  current = window.get();
  return window;
}

Window* Window::Current() { return current; }

bool Window::Present(const DrawList& frame) {
  const bool changed = Prepare(frame);
  if (changed) Paint();
  return changed;
}

bool Window::Prepare(const DrawList& frame) {
  State& state = *state_;
  if (state.texturesLost.exchange(false)) state.renderer->Cache().Clear();
  const Renderer::Viewport viewport = Letterbox(ViewSize(), state.Pixels());
  // The flag is exchanged first, so it is cleared however the other tests turn out, and an event
  // that arrives later sets it again for the next call. While the cache is unsettled even an equal
  // frame is drawn, as its pictures can still get sharper.
  if (!state.stale.exchange(false) && IsSettled() && viewport == state.shownAt && frame == state.shown) {
    state.renderer->Cache().Collect();
    return false;
  }
  state.shown = frame;
  state.shownAt = viewport;
  state.renderer->Prepare(state.shown, viewport, /*exact=*/false);
  return true;
}

void Window::Paint() {
  state_->renderer->Paint();
  SDL_RenderPresent(state_->device);
}

// Uses the same mapping as Prepare, so that things are made ready at the scale at which they would
// be shown.
void Window::Warm(const DrawList& hidden) { state_->renderer->Warm(hidden, Letterbox(ViewSize(), state_->Pixels())); }

bool Window::WarmText(const DrawList& hidden, std::chrono::steady_clock::time_point deadline) {
  return state_->renderer->WarmText(hidden, Letterbox(ViewSize(), state_->Pixels()), deadline);
}

void Window::Collect(std::chrono::steady_clock::time_point deadline) { state_->renderer->Cache().Collect(deadline); }

Bitmap Window::Capture(const DrawList& frame) {
  State& state = *state_;
  const Vec2 pixels = state.Pixels();
  state.renderer->Prepare(frame, Letterbox(ViewSize(), pixels), /*exact=*/true);
  state.renderer->Paint();
  // The capture has drawn over what the device held, and shown still describes the frame before
  // it. Without this the next Prepare could take that frame for the one on screen and skip it.
  state.stale = true;

  Bitmap bitmap{RoundToInt(pixels.x), RoundToInt(pixels.y)};
  bitmap.pixels.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height);
  SDL_RenderReadPixels(state.device, nullptr, SDL_PIXELFORMAT_ARGB8888, bitmap.pixels.data(), bitmap.width * 4);
  // Makes each pixel opaque, whatever alpha the device reported.
  for (std::uint32_t& pixel : bitmap.pixels) pixel |= 0xff000000;
  return bitmap;
}

Bitmap Window::Capture() { return Capture(state_->shown); }

bool Window::IsSettled() const { return state_->renderer->Cache().IsSettled(); }

bool Window::IsRasterizing() const { return state_->renderer->Cache().IsBusy(); }

int Window::MissingPictures() const { return state_->renderer->CountMissing(); }

void Window::SetPortrait(bool portrait) {
  // The new value is stored even in full screen, where only the view turns and the window keeps
  // its size.
  if (std::exchange(state_->portrait, portrait) == portrait || IsFullscreen()) return;
  const Vec2 size = Size();
  if ((size.y > size.x) == portrait) return;

  Vec2 turned{size.y, size.x};
  SDL_Rect screen;
  if (state_->window && SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(state_->window), &screen) == 0) {
    const Vec2 room = ToVec2(screen.w, screen.h) * kLargestShareOfScreen;
    // Shrinks but never enlarges. With 1920 x 1040 usable, a window of 1280 x 720 would turn to
    // 720 x 1280; the room is 956.8 high, so the factor is 0.7475 and it becomes 538 x 957. If it
    // still has that size when turned back, it returns to 1280 x 720 and not to 957 x 538.
    turned *= std::min({1.0f, room.x / turned.x, room.y / turned.y});
    // Turning back restores the size that the window had, not the one that had to fit.
    if (std::exchange(state_->sizeAfterTurn, {}) == size) turned = state_->sizeBeforeTurn;
    state_->sizeBeforeTurn = size;
    state_->sizeAfterTurn = ToVec2(RoundToInt(turned.x), RoundToInt(turned.y));
  }
  Resize(RoundToInt(turned.x), RoundToInt(turned.y));
}

bool Window::IsPortrait() const { return state_->portrait; }

Vec2 Window::ViewSize() const { return state_->portrait ? kPortraitView : kLandscapeView; }

void Window::SetFullscreen(bool fullscreen) {
  if (state_->window) SDL_SetWindowFullscreen(state_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::IsFullscreen() const {
  return state_->window && (SDL_GetWindowFlags(state_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

// Off screen this makes a new device and Renderer, so cached textures are lost. On screen SDL
// resizes the window and the device stays.
void Window::Resize(int width, int height) {
  if (state_->window) {
    SDL_SetWindowSize(state_->window, width, height);
  } else if (!state_->OpenOffscreen(width, height)) {
    throw std::runtime_error(fmt::format("cannot draw at {} x {}: {}", width, height, SDL_GetError()));
  }
}

Vec2 Window::Size() const {
  if (!state_->window) return state_->Pixels();
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(state_->window, &width, &height);
  return ToVec2(width, height);
}

// Works from Size and not Pixels, because mouse events use window units. In a landscape window of
// 1280 x 720 the top left corner (0, 0) gives (-960, 540).
Vec2 Window::ToView(Vec2 windowPoint) const {
  return Letterbox(ViewSize(), Size()).fromView.Inverse().Apply(windowPoint);
}

Vec2 Window::ToWindow(Vec2 viewPoint) const { return Letterbox(ViewSize(), Size()).fromView.Apply(viewPoint); }

bool Window::IsSoftware() const { return state_->renderer->IsSoftware(); }

std::size_t Window::CacheBytes() const { return state_->renderer->Cache().Bytes(); }

SDL_Window* Window::Native() const { return state_->window; }

}  // namespace tolv::engine
