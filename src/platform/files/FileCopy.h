#pragma once

#include <QString>

namespace trelvan {

// Replaces `target` by a copy of `source`. The old target is removed first, so
// a failed copy never leaves an older file of that name to be played instead.
// False when the source is empty, missing, unreadable or not a regular file:
// there is nothing to copy. When the target cannot be created, EFCreateError
// is thrown; when writing it fails halfway (a full disk), EFWriteError. In both
// cases no part of a copy is left behind.
bool copyReplacing(const QString& source, const QString& target);

// Deletes a file; a missing file is no error.
void removeFile(const QString& path);

} // namespace trelvan
