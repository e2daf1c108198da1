#pragma once

#include "testcaller/Announcer.h"

#include <functional>

class QWidget;

namespace trelvan {

// Plays announcements through another announcer while the test caller's
// window holds its input back: keys, clicks and the close box given during an
// announcement are handled after it, in order, as the test caller expects;
// the music desk's keys act at once, also in that window, and so does
// everything in the desk. `window` may give nullptr (nothing is held).
class HoldingAnnouncer final : public Announcer {
public:
    HoldingAnnouncer(Announcer& announcer, std::function<QWidget*()> window)
        : announcer_(announcer), window_(std::move(window)) {}

    void playToEnd(const QString& path) override;

private:
    Announcer& announcer_;
    std::function<QWidget*()> window_;
};

} // namespace trelvan
