#pragma once

#include "testcaller/TestSelection.h"

namespace trelvan::test {

// The main window as the test chooser sees it: the chosen test, and the test
// whose document it shows, with a count of the documents loaded.
class FakeTestHost final : public TestHost {
public:
    TestSelection test;
    TestSelection shown;
    int loads = 0;

    TestSelection& chosenTest() override { return test; }
    void LoadTestDocument() override {
        ++loads;
        shown = test;
    }
    const TestSelection& shownTest() const override { return shown; }
};

} // namespace trelvan::test
