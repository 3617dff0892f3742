// Loading whole text files into an editing view or a string.
#include "files/filemanager.h"

#include "compare/cmparemode.h"
#include "editor/scintillaeditview.h"
#include "find/findwin.h"
#include "langs/extlexermanager.h"
#include "mainwindow/mwvellox.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QVariant>
#include <climits>

namespace {

constexpr qint64 kLongLineSize = 2097152;
constexpr qint64 kNoLexerSize = 10485760;
constexpr qint64 kStringFormLimit = 20971521;
constexpr int kDetectChars = 100;
constexpr int kPlainTextId = 96;
constexpr int kChooseLexerId = -2;
constexpr int kBinaryMinInvalid = 50;

// The decoded text is held in a string of UTF-16 units and again by the editing
// component as UTF-8; one byte of the file can become one unit and three UTF-8
// bytes (a replacement character, a Thai letter), and each copy must stay below
// 2^31 bytes. Larger files are refused instead of aborting the program.
bool tooBigForText(qint64 size)
{
    return size > (qint64(INT_MAX) - (1 << 20)) / 3;
}

bool openForReading(QFile& file)
{
    return file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly);
}

void showOpenFailed(QWidget* parent, const QString& path)
{
    QMessageBox::warning(parent, FileManager::tr("Error"), FileManager::tr("Open File %1 failed").arg(path));
}

// Decodes for find in files: detection first, then UTF-8 and GBK when the first
// decoding met invalid characters; the clean one, else the one with the fewest.
// 4 when the text still looks like a binary file, else 0. Touches no member of
// the file manager: the string form runs on worker threads.
int decodeForSearch(QFile& file, const QString& path, QString& text, CODE_ID& used)
{
    bool hasErrors = false;
    int invalid = 0;
    const CODE_ID first = CmpareMode::scanFileOutPut(file, CODE_DETECT, path, text, hasErrors, &invalid);
    used = first;
    if (!hasErrors || FindWin::s_forceSearchErrCode)
        return 0;

    CODE_ID best = first;
    int fewest = invalid;
    bool clean = false;
    for (CODE_ID trial : {UTF8_NOBOM, GBK}) {
        if (trial == first)
            continue;
        int count = 0;
        used = CmpareMode::scanFileOutPut(file, trial, path, text, hasErrors, &count);
        if (!hasErrors) {
            clean = true;
            break;
        }
        if (count < fewest) {
            best = trial;
            fewest = count;
        }
    }
    if (!clean) {
        used = CmpareMode::scanFileOutPut(file, best, path, text, hasErrors);
        if (hasErrors && fewest > kBinaryMinInvalid && file.size() / 20 < fewest)
            return 4;
    }
    return 0;
}

} // namespace

int detectLanguage(QString& text, QString& path)
{
    static const struct {
        const char* prefix;
        int id;
    } prefixes[] = {
        {"<?xml", 8}, {"<?php", 0}, {"<html", 7}, {"<!DOCTYPE html", 7}, {"<?", 0}, {"#!/bin/sh", 25}, {"#!/bin/bash", 25},
    };
    for (const auto& p : prefixes)
        if (text.startsWith(QLatin1String(p.prefix)))
            return p.id;

    static const struct {
        const char* baseName;
        int id;
    } names[] = {{"make", 9}, {"makefile", 9}, {"CMakeLists", 47}};
    const QString base = QFileInfo(path).baseName();
    for (const auto& n : names)
        if (base.compare(QLatin1String(n.baseName), Qt::CaseInsensitive) == 0)
            return n.id;
    return -1;
}

int FileManager::loadFileDataInText(ScintillaEditView* view, QString path, CODE_ID& code, PX_LINE_FORM& lineEnd,
                                    MwVellox* window, bool unused, QWidget* msgParent, bool acceptLongLine,
                                    int lexerId)
{
    Q_UNUSED(window)
    Q_UNUSED(unused)
    resetEmptyLoadFlag();
    const QFileInfo info(path);
    if (!info.exists())
        return -1;
    if (!info.isFile())
        return 2;
    QFile file(path);
    if (!openForReading(file)) {
        showOpenFailed(msgParent, path);
        return 2;
    }
    view->setProperty("ro", !(file.permissions() & QFileDevice::WriteUser));

    const qint64 size = file.size();
    if (size == 0) {
        m_emptyLoadFlag = 0;
        return 0;
    }
    if (tooBigForText(size)) {
        file.close();
        QMessageBox::warning(msgParent, tr("Error"), tr("File is too big to be opened by Vellox"));
        return 3;
    }

    QString text;
    bool hasErrors = false;
    code = CmpareMode::scanFileOutPut(file, code, path, text, hasErrors);
    file.close();
    if (text.isEmpty()) {
        m_emptyLoadFlag = size > 3 ? 1 : 0;
        return size > 3 ? 8 : 0;
    }

    lineEnd = Encode::getLineEndFormByText(text);
    // Lines broken by CR alone are lines too; only text without any break is one long line.
    const bool noLineBreak = text.indexOf(QLatin1Char('\n'), 1) < 0 && !text.contains(QLatin1Char('\r'));
    if (noLineBreak && size > kLongLineSize && !acceptLongLine && !path.endsWith(QLatin1String(".json")))
        return 7;

    if (size >= kNoLexerSize) {
        view->setProperty("nolexer", true);
    } else if (lexerId == kPlainTextId || lexerId == kChooseLexerId) {
        const LexerInfo byExt = MwVellox::getLangLexerIdByFileExt(path);
        if (byExt.id == kPlainTextId) {
            QString head = text.left(kDetectChars);
            const int detected = detectLanguage(head, path);
            if (detected >= 0 && detected <= 99)
                view->setLexer(ScintillaEditView::createLexer(detected, QString(), false, -1));
        } else {
            view->setLexer(ScintillaEditView::createLexer(byExt.id, byExt.tag, false, -1));
        }
    } else {
        view->setLexer(ScintillaEditView::createLexer(lexerId, QString(), false, -1));
    }

    view->setText(text);
    return hasErrors ? 6 : 0;
}

int FileManager::loadFileDataInText(QString& path, QString& text, CODE_ID& code)
{
    resetEmptyLoadFlag();
    if (!QFileInfo::exists(path))
        return -1;
    QFile file(path);
    if (!openForReading(file))
        return 2;
    const qint64 size = file.size();
    if (size == 0) {
        m_emptyLoadFlag = 0;
        return 0;
    }
    if (size >= kStringFormLimit)
        return 3;
    bool hasErrors = false;
    code = CmpareMode::scanFileOutPut(file, code, path, text, hasErrors);
    if (text.isEmpty()) {
        m_emptyLoadFlag = 0;
        return 0;
    }
    return hasErrors ? 6 : 0;
}

int FileManager::loadFileDataInTextFromOffset(ScintillaEditView* view, QString path, CODE_ID code,
                                              QWidget* msgParent, unsigned long long offset)
{
    if (!QFileInfo::exists(path))
        return -1;
    QFile file(path);
    if (!openForReading(file)) {
        showOpenFailed(msgParent, path);
        return 2;
    }
    if (offset >= static_cast<unsigned long long>(file.size()) || !file.seek(qint64(offset)))
        return 0;
    const QByteArray tail = file.readAll();
    file.close();
    QString text;
    Encode::tranStrToUNICODE(code, tail.constData(), tail.size(), text);
    view->append(text);
    return 0;
}

int FileManager::loadFileForSearch(ScintillaEditView* view, QString path)
{
    QFile file(path);
    if (!openForReading(file))
        return 2;
    if (tooBigForText(file.size()))
        return 3;
    QString text;
    CODE_ID used = CODE_DETECT;
    const int result = decodeForSearch(file, path, text, used);
    file.close();
    view->setProperty("code", int(used));
    view->setText(text);
    return result;
}

int FileManager::loadFileForSearch(QString path, QString& text)
{
    QFile file(path);
    if (!openForReading(file))
        return 2;
    if (tooBigForText(file.size()))
        return 3;
    CODE_ID used = CODE_DETECT;
    return decodeForSearch(file, path, text, used);
}
