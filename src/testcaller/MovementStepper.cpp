/*
 * Steps the operator through a test movement by movement, with MovementCounter holding the media
 * number played last. Each command moves the counter, plays that media's announcement to its end
 * through the Announcer, shows its picture and then highlights movement MovementCounter + 1. Every
 * command turns the lamp red and forces it onto the screen before any blocking work. It turns the
 * lamp back only as its last step, so a step that throws leaves the lamp red.
 */
#include "testcaller/MovementStepper.h"

#include "platform/IntText.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/Colours.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/WidgetLook.h"
#include "testcaller/Announcer.h"
#include "testcaller/MovementMedia.h"
#include "testcaller/MovementSearch.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>
#include <QTextEdit>

namespace trelvan {
namespace {

// Delivers what is pending, so the red lamp is on the screen before an
// announcement blocks the window.
void deliverPendingMessages(QLabel* lamp) {
    // repaint paints the lamp at once instead of scheduling it, and processEvents then lets the
    // window system show it.
    lamp->repaint();
    QCoreApplication::processEvents();
}

// The counter is a 32-bit integer that wraps around at its ends, so whatever
// number the operator types, stepping on from it is defined (no overflow).
int wrappingAdd(int value, int delta) {
    // For example, 2147483647 + 1 gives -2147483648 instead of overflowing.
    return static_cast<int>(static_cast<quint32>(value) + static_cast<quint32>(delta));
}

} // namespace

MovementStepper::MovementStepper(const StepperViews& views, const TestSelection& test,
                                 Announcer& announcer)
    : views_(views), test_(test), announcer_(announcer) {}

void MovementStepper::SignalBusy() {
    setBackground(views_.lamp, colours::kRed);
}

void MovementStepper::SignalReady() {
    setBackground(views_.lamp, colours::kActiveCaption);
}

void MovementStepper::PlayMovementMedia(int n) {
    announcer_.playToEnd(MovementMediaPath(test_, n, QStringLiteral(".wav")));
    ShowMovementPicture(n);
}

void MovementStepper::ShowMovementPicture(int n) {
    const QImage picture = loadBitmap(MovementMediaPath(test_, n, QStringLiteral(".bmp")));
    views_.picture->setPicture(picture, lowerLeftColour(picture));
}

void MovementStepper::beginCommand() {
    SignalBusy();
    deliverPendingMessages(views_.lamp);
    MovementCounter = 0;
    PlayMovementMedia(0);
    HighlightMovement();
    SignalReady();
}

void MovementStepper::nextCommand() {
    SignalBusy();
    deliverPendingMessages(views_.lamp);
    // Past the last media, the end message is shown and the counter goes back to 0, so the field
    // then shows 1. With media 0 to 3, counter 3 becomes 4, which has no media.
    MovementCounter = wrappingAdd(MovementCounter, 1);
    if (MovementExists(test_, MovementCounter)) {
        PlayMovementMedia(MovementCounter);
    } else {
        dialogs().message(QStringLiteral("Die Aufgabe ist beendet"), QStringLiteral("Hinweis!!!"),
                          MessageIcon::None, views_.document->window());
        MovementCounter = 0;
    }
    HighlightMovement();
    SignalReady();
}

void MovementStepper::repeatCommand() {
    SignalBusy();
    deliverPendingMessages(views_.lamp);
    // A counter with no media plays nothing but still highlights.
    if (MovementExists(test_, MovementCounter))
        PlayMovementMedia(MovementCounter);
    HighlightMovement();
    SignalReady();
}

void MovementStepper::comeBackTo(int counter) {
    MovementCounter = counter;
    if (MovementExists(test_, counter))
        ShowMovementPicture(counter);
    HighlightMovement();
}

void MovementStepper::prepareRepeatFrom() {
    // The counter is set one below the typed number: typed 2 gives 1, and the next command's +1
    // plays 2. Text that parseIntegerOr cannot read gives 0 - 1 = -1, so the next command plays 0.
    MovementCounter = wrappingAdd(parseIntegerOr(views_.number->text(), 0), -1);
}

void MovementStepper::HighlightMovement() {
    const int k = wrappingAdd(MovementCounter, 1);
    views_.number->setText(QString::number(k));

    QTextDocument* document = views_.document->document();
    const MovementBlock block = findMovementBlock(document->toPlainText(), k, wrappingAdd(k, 1));
    if (block.found()) {
        views_.document->setFocus();
        QTextCursor cursor(document);
        cursor.setPosition(int(block.start));
        cursor.setPosition(int(block.end), QTextCursor::KeepAnchor);
        views_.document->setTextCursor(cursor);
        views_.document->ensureCursorVisible();
    }
    // The focus ends in the number field with its text selected, so a typed number replaces it
    // while the document keeps its selection.
    views_.number->setFocus();
    views_.number->selectAll();
}

} // namespace trelvan
