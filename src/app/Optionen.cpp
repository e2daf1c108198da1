#include "app/Optionen.h"

#include "platform/errors/ErrorBox.h"
#include "platform/widgets/WidgetLook.h"
#include "testcaller/Announcer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace trelvan {

TfrmOptionen* frmOptionen = nullptr;

void applyAnnouncementOptions(const Options& options) {
    // Percent of the volume scale, on the desk's curve.
    setAnnouncementSound(options.announcementOutput, options.announcementVolumePercent * 10);
    setAnnouncementMetering(options.showMeters);
}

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

QComboBox* outputField(QWidget* parent, int top) {
    auto* field = new QComboBox(parent);
    field->setGeometry(130, top, 172, 21);
    return field;
}

// Each entry of an output list carries the output's stored name and the
// desktop's name of it.
constexpr int kDescriptionRole = Qt::UserRole + 1;

QString chosenOutput(const QComboBox* list) {
    return list->currentData().toString();
}

QString chosenOutputDescription(const QComboBox* list) {
    return list->currentData(kDescriptionRole).toString();
}

} // namespace

TfrmOptionen::TfrmOptionen(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Optionen"));
    makeFixedSizeDialog(this, QSize(314, 503));
    applyWindowLook(this);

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

    Label4 = placeLabel(this, 12, 190, QStringLiteral("Ausgabe Ansagen:"));
    cbxAusgabeAnsagen = outputField(this, 186);
    Label5 = placeLabel(this, 12, 216, QStringLiteral("Ausgabe Einzeltitel:"));
    cbxAusgabeEinzeltitel = outputField(this, 212);
    Label6 = placeLabel(this, 12, 242, QStringLiteral("Ausgabe Listen:"));
    cbxAusgabeListen = outputField(this, 238);
    Label7 = placeLabel(this, 12, 270, QStringLiteral("Lautstärke der Ansagen:"));
    edtLautstaerkeAnsagen = new QSpinBox(this);
    edtLautstaerkeAnsagen->setGeometry(221, 266, 81, 21);
    edtLautstaerkeAnsagen->setRange(0, kMaxAnnouncementVolumePercent);
    edtLautstaerkeAnsagen->setSingleStep(5);
    edtLautstaerkeAnsagen->setSuffix(QStringLiteral(" %"));
    edtLautstaerkeAnsagen->setAlignment(Qt::AlignRight);

    chkLautheitAngleichen = new QCheckBox(QStringLiteral("Lautheit der Titel angleichen"), this);
    chkLautheitAngleichen->setGeometry(12, 298, 290, 17);
    chkEscBrichtAnsageAb =
        new QCheckBox(QStringLiteral("Esc bricht eine laufende Ansage ab"), this);
    chkEscBrichtAnsageAb->setGeometry(12, 322, 290, 17);
    chkPegelanzeige = new QCheckBox(QStringLiteral("Pegelanzeigen der Player zeigen"), this);
    chkPegelanzeige->setGeometry(12, 346, 290, 17);
    chkMusikfolgeProtokollieren =
        new QCheckBox(QStringLiteral("Musikfolge protokollieren (GEMA)"), this);
    chkMusikfolgeProtokollieren->setGeometry(12, 370, 290, 17);
    chkPresenterTasten =
        new QCheckBox(QStringLiteral("Presenter: Bild ab/auf = Lektion, B = Musik aus"), this);
    chkPresenterTasten->setGeometry(12, 394, 290, 17);
    chkTitelStattDateiname =
        new QCheckBox(QStringLiteral("Titel und Dauer statt Dateinamen anzeigen"), this);
    chkTitelStattDateiname->setGeometry(12, 418, 290, 17);
    chkZeitGespieltZeigen = new QCheckBox(QStringLiteral("Auch die gespielte Zeit zeigen"), this);
    chkZeitGespieltZeigen->setGeometry(12, 442, 290, 17);

    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setGeometry(146, 466, 75, 25);
    btnOk->setDefault(true);
    btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    btnAbbrechen->setGeometry(227, 466, 75, 25);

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
    const QList<AudioOutput> outputs = listOutputs ? listOutputs() : QList<AudioOutput>();
    showOutputs(cbxAusgabeAnsagen, outputs, options.announcementOutput,
                options.announcementOutputDescription);
    showOutputs(cbxAusgabeEinzeltitel, outputs, options.cueOutput, options.cueOutputDescription);
    showOutputs(cbxAusgabeListen, outputs, options.listOutput, options.listOutputDescription);
    edtLautstaerkeAnsagen->setValue(options.announcementVolumePercent);
    chkLautheitAngleichen->setChecked(options.matchLoudness);
    chkEscBrichtAnsageAb->setChecked(options.escapeEndsAnnouncement);
    chkPegelanzeige->setChecked(options.showMeters);
    chkMusikfolgeProtokollieren->setChecked(options.logMusic);
    chkPresenterTasten->setChecked(options.clickerKeys);
    chkTitelStattDateiname->setChecked(options.showTitles);
    chkZeitGespieltZeigen->setChecked(options.showElapsed);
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
    options.announcementOutput = chosenOutput(cbxAusgabeAnsagen);
    options.cueOutput = chosenOutput(cbxAusgabeEinzeltitel);
    options.listOutput = chosenOutput(cbxAusgabeListen);
    options.announcementOutputDescription = chosenOutputDescription(cbxAusgabeAnsagen);
    options.cueOutputDescription = chosenOutputDescription(cbxAusgabeEinzeltitel);
    options.listOutputDescription = chosenOutputDescription(cbxAusgabeListen);
    options.announcementVolumePercent = edtLautstaerkeAnsagen->value();
    options.matchLoudness = chkLautheitAngleichen->isChecked();
    options.escapeEndsAnnouncement = chkEscBrichtAnsageAb->isChecked();
    options.showMeters = chkPegelanzeige->isChecked();
    options.logMusic = chkMusikfolgeProtokollieren->isChecked();
    options.clickerKeys = chkPresenterTasten->isChecked();
    options.showTitles = chkTitelStattDateiname->isChecked();
    options.showElapsed = chkZeitGespieltZeigen->isChecked();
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

// "Standardausgabe", the outputs there now, and a chosen one that is not
// there now (unplugged), so that OK keeps the choice for when it is back.
void TfrmOptionen::showOutputs(QComboBox* list, const QList<AudioOutput>& outputs,
                               const QString& chosen, const QString& description) {
    list->clear();
    list->addItem(defaultOutputCaption(), QString());
    for (const AudioOutput& output : outputs) {
        list->addItem(output.displayName, output.name);
        list->setItemData(list->count() - 1, output.displayName, kDescriptionRole);
    }
    int index = list->findData(chosen);
    if (index < 0) {
        const QString shown = description.isEmpty() ? chosen : description;
        list->addItem(QStringLiteral("%1 (nicht vorhanden)").arg(shown), chosen);
        index = list->count() - 1;
        list->setItemData(index, description, kDescriptionRole);
    }
    list->setCurrentIndex(index);
}

void rememberOutputDescriptions(const Options& options) {
    rememberOutputDescription(options.announcementOutput, options.announcementOutputDescription);
    rememberOutputDescription(options.cueOutput, options.cueOutputDescription);
    rememberOutputDescription(options.listOutput, options.listOutputDescription);
}

} // namespace trelvan
