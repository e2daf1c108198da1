#include "app/LoweringAnnouncer.h"

#include "music/MusicDesk.h"

namespace trelvan {
namespace {

// The music comes back however the announcement ends, an error included.
class RaiseAfterwards {
public:
    explicit RaiseAfterwards(MusicDesk* desk) : desk_(desk) {}
    ~RaiseAfterwards() {
        if (desk_)
            desk_->announcementPlays(false);
    }
    RaiseAfterwards(const RaiseAfterwards&) = delete;
    RaiseAfterwards& operator=(const RaiseAfterwards&) = delete;

private:
    MusicDesk* desk_;
};

} // namespace

void LoweringAnnouncer::playToEnd(const QString& path) {
    MusicDesk* desk = desk_ ? desk_() : nullptr;
    if (desk)
        desk->announcementPlays(true);
    const RaiseAfterwards raise(desk);
    announcer_.playToEnd(path);
}

} // namespace trelvan
