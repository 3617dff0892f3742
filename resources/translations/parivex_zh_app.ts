<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CTipWin</name>
    <message>
        <source>Msg Tips</source>
        <translation>消息提示</translation>
    </message>
</context>
<context>
    <name>DiskWriter</name>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 不是普通文件</translation>
    </message>
    <message>
        <source>%1 is a symbolic link</source>
        <translation>%1 是符号链接</translation>
    </message>
    <message>
        <source>%1 belongs to another user</source>
        <translation>%1 属于其他用户</translation>
    </message>
</context>
<context>
    <name>FindWin</name>
    <message>
        <source>find-regex-zero-length-match</source>
        <translation>正则匹配到零长度结果</translation>
    </message>
</context>
<context>
    <name>ProgressWin</name>
    <message>
        <source>current progress</source>
        <translation>当前进度</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>work progress</source>
        <translation>工作进度</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Are you sure to cancel?</source>
        <translation>确定要取消吗？</translation>
    </message>
</context>
<context>
    <name>SettingsFileWriter</name>
    <message>
        <source>%1 could not be read as a settings file</source>
        <translation>%1 无法作为设置文件读取</translation>
    </message>
    <message>
        <source>%1 could not be written</source>
        <translation>无法写入 %1</translation>
    </message>
</context>
<context>
    <name>VxMessageBoxClass</name>
    <message>
        <source>TextLabel</source>
        <translation>文本标签</translation>
    </message>
    <message>
        <source>bt0</source>
        <translation>bt0</translation>
    </message>
    <message>
        <source>bt1</source>
        <translation>bt1</translation>
    </message>
    <message>
        <source>bt2</source>
        <translation>bt2</translation>
    </message>
    <message>
        <source>bt3</source>
        <translation>bt3</translation>
    </message>
    <message>
        <source>bt4</source>
        <translation>bt4</translation>
    </message>
    <message>
        <source>MessageBox</source>
        <translation>消息框</translation>
    </message>
</context>
</TS>
