#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace trelvan {

// Creates the show folder `folder` when it does not exist yet, filled with a
// copy of the first demo show of `demoCandidates` that exists; the copy's
// stored paths name the new folder. An empty folder when no demo is found.
// Returns the German message for the operator when the folder cannot be made.
std::optional<QString> prepareShowFolder(const QString& folder, const QStringList& demoCandidates);

} // namespace trelvan
