#pragma once

#include "platform/show/AnyCaseLookup.h"
#include "platform/show/ProgramFolder.h"

#include <QString>

namespace trelvan {

// The test the caller is to show. `TestFolderPath` is relative to the program
// folder (programFolder()): group folder, separator, test folder, separator.
struct TestSelection {
    QString TestFolderPath;
    QString TestName;

    bool operator==(const TestSelection&) const = default;

    // The test's folder, where its document and movement media lie.
    QString folderPath() const { return programFolder() + TestFolderPath; }
    // The test's document: named after the test, in its folder, in any letter case.
    QString documentPath() const {
        return fileInFolder(folderPath(), TestName + QStringLiteral(".rtf"));
    }
};

// What the test chooser needs of the window that shows the test.
class TestHost {
public:
    virtual ~TestHost() = default;
    virtual TestSelection& chosenTest() = 0;
    virtual void LoadTestDocument() = 0;
    // The test the document view shows: the one of the last load.
    virtual const TestSelection& shownTest() const = 0;
};

} // namespace trelvan
