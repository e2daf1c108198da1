#include "app/Main.h"
#include "app/ShowLevels.h"

#include "app/ArenaPlan.h"
#include "app/Info.h"
#include "app/Optionen.h"
#include "app/RemoteControls.h"
#include "app/Scaling.h"
#include "music/MusicDesk.h"
#include "music/MusicLogExport.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/errors/ErrorBox.h"
#include "platform/errors/Exceptions.h"
#include "platform/files/AtomicFile.h"
#include "platform/input/KeyPresses.h"
#include "platform/show/ProgramFolder.h"
#include "platform/show/StartFolder.h"
#include "platform/show/StoredPaths.h"
#include "platform/widgets/Colours.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/WidgetLook.h"
#include "platform/widgets/WindowFrame.h"
#include "settings/Settings.h"
#include "testcaller/Aufgabe.h"
#include "testcaller/KeyCommands.h"
#include "testcaller/TestDocument.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace trelvan {

TfrmMain* frmMain = nullptr;

namespace {

// The document view never gets narrower than this when the window is cut.
constexpr int kMinimumDocumentWidth = 200;

// The outer size of the window when it is not maximised.
constexpr QSize kNormalWindowSize(1288, 780);

QFont designFont(const char* family, int pointSize, bool bold = false, bool underline = false) {
    QFont font(QString::fromLatin1(family), pointSize);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

QToolButton* speedButton(QWidget* parent, const QRect& bounds, const QString& caption,
                         const QFont& font) {
    auto* button = new QToolButton(parent);
    button->setGeometry(bounds);
    button->setText(caption);
    button->setFont(font);
    // Speed buttons never take the focus away from the number field.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(false);
    return button;
}

} // namespace

TfrmMain::TfrmMain(Announcer& announcer) {
    // The order matters: the stepper works on the components, so they come
    // first; the chosen test is read from the program folder's settings before
    // its document is loaded; the scaling in FormCreate comes last, so that it
    // takes every component at its design size and measures the document view.
    setWindowTitle(kApplicationTitle);
    placeNormalWindowOnScreen();
    createComponents();
    createMenu();

    // The repeat button's caption, on two lines.
    btnWiederholen->setText(
        QStringLiteral("&wiederhole letzte Lektion (Strg + Leertaste\n oder F2)"));

    // The counter; the movement pictures come over the arena plan.
    stepper_ = std::make_unique<MovementStepper>(
        StepperViews{RichEdit1, edtNrLektion, Label1, Image2}, test, announcer);
    stepper_->MovementCounter = 0;

    remote_ = std::make_unique<RemoteControls>(
        remoteDoor_, [this] { return remoteView(); }, [this] { return oscShowStateOf(*this); });

    // The program folder and the chosen test.
    ExeFolder = programFolder();
    if (!ExeFolder.isEmpty())
        checkSettingsFile();
    const ChosenTest chosen = readChosenTest();
    TestFolderPath = readableTestFolder(chosen.testFolderPath, chosen.madeInFolder);
    TestName = chosen.testName;

    // The chosen test's document.
    if (!ExeFolder.isEmpty())
        LoadTestDocument();

    keyPreview_ =
        std::make_unique<KeyReleaseFilter>(this, [this](int key, Qt::KeyboardModifiers modifiers) {
            FormKeyUp(key, modifiers); // sets the key to 0 when it gave a command
            return key == 0;
        });
    FormCreate();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::checkSettingsFile() {
    // Temporary files of writes cut off by a killed program are ours alone.
    removeStaleTemporaries(settingsFilePath());
    // An unreadable settings file would only show as a missing choice.
    runHandler([] { checkSettingsFileReadable(); });
}

void TfrmMain::createComponents() {
    client = new QWidget(this);
    setCentralWidget(client);
    setBackground(client, colours::kActiveCaption);
    client->setFont(designFont("MS Sans Serif", 8));

    Image1 = new ImageView(client);
    Image1->setGeometry(0, 8, 350, 650);
    // Drawn once, at the control's scaled size: a stretched copy would blur
    // the letters.
    Image1->setDrawing(paintArenaPlan);

    Image2 = new ImageView(client);
    Image2->setGeometry(0, 8, 349, 649);

    Label1 = new QLabel(client);
    Label1->setGeometry(423, 144, 97, 49);
    setBackground(Label1, colours::kActiveCaption);

    const QFont buttonFont = designFont("MS Sans Serif", 9, true, true);
    btnAufgabeBegin = speedButton(client, QRect(352, 224, 249, 41),
                                  QStringLiteral("Aufgabe beginn (Enter)"), buttonFont);
    btnNaechesteL = speedButton(client, QRect(352, 288, 249, 41),
                                QStringLiteral("nächste Lektion (Leertaste)"), buttonFont);
    btnWiederholen = speedButton(client, QRect(352, 344, 249, 49), QStringLiteral("btnWiederholen"),
                                 designFont("Arial", 9, true, true));
    btnWiederholenAb = speedButton(client, QRect(352, 400, 217, 41),
                                   QStringLiteral("wiederholen ab &Lektion: (F1)"), buttonFont);
    connect(btnAufgabeBegin, &QToolButton::clicked, this, &TfrmMain::btnAufgabeAnfangClick);
    connect(btnNaechesteL, &QToolButton::clicked, this, &TfrmMain::btnNaechesteLClick);
    connect(btnWiederholen, &QToolButton::clicked, this, &TfrmMain::btnWiederholenClick);
    connect(btnWiederholenAb, &QToolButton::clicked, this, &TfrmMain::btnWiederholenAbClick);

    RichEdit1 = new QTextEdit(client);
    RichEdit1->setGeometry(603, 0, 558, 675);
    RichEdit1->setReadOnly(true);
    RichEdit1->setFocusPolicy(Qt::ClickFocus); // no tab stop
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setFont(designFont("Arial", 10));
    RichEdit1->setAcceptRichText(true);
    // The highlight stays visible while the view has no focus.
    QPalette documentPalette = RichEdit1->palette();
    documentPalette.setColor(QPalette::Inactive, QPalette::Highlight, colours::kHighlight);
    documentPalette.setColor(QPalette::Active, QPalette::Highlight, colours::kHighlight);
    documentPalette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::white);
    documentPalette.setColor(QPalette::Active, QPalette::HighlightedText, Qt::white);
    RichEdit1->setPalette(documentPalette);

    edtNrLektion = new QLineEdit(client);
    edtNrLektion->setGeometry(568, 405, 33, 30);
    edtNrLektion->setText(QStringLiteral("0"));
    edtNrLektion->setFont(designFont("Arial", 14, true));

    showLevels = new ShowLevels(client);
    showLevels->setGeometry(352, 452, 249, 66);

    setTabOrder(RichEdit1, edtNrLektion);
}

void TfrmMain::createMenu() {
    MainMenu1 = menuBar();
    Datei1 = MainMenu1->addMenu(QStringLiteral("Datei"));
    ShowOrdneroeffnen1 = Datei1->addAction(QStringLiteral("&Show-Ordner öffnen…"));
    Musikfolgeexportieren1 = Datei1->addAction(QStringLiteral("&Musikfolge exportieren…"));
    Beenden1 = Datei1->addAction(QStringLiteral("&Beenden"));
    Einstellungen1 = MainMenu1->addMenu(QStringLiteral("Einstellungen"));
    Aufgabe1 = Einstellungen1->addAction(QStringLiteral("Aufgabe"));
    Optionen1 = Einstellungen1->addAction(QStringLiteral("Optionen…"));
    Musik1 = MainMenu1->addAction(QStringLiteral("Musik"));
    Info1 = MainMenu1->addAction(QStringLiteral("Info"));
    connect(ShowOrdneroeffnen1, &QAction::triggered, this, &TfrmMain::ShowOrdneroeffnen1Click);
    connect(Musikfolgeexportieren1, &QAction::triggered, this,
            [this] { runHandler([this] { exportMusicLog(this); }); });
    connect(Beenden1, &QAction::triggered, this, &TfrmMain::Beenden1Click);
    connect(Aufgabe1, &QAction::triggered, this, &TfrmMain::Aufgabe1Click);
    connect(Optionen1, &QAction::triggered, this, &TfrmMain::Optionen1Click);
    connect(Musik1, &QAction::triggered, this, &TfrmMain::Musik1Click);
    connect(Info1, &QAction::triggered, this, &TfrmMain::Info1Click);
}

void TfrmMain::FormCreate() {
    scaleContentsByScreen(client, screenHeight());
    fitCaptions();
    documentScaledWidth_ = RichEdit1->width();
    setWindowState(windowState() | Qt::WindowMaximized);
}

// The window starts maximised; when the operator leaves that state it lies
// whole on the screen, its title bar within reach, as large as fits.
void TfrmMain::placeNormalWindowOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available =
        screen ? screen->availableGeometry() : QRect(QPoint(0, 0), kNormalWindowSize);
    setFrameGeometry(this,
                     QRect(available.topLeft(), kNormalWindowSize.boundedTo(available.size())));
}

// Fonts scale by whole points and controls by pixels, and the substituted
// fonts are wider than the design's: each command button's caption is made
// smaller until it fits inside the button's frame, mnemonic included.
void TfrmMain::fitCaptions() {
    for (QToolButton* button : {btnAufgabeBegin, btnNaechesteL, btnWiederholen, btnWiederholenAb}) {
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 1;
        shrinkFontToFit(button, button->text(), button->size() - QSize(2 * frame, 2 * frame));
    }
}

void TfrmMain::LoadTestDocument() {
    shownTest_ = test;
    loadTestDocumentInto(test, RichEdit1);
}

void TfrmMain::comeBackTo(const TestSelection& place, int counter) {
    if (!(place == test) || !(shownTest_ == test)) {
        test = place;
        LoadTestDocument();
    }
    stepper_->comeBackTo(counter);
}

void TfrmMain::FormKeyUp(int& key, Qt::KeyboardModifiers modifiers) {
    ShowCommand command = showCommandForKey(key, modifiers);
    if (command.isNone() && clickerKeys_)
        command = clickerCommandForKey(key, modifiers);
    commandDoor_.give(command);
    key = 0;
}

void TfrmMain::setClickerKeys(bool on) {
    clickerKeys_ = on;
}

void TfrmMain::takeClickerKeysIn(QWidget* window) {
    const auto isClickerKey = [this](int key, Qt::KeyboardModifiers modifiers) {
        return clickerKeys_ && !clickerCommandForKey(key, modifiers).isNone();
    };
    const auto giveClickerCommand = [this, isClickerKey](int key, Qt::KeyboardModifiers modifiers) {
        if (!isClickerKey(key, modifiers))
            return false;
        commandDoor_.give(clickerCommandForKey(key, modifiers));
        return true;
    };
    clickerFilters_.push_back(
        std::make_unique<KeyReleaseFilter>(window, giveClickerCommand, isClickerKey));
}

QAbstractButton* TfrmMain::buttonFor(StepCommand command) const {
    switch (command) {
    case StepCommand::Begin:
        return btnAufgabeBegin;
    case StepCommand::Next:
        return btnNaechesteL;
    case StepCommand::Repeat:
        return btnWiederholen;
    case StepCommand::RepeatFrom:
        return btnWiederholenAb;
    case StepCommand::None:
        break;
    }
    return nullptr;
}

void TfrmMain::runStep(const std::function<void()>& step) {
    ++stepsRunning_;
    runHandler(step);
    --stepsRunning_;
}

void TfrmMain::btnAufgabeAnfangClick() {
    runStep([this] { stepper_->beginCommand(); });
}

void TfrmMain::btnNaechesteLClick() {
    runStep([this] { stepper_->nextCommand(); });
}

void TfrmMain::btnWiederholenClick() {
    runStep([this] { stepper_->repeatCommand(); });
}

void TfrmMain::btnWiederholenAbClick() {
    runStep([this] {
        stepper_->prepareRepeatFrom();
        btnNaechesteL->click();
    });
}

void TfrmMain::Beenden1Click() {
    close();
}

// The program starts anew on the chosen folder, as with --folder, so that
// every window reads the new show from the beginning; the choice is kept for
// the next start.
void TfrmMain::ShowOrdneroeffnen1Click() {
    runHandler([this] {
        const FileDialogRequest request{QStringLiteral("Show-Ordner öffnen"), QString(),
                                        programFolder(), QString(), this};
        const std::optional<QString> folder = dialogs().openFolder(request);
        if (!folder || folder->isEmpty())
            return;
        rememberChosenShowFolder(*folder);
        // The desk's state belongs to the show being left, stored before the
        // new start reads its own.
        if (MusicDesk* desk = musicDesk())
            desk->SaveMusicSettings();
        startOnShowFolder(*folder);
        close();
    });
}

void TfrmMain::restartOnShowFolder(const QString& folder) {
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                 {QStringLiteral("--folder"), folder}))
        throw Exception(QStringLiteral("Trelvan-Control kann nicht mit dem Show-Ordner %1 neu "
                                       "gestartet werden.")
                            .arg(folder));
}

void TfrmMain::Aufgabe1Click() {
    runHandler([] { frmAufgabe->exec(); });
}

// The window shows the stored options; those stored with OK apply to the
// music desk at once.
void TfrmMain::Optionen1Click() {
    runHandler([this] {
        frmOptionen->showOptions(readOptions());
        if (frmOptionen->exec() != QDialog::Accepted)
            return;
        rememberOutputDescriptions(frmOptionen->fieldOptions());
        applyAnnouncementOptions(frmOptionen->fieldOptions());
        showLevels->setOn(frmOptionen->fieldOptions().showMeters);
        setClickerKeys(frmOptionen->fieldOptions().clickerKeys);
        applyRemote(frmOptionen->fieldOptions());
        if (MusicDesk* desk = musicDesk())
            desk->setOptions(frmOptionen->fieldOptions());
    });
}

void TfrmMain::applyRemote(const Options& options) {
    for (const QString& problem : remote_->apply(options)) {
        qWarning("%s", qPrintable(problem));
        // Told when the window has its turn: this may run while it is being built.
        QTimer::singleShot(0, this, [this, problem] { showErrorBox(problem, this); });
    }
}

RemoteShowView TfrmMain::remoteView() const {
    RemoteShowView view;
    view.testName = shownTest_.TestName;
    view.nextMovement = stepper_->MovementCounter + 1;
    view.movementText = movementTextOf(RichEdit1->toPlainText(), view.nextMovement);
    if (const MusicDesk* desk = musicDesk())
        view.desk = desk->deskView();
    return view;
}

void TfrmMain::Musik1Click() {
    runHandler([] {
        if (MusicDesk* desk = musicDesk())
            desk->showDesk();
    });
}

void TfrmMain::Info1Click() {
    runHandler([] { frmInfo->exec(); });
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    fitDocumentViewIntoWindow();
}

// On screens wider than 5:4 the scaled layout fits; on narrower ones the
// document view would reach past the window's right edge and hide its scroll
// bar, so it is cut to end at that edge.
void TfrmMain::fitDocumentViewIntoWindow() {
    if (!RichEdit1 || documentScaledWidth_ == 0)
        return;
    const int available = client->width() - RichEdit1->x();
    const int width = std::min(documentScaledWidth_, std::max(available, kMinimumDocumentWidth));
    if (width != RichEdit1->width())
        RichEdit1->resize(width, RichEdit1->height());
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // Closing the main window ends the program, whatever else is open.
    QCoreApplication::quit();
}

} // namespace trelvan
