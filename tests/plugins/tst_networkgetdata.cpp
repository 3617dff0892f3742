// The catalogue download against a small HTTP server of the test's own on
// 127.0.0.1 with canned answers: only a whole catalogue that came with a
// 2xx status replaces the stored file; every other outcome keeps it byte for
// byte and reports a null message.
#include "testsupport.h"
#include "testwindows.h"

#include "plugins/networkgetdata.h"

#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

namespace {

// Answers each request by its path with canned bytes, then hangs up; a path
// without an answer gets none at all.
class CannedServer : public QObject {
public:
    // Whole raw responses, status line included, by request path. They go to the socket as they
    // stand, so a test can also send a malformed one.
    QMap<QString, QByteArray> answers;
    // The paths in order of arrival, including those without an answer; tests read from it which
    // redirects were followed.
    QStringList requested;

    CannedServer()
    {
        // Without a port number the system picks a free one, which is why url() asks serverPort()
        // for it.
        if (!m_server.listen(QHostAddress::LocalHost))
            qFatal("no port for the test server");
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting connections, so the queue is
            // emptied each time.
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }

    QString url(const QString& path) const
    {
        return QString("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }

private:
    void serve(QTcpSocket* socket)
    {
        // TCP may deliver a request in pieces, so each connection collects its own until the blank
        // line that ends the headers. The handler shares ownership of the buffer, which therefore
        // outlives this call.
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            *request += socket->readAll();
            const int end = request->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            // "GET /moved HTTP/1.1" split at its blanks has "/moved" as item 1; value() gives an
            // empty array when there is no such item.
            const QString path = QString::fromLatin1(request->left(request->indexOf("\r\n")).split(' ').value(1));
            request->clear();
            requested << path;
            // The connection stays open and silent, so the client can only end by its own time
            // limit.
            if (!answers.contains(path))
                return;
            socket->write(answers.value(path));
            // Closes only after the pending bytes are written. For an answer without a
            // Content-Length, this close is what marks the end of the body.
            socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer m_server;
};

// With announce false no length is added, so the body ends at the close of the connection or a
// wrong length can be given through headers. Extra headers must be whole lines, each ending in
// CRLF.
QByteArray response(const QByteArray& status, const QByteArray& body, bool announce = true,
                    const QByteArray& headers = QByteArray())
{
    QByteArray head = "HTTP/1.1 " + status + "\r\nConnection: close\r\n" + headers;
    if (announce)
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    return head + "\r\n" + body;
}

QByteArray redirect(const QByteArray& to)
{
    return response("302 Found", QByteArray(), true, "Location: " + to + "\r\n");
}

// A catalogue in its shape, of at least the size given (blanks after it).
QByteArray catalogueOf(int size = 0)
{
    QByteArray json = R"({"arch":"x64","vlx-plugins":[{"display-name":"Fetched","version":"2"}]})";
    if (json.size() < size)
        json += QByteArray(size - json.size(), ' ');
    return json;
}

struct Outcome {
    int calls = 0;
    int type = -1;
    std::unique_ptr<QByteArray> msg;
};

} // namespace

class TstNetworkGetData : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    QString m_stored;

    // Runs one download to its report.
    void fetch(const QString& url, int timeoutMs, Outcome& outcome)
    {
        NetworkGetData worker(nullptr, timeoutMs);
        connect(&worker, &NetworkGetData::on_outMsg, this, [&outcome](int type, QByteArray* msg, qint64) {
            ++outcome.calls;
            outcome.type = type;
            // The signal hands over a raw pointer, which the outcome now owns and deletes; a
            // failed download gives null.
            outcome.msg.reset(msg);
        });
        QString address = url;
        worker.on_doWork(0, &address);
        QVERIFY(testsupport::waitFor([&] { return outcome.calls > 0; }, 120000));
        // Handles what is still queued, so that a second report would be counted before the check
        // for exactly one.
        handleQueued();
        QCOMPARE(outcome.calls, 1);
        QCOMPARE(outcome.type, 0);
    }

private slots:
    void initTestCase()
    {
        // The settings folder exists once the store was written.
        QVERIFY(QDir().mkpath(VlxSetting::getMainSetFilePath()));
        m_stored = VlxSetting::getMainSetFilePath() + "/pluginlist.json";
    }

    void init() { QVERIFY(testsupport::writeBytes(m_stored, "the catalogue fetched before")); }

    void failures_data()
    {
        // A valid catalogue padded with blanks to 2097152 bytes, so nothing but its size can be
        // the reason for refusing it.
        const QByteArray big = catalogueOf(2 * 1024 * 1024);
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("timeoutMs");
        // The body is a good catalogue here and in the next row, so only the status can cause the
        // refusal.
        QTest::newRow("404") << "/x" << response("404 Not Found", catalogueOf()) << 30000;
        QTest::newRow("500") << "/x" << response("500 Internal Server Error", catalogueOf()) << 30000;
        QTest::newRow("not json") << "/x" << response("200 OK", "<html>busy</html>") << 30000;
        QTest::newRow("wrong shape") << "/x" << response("200 OK", R"({"arch":"x64","vlx-plugins":{}})") << 30000;
        QTest::newRow("no arch") << "/x" << response("200 OK", R"({"vlx-plugins":[]})") << 30000;
        QTest::newRow("empty body") << "/x" << response("200 OK", QByteArray()) << 30000;
        QTest::newRow("2 MiB announced") << "/x" << response("200 OK", big) << 30000;
        QTest::newRow("2 MiB unannounced") << "/x" << response("200 OK", big, false) << 30000;
        QTest::newRow("truncated") << "/x"
                                   << response("200 OK", catalogueOf(), false, "Content-Length: 4000\r\n") << 30000;
        QTest::newRow("redirect loop") << "/loop" << redirect("/loop") << 30000;
        QTest::newRow("redirect off loopback") << "/x" << redirect("http://example.com/pluginlist.json") << 30000;
        QTest::newRow("redirect to another scheme") << "/x" << redirect("ftp://127.0.0.1/pluginlist.json") << 30000;
        // The only row with a short limit, 500 ms, because it has to run into it. The empty answer
        // keeps the path out of the server's table.
        QTest::newRow("no answer") << "/silent" << QByteArray() << 500;
        QTest::newRow("plain http off loopback") << "" << QByteArray() << 30000;
    }

    void failures()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, answer);
        QFETCH(int, timeoutMs);
        CannedServer server;
        if (!answer.isEmpty())
            server.answers.insert(path, answer);
        const QString url = path.isEmpty() ? QString("http://example.com/pluginlist.json") : server.url(path);
        Outcome outcome;
        fetch(url, timeoutMs, outcome);
        QCOMPARE(outcome.msg.get(), nullptr);
        QCOMPARE(testsupport::readBytes(m_stored), QByteArray("the catalogue fetched before"));
        // The first request plus one for each redirect followed; the redirect beyond the limit is
        // not requested.
        if (path == "/loop")
            QCOMPARE(server.requested.size(), 1 + NetworkGetData::MAX_REDIRECTS);
    }

    void stored_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("requested");
        QTest::newRow("direct") << "/pluginlist.json" << QStringList{"/pluginlist.json"};
        QTest::newRow("one redirect") << "/moved" << QStringList{"/moved", "/pluginlist.json"};
    }

    // The catalogue replaces the stored one as a file of ours and is reported.
    void stored()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, requested);
        CannedServer server;
        server.answers.insert("/pluginlist.json", response("200 OK", catalogueOf()));
        server.answers.insert("/moved", redirect("/pluginlist.json"));
        Outcome outcome;
        fetch(server.url(path), 30000, outcome);
        QVERIFY(outcome.msg);
        QCOMPARE(*outcome.msg, catalogueOf());
        QCOMPARE(testsupport::readBytes(m_stored), catalogueOf());
        QCOMPARE(server.requested, requested);
        struct stat st;
        // lstat looks at the entry itself and not through a link. The mask drops the file type and
        // keeps the permission bits, which must allow reading and writing to the owner alone.
        QCOMPARE(::lstat(QFile::encodeName(m_stored).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0600));
    }
};

QTEST_MAIN(TstNetworkGetData)
#include "tst_networkgetdata.moc"
