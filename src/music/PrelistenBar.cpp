/*
 * Builds the pre-listen strip hidden; setOptions shows it once an output is named. prelisten
 * checks the refusal and the file, plays, and starts a 100 ms timer. On each tick showProgress
 * stops playback if the output has gone or the player has finished, and otherwise updates the
 * remaining time. stop resets the player, the timer, the button and the time, and leaves the title
 * as it was.
 */
#include "music/PrelistenBar.h"

#include "music/PlayerDisplay.h"
#include "platform/errors/Exceptions.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace trelvan {

namespace {

// Often enough that an unplugged headphone stops the pre-listen before the
// sound server has moved it to the show's output for long.
constexpr int kWatchIntervalMs = 100;

bool outputThere(const QString& name, const QList<AudioOutput>& outputs) {
    // Matches by exact name; an empty output list never matches.
    return std::any_of(outputs.begin(), outputs.end(),
                       [&](const AudioOutput& output) { return output.name == name; });
}

} // namespace

PrelistenBar::PrelistenBar(QWidget* parent, Prelistener::PlayerMaker makePlayer,
                           OutputsNow outputsNow)
    : QFrame(parent), prelistener_(std::move(makePlayer)), outputsNow_(std::move(outputsNow)) {
    setFrameShape(QFrame::StyledPanel);
    auto* caption = new QLabel(QStringLiteral("Vorhören:"), this);
    caption->setGeometry(8, 6, 70, 17);
    title = new QLabel(this);
    title->setGeometry(80, 6, 330, 17);
    time = new QLabel(this);
    time->setGeometry(414, 6, 80, 17);
    btnStop = new QPushButton(QStringLiteral("Stop"), this);
    btnStop->setGeometry(500, 3, 75, 23);
    btnStop->setEnabled(false);
    volume = new QSlider(Qt::Horizontal, this);
    volume->setGeometry(80, 30, 330, 18);
    volume->setRange(0, 1000);
    // Set before the valueChanged connection, so the starting value is not sent back to the
    // prelistener; after that every move is forwarded.
    volume->setValue(prelistener_.volume());
    volume->setToolTip(QStringLiteral("Lautstärke nur für das Vorhören"));
    auto* volumeCaption = new QLabel(QStringLiteral("Lautstärke"), this);
    volumeCaption->setGeometry(8, 30, 70, 17);
    timer_ = new QTimer(this);
    timer_->setInterval(kWatchIntervalMs);
    connect(timer_, &QTimer::timeout, this, &PrelistenBar::showProgress);
    connect(btnStop, &QPushButton::clicked, this, &PrelistenBar::stop);
    connect(volume, &QSlider::valueChanged, this,
            [this](int value) { prelistener_.setVolume(value); });
    // Hidden until setOptions names a pre-listen output.
    setVisible(false);
}

void PrelistenBar::setOptions(const Options& options) {
    // Compared before options_ is replaced, so playback on the old output stops before the new one
    // takes effect.
    if (options.prelistenOutput != options_.prelistenOutput)
        stop();
    options_ = options;
    setVisible(!options.prelistenOutput.isEmpty());
}

void PrelistenBar::prelisten(const QString& path) {
    // The current outputs are asked for on every call; a non-empty refusal text aborts before
    // anything plays.
    const QString refusal = prelistenRefusal(options_, outputsNow_());
    if (!refusal.isEmpty())
        throw Exception(refusal);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        throw Exception(QStringLiteral("Vorhören: Die Datei %1 ist nicht da.").arg(path));
    prelistener_.play(path, options_.prelistenOutput);
    title->setText(QFileInfo(path).fileName());
    title->setToolTip(path);
    btnStop->setEnabled(true);
    timer_->start();
    // Shows the time at once instead of after the first 100 ms tick, and stops right away if the
    // player did not start.
    showProgress();
}

void PrelistenBar::stop() {
    prelistener_.stop();
    timer_->stop();
    btnStop->setEnabled(false);
    time->clear();
}

void PrelistenBar::showProgress() {
    // The output check comes first, so the "gestoppt" message replaces the title only when
    // something was playing and its output has gone.
    if (prelistener_.isPlaying() && !outputThere(options_.prelistenOutput, outputsNow_())) {
        stop();
        title->setText(QStringLiteral("gestoppt: Ausgabe Vorhören fehlt"));
        return;
    }
    if (!prelistener_.isPlaying()) {
        stop();
        return;
    }
    time->setText(remainingTimeText(prelistener_.length(), prelistener_.position()));
}

} // namespace trelvan
