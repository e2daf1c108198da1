#pragma once

#include "remote/MidiPort.h"

namespace trelvan::test {

// A controller for tests: it sends what the test says.
class FakeController : public MidiSource {
public:
    void press(const MidiTrigger& trigger, int value = 100) { emit received({trigger, value}); }
};

} // namespace trelvan::test
