#pragma once

#include "authoring/TestFolderCheck.h"

#include <QList>
#include <QString>

namespace trelvan {

// The tests a check covers, relative to the program folder: "" is every test
// of the program folder, "G/" the tests of group G, "G/T/" test T alone.
// Groups and tests are listed as the test chooser lists them.
QList<TestSelection> testsToCheck(const QString& relative);

QList<TestCheck> checkTests(const QList<TestSelection>& tests);

// The German report: one block a test, then the summary.
QString formatReport(const QList<TestCheck>& checks);

// 0 when nothing was found, 1 when there is an error (or no test at all),
// 2 when there are only warnings.
int reportExitCode(const QList<TestCheck>& checks);

// A folder named by the author: the program folder it belongs to and the
// part a check covers, as for testsToCheck(). A test folder is one that holds
// its document or a first picture; a group holds test folders; anything else
// is taken as a program folder.
struct CheckScope {
    QString programFolder; // with a trailing separator
    QString relative;
};
CheckScope scopeOfFolder(const QString& folder);

} // namespace trelvan
