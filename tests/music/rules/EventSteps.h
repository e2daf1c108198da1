#pragma once

// Steps that happen where the rules let pending events through, as a click or
// a notice would arrive there in the program.

#include <QCoreApplication>
#include <QMetaObject>

#include <functional>

namespace trelvan::test {

// Runs `step` when pending events are next let through; `ran` tells whether
// it has.
inline void whenEventsAreHandled(std::function<void()> step, bool& ran) {
    ran = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [step = std::move(step), &ran] {
            step();
            ran = true;
        },
        Qt::QueuedConnection);
}

// Drops a step that was never run, so that it cannot run in a later test.
inline void forgetUnhandledEvents() {
    QCoreApplication::removePostedEvents(QCoreApplication::instance());
}

} // namespace trelvan::test
