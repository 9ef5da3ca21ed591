#pragma once
// The game's delegate as the host sees it: launched once the window and the
// GL context exist, told when the app goes to the background and comes back.

namespace eng {

class Application {
  public:
    Application();
    virtual ~Application();
    /// The application being run (null before one is made).
    static Application* getInstance();

    /// Builds the first scene; false ends the program (the host reports it).
    virtual bool applicationDidFinishLaunching() = 0;
    /// The window was minimised or hidden: stop sound and the frame loop.
    virtual void applicationDidEnterBackground() {}
    /// The window came back.
    virtual void applicationWillEnterForeground() {}
};

} // namespace eng
