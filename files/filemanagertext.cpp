// Loading whole text files into a string, and the reading of find in files.
#include "files/filemanager.h"

#include "files/filedecoder.h"

#include <QFile>
#include <QFileInfo>
#include <climits>

namespace {

constexpr qint64 kStringFormLimit = 20971521;
constexpr int kBinaryMinInvalid = 50;

// Decodes for find in files: detection first, then UTF-8 and GBK when the first
// decoding met invalid characters; the clean one, else the one with the fewest.
// TEXT_LOAD_BINARY when the text still looks like a binary file, else TEXT_LOAD_OK. Touches no member of
// the file manager: the string form runs on worker threads.
int decodeForSearch(QFile& file, const QString& path, QString& text, CODE_ID& used, bool force)
{
    bool hasErrors = false;
    int invalid = 0;
    const CODE_ID first = FileDecoder::scanFileOutPut(file, CODE_DETECT, path, text, hasErrors, &invalid);
    used = first;
    if (!hasErrors || force)
        return TEXT_LOAD_OK;

    CODE_ID best = first;
    int fewest = invalid;
    bool clean = false;
    for (CODE_ID trial : {UTF8_NOBOM, GBK}) {
        if (trial == first)
            continue;
        int count = 0;
        used = FileDecoder::scanFileOutPut(file, trial, path, text, hasErrors, &count);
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
        used = FileDecoder::scanFileOutPut(file, best, path, text, hasErrors);
        if (hasErrors && fewest > kBinaryMinInvalid && file.size() / 20 < fewest)
            return TEXT_LOAD_BINARY;
    }
    return TEXT_LOAD_OK;
}

} // namespace

bool FileManager::openForReading(QFile& file)
{
    return file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly);
}

// The decoded text is held in a string of UTF-16 units and again by the editing
// component as UTF-8; one byte of the file can become one unit and three UTF-8
// bytes (a replacement character, a Thai letter), and each copy must stay below
// 2^31 bytes. Larger files are refused instead of aborting the program.
bool FileManager::tooBigForText(qint64 size)
{
    return size > (qint64(INT_MAX) - (1 << 20)) / 3;
}

int FileManager::readForSearch(const QString& path, QString& text, CODE_ID& used, bool force)
{
    QFile file(path);
    if (!openForReading(file))
        return TEXT_LOAD_UNREADABLE;
    if (tooBigForText(file.size()))
        return TEXT_LOAD_TOO_BIG;
    used = CODE_DETECT;
    return decodeForSearch(file, path, text, used, force);
}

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

int FileManager::loadFileDataInText(QString& path, QString& text, CODE_ID& code)
{
    resetEmptyLoadFlag();
    if (!QFileInfo::exists(path))
        return TEXT_LOAD_MISSING;
    QFile file(path);
    if (!openForReading(file))
        return TEXT_LOAD_UNREADABLE;
    const qint64 size = file.size();
    if (size == 0) {
        m_emptyLoadFlag = 0;
        return TEXT_LOAD_OK;
    }
    if (size >= kStringFormLimit)
        return TEXT_LOAD_TOO_BIG;
    bool hasErrors = false;
    code = FileDecoder::scanFileOutPut(file, code, path, text, hasErrors);
    if (text.isEmpty()) {
        m_emptyLoadFlag = 0;
        return TEXT_LOAD_OK;
    }
    return hasErrors ? TEXT_LOAD_INVALID_CHARS : TEXT_LOAD_OK;
}

int FileManager::loadFileForSearch(QString path, QString& text, bool force)
{
    CODE_ID used = CODE_DETECT;
    return readForSearch(path, text, used, force);
}
