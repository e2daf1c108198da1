/*
 * Speaks a test's announcements with espeak-ng and writes each one as a mono WAV file at the
 * movement's media path. makeAnnouncements reads the test document, sets up a SpeechSynthesizer
 * and the abbreviation table, then handles movement 0 (the test name) through the document's last
 * movement. For each it turns the text into samples, saves them, adds a line of report and counts
 * the file as written or failed. Synthesis is synchronous: espeak_Synth calls collectSamples,
 * which appends to the vector passed as user data.
 */
#include "authoring/AnnouncementMaker.h"

#include "authoring/AnnouncementText.h"
#include "authoring/DocumentNumbers.h"
#include "authoring/WaveFile.h"
#include "platform/files/FileRead.h"
#include "platform/show/ProgramFolder.h"
#include "testcaller/MovementMedia.h"
#include "testcaller/TestDocument.h"

#include <QFileInfo>
#include <QSaveFile>

#include <espeak-ng/speak_lib.h>

namespace trelvan {
namespace {

// Words a minute: calm and clear over the arena's loudspeakers.
constexpr int kSpeechRate = 150;
// A quiet moment before and after the words, so no loudspeaker clips them.
constexpr int kSilenceMs = 150;
// The abbreviation file is small; anything larger is no such file.
constexpr qint64 kMaxAbbreviationBytes = 1024 * 1024;

// The library is one per process; it is set up once and left running.
int initialisedSampleRate() {
    // A function-local static, so espeak_Initialize runs once, on first use. Its result, the
    // sample rate or a value of zero or below on failure, is kept for every later call.
    static const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    return rate;
}

// The sample callback. events->user_data is the vector given to espeak_Synth, and returning 0 lets
// synthesis go on. A call without samples adds nothing.
int collectSamples(short* samples, int count, espeak_EVENT* events) {
    if (samples && count > 0 && events)
        static_cast<std::vector<qint16>*>(events->user_data)
            ->insert(static_cast<std::vector<qint16>*>(events->user_data)->end(), samples,
                     samples + count);
    return 0;
}

QString voiceName(const QString& voice) {
    return voice.isEmpty() ? QStringLiteral("de") : voice;
}

// A missing abbreviation file silently leaves the standard table. An unreadable one also keeps the
// standard table but adds one warning line. Each line that addLines hands back as not understood
// gets its own report line.
AbbreviationTable abbreviationsOfProgramFolder(QStringList& lines) {
    AbbreviationTable table = AbbreviationTable::standard();
    const QString path = programFolder() + abbreviationFileName();
    if (!QFileInfo::exists(path))
        return table;
    const FileContent content = readRegularFile(path, kMaxAbbreviationBytes);
    if (content.problem != ReadProblem::None) {
        lines.append(QStringLiteral("„%1“ kann nicht gelesen werden; es gelten die "
                                    "Standard-Abkürzungen.")
                         .arg(abbreviationFileName()));
        return table;
    }
    for (const QString& line : table.addLines(QString::fromUtf8(content.bytes)))
        lines.append(QStringLiteral("„%1“: Zeile „%2“ ist kein „Abk. = Langform“.")
                         .arg(abbreviationFileName(), line));
    return table;
}

bool writeWave(const QString& path, const QByteArray& wave) {
    QSaveFile file(path);
    // QSaveFile replaces the file only on commit, so a failed or short write leaves any existing
    // file as it was.
    return file.open(QIODevice::WriteOnly) && file.write(wave) == wave.size() && file.commit();
}

// The text movement n speaks, empty when the document has none.
QString announcementText(const TestSelection& test, const QString& document, int n,
                         const AbbreviationTable& abbreviations) {
    // n == 0 speaks the test name through spokenTestName and uses no abbreviations. Every other
    // movement takes its text from the document.
    if (n == 0)
        return spokenTestName(test.TestName);
    return spokenText(movementText(document, n), abbreviations);
}

} // namespace

SpeechSynthesizer::SpeechSynthesizer(const QString& voice) {
    sampleRate_ = initialisedSampleRate();
    if (sampleRate_ <= 0) {
        problem_ = QStringLiteral("Die Sprachausgabe (espeak-ng) kann nicht gestartet werden.");
        return;
    }
    espeak_SetSynthCallback(collectSamples);
    espeak_SetParameter(espeakRATE, kSpeechRate, 0);
    if (espeak_SetVoiceByName(voiceName(voice).toUtf8().constData()) != EE_OK)
        problem_ = QStringLiteral("Die Stimme „%1“ ist nicht installiert.").arg(voiceName(voice));
}

std::vector<qint16> SpeechSynthesizer::speak(const QString& text) const {
    // The quiet part, in samples: at a rate of 22050 this gives 22050 * 150 / 1000 = 3307 zero
    // samples before the words and 3307 after.
    const std::size_t silence = std::size_t(sampleRate_) * kSilenceMs / 1000;
    std::vector<qint16> samples(silence, 0);
    const QByteArray utf8 = text.toUtf8();
    // The length counts the terminating null byte along with the text.
    espeak_Synth(utf8.constData(), std::size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                 espeakCHARS_UTF8, nullptr, &samples);
    samples.insert(samples.end(), silence, 0);
    return samples;
}

QStringList SpeechSynthesizer::germanMbrolaVoices() {
    if (initialisedSampleRate() <= 0)
        return {};
    QStringList names;
    for (const espeak_VOICE** voice = espeak_ListVoices(nullptr); voice && *voice; ++voice) {
        const QString name = QString::fromUtf8((*voice)->name);
        if (!name.startsWith(QStringLiteral("mb-de")))
            continue;
        // Listed are all the library knows; usable are those whose voice
        // data is installed.
        if (espeak_SetVoiceByName((*voice)->name) == EE_OK)
            names.append(name);
    }
    // Trying each voice made it the current one, so the default German voice that voiceName uses
    // is set back.
    espeak_SetVoiceByName("de");
    return names;
}

AnnouncementRun makeAnnouncements(const TestSelection& test, const AnnouncementOptions& options) {
    AnnouncementRun run;
    const TestDocumentText document = readTestDocumentText(test.documentPath());
    if (document.problem != ReadProblem::None) {
        run.lines.append(QStringLiteral("Das Dokument „%1“ kann nicht gelesen werden.")
                             .arg(QFileInfo(test.documentPath()).fileName()));
        run.failed = 1;
        return run;
    }
    const SpeechSynthesizer speech(options.voice);
    if (!speech.problem().isEmpty()) {
        run.lines.append(speech.problem());
        run.failed = 1;
        return run;
    }
    const AbbreviationTable abbreviations = abbreviationsOfProgramFolder(run.lines);
    const int last = lastDocumentMovement(document.text);
    // Movement 0 is the test name, so last + 1 files are tried. A file kept because it already
    // exists is counted neither as written nor as failed.
    for (int n = 0; n <= last; ++n) {
        const QString path = MovementMediaPath(test, n, QStringLiteral(".wav"));
        const QString name = QFileInfo(path).fileName();
        if (QFileInfo::exists(path) && !options.overwrite) {
            run.lines.append(QStringLiteral("„%1“ gibt es schon; sie bleibt.").arg(name));
            continue;
        }
        const QString text = announcementText(test, document.text, n, abbreviations);
        if (text.isEmpty()) {
            run.lines.append(
                QStringLiteral("„%1“: Lektion %2 hat keinen Text im Dokument.").arg(name).arg(n));
            ++run.failed;
            continue;
        }
        if (!writeWave(path, monoPcmWave(speech.speak(text), speech.sampleRate()))) {
            run.lines.append(QStringLiteral("„%1“ kann nicht geschrieben werden.").arg(name));
            ++run.failed;
            continue;
        }
        run.lines.append(QStringLiteral("„%1“ geschrieben: %2").arg(name, text));
        ++run.written;
    }
    return run;
}

} // namespace trelvan
