/*
 * Gives the window class bodies that touch no display: Open and SaveScreenshot set `error` and
 * fail, and PumpEvents returns true.
 */
#include "engine/render/Window.h"

namespace engine {

std::unique_ptr<Window> Window::Open(int, int, std::string& error) {
    error = "windowed mode is not built yet";
    return nullptr;
}
Window::~Window() = default;
bool Window::PumpEvents() { return true; }
void Window::Present() {}
bool Window::SaveScreenshot(const std::string&, std::string& error) {
    error = "screenshots are not built yet";
    return false;
}

}  // namespace engine
