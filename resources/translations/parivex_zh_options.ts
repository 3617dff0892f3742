<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>MacroFile</name>
    <message>
        <source>%1 could not be written</source>
        <translation>无法写入 %1</translation>
    </message>
</context>
<context>
    <name>MacroRecordList</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The macro was not saved: %1</source>
        <translation>宏未保存：%1</translation>
    </message>
</context>
<context>
    <name>MacroRecordListClass</name>
    <message>
        <source>MacroRecordList</source>
        <translation>保存宏</translation>
    </message>
    <message>
        <source>Current Macro Name:</source>
        <translation>当前宏名称：</translation>
    </message>
    <message>
        <source>Save Macro</source>
        <translation>保存宏</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>RunMacroWin</name>
    <message>
        <source>Delete this Macro</source>
        <translation>删除此宏</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The macro list was not saved: %1</source>
        <translation>宏列表未保存：%1</translation>
    </message>
    <message>
        <source>Delete?</source>
        <translation>删除？</translation>
    </message>
    <message>
        <source>Delete [ %1 ] Macro ?</source>
        <translation>删除宏 [ %1 ] ？</translation>
    </message>
</context>
<context>
    <name>RunMacroWinClass</name>
    <message>
        <source>RunMacroWin</source>
        <translation>运行宏</translation>
    </message>
    <message>
        <source>Macro Record List:</source>
        <translation>宏记录列表：</translation>
    </message>
    <message>
        <source>Run Times:</source>
        <translation>运行次数：</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>运行</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
</TS>
