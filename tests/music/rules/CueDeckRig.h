#pragma once

// A cue deck on a scripted player, cues whose files exist only in the test and
// a display that writes down what it is told.

#include "ScriptedPlayer.h"
#include "music/rules/CueDeck.h"

#include <array>

namespace trelvan::test {

// Chosen files are names; those in `existing` can be copied to "xc1".."xc4".
class FakeCueFiles final : public CueFiles {
public:
    std::array<QString, 4> chosen;
    std::array<double, 4> trims{};
    QSet<QString> existing;
    bool diskFull = false;
    QStringList calls; // "copy a 0", "remove copies"

    QString chosenFile(int cue) const override { return chosen.at(cue); }
    double trimDb(int cue) const override { return trims.at(cue); }
    double matchingGainDb(const QString& path) override { return path == "loud" ? -6.0 : 0.0; }
    QString workingCopy(int cue) const override { return QStringLiteral("xc%1").arg(cue + 1); }
    bool makeWorkingCopy(const QString& source, int cue) override {
        calls << QStringLiteral("copy %1 %2").arg(source).arg(cue);
        if (!existing.contains(source))
            return false;
        if (diskFull)
            throw EFWriteError(workingCopy(cue));
        return true;
    }
    void removeWorkingCopies() override { calls << QStringLiteral("remove copies"); }
};

class RecordingCueDisplay final : public CueDisplay {
public:
    QStringList shown;
    QStringList errors;

    void applyVolume() override { shown << QStringLiteral("volume"); }
    void showPosition() override { shown << QStringLiteral("position"); }
    void showMissingFiles() override { shown << QStringLiteral("missing"); }
    void showPlaying(int cue) override { shown << QStringLiteral("playing %1").arg(cue); }
    void showIdle() override { shown << QStringLiteral("idle"); }
    void tellError(const QString& text) override { errors << text; }
};

struct CueDeckRig {
    ScriptedPlayer player;
    FakeCueFiles files;
    RecordingCueDisplay display;
    CueDeck deck{player, files, display};

    CueDeckRig() {
        files.chosen = {"opening", "entry", "loud", "lap"};
        files.existing = {"opening", "entry", "loud", "lap"};
    }
    void clearLogs() {
        player.calls.clear();
        files.calls.clear();
        display.shown.clear();
    }
};

} // namespace trelvan::test
