// Later launches talking to the running instance over its local socket.
#include "InstanceServer.h"
#include "InstanceChannel.h"
#include "InstanceClient.h"
#include "InstanceMessage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace pindlo {
namespace {

using Request = InstanceMessage::Request;

// Runs a real InstanceServer on a socket in a temporary folder and plays the later launches
// against it from helper threads. The test's own thread keeps the event loop turning until a
// helper raises its `done` flag, then joins it; a request the server accepts comes back through
// its signal into `received`. The tests compare that list, and the client's outcome, with what was
// sent. The last ones need no running server: they cover a client that finds no listener, and the
// rules for the private folder.
class InstanceServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        socketPath = folder.filePath(QStringLiteral("instance"));
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a
        // listening server.
        ASSERT_TRUE(server.Listen(socketPath));
        QObject::connect(&server, &InstanceServer::RequestReceived,
                         [this](const Request& request) { received.push_back(request); });
    }

    // The client blocks while it waits, so it runs beside the event loop that serves it.
    InstanceClient::Delivery Deliver(const QByteArray& frame) { return Deliver(QList<QByteArray>{frame}); }
    InstanceClient::Delivery Deliver(const QList<QByteArray>& frames) {
        std::atomic<bool> done = false;
        // Needs no lock: the client thread writes it, and this thread reads it only after the
        // join.
        InstanceClient::Delivery result = InstanceClient::Delivery::NoAnswer;
        std::thread client([&] {
            result = InstanceClient::Deliver(socketPath, frames);
            done = true;
        });
        // qWaitFor processes events while it waits, which lets the server answer. The outcome is
        // checked only after the join, since destroying a thread that is still joinable ends the
        // program.
        const bool finished = QTest::qWaitFor([&] { return done.load(); }, 30000);
        client.join();
        EXPECT_TRUE(finished);
        return result;
    }

    // Sends raw bytes, then waits until the server has hung up.
    void SendRaw(const QByteArray& bytes) {
        std::atomic<bool> done = false;
        std::thread sender([&] {
            // Made inside the thread that uses it; the blocking waitFor calls work there without
            // an event loop.
            QLocalSocket socket;
            socket.connectToServer(socketPath);
            if (socket.waitForConnected(2000)) {
                socket.write(bytes);
                socket.waitForBytesWritten(2000);
                socket.waitForDisconnected(10000);
            }
            // Reached after a failed connection too, so the wait below does not run out its time.
            done = true;
        });
        // The sender's own waits add up to at most 14 seconds (2 + 2 + 10), well inside these 30.
        const bool finished = QTest::qWaitFor([&] { return done.load(); }, 30000);
        sender.join();
        EXPECT_TRUE(finished);
    }

    // Members are destroyed in reverse order, so the server goes before the folder that holds its
    // socket.
    QTemporaryDir folder;
    QString socketPath;
    InstanceServer server;
    std::vector<Request> received;
};

TEST_F(InstanceServerTest, DeliversOpenAndActivate) {
    const Request open = InstanceMessage::Open({QStringLiteral("/tmp/a.html")});
    EXPECT_EQ(Deliver(InstanceMessage::Encode(open)), InstanceClient::Delivery::Delivered);
    EXPECT_EQ(Deliver(InstanceMessage::Encode(InstanceMessage::Activate())),
              InstanceClient::Delivery::Delivered);
    // Must be fatal, as the lines below index into the list.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], open);
    EXPECT_EQ(received[1].kind, Request::Kind::Activate);
}

// Requests that do not fit one frame: they go in parts on one connection and arrive whole, once.
TEST_F(InstanceServerTest, RequestsTooLargeForOneFrameArriveWhole) {
    // Three such names make each path 1,004 to 1,007 characters long, so 1,100 paths come to over
    // 1.1 million characters.
    const QString longName = QString(330, QLatin1Char('n'));
    QStringList manyPaths;
    for (int n = 0; n < 1100; ++n)
        manyPaths << QStringLiteral("/tmp/%1/%2/%3/%4.html").arg(longName).arg(longName).arg(longName).arg(n);
    const std::vector<Request> requests = {
        InstanceMessage::Open({QStringLiteral("/tmp/") + QString(128 * 1024, QLatin1Char('a'))}),
        InstanceMessage::Open({QStringLiteral("/tmp/") + QString(16 * 1024 + 1, QLatin1Char('b'))},
                              {QStringLiteral("http://127.0.0.1:9/")}),
        InstanceMessage::Open(manyPaths),
    };
    for (const Request& request : requests) {
        const QList<QByteArray> frames = InstanceMessage::EncodeFrames(request);
        ASSERT_FALSE(frames.isEmpty());
        EXPECT_EQ(Deliver(frames), InstanceClient::Delivery::Delivered);
    }
    EXPECT_EQ(received, requests);
    // Guards the test itself: if this request fitted one frame, sending in parts would go
    // untested.
    EXPECT_GT(InstanceMessage::EncodeFrames(requests.back()).size(), 1);
}

TEST_F(InstanceServerTest, IgnoresForeignAndOversizedMessagesAndKeepsServing) {
    SendRaw(QByteArrayLiteral("GET / HTTP/1.1\r\nHost: x\r\n\r\n"));
    SendRaw(QByteArrayLiteral("\xff\xff\xff\xff") + QByteArray(4096, 'x'));
    // A valid frame followed by more bytes is not one message.
    SendRaw(InstanceMessage::Encode(InstanceMessage::Activate()) + "more");
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(Deliver(InstanceMessage::Encode(InstanceMessage::Activate())),
              InstanceClient::Delivery::Delivered);
    // Exactly one, so none of the three rejected messages was reported late either.
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(InstanceServerTest, AnInvalidRequestGetsNoAnswer) {
    QByteArray frame = InstanceMessage::Encode(InstanceMessage::Open({QStringLiteral("/tmp/a.html")}));
    // The byte 0xFF never occurs in UTF-8. The frame keeps its size, so only its content is wrong.
    frame[frame.size() - 1] = '\xff'; // no longer UTF-8
    EXPECT_EQ(Deliver(frame), InstanceClient::Delivery::NoAnswer);
    EXPECT_TRUE(received.empty());
}

TEST_F(InstanceServerTest, ConnectionsThatHoldBackTheirMessageCannotPinMemory) {
    // Each connection announces a frame of a megabyte and sends only part of it; many at once
    // would each hold their part until the read time-out.
    constexpr int kConnections = 40;
    // The announced length is 0x000FFFF0, or 1,048,560 bytes, of which 65,536 follow. The literal
    // macro keeps the leading zero byte, where a plain C string would end at once.
    QByteArray partial = QByteArrayLiteral("\x00\x0f\xff\xf0") + QByteArray(64 * 1024, 'x');
    std::atomic<bool> done = false;
    int held = 0;
    std::thread sender([&] {
        std::vector<std::unique_ptr<QLocalSocket>> sockets;
        for (int n = 0; n < kConnections; ++n) {
            auto socket = std::make_unique<QLocalSocket>();
            socket->connectToServer(socketPath);
            if (socket->waitForConnected(2000)) {
                socket->write(partial);
                socket->waitForBytesWritten(2000);
            }
            // Keeps every connection open until the thread function returns, so that they compete
            // with each other.
            sockets.push_back(std::move(socket));
        }
        // Gives the server time to hang up on the connections it will not keep before they are
        // counted.
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        for (auto& socket : sockets) {
            // With no event loop in this thread, a socket may still call itself connected after
            // the server hung up; the short wait lets it notice. For 40 sockets that adds at most
            // 0.8 seconds.
            if (socket->state() == QLocalSocket::ConnectedState && !socket->waitForDisconnected(20))
                ++held;
        }
        done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 60000));
    sender.join();
    // Without this, the upper limit would also pass if no connection had been made at all.
    EXPECT_GT(held, 0);
    EXPECT_LE(held, 8);
    // Once they are gone, a launch is heard again.
    QTest::qWait(500);
    EXPECT_EQ(Deliver(InstanceMessage::Encode(InstanceMessage::Activate())),
              InstanceClient::Delivery::Delivered);
}

TEST(InstanceClient, FindsNobodyAtAStaleSocket) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("instance"));
    {
        QLocalServer stale;
        ASSERT_TRUE(stale.listen(path));
    }
    // Called directly, without a helper thread, because no server here depends on this thread's
    // event loop.
    EXPECT_EQ(InstanceClient::Deliver(path, InstanceMessage::Encode(InstanceMessage::Activate())),
              InstanceClient::Delivery::NobodyListening);
    EXPECT_EQ(InstanceClient::Deliver(folder.filePath(QStringLiteral("none")), QByteArray()),
              InstanceClient::Delivery::NobodyListening);
}

TEST(InstanceChannel, MakesAndRepairsAPrivateFolder) {
    QTemporaryDir base;
    const QString folder = base.filePath(QStringLiteral("pindlo"));
    ASSERT_TRUE(InstanceChannel::EnsurePrivateFolder(folder));
    const auto others = QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    EXPECT_EQ(QFileInfo(folder).permissions() & others, QFile::Permissions());

    // Opens the folder to group and others while keeping the owner's rights, so the next call has
    // something to repair.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileInfo(folder).permissions() | others));
    ASSERT_TRUE(InstanceChannel::EnsurePrivateFolder(folder));
    // A new QFileInfo each time, because an existing one may answer from its cache.
    EXPECT_EQ(QFileInfo(folder).permissions() & others, QFile::Permissions());
}

TEST(InstanceChannel, RefusesALinkOrAFileOrARelativePath) {
    QTemporaryDir base;
    const QString target = base.filePath(QStringLiteral("target"));
    // The link gets a real folder as its target, so a refusal cannot come from a dangling link.
    ASSERT_TRUE(QDir().mkdir(target));
    const QString link = base.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_FALSE(InstanceChannel::EnsurePrivateFolder(link));

    const QString file = base.filePath(QStringLiteral("file"));
    QFile plain(file);
    // Opening for writing creates the file, which then occupies the path where a folder is wanted.
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_FALSE(InstanceChannel::EnsurePrivateFolder(file));
    EXPECT_FALSE(InstanceChannel::EnsurePrivateFolder(QStringLiteral("relative/pindlo")));
}

} // namespace
} // namespace pindlo
