/*
 * Shows the program's options in a fixed-size dialog and hands them back: showOptions fills every
 * field from an Options value, fieldOptions reads the fields into a fresh one, and OK writes that
 * and closes. Checkbox toggles keep their dependent fields enabled or disabled, and the
 * remote-page fields redraw the address and its QR code on every change. Each output list carries
 * a stored output name as item data and a display description in a second role, so that an output
 * that is not present now still survives a round trip through the dialog. The MIDI mapping is held
 * in midiMapping_ rather than in a widget: it is loaded with the options, changed only by
 * learning, and written back on OK.
 */
#include "app/Optionen.h"

#include "app/QrCode.h"
#include "app/RemoteShow.h"
#include "platform/errors/ErrorBox.h"
#include "platform/errors/Exceptions.h"
#include "platform/widgets/WidgetLook.h"
#include "remote/RemoteAccess.h"
#include "testcaller/Announcer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>

namespace trelvan {

TfrmOptionen* frmOptionen = nullptr;

// The volume reaches setAnnouncementSound multiplied by ten, so 80 % is passed as 800; metering of
// announcements follows the players' meters option.
void applyAnnouncementOptions(const Options& options) {
    // Percent of the volume scale, on the desk's curve.
    setAnnouncementSound(options.announcementOutput, options.announcementVolumePercent * 10);
    setAnnouncementMetering(options.showMeters);
}

namespace {

// A fade time in milliseconds, in tenths of a second.
QSpinBox* fadeField(QWidget* parent, int left, int top) {
    // Each arrow step is 100 ms, so a 1500 ms fade is fifteen steps from zero; the range ends at
    // kMaxFadeMs.
    auto* field = new QSpinBox(parent);
    field->setGeometry(left, top, 81, 21);
    field->setRange(0, kMaxFadeMs);
    field->setSingleStep(100);
    field->setSuffix(QStringLiteral(" ms"));
    field->setAlignment(Qt::AlignRight);
    return field;
}

// Every output list sits at the same left edge and width; the caller gives only its row.
QComboBox* outputField(QWidget* parent, int top) {
    auto* field = new QComboBox(parent);
    field->setGeometry(130, top, 172, 21);
    return field;
}

// Each entry of an output list carries the output's stored name and the
// desktop's name of it.
constexpr int kDescriptionRole = Qt::UserRole + 1;

// Gives the stored name from the entry's item data; the default entry carries an empty QString, so
// choosing it gives an empty name.
QString chosenOutput(const QComboBox* list) {
    return list->currentData().toString();
}

// Gives the text in kDescriptionRole; the default entry has none set there, so it gives an empty
// string.
QString chosenOutputDescription(const QComboBox* list) {
    return list->currentData(kDescriptionRole).toString();
}

} // namespace

// Widgets are placed at fixed pixel positions in a 614 by 537 dialog, with the left column at x 12
// and the right column from `right`.
TfrmOptionen::TfrmOptionen(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Optionen"));
    makeFixedSizeDialog(this, QSize(614, 537));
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

    // Indented options in the right column sit 16 pixels in, and their input fields sit 195 pixels
    // in.
    constexpr int right = 326;
    chkFernbedienung = new QCheckBox(QStringLiteral("Fernbedienung per Handy (Webseite)"), this);
    chkFernbedienung->setGeometry(right, 14, 276, 17);
    chkFernbedienungImNetz = new QCheckBox(QStringLiteral("im lokalen Netz erreichbar"), this);
    chkFernbedienungImNetz->setToolTip(
        QStringLiteral("Ohne diesen Haken ist die Seite nur auf diesem PC erreichbar."));
    chkFernbedienungImNetz->setGeometry(right + 16, 38, 260, 17);
    Label8 = placeLabel(this, right + 16, 66, QStringLiteral("Port:"));
    edtFernbedienungPort = new QSpinBox(this);
    edtFernbedienungPort->setGeometry(right + 195, 62, 81, 21);
    edtFernbedienungPort->setRange(kMinRemotePort, kMaxRemotePort);
    edtFernbedienungPort->setAlignment(Qt::AlignRight);
    Label9 = placeLabel(this, right + 16, 94, QStringLiteral("PIN:"));
    edtFernbedienungPIN = new QLineEdit(this);
    edtFernbedienungPIN->setGeometry(right + 56, 90, 130, 21);
    // The PIN cannot be typed; it changes only by loading, by the "Neue PIN" button or by
    // makePinWhenMissing.
    edtFernbedienungPIN->setReadOnly(true);
    btnNeuePIN = new QPushButton(QStringLiteral("Neue PIN"), this);
    btnNeuePIN->setGeometry(right + 195, 89, 81, 23);
    imgQrCode = new QLabel(this);
    imgQrCode->setGeometry(right + 48, 122, 200, 200);
    imgQrCode->setAlignment(Qt::AlignCenter);
    lblAdresse = new QLabel(this);
    lblAdresse->setGeometry(right, 328, 276, 80);
    lblAdresse->setWordWrap(true);
    lblAdresse->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Pre-listening belongs with the outputs; OSC and MIDI with the remote page.
    Label10 = placeLabel(this, 12, 474, QStringLiteral("Ausgabe Vorhören:"));
    cbxAusgabeVorhoeren = outputField(this, 470);

    chkOscSteuerung = new QCheckBox(QStringLiteral("OSC-Steuerung, UDP-Port:"), this);
    chkOscSteuerung->setGeometry(right, 420, 190, 17);
    edtOscPort = new QSpinBox(this);
    edtOscPort->setGeometry(right + 195, 418, 81, 21);
    edtOscPort->setRange(kMinOscPort, kMaxOscPort);
    edtOscPort->setAlignment(Qt::AlignRight);
    // Without this, a port such as 9000 could be shown with a thousands separator.
    edtOscPort->setGroupSeparatorShown(false);
    chkOscImNetz = new QCheckBox(QStringLiteral("OSC auch aus dem lokalen Netz annehmen"), this);
    chkOscImNetz->setGeometry(right + 16, 444, 260, 17);
    chkMidiSteuerung = new QCheckBox(QStringLiteral("MIDI-Steuerung"), this);
    chkMidiSteuerung->setGeometry(right, 468, 190, 17);
    btnMidiBelegung = new QPushButton(QStringLiteral("Belegung…"), this);
    btnMidiBelegung->setGeometry(right + 195, 464, 81, 25);

    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setGeometry(446, 500, 75, 25);
    btnOk->setDefault(true);
    btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    btnAbbrechen->setGeometry(527, 500, 75, 25);

    // These toggles only switch dependent fields on or off; no option is stored until OK.
    connect(chkAusblendenBeiStop, &QCheckBox::toggled, this, [this] { showStopFadeEnabled(); });
    for (QCheckBox* lowering : {chkAbsenkenBeiAnsage, chkAbsenkenBeiEinzeltitel})
        connect(lowering, &QCheckBox::toggled, this, [this] { showLoweringEnabled(); });
    connect(chkOscSteuerung, &QCheckBox::toggled, this, [this] { showRemoteEnabled(); });
    // Only this handler and OK's go through runHandler; btnMidiBelegungClick throws an Exception
    // when learnMidiPads is unset.
    connect(btnMidiBelegung, &QPushButton::clicked, this,
            [this] { runHandler([this] { btnMidiBelegungClick(); }); });
    // Connected before showRemoteAddress, so Qt runs it first on the same toggle, and a missing
    // PIN exists before the address is built from it.
    connect(chkFernbedienung, &QCheckBox::toggled, this, [this] { makePinWhenMissing(); });
    connect(btnNeuePIN, &QPushButton::clicked, this,
            [this] { edtFernbedienungPIN->setText(generateRemotePin()); });
    for (QCheckBox* remote : {chkFernbedienung, chkFernbedienungImNetz})
        connect(remote, &QCheckBox::toggled, this, [this] { showRemoteAddress(); });
    connect(edtFernbedienungPort, &QSpinBox::valueChanged, this, [this] { showRemoteAddress(); });
    connect(edtFernbedienungPIN, &QLineEdit::textChanged, this, [this] { showRemoteAddress(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { runHandler([this] { btnOkClick(); }); });
    // Cancel only rejects, so nothing changed in the fields is written.
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // Fills the fields with a default Options value, so they hold values even before a caller
    // shows stored ones.
    showOptions(Options{});
}

void TfrmOptionen::showOptions(const Options& options) {
    edtAusblendenAlle->setValue(options.stopAllFadeMs);
    chkAusblendenBeiStop->setChecked(options.fadeOnStop);
    edtAusblendenStop->setValue(options.stopFadeMs);
    chkAbsenkenBeiAnsage->setChecked(options.lowerForAnnouncements);
    chkAbsenkenBeiEinzeltitel->setChecked(options.lowerForCues);
    edtAbsenkenUm->setValue(options.loweringDb);
    // With listOutputs unset, each list holds only the default entry plus any chosen output,
    // marked as not present.
    const QList<AudioOutput> outputs = listOutputs ? listOutputs() : QList<AudioOutput>();
    showOutputs(cbxAusgabeAnsagen, outputs, options.announcementOutput,
                options.announcementOutputDescription);
    showOutputs(cbxAusgabeEinzeltitel, outputs, options.cueOutput, options.cueOutputDescription);
    showOutputs(cbxAusgabeListen, outputs, options.listOutput, options.listOutputDescription);
    showPrelistenOutputs(outputs, options.prelistenOutput, options.prelistenOutputDescription);
    edtLautstaerkeAnsagen->setValue(options.announcementVolumePercent);
    chkLautheitAngleichen->setChecked(options.matchLoudness);
    chkEscBrichtAnsageAb->setChecked(options.escapeEndsAnnouncement);
    chkPegelanzeige->setChecked(options.showMeters);
    chkMusikfolgeProtokollieren->setChecked(options.logMusic);
    chkPresenterTasten->setChecked(options.clickerKeys);
    chkOscSteuerung->setChecked(options.oscControl);
    edtOscPort->setValue(options.oscPort);
    chkOscImNetz->setChecked(options.oscLocalNetwork);
    chkMidiSteuerung->setChecked(options.midiControl);
    // Kept outside the widgets so that fieldOptions can copy it back unchanged when no learning
    // took place.
    midiMapping_ = options.midiMapping;
    edtFernbedienungPIN->setText(options.remotePin);
    chkFernbedienungImNetz->setChecked(options.remoteInNetwork);
    edtFernbedienungPort->setValue(options.remotePort);
    // Set after the PIN, the network box and the port, so a toggled signal from here already sees
    // their new values.
    chkFernbedienung->setChecked(options.remote);
    // Called directly because setChecked emits toggled only when the state changes; an unchanged
    // checkbox would otherwise leave the PIN and the address stale.
    makePinWhenMissing();
    showRemoteAddress();
    chkTitelStattDateiname->setChecked(options.showTitles);
    chkZeitGespieltZeigen->setChecked(options.showElapsed);
    // Called directly for the same reason: loaded values that equal the previous ones emit no
    // toggled signal.
    showStopFadeEnabled();
    showLoweringEnabled();
    showRemoteEnabled();
}

// Starts from a default Options value, so any member not read here keeps its default.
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
    options.prelistenOutput = chosenOutput(cbxAusgabeVorhoeren);
    options.prelistenOutputDescription = chosenOutputDescription(cbxAusgabeVorhoeren);
    options.announcementVolumePercent = edtLautstaerkeAnsagen->value();
    options.matchLoudness = chkLautheitAngleichen->isChecked();
    options.escapeEndsAnnouncement = chkEscBrichtAnsageAb->isChecked();
    options.showMeters = chkPegelanzeige->isChecked();
    options.logMusic = chkMusikfolgeProtokollieren->isChecked();
    options.clickerKeys = chkPresenterTasten->isChecked();
    options.oscControl = chkOscSteuerung->isChecked();
    options.oscPort = edtOscPort->value();
    options.oscLocalNetwork = chkOscImNetz->isChecked();
    options.midiControl = chkMidiSteuerung->isChecked();
    options.midiMapping = midiMapping_;
    options.remote = chkFernbedienung->isChecked();
    options.remoteInNetwork = chkFernbedienungImNetz->isChecked();
    options.remotePort = edtFernbedienungPort->value();
    options.remotePin = edtFernbedienungPIN->text();
    options.showTitles = chkTitelStattDateiname->isChecked();
    options.showElapsed = chkZeitGespieltZeigen->isChecked();
    return options;
}

void TfrmOptionen::btnOkClick() {
    // If writeOptions throws, accept is never reached and the dialog stays open with its fields.
    writeOptions(fieldOptions());
    accept();
}

// The time of Stop's fade means nothing while Stop does not fade.
void TfrmOptionen::showStopFadeEnabled() {
    // Both the label and the field follow the checkbox.
    Label2->setEnabled(chkAusblendenBeiStop->isChecked());
    edtAusblendenStop->setEnabled(chkAusblendenBeiStop->isChecked());
}

// The amount means nothing while the music is never lowered.
void TfrmOptionen::showLoweringEnabled() {
    // Either kind of lowering makes the amount matter; only with both boxes off is it greyed out.
    const bool lowers = chkAbsenkenBeiAnsage->isChecked() || chkAbsenkenBeiEinzeltitel->isChecked();
    Label3->setEnabled(lowers);
    edtAbsenkenUm->setEnabled(lowers);
}

// The port and the network mean nothing while OSC is off.
void TfrmOptionen::showRemoteEnabled() {
    // Only the OSC fields depend on this box; the MIDI button stays enabled whatever the MIDI
    // checkbox says.
    edtOscPort->setEnabled(chkOscSteuerung->isChecked());
    chkOscImNetz->setEnabled(chkOscSteuerung->isChecked());
}

void TfrmOptionen::btnMidiBelegungClick() {
    // Learning needs learnMidiPads to be set; the throw goes to the runHandler wrapper in the
    // constructor.
    if (!learnMidiPads)
        throw Exception(QStringLiteral("MIDI-Steuerung ist hier nicht verfügbar."));
    // An empty result keeps the old mapping, and a learned one replaces it only in the dialog
    // until OK is pressed.
    if (const std::optional<QString> learned = learnMidiPads(midiMapping_))
        midiMapping_ = *learned;
}

void TfrmOptionen::makePinWhenMissing() {
    // An existing PIN is kept across off and on toggles; only an empty one gets a new one.
    if (chkFernbedienung->isChecked() && edtFernbedienungPIN->text().isEmpty())
        edtFernbedienungPIN->setText(generateRemotePin());
}

// The address a phone opens, as text and as a QR code; nothing while the
// remote page is off.
void TfrmOptionen::showRemoteAddress() {
    const bool on = chkFernbedienung->isChecked();
    // Every remote-page field follows the main checkbox, including the "Neue PIN" button.
    for (QWidget* field :
         std::initializer_list<QWidget*>{chkFernbedienungImNetz, Label8, edtFernbedienungPort,
                                         Label9, edtFernbedienungPIN, btnNeuePIN})
        field->setEnabled(on);
    // No PIN means no usable address, so the QR code and the text are cleared as if the page were
    // off.
    if (!on || edtFernbedienungPIN->text().isEmpty()) {
        imgQrCode->clear();
        lblAdresse->clear();
        return;
    }
    // Without the network box the page is reachable only on this PC, so the loopback address is
    // shown.
    const QString host = chkFernbedienungImNetz->isChecked() ? RemoteShow::localNetworkHost()
                                                             : QStringLiteral("127.0.0.1");
    // The port fits quint16 because the spin box range is bounded by kMinRemotePort and
    // kMaxRemotePort.
    const QString url = RemoteShow::pageUrl(
        host, static_cast<quint16>(edtFernbedienungPort->value()), edtFernbedienungPIN->text());
    const QImage code = qrCodeImage(url, 4);
    // Fast transformation scales without smoothing, which keeps the code's modules sharp-edged;
    // the aspect ratio keeps them square within the 200 by 200 label.
    imgQrCode->setPixmap(QPixmap::fromImage(
        code.scaled(imgQrCode->size(), Qt::KeepAspectRatio, Qt::FastTransformation)));
    lblAdresse->setText(QStringLiteral("Mit der Kamera des Handys scannen oder im Browser "
                                       "öffnen (nach OK):\n%1")
                            .arg(url));
}

// "Standardausgabe", the outputs there now, and a chosen one that is not
// there now (unplugged), so that OK keeps the choice for when it is back.
void TfrmOptionen::showOutputs(QComboBox* list, const QList<AudioOutput>& outputs,
                               const QString& chosen, const QString& description) {
    // The list is rebuilt from scratch each time, so outputs from an earlier call never linger.
    list->clear();
    list->addItem(defaultOutputCaption(), QString());
    for (const AudioOutput& output : outputs) {
        list->addItem(output.displayName, output.name);
        // For an output that is present, the description is its display name.
        list->setItemData(list->count() - 1, output.displayName, kDescriptionRole);
    }
    // An empty chosen name matches the default entry at index 0; any other name not found in the
    // list falls through to the entry added below.
    int index = list->findData(chosen);
    if (index < 0) {
        // For example, a chosen "X" with no description is shown as "X (nicht vorhanden)"; with a
        // description, the description is shown instead.
        const QString shown = description.isEmpty() ? chosen : description;
        list->addItem(QStringLiteral("%1 (nicht vorhanden)").arg(shown), chosen);
        index = list->count() - 1;
        // The old description is kept in this entry's role, so that OK writes it back with the
        // missing output's name.
        list->setItemData(index, description, kDescriptionRole);
    }
    list->setCurrentIndex(index);
}

// Pre-listening has no default: the default output is the arena's as a rule,
// so "Keine" (no pre-listening) comes first, then the outputs there now.
void TfrmOptionen::showPrelistenOutputs(const QList<AudioOutput>& outputs, const QString& chosen,
                                        const QString& description) {
    showOutputs(cbxAusgabeVorhoeren, outputs, chosen, description);
    // Only the first entry's text changes; its data stays empty, so "Keine" is stored as the same
    // empty name the other lists use for the default.
    cbxAusgabeVorhoeren->setItemText(0, QStringLiteral("Keine (kein Vorhören)"));
}

// Passes each of the four output names with its description, announcements, cues, lists and
// pre-listening, to rememberOutputDescription.
void rememberOutputDescriptions(const Options& options) {
    rememberOutputDescription(options.announcementOutput, options.announcementOutputDescription);
    rememberOutputDescription(options.cueOutput, options.cueOutputDescription);
    rememberOutputDescription(options.listOutput, options.listOutputDescription);
    rememberOutputDescription(options.prelistenOutput, options.prelistenOutputDescription);
}

} // namespace trelvan
