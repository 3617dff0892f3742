/*
 * Downloads a JSON catalogue, checks it and stores it, one download at a time. getPluginNameList()
 * starts it, request() sends one hop, and on_getNameListReply() either follows a redirect through
 * request() again or checks and stores the body. A download that ends, well or not, does so in
 * finish(), which emits the result; abandon() leads there from the deadline, an oversized body or
 * a newer download. m_reply names the one reply that counts, and the handlers take no bytes from
 * another.
 */
#include "plugins/networkgetdata.h"

#include "app/diskwriter.h"
#include "app/vlxsetting.h"
#include "plugins/plugincatalogue.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

namespace {

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// HTTPS anywhere; plain HTTP only where nothing crosses a network.
bool isSafeUrl(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    return url.scheme() == QLatin1String("http") && isLoopbackHost(url.host());
}

// The target has to pass by itself, and a step from HTTPS down to HTTP is refused even when it
// leads to a loopback host.
bool isSafeRedirect(const QUrl& from, const QUrl& to)
{
    return isSafeUrl(to) && !(from.scheme() == QLatin1String("https") && to.scheme() != QLatin1String("https"));
}

} // namespace

NetworkGetData::NetworkGetData(QObject* parent, int transferTimeoutMs)
    : QObject(parent)
    , m_deadline(new QTimer(this))
{
    VlxSetting::init();
    m_deadline->setSingleShot(true);
    m_deadline->setInterval(transferTimeoutMs);
    connect(m_deadline, &QTimer::timeout, this, &NetworkGetData::abandon);
}

NetworkGetData::~NetworkGetData()
{
    // A reply still running goes with its manager.
    m_reply = nullptr;
    // With m_reply already null, a signal that arrives during this deletion is turned away by the
    // handlers' first check.
    delete m_manager;
    VlxSetting::close();
}

void NetworkGetData::on_doWork(int type, void* data)
{
    if (type == 0 && data)
        getPluginNameList(*static_cast<QString*>(data));
}

void NetworkGetData::getPluginNameList(const QString& url)
{
    if (m_active)
        abandon();
    m_manager = new QNetworkAccessManager(this);
    connect(m_manager, SIGNAL(finished(QNetworkReply*)), this, SLOT(on_getNameListReply(QNetworkReply*)));
    m_active = true;
    m_redirects = 0;
    // Started here and not in request(), so that the hops of a redirected download share one time
    // limit.
    m_deadline->start();
    const QUrl target(url);
    // A refused address is reported before this call returns, so the receiver has to be connected
    // beforehand.
    if (!isSafeUrl(target)) {
        qWarning("Plug-in catalogue not fetched: %s is neither HTTPS nor local", qUtf8Printable(url));
        finish(nullptr);
        return;
    }
    request(target);
}

void NetworkGetData::request(const QUrl& url)
{
    // Kept as the base against which a relative Location of the reply is resolved.
    m_url = url;
    // The body of a redirect reply must not end up in front of the catalogue.
    m_body.clear();
    QNetworkRequest request(url);
    // Each hop is judged here before it is followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(ssl);
    QNetworkReply* reply = m_manager->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] { checkAnnouncedLength(reply); });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { takeBytes(reply); });
}

void NetworkGetData::checkAnnouncedLength(QNetworkReply* reply)
{
    if (reply != m_reply)
        return;
    // Only an early way out, since the header can be missing or wrong; takeBytes() counts what
    // really arrives. An announced length of 1048576 passes, 1048577 does not.
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > MAX_CATALOGUE_BYTES)
        abandon();
}

bool NetworkGetData::takeBytes(QNetworkReply* reply)
{
    if (reply != m_reply)
        return false;
    m_body += reply->readAll();
    if (m_body.size() <= MAX_CATALOGUE_BYTES)
        return true;
    abandon();
    return false;
}

void NetworkGetData::abandon()
{
    if (!m_active)
        return;
    if (m_reply) {
        QNetworkReply* reply = m_reply;
        // Set aside first: the finished signal of the abort is then ignored.
        m_reply = nullptr;
        reply->abort();
    }
    finish(nullptr);
}

void NetworkGetData::on_getNameListReply(QNetworkReply* reply)
{
    reply->deleteLater();
    if (reply != m_reply)
        return;
    // Fetches what is still unread. On false, abandon() has already reported the failure, so
    // finish() must not be called again.
    if (!takeBytes(reply))
        return;
    m_reply = nullptr;

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300 && status < 400) {
        const QUrl location = QUrl::fromEncoded(reply->rawHeader("Location"));
        const QUrl next = m_url.resolved(location);
        // The count goes up inside the condition: the third redirect is still followed, the fourth
        // is refused. An empty Location would lead back to the same address.
        if (location.isEmpty() || ++m_redirects > MAX_REDIRECTS || !isSafeRedirect(m_url, next)) {
            qWarning("Plug-in catalogue not fetched: redirect to %s refused", qUtf8Printable(next.toString()));
            finish(nullptr);
            return;
        }
        request(next);
        return;
    }
    // A reply without an HTTP status reads as 0 and is refused here too.
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
        qWarning("Plug-in catalogue not fetched: %s (status %d)", qUtf8Printable(reply->errorString()), status);
        finish(nullptr);
        return;
    }
    // Checked before storing, so that an error page sent with status 200 does not replace the
    // stored catalogue.
    if (!isPluginCatalogue(m_body)) {
        qWarning("Plug-in catalogue not fetched: %s is no catalogue", qUtf8Printable(m_url.toString()));
        finish(nullptr);
        return;
    }
    const QString folder = VlxSetting::getMainSetFilePath();
    QString error;
    if (folder.isEmpty()
        || !DiskWriter::replaceOwnFile(folder + QStringLiteral("/pluginlist.json"), m_body, &error)) {
        qWarning("Plug-in catalogue not stored: %s", qUtf8Printable(error));
        finish(nullptr);
        return;
    }
    // A copy, because finish() clears m_body before it emits.
    finish(new QByteArray(m_body));
}

// The state is reset before the signal, so a slot called directly by it finds the download ended.
void NetworkGetData::finish(QByteArray* msg)
{
    m_active = false;
    m_deadline->stop();
    m_body.clear();
    emit on_outMsg(0, msg, 0);
}
