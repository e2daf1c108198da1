#pragma once

#include "platform/ServiceNotifier.h"

#include <QTimer>
#include <chrono>
#include <optional>

namespace trelvan {

// What the service manager that started the program hears from it: ready
// once the main window stands, and from then on a sign of life from the
// window's event loop several times per watchdog period. A window that
// handles no event for the whole period (hung) sends none, so the manager
// ends it and starts it again, as after a crash. Announcements let the event
// loop run, so they never count as a hang. Without a manager nothing is sent.
class ServiceWatch {
public:
    ServiceWatch(std::optional<ServiceNotifier> notifier,
                 std::optional<std::chrono::milliseconds> watchdogTimeout);
    // The notifier and the watchdog of the environment.
    ServiceWatch();

    void ready();
    // A normal quit: the manager is not to take the end for a crash.
    void stopping();

    bool isWatched() const { return signs_.isActive(); }

private:
    void signOfLife();

    std::optional<ServiceNotifier> notifier_;
    bool watched_ = false; // a watchdog waits for signs of life
    QTimer signs_;
};

} // namespace trelvan
