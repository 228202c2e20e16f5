#include "engine/input/TouchInput.h"

namespace engine {

TouchInput::TouchInput(int, int) { _instance = this; }
TouchInput::~TouchInput() { _instance = nullptr; }
void TouchInput::Dispatch() {}

}  // namespace engine
