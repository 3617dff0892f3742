/*
 * Writes the text entries of the session list and turns them back into restore records. A stored
 * value is cut at "|", its last character picks the form, and the form decides which fields are
 * read and how the text copy is named. sessionListCopies runs the same parse over a whole list, so
 * that the clean-up of the temporary folder spares the copies a restore would look for. No state
 * is kept between calls.
 */
#include "files/sessionlist.h"

#include "app/vlxhelpers.h"
#include "files/tempfolder.h"

#include <QDir>
#include <QSettings>
#include <QStringList>

namespace {

// Fields of each tag's form, the tag included; 0 for tags without a form.
int formFieldCount(int tag)
{
    switch (tag) {
    case SESSION_TAG_FILE_OLD:
    case SESSION_TAG_CHANGED_BY_KEY:
        return 4;
    case SESSION_TAG_UNTITLED_BY_KEY:
    case SESSION_TAG_FILE:
    case SESSION_TAG_CHANGED_LANG_BY_KEY:
    case SESSION_TAG_UNTITLED:
    case SESSION_TAG_CHANGED:
        return 5;
    case SESSION_TAG_UNTITLED_LANG_BY_KEY:
    case SESSION_TAG_UNTITLED_LANG:
        return 6;
    default:
        return 0;
    }
}

// SESSION_TAG_FILE is not among them: an unchanged file has no copy.
bool namesCopyByPath(int tag)
{
    return tag == SESSION_TAG_UNTITLED || tag == SESSION_TAG_UNTITLED_LANG || tag == SESSION_TAG_CHANGED;
}

} // namespace

// The tag is written in hexadecimal because the parse looks at one character: SESSION_TAG_CHANGED,
// 10, must end the entry as "a", since "10" would be read back as tag 0.
QString sessionFileEntry(const QString& path, quint32 line, quint32 pos, int language, int tag)
{
    return QString("%1|%2|%3|%4|%5")
        .arg(path, QString::number(line), QString::number(pos), QString::number(language),
             QString::number(tag, 16));
}

QString sessionUntitledEntry(const QString& name, quint32 line, quint32 pos, int language, int code)
{
    // One pass of arg: a '%' in the name stays as it is.
    const QString codeText = QString::number(code);
    // The closing 8 and 9 are SESSION_TAG_UNTITLED and SESSION_TAG_UNTITLED_LANG and must change
    // with them.
    if (language == PLAIN_TEXT_LANG)
        return QString("%1|%2|%3|%4|8").arg(name, QString::number(line), QString::number(pos), codeText);
    return QString("%1|%2|%3|%4|%5|9")
        .arg(name, QString::number(language), QString::number(line), QString::number(pos), codeText);
}

QString sessionCopyCodeKey(qint64 key)
{
    // The slash puts the key into a settings group of its own, so childKeys in sessionListCopies
    // does not meet it among the entries.
    return QString("code/%1").arg(key);
}

SessionEntryUse parseSessionEntry(const QString& value, qint64 key, const QString& folder, FileRestoreInfo_& record,
                                  bool& untitled)
{
    if (value.isEmpty())
        return SESSION_ENTRY_SKIP;
    bool hex = false;
    const int tag = value.right(1).toInt(&hex, 16);
    if (!hex)
        return SESSION_ENTRY_SKIP;
    QStringList fields = value.split('|');
    if (fields.size() < 2 || tag == SESSION_TAG_SKIPPED)
        return SESSION_ENTRY_SKIP;
    // A path may hold "|" itself: the fields a form has too many belong to it.
    const int form = formFieldCount(tag);
    // With tag 6 (5 fields), "a|b|3|4|0|6" has 6: extra is 1, fields[0] becomes "a|b" and one
    // field is erased, so that line, position and language are again at 1, 2 and 3.
    if (form > 0 && fields.size() > form) {
        const int extra = fields.size() - form;
        fields[0] = QStringList(fields.mid(0, extra + 1)).join('|');
        fields.erase(fields.begin() + 1, fields.begin() + 1 + extra);
    }

    record = FileRestoreInfo_();
    record.tag = tag;
    QString path = fields[0];
    record.path = getRegularFilePath(path);
    auto lineAndPos = [&](int at) {
        if (fields.size() >= at + 2) {
            // Read unsigned, as it was written: a line of -1 is stored as 4294967295 and comes
            // back as -1, where toInt would fail and give 0.
            record.line = int(fields[at].toUInt());
            record.pos = int(fields[at + 1].toUInt());
        }
    };
    const QString byKey = QString("%1/%2").arg(folder, QString::number(key));
    const QString byName = QString("%1/%2").arg(folder, getDirtyTempFileName(record.path, 0));
    untitled = false;
    switch (tag) {
    case SESSION_TAG_FILE_OLD:
        lineAndPos(1);
        break;
    case SESSION_TAG_FILE:
    case SESSION_TAG_CHANGED_LANG_BY_KEY:
    case SESSION_TAG_CHANGED:
        if (fields.size() >= 4) {
            lineAndPos(1);
            record.lexer = fields[3].toInt();
        }
        if (tag != SESSION_TAG_FILE)
            record.copy = tag == SESSION_TAG_CHANGED_LANG_BY_KEY ? byKey : byName;
        break;
    case SESSION_TAG_CHANGED_BY_KEY:
        lineAndPos(1);
        record.copy = byKey;
        break;
    case SESSION_TAG_UNTITLED_BY_KEY:
    case SESSION_TAG_UNTITLED:
        untitled = true;
        // In a shorter entry index 3 is not the encoding, so code keeps CODE_DETECT.
        if (fields.size() >= 5)
            record.code = fields[3].toInt();
        lineAndPos(1);
        record.copy = tag == SESSION_TAG_UNTITLED_BY_KEY ? byKey : byName;
        break;
    case SESSION_TAG_UNTITLED_LANG_BY_KEY:
    case SESSION_TAG_UNTITLED_LANG: {
        bool number = false;
        // A language that is no number means the fields cannot be relied on; the tab then gets no
        // copy, and untitled stays false.
        record.lexer = fields[1].toInt(&number);
        if (!number)
            return SESSION_ENTRY_BARE;
        untitled = true;
        if (fields.size() >= 6)
            record.code = fields[4].toInt();
        lineAndPos(2);
        record.copy = tag == SESSION_TAG_UNTITLED_LANG_BY_KEY ? byKey : byName;
        break;
    }
    // Digits without a form: 0 and b to f.
    default:
        return SESSION_ENTRY_BARE;
    }
    return SESSION_ENTRY_RECORD;
}

QString formerSessionCopy(const FileRestoreInfo_& record, const QString& folder)
{
    if (!namesCopyByPath(record.tag))
        return QString();
    return QString("%1/%2").arg(folder, getFormerDirtyTempFileName(record.path, 0));
}

QSet<QString> sessionListCopies(const QSettings& list, const QString& folder)
{
    QSet<QString> copies;
    for (const QString& key : list.childKeys()) {
        bool number = false;
        const qint64 k = key.toLongLong(&number);
        FileRestoreInfo_ record;
        bool untitled = false;
        if (!number || parseSessionEntry(list.value(key).toString(), k, folder, record, untitled) != SESSION_ENTRY_RECORD
            || record.copy.isEmpty())
            continue;
        // Cleaned the same way as the paths cleanNewTempFile compares with; a copy spelled
        // differently would not be found in the set and could be deleted once old.
        copies.insert(QDir::cleanPath(record.copy));
        const QString former = formerSessionCopy(record, folder);
        if (!former.isEmpty())
            copies.insert(QDir::cleanPath(former));
    }
    return copies;
}
