/*
 * Edits a copy of a MIDI mapping, with one row per remote command holding its trigger label and
 * learn and clear buttons. Learning marks a row, and the next nonzero event from the source
 * assigns that row's trigger. Each change redraws every label through showTriggers, and mapping()
 * returns the edited copy.
 */
#include "remote/MidiLearnDialog.h"

#include "remote/MidiPort.h"
#include "remote/RemoteCommands.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace trelvan {

MidiLearnDialog::MidiLearnDialog(const MidiMapping& mapping, MidiSource& source, QWidget* parent)
    : QDialog(parent), mapping_(mapping) {
    setWindowTitle(QStringLiteral("MIDI-Belegung"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("„Lernen“ drücken, dann das Pad oder die Taste am Controller."), this));
    auto* grid = new QGridLayout;
    const QList<RemoteCommand>& commands = remoteCommands();
    // A row's index must match its position in remoteCommands(), because the button lambdas and
    // showTriggers look commands up by row.
    for (int row = 0; row < commands.size(); ++row) {
        grid->addWidget(new QLabel(QString::fromUtf8(commands.at(row).caption), this), row, 0);
        triggerLabels_ << new QLabel(this);
        grid->addWidget(triggerLabels_.last(), row, 1);
        learnButtons_ << new QPushButton(QStringLiteral("Lernen"), this);
        grid->addWidget(learnButtons_.last(), row, 2);
        clearButtons_ << new QPushButton(QStringLiteral("Löschen"), this);
        grid->addWidget(clearButtons_.last(), row, 3);
        connect(learnButtons_.last(), &QPushButton::clicked, this, [this, row] { learn(row); });
        connect(clearButtons_.last(), &QPushButton::clicked, this, [this, row] {
            // Clearing also ends any learning in progress, even on another row.
            mapping_.clear(QLatin1String(remoteCommands().at(row).name));
            learningRow_ = -1;
            showTriggers();
        });
    }
    layout->addLayout(grid);
    auto* buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Events arrive whether or not a row is learning, and take ignores them while none is.
    connect(&source, &MidiSource::received, this, &MidiLearnDialog::take);
    showTriggers();
}

void MidiLearnDialog::learn(int row) {
    learningRow_ = row;
    showTriggers();
}

void MidiLearnDialog::take(const MidiEvent& event) {
    // Events with value 0 are skipped, as commandFor also ignores them, so only a nonzero event
    // can be learned.
    if (learningRow_ < 0 || event.value == 0)
        return;
    // assign removes any other command's hold on this trigger, so a pad learned here leaves its
    // old command.
    mapping_.assign(QLatin1String(remoteCommands().at(learningRow_).name), event.trigger);
    learningRow_ = -1;
    showTriggers();
}

void MidiLearnDialog::showTriggers() {
    const QList<RemoteCommand>& commands = remoteCommands();
    for (int row = 0; row < commands.size(); ++row) {
        const std::optional<MidiTrigger> trigger =
            mapping_.triggerOf(QLatin1String(commands.at(row).name));
        // The waiting row shows a prompt instead of its trigger, and an unassigned row shows a
        // dash.
        triggerLabels_.at(row)->setText(row == learningRow_ ? QStringLiteral("Pad drücken …")
                                        : trigger           ? midiTriggerText(*trigger)
                                                            : QStringLiteral("–"));
    }
}

} // namespace trelvan
