// The service manager's notify socket: datagrams to a path or an abstract
// name, and the watchdog's period from the environment.
#include "platform/ServiceNotifier.h"
#include "ManagerSocket.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace trelvan {
namespace {

using test::ManagerSocket;

TEST(ServiceNotifier, SendsEachMessageAsOneDatagram) {
    QTemporaryDir dir;
    const QByteArray abstractName = "@trelvan-test-" + QByteArray::number(qlonglong(::getpid()));
    for (const QByteArray& name : {QFile::encodeName(dir.filePath("notify")), abstractName}) {
        SCOPED_TRACE(name.toStdString());
        ManagerSocket manager(name);
        ASSERT_TRUE(manager.bound());
        const ServiceNotifier notifier(name);
        EXPECT_TRUE(notifier.send("READY=1"));
        EXPECT_TRUE(notifier.send("WATCHDOG=1"));
        EXPECT_EQ(manager.take(), "READY=1");
        EXPECT_EQ(manager.take(), "WATCHDOG=1");
        EXPECT_EQ(manager.take(), "");
    }
}

// A manager that has gone, or a name no socket can have, is no error: the
// program goes on.
TEST(ServiceNotifier, AMissingManagerIsNoError) {
    QTemporaryDir dir;
    for (const QByteArray& name :
         {QFile::encodeName(dir.filePath("gone")), QByteArray(), QByteArray(200, 'x')})
        EXPECT_FALSE(ServiceNotifier(name).send("READY=1")) << name.size();
}

// A manager that reads nothing fills its queue: a sign of life is then
// dropped at once, and any other message waits 2 s at most, so the window
// never hangs on the manager.
TEST(ServiceNotifier, AManagerThatReadsNothingHoldsNoSenderUp) {
    QTemporaryDir dir;
    const QByteArray name = QFile::encodeName(dir.filePath("notify"));
    ManagerSocket manager(name);
    ASSERT_TRUE(manager.bound());
    const ServiceNotifier notifier(name);
    QElapsedTimer took;
    took.start();
    int sent = 0;
    for (int i = 0; i < 1000; ++i)
        sent += notifier.sendWithoutWaiting("WATCHDOG=1") ? 1 : 0;
    EXPECT_LT(sent, 1000); // the queue is full
    EXPECT_LT(took.elapsed(), 1000);
    took.restart();
    EXPECT_FALSE(notifier.send("STOPPING=1"));
    EXPECT_LT(took.elapsed(), 4000);
    EXPECT_EQ(manager.take(), "WATCHDOG=1"); // what had room arrived whole
}

class ServiceEnvironment : public ::testing::Test {
protected:
    void TearDown() override {
        for (const char* name : {"NOTIFY_SOCKET", "WATCHDOG_USEC", "WATCHDOG_PID"})
            qunsetenv(name);
    }
};

TEST_F(ServiceEnvironment, TheWatchdogsPeriodIsForThisProcessOnly) {
    const QByteArray self = QByteArray::number(qlonglong(::getpid()));
    const struct {
        const char* usec;
        QByteArray pid;
        std::optional<std::chrono::milliseconds> expected;
    } cases[] = {
        {nullptr, {}, std::nullopt},
        {"10000000", {}, std::chrono::milliseconds(10000)},
        {"10000000", self, std::chrono::milliseconds(10000)},
        {"10000000", "1", std::nullopt}, // the watchdog of another process
        {"0", {}, std::nullopt},
        {"ten", {}, std::nullopt},
        {"-5", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        if (c.usec)
            qputenv("WATCHDOG_USEC", c.usec);
        else
            qunsetenv("WATCHDOG_USEC");
        if (c.pid.isEmpty())
            qunsetenv("WATCHDOG_PID");
        else
            qputenv("WATCHDOG_PID", c.pid);
        EXPECT_EQ(watchdogTimeout(), c.expected)
            << (c.usec ? c.usec : "unset") << " " << c.pid.constData();
    }
    EXPECT_FALSE(ServiceNotifier::fromEnvironment().has_value());
}

} // namespace
} // namespace trelvan
