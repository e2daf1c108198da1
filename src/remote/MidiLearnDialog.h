#pragma once

#include "remote/MidiMapping.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;

namespace trelvan {

class MidiSource;

// The MIDI assignment: a row per command with its pad; "Lernen" takes the
// next pad pressed on any connected controller, "Löschen" frees the command.
// OK keeps the assignment, Abbrechen drops it.
class MidiLearnDialog : public QDialog {
    Q_OBJECT
public:
    MidiLearnDialog(const MidiMapping& mapping, MidiSource& source, QWidget* parent = nullptr);

    const MidiMapping& mapping() const { return mapping_; }
    // The command that waits for its pad; -1 for none.
    int learningRow() const { return learningRow_; }
    QPushButton* learnButton(int row) const { return learnButtons_.at(row); }
    QPushButton* clearButton(int row) const { return clearButtons_.at(row); }
    QLabel* triggerLabel(int row) const { return triggerLabels_.at(row); }
    QPushButton* btnOk = nullptr;

private:
    void learn(int row);
    void take(const MidiEvent& event);
    void showTriggers();

    MidiMapping mapping_;
    int learningRow_ = -1;
    QList<QLabel*> triggerLabels_;
    QList<QPushButton*> learnButtons_;
    QList<QPushButton*> clearButtons_;
};

} // namespace trelvan
