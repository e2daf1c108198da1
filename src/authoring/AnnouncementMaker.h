#pragma once

#include "testcaller/TestSelection.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

namespace trelvan {

// German speech from the speech library, as 16-bit mono samples at its own
// rate (22 050 Hz).
class SpeechSynthesizer {
public:
    // `voice` is a voice name of the library ("de", or a German MBROLA voice
    // "mb-de…"); empty means "de".
    explicit SpeechSynthesizer(const QString& voice = QString());

    // Empty when the library and the voice are ready; else why not, in German.
    QString problem() const { return problem_; }
    int sampleRate() const { return sampleRate_; }
    std::vector<qint16> speak(const QString& text) const;

    // The German MBROLA voices this PC can speak with (they sound far more
    // natural than the library's own voice).
    static QStringList germanMbrolaVoices();

private:
    QString problem_;
    int sampleRate_ = 0;
};

struct AnnouncementOptions {
    bool overwrite = false; // replace announcements that exist
    QString voice;          // empty: the library's German voice
};

struct AnnouncementRun {
    QStringList lines; // German, one for each file written or left, and each problem
    int written = 0;
    int failed = 0;
    QString report() const { return lines.join(QLatin1Char('\n')) + QLatin1Char('\n'); }
};

// Writes "N.wav" for movements 0 … N of the test's document (0 speaks the
// test's name) where none exists, or every one with `overwrite`. The text is
// the movement's block of the document, with the abbreviations of
// "Abkuerzungen.txt" in the program folder added to the standard ones.
AnnouncementRun makeAnnouncements(const TestSelection& test, const AnnouncementOptions& options);

} // namespace trelvan
