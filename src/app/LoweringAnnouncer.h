#pragma once

#include "testcaller/Announcer.h"

#include <functional>

namespace trelvan {

class MusicDesk;

// Plays announcements through another announcer and tells the music desk
// when one starts and when it has ended, so that the desk can lower its list
// music under it (an option of the desk). `desk` may give nullptr.
class LoweringAnnouncer final : public Announcer {
public:
    LoweringAnnouncer(Announcer& announcer, std::function<MusicDesk*()> desk)
        : announcer_(announcer), desk_(std::move(desk)) {}

    void playToEnd(const QString& path) override;

private:
    Announcer& announcer_;
    std::function<MusicDesk*()> desk_;
};

} // namespace trelvan
