#pragma once

#include "music/Prelistening.h"
#include "settings/Options.h"

#include <QFrame>
#include <functional>

class QLabel;
class QPushButton;
class QSlider;
class QTimer;

namespace trelvan {

// The desk's pre-listen strip: what the operator hears on the pre-listen
// output, how much of it is left, its own volume and its stop. Shown while
// the options name an output for it.
class PrelistenBar : public QFrame {
    Q_OBJECT
public:
    using OutputsNow = std::function<QList<AudioOutput>()>;

    PrelistenBar(QWidget* parent, Prelistener::PlayerMaker makePlayer, OutputsNow outputsNow);

    void setOptions(const Options& options);
    // Plays `path` from its start on the pre-listen output; throws the
    // German reason when it would not stay in the operator's ears or the
    // file does not open.
    void prelisten(const QString& path);
    void stop();
    bool isPrelistening() const { return prelistener_.isPlaying(); }
    Prelistener& prelistener() { return prelistener_; }

    QLabel* title = nullptr;
    QLabel* time = nullptr;
    QSlider* volume = nullptr;
    QPushButton* btnStop = nullptr;

private:
    // Shows what plays; stops when the output has gone, so that the sound
    // server never hands the pre-listen on to the show's output.
    void showProgress();

    Prelistener prelistener_;
    OutputsNow outputsNow_;
    Options options_;
    QTimer* timer_ = nullptr;
};

} // namespace trelvan
