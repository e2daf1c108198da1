#pragma once

#include "platform/media/AudioOutputs.h"
#include "settings/Options.h"

#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace trelvan {

// The options window: the fade times of the music desk, the lowering of its
// list music under announcements and cues, the output of each player, the
// announcements' volume and the matching of the songs' loudness. OK stores them in the
// settings file; Abbrechen, Escape and the close box store nothing.
class TfrmOptionen : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOptionen(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QSpinBox* edtAusblendenAlle = nullptr; // ms, the fade of Escape
    QCheckBox* chkAusblendenBeiStop = nullptr;
    QLabel* Label2 = nullptr;
    QSpinBox* edtAusblendenStop = nullptr; // ms, the fade of Stop
    QCheckBox* chkAbsenkenBeiAnsage = nullptr;
    QCheckBox* chkAbsenkenBeiEinzeltitel = nullptr;
    QLabel* Label3 = nullptr;
    QSpinBox* edtAbsenkenUm = nullptr; // dB the list's music is lowered by
    QLabel* Label4 = nullptr;
    QComboBox* cbxAusgabeAnsagen = nullptr; // each item's data: the stored output name
    QLabel* Label5 = nullptr;
    QComboBox* cbxAusgabeEinzeltitel = nullptr;
    QLabel* Label6 = nullptr;
    QComboBox* cbxAusgabeListen = nullptr;
    QLabel* Label7 = nullptr;
    QSpinBox* edtLautstaerkeAnsagen = nullptr; // percent
    QCheckBox* chkLautheitAngleichen = nullptr;
    QCheckBox* chkEscBrichtAnsageAb = nullptr;
    QCheckBox* chkPegelanzeige = nullptr;
    QCheckBox* chkMusikfolgeProtokollieren = nullptr;
    QCheckBox* chkPresenterTasten = nullptr;
    QCheckBox* chkOscSteuerung = nullptr;
    QSpinBox* edtOscPort = nullptr;
    QCheckBox* chkOscImNetz = nullptr;
    QCheckBox* chkMidiSteuerung = nullptr;
    QPushButton* btnMidiBelegung = nullptr;
    QLabel* Label10 = nullptr;
    QComboBox* cbxAusgabeVorhoeren = nullptr; // "Keine" and the outputs there now
    // The remote page, in the right column, with the QR code of its address.
    QCheckBox* chkFernbedienung = nullptr;
    QCheckBox* chkFernbedienungImNetz = nullptr;
    QLabel* Label8 = nullptr;
    QSpinBox* edtFernbedienungPort = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* edtFernbedienungPIN = nullptr; // shown, made by the program
    QPushButton* btnNeuePIN = nullptr;
    QLabel* imgQrCode = nullptr;
    QLabel* lblAdresse = nullptr; // the page's address, to type when no camera reads the code
    QCheckBox* chkTitelStattDateiname = nullptr;
    QCheckBox* chkZeitGespieltZeigen = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnAbbrechen = nullptr;

    // The outputs the lists offer beside "Standardausgabe"; none until set
    // (the program sets the system's, tests a fixed list). Asked at every showOptions().
    std::function<QList<AudioOutput>()> listOutputs;

    // Lets the operator assign a controller's pads to commands, starting from
    // the stored text; the new text, or nothing when cancelled. Unset: the
    // button says there is no MIDI here.
    std::function<std::optional<QString>(const QString&)> learnMidiPads;

    // Fills the fields.
    void showOptions(const Options& options);
    // The options as the fields show them.
    Options fieldOptions() const;

    // Writes the fields to the settings file and closes the window; when the
    // file cannot be written, the error box says so and the window stays open.
    void btnOkClick();

private:
    void showStopFadeEnabled();
    void showLoweringEnabled();
    void showRemoteEnabled();
    void showPrelistenOutputs(const QList<AudioOutput>& outputs, const QString& chosen,
                              const QString& description);
    void btnMidiBelegungClick();

    QString midiMapping_; // as stored, or as the assignment window left it
    // A PIN is made when the remote page is switched on without one.
    void makePinWhenMissing();
    void showRemoteAddress();
    void showOutputs(QComboBox* list, const QList<AudioOutput>& outputs, const QString& chosen,
                     const QString& description);
};

extern TfrmOptionen* frmOptionen;

// The announcements' output and volume of `options`, for the next announcement.
// Tells the output routing the desktop's names of the chosen outputs that the
// settings kept, so that a message names an output missing at start as the
// desktop did.
void rememberOutputDescriptions(const Options& options);
void applyAnnouncementOptions(const Options& options);

} // namespace trelvan
