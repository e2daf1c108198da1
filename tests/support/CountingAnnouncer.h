#pragma once

#include "testcaller/Announcer.h"

#include <QColor>
#include <QLabel>
#include <QList>
#include <QStringList>

namespace trelvan::test {

// An announcer that plays nothing and keeps what it was given: each
// announcement's file name and path, and the busy lamp's colour at each one
// once a lamp is given.
class CountingAnnouncer final : public Announcer {
public:
    QStringList played;
    QStringList paths;
    QLabel* lamp = nullptr;
    QList<QColor> lamps;

    void playToEnd(const QString& path) override {
        played << path.section('/', -1);
        paths << path;
        if (lamp)
            lamps << lamp->palette().color(QPalette::Window);
    }
};

} // namespace trelvan::test
