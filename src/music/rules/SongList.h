#pragma once

// What the list player needs of a list of songs: its entries in order and
// which one is selected. The desk's list widgets provide it, and so does the
// plain list below, which needs no window.

#include <QString>
#include <QStringList>

#include <functional>

namespace trelvan {

class SongList {
public:
    virtual int size() const = 0;
    virtual QString entry(int row) const = 0;
    // The row of the selected entry, -1 when no entry is selected.
    virtual int selectedRow() const = 0;
    // Selects the entry at `row`; nothing when the row is outside the list.
    virtual void select(int row) = 0;

protected:
    ~SongList() = default;
};

// A list of songs held as plain strings.
class StringSongList final : public SongList {
public:
    explicit StringSongList(QStringList entries = {}) : entries_(std::move(entries)) {}

    int size() const override { return static_cast<int>(entries_.size()); }
    QString entry(int row) const override { return entries_.at(row); }
    int selectedRow() const override { return selected_; }
    void select(int row) override;

    // Replaces the entries; a selection outside the new list is dropped.
    void setEntries(QStringList entries);
    const QStringList& entries() const { return entries_; }

private:
    QStringList entries_;
    int selected_ = -1;
};

// The entry that follows the current song of a playing list: from
// `nextSongIndex` on (the first entry when it lies outside the list), round the
// list once at most, the first entry that `canFollow`. -1 when there is none.
// The step at the end of a song plays what this finds, so the mark of the
// following entry and the step never disagree.
int followingSongRow(const SongList& list, int nextSongIndex,
                     const std::function<bool(const QString&)>& canFollow);

} // namespace trelvan
