#pragma once

#include <Qt>

namespace trelvan {

enum class StepCommand { None, Begin, Next, Repeat, RepeatFrom };

// The command of a released key: with Ctrl only Space counts (repeat);
// otherwise Enter begins, Space steps on, F1 repeats from the typed number and
// F2 repeats. Shift and Alt are not looked at.
StepCommand commandForReleasedKey(int key, Qt::KeyboardModifiers modifiers);

} // namespace trelvan
