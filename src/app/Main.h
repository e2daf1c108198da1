#pragma once

#include "app/CommandDoor.h"
#include "app/RemoteShow.h"
#include "music/MusicDesk.h"
#include "testcaller/MovementStepper.h"
#include "testcaller/TestSelection.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QTextEdit;
class QToolButton;

namespace trelvan {

class Announcer;
class ImageView;
class KeyReleaseFilter;
class RemoteControls;
struct Options;
class ShowLevels;

// The main window: the arena plan, the four command buttons with the movement
// number field, the test document, and the menu.
class TfrmMain : public QMainWindow, public TestHost {
    Q_OBJECT
public:
    // `announcer` plays the announcements (the sound output unless a test
    // gives another one).
    explicit TfrmMain(Announcer& announcer);
    ~TfrmMain() override;

    // The chosen test; the test chooser writes it. Its folder and every other
    // path of the show are found through programFolder().
    TestSelection test;
    QString ExeFolder; // the program folder at start-up: no test is loaded without one
    QString& TestFolderPath = test.TestFolderPath;
    QString& TestName = test.TestName;

    TestSelection& chosenTest() override { return test; }
    void LoadTestDocument() override;
    const TestSelection& shownTest() const override { return shownTest_; }

    int movementCounter() const { return stepper_->MovementCounter; }
    // Back to where a show stood: `place` becomes the chosen test (loaded
    // when another one was shown) and stands after media `counter`, as
    // "repeat from" would show it but without its announcement.
    void comeBackTo(const TestSelection& place, int counter);

    // Components.
    QWidget* client = nullptr;
    ImageView* Image1 = nullptr;
    ImageView* Image2 = nullptr;
    QLabel* Label1 = nullptr;
    QToolButton* btnAufgabeBegin = nullptr;
    QToolButton* btnNaechesteL = nullptr;
    QToolButton* btnWiederholen = nullptr;
    QToolButton* btnWiederholenAb = nullptr;
    QTextEdit* RichEdit1 = nullptr;
    QLineEdit* edtNrLektion = nullptr;
    ShowLevels* showLevels = nullptr; // the players' meters, with the option
    QMenuBar* MainMenu1 = nullptr;
    QMenu* Datei1 = nullptr;
    QAction* ShowOrdneroeffnen1 = nullptr;
    QAction* Musikfolgeexportieren1 = nullptr;
    QAction* Beenden1 = nullptr;
    QMenu* Einstellungen1 = nullptr;
    QAction* Aufgabe1 = nullptr;
    QAction* Optionen1 = nullptr;
    QAction* Musik1 = nullptr;
    QAction* Info1 = nullptr;

    // Starts the program anew on a show folder; tests put a recorder here.
    std::function<void(const QString&)> startOnShowFolder = restartOnShowFolder;
    static void restartOnShowFolder(const QString& folder);

    // The key handler: gives the command of a released key and sets `key` to 0
    // so that the focused control does not receive the release.
    void FormKeyUp(int& key, Qt::KeyboardModifiers modifiers);

    // The door every command of the show goes through, from either window's
    // keys or from elsewhere.
    CommandDoor& commandDoor() { return commandDoor_; }
    // With the option, a presenter's clicker gives commands here and in
    // `window` (the music desk) too (clickerCommandForKey).
    void setClickerKeys(bool on);
    void takeClickerKeysIn(QWidget* window);
    // Switches the remote controls (the page for a phone, OSC, MIDI) as
    // `options` say; what cannot be switched on is told in the error box once
    // the window has its turn, and the program goes on without it.
    void applyRemote(const Options& options);
    RemoteControls& remoteControls() { return *remote_; }
    // What the remote page shows: read from the test and the desk, never changed.
    RemoteShowView remoteView() const;
    // True while a command of the test caller runs (its announcement plays).
    bool stepRuns() const { return stepsRunning_ > 0; }

public slots:
    void btnAufgabeAnfangClick();
    void btnNaechesteLClick();
    void btnWiederholenClick();
    void btnWiederholenAbClick();
    void ShowOrdneroeffnen1Click();
    void Beenden1Click();
    void Aufgabe1Click();
    void Optionen1Click();
    void Musik1Click();
    void Info1Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createComponents();
    void createMenu();
    // Start-up: clears leftovers of interrupted writes and reports an
    // unreadable settings file once.
    void checkSettingsFile();
    void placeNormalWindowOnScreen();
    void FormCreate();
    void fitCaptions();
    void fitDocumentViewIntoWindow();
    // Runs a command of the test caller, counted in stepsRunning_.
    void runStep(const std::function<void()>& step);
    // The button that gives a command of the test caller.
    QAbstractButton* buttonFor(StepCommand command) const;

    TestSelection shownTest_;
    std::unique_ptr<MovementStepper> stepper_;
    CommandDoor commandDoor_{[this](StepCommand command) { return buttonFor(command); }, musicDesk};
    std::unique_ptr<KeyReleaseFilter> keyPreview_;
    bool clickerKeys_ = false;
    std::vector<std::unique_ptr<KeyReleaseFilter>> clickerFilters_;
    int stepsRunning_ = 0; // repeat-from runs next inside it
    // Commands from outside the windows wait here as the keys wait.
    WaitingDoor remoteDoor_{commandDoor_, [this] { return stepRuns(); }};
    std::unique_ptr<RemoteControls> remote_; // on remoteDoor_, off until applied
    // The document view's design width after scaling; it is cut where the
    // window is narrower.
    int documentScaledWidth_ = 0;
};

extern TfrmMain* frmMain;

} // namespace trelvan
