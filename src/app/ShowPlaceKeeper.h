#pragma once

#include "app/ShowPlace.h"
#include "platform/files/LatestFileWriter.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

namespace trelvan {

// Keeps the show's place in its file while the program runs.
//
// The place is looked at a few times a second, in memory, from the event
// loop: a command has ended by then, so no write ever lies between a key and
// its first sound. The file is written only when the place differs from what
// it holds: at once when a command changed it, at most once a second when
// only a running position moved; the write itself runs on a thread of its
// own, so a slow disk never holds the window. An idle show (nothing plays, nothing
// pressed) is never written, so it wears no disk; a song that comes back is
// at most about a second behind where it was.
class ShowPlaceKeeper : public QObject {
public:
    struct Timing {
        int lookMs = 250;           // how often the place is looked at
        int positionWriteMs = 1000; // the least time between writes for a moved position
    };

    ShowPlaceKeeper(QString path, std::function<ShowPlace()> currentPlace, Timing timing);
    ShowPlaceKeeper(QString path, std::function<ShowPlace()> currentPlace)
        : ShowPlaceKeeper(std::move(path), std::move(currentPlace), Timing{}) {}

    // Starts keeping; `held` is the place the show stands at now and that
    // needs no write (the start, or the place just come back to).
    void start(const ShowPlace& held);
    // A normal quit: keeping stops and the file goes, so the next start
    // asks nothing.
    void finish();

    // Looks at the place now and writes it when it has to.
    void look();
    // Waits until the place handed to the writer is in its file.
    void flush() { writer_.flush(); }
    int looks() const { return looks_; }
    int writes() const { return writer_.writes(); }

private:
    QString path_;
    std::function<ShowPlace()> currentPlace_;
    Timing timing_;
    QTimer lookTimer_;
    LatestFileWriter writer_{path_};
    std::optional<ShowPlace> held_; // none: the file may not hold the place
    QElapsedTimer sinceWrite_;
    int looks_ = 0;
};

} // namespace trelvan
