#pragma once

#include <QDialog>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace trelvan {

class TfrmAufgabe;

// The check's report of a group or test in a window of its own, read-only;
// for a single test it also makes the missing announcements.
class TfrmPruefen : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPruefen(QWidget* parent = nullptr);

    QPlainTextEdit* memBericht = nullptr;
    QPushButton* btnAnsagen = nullptr;
    // The voice of made announcements: the library's German one, and the
    // German MBROLA voices installed on this PC, which sound more natural.
    QComboBox* cbStimme = nullptr;
    QPushButton* btnSchliessen = nullptr;

    // Checks `relative` ("" every test, "G/" a group, "G/T/" a test) and
    // shows the report.
    void showReport(const QString& relative);
    void btnAnsagenClick();

private:
    QString relative_;
};

// Shows the chooser's "Prüfen" button and opens the report window with it.
void attachCheckWindow(TfrmAufgabe& chooser);

} // namespace trelvan
