#pragma once
// Downloads the plug-in catalogue and keeps it as "pluginlist.json" in the
// settings folder. Only a catalogue that came whole over a safe connection
// replaces the stored one; every failure keeps it and reports a null message.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

class NetworkGetData : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 MAX_CATALOGUE_BYTES = 1024 * 1024;
    static constexpr int MAX_REDIRECTS = 3;

    // transferTimeoutMs bounds a whole download, redirects included.
    explicit NetworkGetData(QObject* parent = nullptr, int transferTimeoutMs = 30000);
    ~NetworkGetData() override;

    // A download abandons the one still running, which reports its failure.
    void getPluginNameList(const QString& url);

public slots:
    // Type 0: data points to a QString holding the catalogue's address.
    void on_doWork(int type, void* data);
    void on_getNameListReply(QNetworkReply* reply);

signals:
    // Type 0 with the stored catalogue, or with null after a failure; the receiver owns msg.
    void on_outMsg(int type, QByteArray* msg, qint64 value = 0);

private:
    void request(const QUrl& url);
    // Reply of the hop under way while it reads; false once it was given up.
    bool takeBytes(QNetworkReply* reply);
    void checkAnnouncedLength(QNetworkReply* reply);
    void abandon();
    void finish(QByteArray* msg);

    QNetworkAccessManager* m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    QTimer* m_deadline;
    QUrl m_url;
    QByteArray m_body;
    int m_redirects = 0;
    bool m_active = false;
};
