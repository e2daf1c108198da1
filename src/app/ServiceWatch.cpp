#include "app/ServiceWatch.h"

#include <algorithm>

namespace trelvan {

// A sign of life this often per watchdog period, so a late timer (a busy
// machine) never lets the period run out.
constexpr int kSignsPerPeriod = 4;

ServiceWatch::ServiceWatch(std::optional<ServiceNotifier> notifier,
                           std::optional<std::chrono::milliseconds> watchdogTimeout)
    : notifier_(std::move(notifier)), watched_(notifier_ && watchdogTimeout) {
    if (watchdogTimeout)
        signs_.setInterval(int(std::max<qint64>(1, watchdogTimeout->count() / kSignsPerPeriod)));
    QObject::connect(&signs_, &QTimer::timeout, [this] { signOfLife(); });
}

ServiceWatch::ServiceWatch()
    : ServiceWatch(ServiceNotifier::fromEnvironment(), watchdogTimeout()) {}

void ServiceWatch::ready() {
    if (!notifier_)
        return;
    notifier_->send("READY=1");
    if (watched_)
        signs_.start();
}

void ServiceWatch::stopping() {
    signs_.stop();
    if (notifier_)
        notifier_->send("STOPPING=1");
}

void ServiceWatch::signOfLife() {
    if (notifier_)
        notifier_->sendWithoutWaiting("WATCHDOG=1");
}

} // namespace trelvan
