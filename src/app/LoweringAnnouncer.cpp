#include "app/LoweringAnnouncer.h"

#include "music/Musik.h"

namespace trelvan {
namespace {

// The music comes back however the announcement ends, an error included.
class RaiseAfterwards {
public:
    explicit RaiseAfterwards(TfrmMusik* desk) : desk_(desk) {}
    ~RaiseAfterwards() {
        if (desk_)
            desk_->announcementPlays(false);
    }
    RaiseAfterwards(const RaiseAfterwards&) = delete;
    RaiseAfterwards& operator=(const RaiseAfterwards&) = delete;

private:
    TfrmMusik* desk_;
};

} // namespace

void LoweringAnnouncer::playToEnd(const QString& path) {
    TfrmMusik* desk = desk_ ? desk_() : nullptr;
    if (desk)
        desk->announcementPlays(true);
    const RaiseAfterwards raise(desk);
    announcer_.playToEnd(path);
}

} // namespace trelvan
