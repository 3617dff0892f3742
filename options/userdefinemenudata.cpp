/*
 * Thin static access to one settings key; the string is neither checked nor split here, so callers
 * handle its format.
 */
#include "options/userdefinemenudata.h"

#include "app/settingkeys.h"
#include "app/vlxsetting.h"

UserDefineMenuData::UserDefineMenuData(QObject* parent)
    : QObject(parent)
{
}

QString UserDefineMenuData::getRightMenuSet()
{
    return VlxSetting::getKeyValueFromDelaySets(MENUDEF_KEY);
}

void UserDefineMenuData::setRightMenuSet(QString& order)
{
    VlxSetting::updataKeyValueFromDelaySets(MENUDEF_KEY, order);
}
