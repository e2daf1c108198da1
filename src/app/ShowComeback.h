#pragma once

#include "app/ShowPlace.h"

#include <QString>

namespace trelvan {

class TfrmMain;
class TfrmMusik;

// Where the show stands in the windows now; `desk` may be missing.
ShowPlace currentShowPlace(const TfrmMain& main, const TfrmMusik* desk);

// The question asked at a start after an end that was not a normal quit,
// and its box's caption.
QString comeBackQuestion();
QString comeBackCaption();

enum class Asking {
    Ask,
    // Restarted by the service manager right after a crash: the operator
    // was just there and wants the show back as it was.
    ComeBackWithoutAsking,
};

// At the start: when the file at `placeFile` holds a place, asks once
// whether to go on there (or, without asking, goes on there). Yes: the test, the counter, the
// number field and the highlight come back, and the list that played starts at its entry and
// position (a cue that played is left to the operator). No: nothing comes
// back and the file goes. Returns where the show stands afterwards.
ShowPlace offerToComeBack(TfrmMain& main, TfrmMusik* desk, const QString& placeFile,
                          Asking asking = Asking::Ask);

} // namespace trelvan
