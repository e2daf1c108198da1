#pragma once

#include <QString>
#include <optional>

namespace trelvan {

// Counts a stored entry of the show that was found nowhere, for the message below.
void noteMissingEntry(const QString& stored);

// The operator's message about the stored entries found nowhere, once per
// run: nothing when none were missing or the message was taken before.
std::optional<QString> takeMissingEntriesMessage();
// The count so far; for tests.
int missingEntryCount();
void resetMissingEntries();

} // namespace trelvan
