/*
 * Shows the check's report for a group, a test or every test in a read-only dialog, and lets a
 * single test's missing announcements be made from it. attachCheckWindow gives the chooser a
 * handler that opens a new self-deleting dialog for each request and fills it through showReport.
 * showReport remembers the scope in relative_, which btnAnsagenClick reads later, so it must run
 * before any click. After making announcements, btnAnsagenClick checks the test again and puts the
 * announcement report above the new check report.
 */
#include "app/CheckWindow.h"

#include "authoring/AnnouncementMaker.h"
#include "authoring/CheckReport.h"
#include "platform/errors/ErrorBox.h"
#include "testcaller/Aufgabe.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trelvan {
namespace {

// One test is "G/T/": two parts.
bool isSingleTest(const QString& relative) {
    // SkipEmptyParts drops the empty piece after the trailing slash: "G/T/" gives two parts, "G/"
    // one and "" none, so only a test's path passes.
    return relative.split(QLatin1Char('/'), Qt::SkipEmptyParts).size() == 2;
}

// Checking a large program folder takes a moment; the cursor says so.
class BusyCursor {
public:
    // The cursor is restored when the object leaves its scope, also when the work throws; copies
    // are deleted so that each override has exactly one restore.
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

TfrmPruefen::TfrmPruefen(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Trelvan-Control    Aufgabe prüfen"));
    resize(760, 520);
    memBericht = new QPlainTextEdit(this);
    memBericht->setReadOnly(true);
    memBericht->setLineWrapMode(QPlainTextEdit::NoWrap);
    memBericht->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    btnAnsagen = new QPushButton(QStringLiteral("Fehlende Ansagen erzeugen"), this);
    cbStimme = new QComboBox(this);
    // This entry's data is an empty string, while each MBROLA entry carries its voice name;
    // btnAnsagenClick passes that data on as the voice.
    cbStimme->addItem(QStringLiteral("Stimme: espeak-ng Deutsch"), QString());
    for (const QString& voice : SpeechSynthesizer::germanMbrolaVoices())
        cbStimme->addItem(QStringLiteral("Stimme: %1 (MBROLA)").arg(voice), voice);
    // The more natural voice first, where there is one.
    cbStimme->setCurrentIndex(cbStimme->count() - 1);
    btnSchliessen = new QPushButton(QStringLiteral("Schließen"), this);
    connect(btnAnsagen, &QPushButton::clicked, this,
            [this] { runHandler([this] { btnAnsagenClick(); }); });
    connect(btnSchliessen, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnAnsagen);
    buttons->addWidget(cbStimme);
    buttons->addStretch();
    buttons->addWidget(btnSchliessen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memBericht);
    layout->addLayout(buttons);
}

void TfrmPruefen::showReport(const QString& relative) {
    relative_ = relative;
    // Groups and the whole program folder get a report only, so both the announcement button and
    // the voice list are off for them.
    btnAnsagen->setEnabled(isSingleTest(relative));
    cbStimme->setEnabled(isSingleTest(relative));
    const BusyCursor busy;
    memBericht->setPlainText(formatReport(checkTests(testsToCheck(relative))));
}

void TfrmPruefen::btnAnsagenClick() {
    // The button is disabled in that case, but the guard keeps front() from being called on a
    // scope that is not a single test.
    if (!isSingleTest(relative_))
        return;
    const TestSelection test = testsToCheck(relative_).front();
    QString made;
    {
        const BusyCursor busy;
        // The first option is false, as --overwrite is in the command-line tool, so existing
        // announcements are kept and only the missing ones are made.
        made = makeAnnouncements(test, {false, cbStimme->currentData().toString()}).report();
    }
    // The check runs again so that the report counts the files just made; the announcement report
    // is then put in front of it.
    showReport(relative_);
    memBericht->setPlainText(made + QLatin1Char('\n') + memBericht->toPlainText());
}

void attachCheckWindow(TfrmAufgabe& chooser) {
    // Each request opens its own window as the chooser's child; WA_DeleteOnClose frees it when it
    // is closed.
    chooser.setCheckHandler([&chooser](const QString& relative) {
        auto* window = new TfrmPruefen(&chooser);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->showReport(relative);
        window->show();
    });
}

} // namespace trelvan
