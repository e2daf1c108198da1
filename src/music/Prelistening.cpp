/*
 * Checks that the pre-listen output stays apart from the show's outputs, and drives the pre-listen
 * player. Each stored output is resolved through effectiveOutput, so an empty or vanished choice
 * counts as the default output it falls back to. Prelistener makes its player at the first play,
 * routes the player's notify to songEnded, and treats a non-empty playing path as playing.
 */
#include "music/Prelistening.h"

#include "platform/media/Player.h"
#include "settings/Options.h"

namespace trelvan {

namespace {

// The output a player stored as `chosen` plays on: the chosen one while it is
// there, else the default output (empty when the system names none).
QString effectiveOutput(const QString& chosen, const QList<AudioOutput>& available) {
    // Returns the chosen name at its first match; otherwise it returns the last output flagged as
    // default. For example, a chosen "X" that is not listed, with "Y" as default, gives "Y".
    QString defaultOutput;
    for (const AudioOutput& output : available) {
        if (!chosen.isEmpty() && output.name == chosen)
            return chosen;
        if (output.isDefault)
            defaultOutput = output.name;
    }
    return defaultOutput;
}

} // namespace

QString prelistenRefusal(const Options& options, const QList<AudioOutput>& available) {
    const QString& output = options.prelistenOutput;
    if (output.isEmpty())
        return QStringLiteral("Vorhören braucht eine eigene Ausgabe, z. B. Kopfhörer: bitte in "
                              "den Optionen „Ausgabe Vorhören“ wählen.");
    // A chosen output that is not available resolves to another name, or to empty, so this
    // comparison fails and the pre-listen is refused.
    if (effectiveOutput(output, available) != output)
        return QStringLiteral("Vorhören: Die Ausgabe „%1“ ist nicht angeschlossen. Vorhören "
                              "spielt nie auf den Ausgaben der Show.")
            .arg(outputDescription(output));
    const std::pair<const QString*, const char*> showPlayers[] = {
        {&options.announcementOutput, "Ansagen"},
        {&options.cueOutput, "Einzeltitel"},
        {&options.listOutput, "Listen"},
    };
    // Show players are compared by effective output, so a show player with no choice of its own
    // collides when the pre-listen output is the system default.
    for (const auto& [chosen, player] : showPlayers)
        if (effectiveOutput(*chosen, available) == output)
            return QStringLiteral("Vorhören: „%1“ ist auch die Ausgabe der %2. Vorhören spielt "
                                  "nie auf den Ausgaben der Show; bitte in den Optionen eine "
                                  "andere „Ausgabe Vorhören“ wählen.")
                .arg(outputDescription(output), QString::fromUtf8(player));
    return {};
}

Prelistener::Prelistener(PlayerMaker makePlayer) : makePlayer_(std::move(makePlayer)) {}

Prelistener::~Prelistener() = default;

void Prelistener::play(const QString& path, const QString& output) {
    if (!player_) {
        player_ = makePlayer_();
        QObject::connect(player_.get(), &Player::notify, [this] { songEnded(); });
    }
    // The path is cleared first and set only after play() returns, so if opening throws,
    // isPlaying() stays false.
    playing_.clear();
    player_->close();
    player_->setOutput(output);
    player_->setVolume(volume_);
    player_->setFileName(path);
    player_->open();
    player_->play();
    playing_ = path;
}

void Prelistener::stop() {
    if (player_)
        player_->close();
    playing_.clear();
}

void Prelistener::setVolume(int volume) {
    // Out-of-range values are clamped, so 1200 becomes 1000; the level is kept for a player made
    // later.
    volume_ = qBound(0, volume, 1000);
    if (player_)
        player_->setVolume(volume_);
}

qint64 Prelistener::position() const {
    return player_ && isPlaying() ? player_->position() : 0;
}

qint64 Prelistener::length() const {
    return player_ && isPlaying() ? player_->length() : 0;
}

void Prelistener::songEnded() {
    playing_.clear();
    if (player_)
        player_->close();
}

} // namespace trelvan
