#pragma once

#include <memory>
#include <string>
#include <utility>

#include "pc/window/drawing_surface.h"
#include "pc/window/window_clock.h"
#include "pc/window/window_events.h"
#include "pc/window/window_placement.h"
#include "pc/window/window_test_hooks.h"
#include "text/parsed.h"

namespace pc::window {

// Each part of one window that the front end takes.
struct WindowParts {
  Clock* clock = nullptr;
  WindowEvents* events = nullptr;
  WindowPlacement* placement = nullptr;
  WindowChrome* chrome = nullptr;
  DrawingSurface* surface = nullptr;
  WindowTestHooks* test_hooks = nullptr;
};

// One window on the display, its parts and what owns them: one for each video system (X11
// itself, SDL), and fakes in tests. Empty when made by default.
class WindowSystem {
 public:
  WindowSystem() = default;
  template <typename Owner>
  WindowSystem(std::unique_ptr<Owner> owner, const WindowParts& parts)
      : parts_(parts),
        owner_(owner.release(), [](void* held) { delete static_cast<Owner*>(held); }) {}
  // Every part in the one object.
  template <typename System>
  static WindowSystem of(std::unique_ptr<System> system) {
    System* parts = system.get();
    return WindowSystem(std::move(system), WindowParts{parts, parts, parts, parts, parts, parts});
  }

  explicit operator bool() const { return owner_ != nullptr; }
  Clock& clock() const { return *parts_.clock; }
  WindowEvents& events() const { return *parts_.events; }
  WindowPlacement& placement() const { return *parts_.placement; }
  WindowChrome& chrome() const { return *parts_.chrome; }
  DrawingSurface& surface() const { return *parts_.surface; }
  WindowTestHooks& test_hooks() const { return *parts_.test_hooks; }

 private:
  WindowParts parts_{};
  std::unique_ptr<void, void (*)(void*)> owner_{nullptr, [](void* /*held*/) {}};
};

// The window system of the module that holds it (X11 in window.so, SDL in window_sdl.so), or
// why no window opens.
text::Parsed<WindowSystem> open_module_window_system(const std::string& title);

}  // namespace pc::window
