/*
 * Holds back the test caller's window input for the length of one announcement; only keys with a
 * live desk command pass through.
 */
#include "app/HoldingAnnouncer.h"

#include "music/LiveKeys.h"
#include "platform/input/HeldInput.h"

#include <QKeyEvent>
#include <optional>

namespace trelvan {

void HoldingAnnouncer::playToEnd(const QString& path) {
    // The hold exists only when there is a window, and it ends when playToEnd returns.
    std::optional<HeldInput> hold;
    if (QWidget* window = window_ ? window_() : nullptr)
        hold.emplace(window, [](const QKeyEvent& key) {
            return liveCommandForKey(key.key(), key.modifiers()) != LiveCommand::None;
        });
    announcer_.playToEnd(path);
}

} // namespace trelvan
