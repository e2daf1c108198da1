#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace trelvan {

struct CueControls;
struct ListControls;
class SongTagCache;
class TfrmMusik;

// The desk's titles and lengths: with the options, list entries and cue
// fields show the songs' tags, the counts the lists' lengths, and the bars
// the time played and the time to the list's end. The entries stay paths;
// only what is drawn changes, so playing, saving and dragging are untouched.
class DeskTitles {
public:
    // The tags are read in the background and kept in `cacheFile`.
    DeskTitles(TfrmMusik& desk, const QString& cacheFile);
    ~DeskTitles();
    DeskTitles(const DeskTitles&) = delete;
    DeskTitles& operator=(const DeskTitles&) = delete;

    // The options changed: the lists draw their entries anew, and what the
    // options now show is read.
    void apply();
    // Queues the entries of `list` (or the cues' files) for reading.
    void requestListTags(const ListControls& list);
    void requestCueTags();
    // Shows what has been read: the lists, their counts and the cue fields.
    void showAll();
    void showCount(ListControls& list);
    // The cue's field: its file's name, or with the option its title and length.
    void showCueFile(CueControls& cue);
    // The time played beside the bars, and the time to the list's end.
    void showElapsedCue(qint64 positionMs);
    void showElapsedList(qint64 lengthMs, qint64 positionMs);

    // What a list entry or cue shows: with the option its title and length,
    // else its path.
    QString entryText(const QString& entry) const;
    // The length of an entry as far as it is known: 0 for one that is no
    // song, none while it has not been read.
    std::optional<qint64> entryLengthMs(const QString& entry) const;
    bool wanted() const;
    SongTagCache& tags() { return *tags_; }

private:
    TfrmMusik& desk_;
    std::unique_ptr<SongTagCache> tags_;
};

} // namespace trelvan
