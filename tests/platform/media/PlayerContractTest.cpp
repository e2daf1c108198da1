// The contract of Player that the windows rely on, run against the real
// player and against the silent one the window tests use, so that the window
// tests cannot pass on a behaviour the real player never shows.
#include "MediaFiles.h"
#include "support/RecordingPlayer.h"

#include "platform/errors/Exceptions.h"
#include "platform/media/MediaErrors.h"
#include "platform/media/MediaPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

namespace trelvan::test {
namespace {

// One kind of player with the means to let its play run out.
class PlayerUnderTest {
public:
    virtual ~PlayerUnderTest() = default;
    virtual Player& player() = 0;
    // A short song the player can open.
    virtual QString song() const = 0;
    // Lets the time of the whole song pass: a running play reaches its end.
    virtual void letSongRunOut() = 0;
};

class RealPlayer final : public PlayerUnderTest {
public:
    Player& player() override { return player_; }
    QString song() const override { return MediaFiles::get().cbrMp3; }
    void letSongRunOut() override { pumpEvents(800); } // the song is 0.4 s long

private:
    MediaPlayer player_;
};

class SilentPlayer final : public PlayerUnderTest {
public:
    SilentPlayer() { player_.setLength(song(), 400); }
    Player& player() override { return player_; }
    QString song() const override { return QStringLiteral("/show/xc1.mp3"); }
    // Only a running play can end; finishing another one would fail the test.
    void letSongRunOut() override {
        if (player_.isPlaying())
            player_.finishPlay();
    }

private:
    RecordingPlayer player_;
};

enum class Kind { Real, Silent };

std::unique_ptr<PlayerUnderTest> makePlayer(Kind kind) {
    if (kind == Kind::Real)
        return std::make_unique<RealPlayer>();
    return std::make_unique<SilentPlayer>();
}

struct ContractCase {
    const char* name;
    void (*check)(PlayerUnderTest& under);
};

void countNotices(Player& player, int& notices) {
    QObject::connect(&player, &Player::notify, [&notices] { ++notices; });
}

void openSong(PlayerUnderTest& under) {
    under.player().setFileName(under.song());
    under.player().open();
}

// Each play that runs out ends with exactly one notice, also a play started
// at the end of the song.
void onePlayOneNotice(PlayerUnderTest& under) {
    Player& player = under.player();
    int notices = 0;
    countNotices(player, notices);
    openSong(under);
    player.play();
    under.letSongRunOut();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(player.error(), 0);
    player.play();
    under.letSongRunOut();
    EXPECT_EQ(notices, 2);
}

// A play cut off by stop, close or a new open never sends a notice.
template <void (*cutOff)(Player&)> void cutOffPlayGivesNoNotice(PlayerUnderTest& under) {
    Player& player = under.player();
    int notices = 0;
    countNotices(player, notices);
    openSong(under);
    player.play();
    cutOff(player);
    under.letSongRunOut();
    EXPECT_EQ(notices, 0);
}

void stopPlayer(Player& player) {
    player.stop();
}
void closePlayer(Player& player) {
    player.close();
}
void reopenPlayer(Player& player) {
    player.open();
}

// At the end of a play, the position reads exactly the song's length.
void positionEqualsLengthAtTheEnd(PlayerUnderTest& under) {
    Player& player = under.player();
    openSong(under);
    EXPECT_EQ(player.position(), 0);
    EXPECT_GT(player.length(), 0);
    player.play();
    under.letSongRunOut();
    EXPECT_EQ(player.position(), player.trackLength());
    EXPECT_EQ(player.length(), player.trackLength());
}

// Play without an open device throws the German "no device" text, before the
// first open and after a close alike.
void playWithoutDeviceThrows(PlayerUnderTest& under) {
    Player& player = under.player();
    for (const bool openedBefore : {false, true}) {
        if (openedBefore) {
            openSong(under);
            player.close();
        }
        try {
            player.play();
            ADD_FAILURE() << "play without a device did not throw";
        } catch (const EMediaDeviceError& error) {
            EXPECT_EQ(error.message().toStdString(), noDevice().text.toStdString());
        }
        EXPECT_EQ(player.error(), kPlayerNoDevice);
        EXPECT_FALSE(player.isOpen());
    }
}

// Within what an accurate seek may miss by on the real player's stream.
constexpr qint64 kSeekToleranceMs = 30;

// A seek moves a halted medium: position() reads the place at once, held
// within the medium, and the play from there still ends with one notice.
void seekMovesTheHaltedMedium(PlayerUnderTest& under) {
    Player& player = under.player();
    int notices = 0;
    countNotices(player, notices);
    openSong(under);
    const qint64 length = player.length();
    const struct {
        qint64 asked;
        qint64 expected;
    } places[] = {{200, 200}, {-50, 0}, {length + 5000, length}, {100, 100}};
    for (const auto& place : places) {
        player.seek(place.asked);
        EXPECT_NEAR(double(player.position()), double(place.expected), kSeekToleranceMs)
            << "seek to " << place.asked;
    }
    player.play();
    under.letSongRunOut();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(player.error(), 0);
    EXPECT_EQ(player.position(), player.trackLength());
}

// A seek during a play gives no notice of its own, and without a device it
// does nothing, so a restore on a player that failed to open cannot throw.
void seekDuringPlayKeepsOnePlayOneNotice(PlayerUnderTest& under) {
    Player& player = under.player();
    player.seek(1000);
    EXPECT_FALSE(player.isOpen());
    EXPECT_EQ(player.position(), 0);
    int notices = 0;
    countNotices(player, notices);
    openSong(under);
    player.play();
    player.seek(300);
    EXPECT_GE(player.position(), 300 - kSeekToleranceMs);
    under.letSongRunOut();
    EXPECT_EQ(notices, 1);
}

const ContractCase kContract[] = {
    {"OnePlayOneNotice", onePlayOneNotice},
    {"StopGivesNoNotice", cutOffPlayGivesNoNotice<stopPlayer>},
    {"CloseGivesNoNotice", cutOffPlayGivesNoNotice<closePlayer>},
    {"ReopenGivesNoNotice", cutOffPlayGivesNoNotice<reopenPlayer>},
    {"PositionEqualsLengthAtTheEnd", positionEqualsLengthAtTheEnd},
    {"PlayWithoutDeviceThrows", playWithoutDeviceThrows},
    {"SeekMovesTheHaltedMedium", seekMovesTheHaltedMedium},
    {"SeekDuringPlayKeepsOnePlayOneNotice", seekDuringPlayKeepsOnePlayOneNotice},
};

class PlayerContract : public ::testing::TestWithParam<std::tuple<Kind, ContractCase>> {};

TEST_P(PlayerContract, Holds) {
    const auto& [kind, contract] = GetParam();
    const std::unique_ptr<PlayerUnderTest> under = makePlayer(kind);
    contract.check(*under);
}

INSTANTIATE_TEST_SUITE_P(BothPlayers, PlayerContract,
                         ::testing::Combine(::testing::Values(Kind::Real, Kind::Silent),
                                            ::testing::ValuesIn(kContract)),
                         [](const ::testing::TestParamInfo<std::tuple<Kind, ContractCase>>& info) {
                             const Kind kind = std::get<0>(info.param);
                             return std::string(kind == Kind::Real ? "MediaPlayer_"
                                                                   : "RecordingPlayer_") +
                                    std::get<1>(info.param).name;
                         });

} // namespace
} // namespace trelvan::test
