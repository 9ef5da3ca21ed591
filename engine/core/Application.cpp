/*
 * Keeps a process-wide pointer to the live application, set by the constructor, which asserts
 * there is no other, and cleared by the destructor.
 */
#include "engine/core/Application.h"

#include "engine/core/Assert.h"

namespace eng {

namespace {
Application* g_application = nullptr;
}

Application::Application() {
    ENG_ASSERT(g_application == nullptr, "only one application at a time");
    g_application = this;
}

Application::~Application() {
    g_application = nullptr;
}

Application* Application::getInstance() {
    return g_application;
}

} // namespace eng
