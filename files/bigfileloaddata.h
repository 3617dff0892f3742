#pragma once
// Worker that indexes the blocks of a big file after the first ones, on the
// thread it has been moved to, and reports progress through s_msg.
#include "files/encode.h"

#include <QObject>
#include <QString>

class BigTextEditFileMgr;

struct BigFileLoadThreadParas_ {
    BigTextEditFileMgr* pMgr;
    qint64 offset;       // of the next block to index
    qint64 fileSize;
    int blockSize;
    CODE_ID code;
};

class BigFileLoadData : public QObject {
    Q_OBJECT
public:
    // Owns the parameters.
    explicit BigFileLoadData(BigFileLoadThreadParas_* paras);
    ~BigFileLoadData() override;

signals:
    void s_startLoad();
    // code 0: a progress text for the status bar; 2: more blocks are ready;
    // 1: indexing finished.
    void s_msg(int code, BigTextEditFileMgr* mgr, QString msg);

public slots:
    void on_loadFile();

private:
    BigFileLoadThreadParas_* m_paras;
};
