#include "FakeDialogs.h"
#include "testcaller/Announcer.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace trelvan::test {
namespace {

// The automatic output with no sound server and no ALSA configuration plugs a
// silent stand-in: the announcer must say once that nothing is heard.
TEST(SystemAnnouncer, WithoutSoundDeviceSaysSoOnceAndDoesNotWait) {
    qputenv("TRELVAN_AUDIO_SINK", "autoaudiosink");
    qputenv("PULSE_SERVER", "unix:/nonexistent/trelvan-test");
    qputenv("ALSA_CONFIG_PATH", "/nonexistent/trelvan-test.conf");
    FakeDialogs dialogs;
    QElapsedTimer elapsed;
    elapsed.start();
    for (int movement = 0; movement < 3; ++movement)
        systemAnnouncer().playToEnd(QStringLiteral("/nonexistent/%1.wav").arg(movement));
    qputenv("TRELVAN_AUDIO_SINK", "fakesink sync=true");
    if (dialogs.messages.empty() && elapsed.elapsed() >= 900)
        GTEST_SKIP() << "this machine has a sound device that needs no server";

    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text.toStdString(),
              "Keine Audioausgabe verfügbar: die Ansagen sind nicht zu hören.");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
    EXPECT_LT(elapsed.elapsed(), 900) << "three two-tone hints would take 0.9 s";

    // Heard again, then lost again: the operator is told again.
    systemAnnouncer().playToEnd(QStringLiteral("/nonexistent/4.wav"));
    qputenv("TRELVAN_AUDIO_SINK", "autoaudiosink");
    systemAnnouncer().playToEnd(QStringLiteral("/nonexistent/5.wav"));
    qputenv("TRELVAN_AUDIO_SINK", "fakesink sync=true");
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

} // namespace
} // namespace trelvan::test
