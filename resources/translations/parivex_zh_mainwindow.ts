<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>MwVellox</name>
    <message>
        <source>Vlx</source>
        <translation>Vlx</translation>
    </message>
    <message>
        <source>New %1</source>
        <translation>新建 %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>file %1 not exist.</source>
        <translation>文件 %1 不存在。</translation>
    </message>
</context>
</TS>
