#pragma once

#include <QFrame>

namespace trelvan {

class LevelMeters;

// The main window's small meters of all three players (announcements, cues,
// lists), where the operator looks during a test; shown with the option.
class ShowLevels : public QFrame {
public:
    explicit ShowLevels(QWidget* parent);

    // Shown and fed, or hidden and still.
    void setOn(bool on);

private:
    LevelMeters* meters_;
};

} // namespace trelvan
