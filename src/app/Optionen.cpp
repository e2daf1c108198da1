#include "app/Optionen.h"

#include "platform/Colours.h"
#include "platform/ErrorBox.h"
#include "platform/WidgetLook.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace trelvan {

TfrmOptionen* frmOptionen = nullptr;

namespace {

// A fade time in milliseconds, in tenths of a second.
QSpinBox* fadeField(QWidget* parent, int left, int top) {
    auto* field = new QSpinBox(parent);
    field->setGeometry(left, top, 81, 21);
    field->setRange(0, kMaxFadeMs);
    field->setSingleStep(100);
    field->setSuffix(QStringLiteral(" ms"));
    field->setAlignment(Qt::AlignRight);
    return field;
}

} // namespace

TfrmOptionen::TfrmOptionen(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Optionen"));
    setFixedSize(314, 227);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setBackground(this, colours::kActiveCaption);
    setTextColour(this, colours::kWindowText);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    Label1 = placeLabel(this, 12, 16, QStringLiteral("Ausblenden bei Esc (alle Musik):"));
    edtAusblendenAlle = fadeField(this, 221, 12);
    chkAusblendenBeiStop = new QCheckBox(QStringLiteral("Stop blendet die Musik aus"), this);
    chkAusblendenBeiStop->setGeometry(12, 46, 290, 17);
    Label2 = placeLabel(this, 28, 74, QStringLiteral("Ausblenden bei Stop:"));
    edtAusblendenStop = fadeField(this, 221, 70);

    chkAbsenkenBeiAnsage = new QCheckBox(QStringLiteral("Musik bei Ansagen absenken"), this);
    chkAbsenkenBeiAnsage->setGeometry(12, 104, 290, 17);
    chkAbsenkenBeiEinzeltitel =
        new QCheckBox(QStringLiteral("Musik auch unter Einzeltiteln absenken"), this);
    chkAbsenkenBeiEinzeltitel->setGeometry(12, 128, 290, 17);
    Label3 = placeLabel(this, 28, 156, QStringLiteral("Absenken um:"));
    edtAbsenkenUm = new QSpinBox(this);
    edtAbsenkenUm->setGeometry(221, 152, 81, 21);
    edtAbsenkenUm->setRange(kMinLoweringDb, kMaxLoweringDb);
    edtAbsenkenUm->setSuffix(QStringLiteral(" dB"));
    edtAbsenkenUm->setAlignment(Qt::AlignRight);

    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setGeometry(146, 190, 75, 25);
    btnOk->setDefault(true);
    btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    btnAbbrechen->setGeometry(227, 190, 75, 25);

    connect(chkAusblendenBeiStop, &QCheckBox::toggled, this, [this] { showStopFadeEnabled(); });
    for (QCheckBox* lowering : {chkAbsenkenBeiAnsage, chkAbsenkenBeiEinzeltitel})
        connect(lowering, &QCheckBox::toggled, this, [this] { showLoweringEnabled(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { runHandler([this] { btnOkClick(); }); });
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    showOptions(Options{});
}

void TfrmOptionen::showOptions(const Options& options) {
    edtAusblendenAlle->setValue(options.stopAllFadeMs);
    chkAusblendenBeiStop->setChecked(options.fadeOnStop);
    edtAusblendenStop->setValue(options.stopFadeMs);
    chkAbsenkenBeiAnsage->setChecked(options.lowerForAnnouncements);
    chkAbsenkenBeiEinzeltitel->setChecked(options.lowerForCues);
    edtAbsenkenUm->setValue(options.loweringDb);
    showStopFadeEnabled();
    showLoweringEnabled();
}

Options TfrmOptionen::fieldOptions() const {
    Options options;
    options.stopAllFadeMs = edtAusblendenAlle->value();
    options.fadeOnStop = chkAusblendenBeiStop->isChecked();
    options.stopFadeMs = edtAusblendenStop->value();
    options.lowerForAnnouncements = chkAbsenkenBeiAnsage->isChecked();
    options.lowerForCues = chkAbsenkenBeiEinzeltitel->isChecked();
    options.loweringDb = edtAbsenkenUm->value();
    return options;
}

void TfrmOptionen::btnOkClick() {
    writeOptions(fieldOptions());
    accept();
}

// The time of Stop's fade means nothing while Stop does not fade.
void TfrmOptionen::showStopFadeEnabled() {
    Label2->setEnabled(chkAusblendenBeiStop->isChecked());
    edtAusblendenStop->setEnabled(chkAusblendenBeiStop->isChecked());
}

// The amount means nothing while the music is never lowered.
void TfrmOptionen::showLoweringEnabled() {
    const bool lowers = chkAbsenkenBeiAnsage->isChecked() || chkAbsenkenBeiEinzeltitel->isChecked();
    Label3->setEnabled(lowers);
    edtAbsenkenUm->setEnabled(lowers);
}

} // namespace trelvan
