/*
 * Owns one SDL window and its OpenGL ES 2 context, and is how the host shows, measures and swaps
 * the picture. open() works in a fixed order: driver hint, video subsystem, GL attributes, window,
 * context, and last the swap interval. A step that fails puts SDL's reason in _error and leaves no
 * window behind, so isOpen() tells the outcome afterwards.
 */
#include "host/GLWindow.h"

#include <SDL.h>

#include <cstdlib>

namespace capecrew {

bool hasDisplay() {
    // An empty variable counts as unset: DISPLAY="" without WAYLAND_DISPLAY gives false.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

GLWindow::~GLWindow() {
    close();
}

bool GLWindow::open(const GLWindowDef& def) {
    // Reopening first drops the old window and context, so a failure further down cannot leave a
    // stale window in place.
    close();
    _headless = def.headless;
    // The offscreen driver renders through EGL with Mesa without any display.
    if (def.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        _error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (def.resizable && !def.headless) flags |= SDL_WINDOW_RESIZABLE;
    if (def.headless) flags |= SDL_WINDOW_HIDDEN;
    _window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               def.width, def.height, flags);
    if (!_window) {
        _error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        _error = std::string("cannot create an OpenGL ES 2 context: ") + SDL_GetError();
        // Without this, isOpen() would report a window that has no context.
        SDL_DestroyWindow(_window);
        _window = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    // Paced by the display in play; tests and headless runs never wait.
    SDL_GL_SetSwapInterval(def.headless ? 0 : 1);
    return true;
}

void GLWindow::close() {
    // The context goes before the window it was made for. Clearing both pointers lets open(), the
    // destructor and callers run close() repeatedly.
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(_window);
    _context = nullptr;
    _window = nullptr;
}

void GLWindow::drawableSize(int& width, int& height) const {
    // Callers get 0 by 0 while no window is open.
    width = height = 0;
    if (_window) SDL_GL_GetDrawableSize(_window, &width, &height);
}

void GLWindow::swap() {
    if (_window) SDL_GL_SwapWindow(_window);
}

void GLWindow::toggleFullscreen() {
    if (!_window || _headless) return;
    bool full = SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

} // namespace capecrew
