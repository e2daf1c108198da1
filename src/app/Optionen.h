#pragma once

#include "settings/Options.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace trelvan {

// The options window: the fade times of the music desk and the lowering of
// its list music under announcements and cues. OK stores them in the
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
    QPushButton* btnOk = nullptr;
    QPushButton* btnAbbrechen = nullptr;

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
};

extern TfrmOptionen* frmOptionen;

} // namespace trelvan
