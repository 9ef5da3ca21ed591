#pragma once
// An SDL window with an OpenGL ES 2.0 context (stencil included), shown on
// the desktop or made on SDL's offscreen driver for headless runs and tests.

#include <string>

struct SDL_Window;

namespace capecrew {

struct GLWindowDef {
    std::string title = "Cape Crew";
    int width = 540; // window size in screen pixels
    int height = 960;
    bool headless = false;
    bool resizable = true;
};

class GLWindow {
  public:
    GLWindow() = default;
    ~GLWindow();
    GLWindow(const GLWindow&) = delete;
    GLWindow& operator=(const GLWindow&) = delete;

    /// Opens the window and makes its context current; false (with the reason
    /// in lastError()) when SDL or GL cannot give us one.
    bool open(const GLWindowDef& def);
    void close();
    bool isOpen() const { return _window != nullptr; }

    /// Size of the drawable in pixels (differs from the window on high-DPI screens).
    void drawableSize(int& width, int& height) const;
    void swap();
    void toggleFullscreen();
    SDL_Window* sdlWindow() const { return _window; }
    const std::string& lastError() const { return _error; }

  private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _headless = false;
    std::string _error;
};

/// True when a display can be reached (X11 or Wayland).
bool hasDisplay();

} // namespace capecrew
